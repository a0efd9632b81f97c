#include "Host/HostLib/ScorecardHost.h"

#include <filesystem>
#include <sstream>

#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/RunControl.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

namespace {

constexpr int kWidthPx = 1280;
constexpr int kHeightPx = 800;

// A press and release in the middle of a part given in the control's pixels.
void ClickPart(forms::Control& control, const gfx::Rect& part, int shift = 0) {
  const float x = static_cast<float>((part.Left + part.Width() / 2) * forms::Screen::TwipsPerPixelX());
  const float y = static_cast<float>((part.Top + part.Height() / 2) * forms::Screen::TwipsPerPixelY());
  forms::UserInput::ClickAt(control, x, y, shift);
}

// The control of the window named name, with index when given ("optBU(1)").
forms::Control* Find(forms::Control& window, const std::string& spec) {
  std::string name = spec;
  int index = -1;
  if (const size_t open = spec.find('('); open != std::string::npos && spec.back() == ')') {
    name = spec.substr(0, open);
    index = std::atoi(spec.substr(open + 1).c_str());
  }
  for (forms::Control* c : window.AllControls())
    if (c->Name() == name && (index < 0 || c->Index() == index)) return c;
  return nullptr;
}

// A file of the answer folder.
std::string PathIn(const AnswerFolder& folder, const std::string& file) {
  return (std::filesystem::path(folder.Folder()) / file).string();
}

}  // namespace

const ControlKind& ScorecardHost::Kind() {
  static const ControlKind kind{
      "scorecard",
      "Pellory",
      pellory::IPellory::ClassName,
      [](const com::Object& o) -> std::shared_ptr<kit::HostedControl> { return o.As<pellory::IPellory>(); },
      kWidthPx,
      kHeightPx,
      "ResultXML",
      "",
      ""};
  return kind;
}

ScorecardHost::ScorecardHost(const std::string& dataFolder)
    : host_(Kind(), dataFolder), scorecard_(host_.Object().As<pellory::IPellory>().get()) {
  // The scorecard reads no answer inside its events: each profile answer goes back through
  // ReceiveProfileResponse, after the event has returned unless AnswerInside says otherwise.
  host_.Intercept = [this](const LoggedRequest& request, kit::RequestRecord&) {
    if (request.Event == "PostRequest") return true;
    Answer answer;
    try {
      answer = host_.Answers().Find(request.Event, request.Fields);
    } catch (const Error& e) {
      Log().Entry(Log().Entries().size() - 1).AnswerError = "error " + std::to_string(e.Number()) + ": " + e.Description();
      return true;
    }
    LoggedRequest& logged = Log().Entry(Log().Entries().size() - 1);
    logged.AnswerFile = answer.File;
    logged.AnswerTables = answer.Tables;
    logged.AnswerRows = answer.Rows;
    logged.AnswerAsItStands = answer.AsItStands;
    if (AnswerInside) {
      std::string xml = answer.Xml;
      std::string function = request.Event;
      scorecard_->ReceiveProfileResponse(xml, function);
    } else {
      pending_.emplace_back(request.Event, answer.Xml);
    }
    return true;
  };
}

void ScorecardHost::Start(const std::string& language, std::vector<std::string> units) {
  forms::UserControl& window = scorecard_->Window();
  window.Move(0, 0, kWidthPx * forms::Screen::TwipsPerPixelX(), kHeightPx * forms::Screen::TwipsPerPixelY());
  QorWebTable table;
  const std::string file = PathIn(host_.Answers(), "TranslationTable-" + language + ".xml");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    table.LoadXMLFile(file);
  } else {
    table.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
  }
  scorecard_->Initialize(table);
  std::string lang = language;
  scorecard_->SetRegionalFormatInfo(lang);
  scorecard_->SetSessionBUIDList(units);
  AnswerPending();
}

void ScorecardHost::AnswerPending() {
  while (!pending_.empty()) {
    auto [function, xml] = pending_.front();
    pending_.erase(pending_.begin());
    scorecard_->ReceiveProfileResponse(xml, function);
  }
}

