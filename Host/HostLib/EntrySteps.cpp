#include "Host/HostLib/EntrySteps.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "Host/HostLib/ScriptLine.h"
#include "Host/HostLib/ScriptTargets.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

namespace {

[[noreturn]] void Fail(const std::string& text) { Raise(err::InvalidProcedureCall, "EntrySteps", text); }

// "name" or "name(index)", an element of a control array.
forms::Control& Named(forms::Control& window, const std::string& name) {
  if (forms::Control* c = ScriptTargets::Find(window, name)) return *c;
  Fail(window.Name() + " has no control " + name);
}

// "Outer/Inner": Inner among Outer's controls.
forms::Control& ControlOf(forms::Control& window, const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return Named(window, path);
  return Named(Named(window, path.substr(0, slash)), path.substr(slash + 1));
}

template <class T>
T& ControlAs(forms::Control& window, const std::string& path, const char* kind) {
  auto* c = dynamic_cast<T*>(&ControlOf(window, path));
  if (!c) Fail(path + " is no " + kind);
  return *c;
}

// A click at the middle of a rectangle of the control's pixels.
void ClickAt(forms::Control& control, const gfx::Rect& r) {
  const float tx = forms::Screen::TwipsPerPixelX();
  const float ty = forms::Screen::TwipsPerPixelY();
  forms::UserInput::ClickAt(control, (r.Left + r.Width() / 2.0f) * tx, (r.Top + r.Height() / 2.0f) * ty);
}

void Settle() {
  EventLoop& loop = EventLoop::Current();
  while (loop.PendingCount() > 0) loop.DoEvents();
}

bool KnownVerb(const std::string& verb, bool inBlock) {
  for (const char* v : {"click", "type", "retype", "pick", "picture", "deliver"}) {
    if (verb == v) return true;
  }
  return !inBlock && (verb == "tool" || verb == "open" || verb == "when");
}

bool TakesText(const std::string& verb) { return verb == "type" || verb == "retype" || verb == "pick"; }

void RunStep(const EntrySteps::Step& s, forms::Control& window, const std::string& outFolder, std::ostream& out,
             const std::function<bool(const std::string&)>& Open) {
  if (s.verb == "click" || s.verb == "type" || s.verb == "retype") {
    forms::Control& c = ControlOf(window, s.target);
    forms::UserInput::Click(c);
    if (s.verb == "retype") {
      if (auto* combo = dynamic_cast<forms::ComboBox*>(&c)) {
        // A combo completes what is left after each Backspace: its text is selected and
        // typed over instead.
        combo->SetSelStart(0);
        combo->SetSelLength(static_cast<int>(combo->Text().size()));
      } else {
        auto& box = ControlAs<forms::TextBox>(window, s.target, "text box");
        forms::UserInput::PressKey(forms::vbKeyEnd, 0, &window);
        for (size_t n = box.Text().size(); n > 0; --n) forms::UserInput::PressKey(forms::vbKeyBack, 0, &window);
      }
    }
    if (s.verb != "click") forms::UserInput::Type(s.text, &window);
  } else if (s.verb == "pick") {
    forms::Control& c = ControlOf(window, s.target);
    if (auto* tree = dynamic_cast<forms::TreeView*>(&c)) {
      // The node of that key, its parents opened first, as a person scrolls and clicks.
      const auto& nodes = tree->Nodes();
      const std::string key = "'" + s.text + "'";
      if (!nodes.Exists(forms::ItemRef(key))) Fail(s.target + " has no node " + s.text);
      auto node = nodes.Item(forms::ItemRef(key));
      node->EnsureVisible();
      ClickAt(*tree, tree->NodeRect(*node));
      return;
    }
    const int position = CInt(Variant(s.text));
    if (auto* tabs = dynamic_cast<forms::TabStrip*>(&c)) {
      if (position < 1 || position > tabs->Tabs().Count()) Fail(s.target + " has no tab " + s.text);
      ClickAt(*tabs, tabs->TabRect(*tabs->Tabs().Item(position)));
      return;
    }
    if (auto* grid = dynamic_cast<forms::FlexGrid*>(&c)) {
      // The row's first cell: the caption a person clicks to change the row's field.
      if (position < 1 || position >= grid->Rows()) Fail(s.target + " has no row " + s.text);
      forms::UserInput::ClickAt(*grid, float(grid->ColPos(0) + grid->ColWidth(0) / 2),
                                float(grid->RowPos(position) + grid->RowHeight(position) / 2));
      return;
    }
    auto& list = ControlAs<forms::ListView>(window, s.target, "list view");
    if (position < 1 || position > list.ListItems().Count()) Fail(s.target + " has no item " + s.text);
    // Scrolled to first, as a person does; a shown item does not move.
    list.ListItems().Item(position)->EnsureVisible();
    ClickAt(list, list.ItemRect(*list.ListItems().Item(position)));
  } else if (s.verb == "tool") {
    for (forms::Control* c : window.AllControls()) {
      auto* bar = dynamic_cast<forms::Toolbar*>(c);
      if (!bar || !bar->Buttons().Exists(s.target)) continue;
      ClickAt(*bar, bar->ButtonRect(*bar->Buttons().Item(s.target)));
      return;
    }
    Fail(window.Name() + " has no toolbar button " + s.target);
  } else if (s.verb == "open") {
    if (!Open(s.target)) Fail("No stored work order " + s.target);
  } else if (s.verb == "deliver") {
    Settle();
  } else if (s.verb == "picture") {
    const std::string picture = (std::filesystem::path(outFolder) / (s.target + ".png")).string();
    forms::Snapshot(window, picture);
    out << "wrote " << picture << "\n";
  }
}

}  // namespace

