#include "Host/HostLib/EntrySteps.h"

#include <filesystem>
#include <sstream>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

namespace {

forms::Control& ControlOf(forms::Control& window, const std::string& name) {
  for (forms::Control* c : window.AllControls()) {
    if (c->Name() == name) return *c;
  }
  Raise(err::InvalidProcedureCall, "EntrySteps", window.Name() + " has no control " + name);
}

}  // namespace

EntrySteps EntrySteps::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) Raise(err::FileNotFound, "EntrySteps", path);
  return Parse(TextFile::ReadAllText(path));
}

EntrySteps EntrySteps::Parse(const std::string& text) {
  EntrySteps steps;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Step s;
    words >> s.verb >> s.target;
    std::getline(words, s.text);
    s.text = Trim(s.text);
    const bool known = s.verb == "click" || s.verb == "type" || s.verb == "open" || s.verb == "picture";
    if (!known || s.target.empty() || (s.verb != "type" && !s.text.empty())) {
      Raise(err::InvalidProcedureCall, "EntrySteps", "Line " + std::to_string(number) + " is not a step: " + line);
    }
    steps.steps_.push_back(s);
  }
  return steps;
}

void EntrySteps::Run(forms::Control& window, const std::string& outFolder, std::ostream& out,
                     const std::function<bool(const std::string& id)>& Open) const {
  for (const Step& s : steps_) {
    if (s.verb == "click" || s.verb == "type") {
      forms::UserInput::Click(ControlOf(window, s.target));
      if (s.verb == "type") forms::UserInput::Type(s.text, &window);
    } else if (s.verb == "open") {
      if (!Open(s.target)) Raise(err::InvalidProcedureCall, "EntrySteps", "No stored work order " + s.target);
    } else {
      const std::string picture = (std::filesystem::path(outFolder) / (s.target + ".png")).string();
      forms::Snapshot(window, picture);
      out << "wrote " << picture << "\n";
    }
  }
}

}  // namespace qor::host