void ScorecardHost::PushMessage(Variant message, const std::string& name, const std::string& file) {
  LoggedRequest& entry = Log().Add(0, "ReceiveMessage", {{"wmName", name}});
  entry.AnswerFile = file;
  entry.AnswerAsItStands = !file.empty();
  scorecard_->ReceiveMessage(message, Variant(int32_t{0}), Variant(std::string()));
  AnswerPending();
}

void ScorecardHost::Push(const std::string& file) {
  auto message = std::make_shared<QorWebMessage>();
  message->LoadXMLFile(PathIn(host_.Answers(), file));
  const std::string name = message->Name();
  PushMessage(Variant(ObjectRef(message)), name, file);
}

void ScorecardHost::PushServerStopped() {
  auto message = std::make_shared<QorWebMessage>();
  message->SetName("PLYServerStopped");
  PushMessage(Variant(ObjectRef(message)), "PLYServerStopped", "");
}

void ScorecardHost::Click(const std::string& control) {
  forms::Control* c = Find(scorecard_->Window(), control);
  if (!c) Raise(err::InvalidProcedureCall, "ScorecardHost", "no control " + control);
  forms::UserInput::Click(*c);
}

void ScorecardHost::Select(const std::vector<std::string>& units) {
  auto* list = dynamic_cast<forms::ListView*>(Find(scorecard_->Window(), "lvBU"));
  if (!list) Raise(err::InvalidProcedureCall, "ScorecardHost", "no list lvBU");
  bool first = true;
  for (const std::string& unit : units) {
    for (const auto& item : list->ListItems()) {
      if (item->Key() != "_" + unit) continue;
      ClickPart(*list, list->ItemRect(*item), first ? 0 : 2);  // Ctrl adds to the selection
      first = false;
    }
  }
}

void ScorecardHost::ClickTab(int index) {
  auto* tabs = dynamic_cast<forms::TabStrip*>(Find(scorecard_->Window(), "Tabs"));
  if (!tabs) Raise(err::InvalidProcedureCall, "ScorecardHost", "no tab strip");
  ClickPart(*tabs, tabs->TabRect(*tabs->Tabs().Item(index)));
}

void ScorecardHost::RunScript(const std::string& outFolder, std::ostream& out) {
  const std::string path = PathIn(host_.Answers(), "scorecard.txt");
  std::istringstream lines(TextFile::ReadAllBytes(path));
  std::string language = "EN";
  std::vector<std::string> units;
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& verb = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (verb == "language" && args.size() == 1) {
      language = args[0];
    } else if (verb == "units") {
      units = args;
    } else if (verb == "clock" && !args.empty()) {
      Clock::UseManual(CDate(Variant(Trim(line.substr(line.find(verb) + verb.size())))));
    } else if (verb == "start") {
      Start(language, units);
    } else if (verb == "message" && args.size() == 1) {
      Push(args[0]);
    } else if (verb == "stopped") {
      PushServerStopped();
    } else if (verb == "select") {
      Select(args);
    } else if (verb == "click" && args.size() == 1) {
      Click(args[0]);
    } else if (verb == "tab" && args.size() == 1) {
      ClickTab(std::atoi(args[0].c_str()));
    } else if (verb == "picture" && args.size() == 1) {
      EventLoop::Current().DoEvents();
      const std::string picture = (std::filesystem::path(outFolder) / (args[0] + ".png")).string();
      forms::Snapshot(scorecard_->Window(), picture);
      out << "wrote " << picture << "\n";
    } else {
      Raise(err::InvalidProcedureCall, "ScorecardHost", "scorecard.txt line " + std::to_string(number) + ": " + line);
    }
  }
}

int RunScorecard(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
                 std::ostream& out, std::ostream& err) {
  return RunCommand(kind, err, [&] {
    std::filesystem::create_directories(outFolder);
    ScorecardHost host(dataFolder);
    host.RunScript(outFolder, out);
    const std::string log = (std::filesystem::path(outFolder) / "requests.log").string();
    host.Log().WriteFile(log);
    out << kind.Command << ": " << (host.Scorecard().IsStarted() ? "started" : "not started") << ", "
        << host.Log().Entries().size() << " entries\nwrote " << log << "\n";
    return 0;
  });
}

}  // namespace qor::host