EntrySteps EntrySteps::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) Raise(err::FileNotFound, "EntrySteps", path);
  return Parse(TextFile::ReadAllText(path));
}

EntrySteps EntrySteps::Parse(const std::string& text) {
  EntrySteps steps;
  Step* block = nullptr;
  for (const ScriptLine& l : ScriptLine::Read(text)) {
    const int number = l.number;
    const bool indented = l.indented;
    const std::string& line = l.line;
    Step s;
    s.verb = l.verb;
    s.target = l.name;
    s.text = l.rest;
    const bool inBlock = indented && block;
    const bool known = KnownVerb(s.verb, inBlock) && (indented == inBlock) && !s.target.empty() &&
                       (TakesText(s.verb) || s.text.empty()) && (s.verb != "pick" || !s.text.empty());
    if (!known) Fail("Line " + std::to_string(number) + " is not a step: " + line);
    if (inBlock) {
      block->block.push_back(s);
      continue;
    }
    steps.steps_.push_back(s);
    block = s.verb == "when" ? &steps.steps_.back() : nullptr;
  }
  return steps;
}

void EntrySteps::Run(forms::Control& window, const std::string& outFolder, std::ostream& out,
                     const std::function<bool(const std::string& id)>& Open) const {
  // Each modal form takes its "when" blocks in order, one per opening.
  std::map<std::string, std::shared_ptr<std::deque<const Step*>>> blocks;
  for (const Step& s : steps_) {
    if (s.verb != "when") continue;
    auto& queue = blocks[s.target];
    if (!queue) queue = std::make_shared<std::deque<const Step*>>();
    queue->push_back(&s);
  }
  for (const auto& block : blocks) {
    const std::string& name = block.first;
    const std::shared_ptr<std::deque<const Step*>>& queue = block.second;
    forms::Driver::OnForm(name, [&outFolder, &out, &Open, queue, name](forms::Form& form) {
      if (queue->empty()) Fail(name + " opened more often than the steps say");
      const Step* when = queue->front();
      queue->pop_front();
      for (const Step& s : when->block) RunStep(s, form, outFolder, out, Open);
    });
  }
  struct Unregister {
    const decltype(blocks)& forms;
    ~Unregister() {
      for (const auto& entry : forms) forms::Driver::OnForm(entry.first, {});
    }
  } unregister{blocks};
  for (const Step& s : steps_) {
    if (s.verb != "when") RunStep(s, window, outFolder, out, Open);
    Settle();
  }
}

}  // namespace qor::host
