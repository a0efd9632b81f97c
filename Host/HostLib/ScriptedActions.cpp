/*
 * Reads a script of form sections and top-level lines, then carries it out through simulated input
 * and a manual clock. Parse sorts the lines into sections per form, message box answers, a clock
 * text and an ordered list of keys. Apply must come before the run: it stores the output folder,
 * pins the clock, registers a handler per form name and queues the answers. PressKeys then sends
 * each key through RunKey, and forms that open meanwhile run their own section through RunStep.
 * Failures and opening counts sit behind shared pointers, so the handlers and NoteFormsNotOpened
 * see the same state.
 */
#include "Host/HostLib/ScriptedActions.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "Host/HostLib/ScriptLine.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/PopupMenuForm.h"
#include "Platform/Forms/ScrollBar.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

namespace {

// A blank text returns early, because the length below is worked out from a found first character.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The five digit limit keeps the later std::stoi calls in range; Parse relies on this check so
// that RunStep can convert without testing again.
bool Number(const std::string& s) {
  return !s.empty() && s.size() < 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

[[noreturn]] void Bad(int line, const std::string& text) {
  Raise(err::InvalidProcedureCall, "ScriptedActions",
        "Line " + std::to_string(line) + " is not an action: " + text);
}

// The control of that name in the form; "name(3)" names element 3 of a control array.
forms::Control& ControlOf(forms::Form& form, const std::string& name) {
  // An index in closing brackets must be a plain number: optTechs(2) goes on to the lookup,
  // optTechs(x) is refused before it.
  const size_t open = name.find('(');
  if (open != std::string::npos && name.back() == ')' && !Number(name.substr(open + 1, name.size() - open - 2)))
    Raise(err::InvalidProcedureCall, "ScriptedActions", "No control " + name);
  if (forms::Control* c = ScriptTargets::Find(form, name)) return *c;
  Raise(err::InvalidProcedureCall, "ScriptedActions", form.Name() + " has no control " + name);
}

// Never returns, so callers can use a pointer or rectangle after it without a further check. The
// message repeats the step's verb, control and value ahead of the reason.
[[noreturn]] void Refused(const ScriptedActions::Step& s, const std::string& why) {
  Raise(err::InvalidProcedureCall, "ScriptedActions", s.verb + " " + s.control + " " + s.value + ": " + why);
}

// The control itself when it is a T, else the first T inside it.
template <class T>
T* Inner(forms::Control& c) {
  // Lets a script name a user control while the step works on the text box, list or month view
  // within it. The first match in the order of AllControls wins; nullptr tells the caller there is
  // none.
  if (auto* t = dynamic_cast<T*>(&c)) return t;
  for (forms::Control* child : c.AllControls())
    if (auto* t = dynamic_cast<T*>(child)) return t;
  return nullptr;
}

// A click in the middle of a rectangle given in the control's pixels.
bool ClickPixels(forms::Control& c, const gfx::Rect& r, int shift = 0) {
  // An empty rectangle means there is nothing to click, and callers turn the false into their own
  // refusal. Otherwise the middle is scaled to twips: at 15 twips a pixel, Left 10 and Width 20
  // give x = 20 * 15 = 300.
  if (r.Width() <= 0 || r.Height() <= 0) return false;
  const float twips = static_cast<float>(forms::Screen::TwipsPerPixelX());
  return forms::UserInput::ClickAt(c, (r.Left + r.Width() / 2.0f) * twips, (r.Top + r.Height() / 2.0f) * twips,
                                   shift);
}

// Where the list view shows its item of that tag; refuses the step when it has none.
gfx::Rect TaggedItemRect(forms::ListView& list, const std::string& tag, const ScriptedActions::Step& s) {
  // Tags are compared as text, and the first item that matches is taken. The rectangle may still
  // be empty, which the callers report as an item not shown.
  for (const auto& it : list.ListItems())
    if (CStr(it->Tag()) == tag) return list.ItemRect(*it);
  Refused(s, "no item " + tag);
}

// Clicks the item of that caption (without its access-key mark) on the drawn menu; answers why
// it could not, or nullptr.
const char* ChooseOnMenu(forms::PopupMenuForm& popup, const std::string& caption) {
  // The first item with the caption decides the outcome. A click that lands is not enough: the
  // menu must afterwards report a chosen item, otherwise the step fails.
  const auto& items = popup.Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->PlainCaption() == caption)
      return ClickPixels(popup, popup.ItemRect(static_cast<int>(i))) && popup.Chosen() ? nullptr : "not chosen";
  return "no such item";
}

// Clicks Day in the month view, turning its months toward the day first.
void ClickDay(forms::MonthView& view, const std::string& text, int shift, const ScriptedActions::Step& s) {
  const Date day = CDate(Variant(text));
  // The day is tried first and the months are turned only when it cannot be clicked, so a visible
  // day needs no turning. The limit of 120 tries ends the search for a day the view never offers.
  for (int turns = 0; turns < 120; ++turns) {
    if (view.ClickDate(Variant(day), shift)) return;
    // Months are compared as one running count, which keeps the order right across a change of
    // year: 2025-01 is 24301 and 2024-12 is 24300.
    const int shown = view.Year() * 12 + view.Month(), wanted = Year(day) * 12 + Month(day);
    const bool turned = wanted > shown ? view.ClickNextMonth() : view.ClickPreviousMonth();
    if (!turned) break;
  }
  Refused(s, "the day cannot be clicked");
}

// Runs one line of a form's section. The verbs that name no control come first, since their
// control field holds a file name, a duration or a key code that ControlOf would refuse.
void RunStep(forms::Form& form, const ScriptedActions::Step& s, const std::string& outFolder) {
  if (s.verb == "snapshot") {
    forms::Snapshot(form, (std::filesystem::path(outFolder) / s.control).string());
    return;
  }
  if (s.verb == "wait") {
    // The conversion cannot fail on a parsed script, because Parse lets only digits through for
    // wait.
    EventLoop::Current().AdvanceTime(std::stoll(s.control));
    return;
  }
  if (s.verb == "printto") {
    gfx::Printer::Default().SetFile((std::filesystem::path(outFolder) / s.control).string());
    return;
  }
  if (s.verb == "clipboard") {
    TextFile::WriteAllText((std::filesystem::path(outFolder) / s.control).string(), forms::Clipboard::GetText());
    return;
  }
  if (s.verb == "key") {
    forms::UserInput::PressKey(std::stoi(s.control), s.value.empty() ? 0 : std::stoi(s.value), &form);
    return;
  }
  // On a popup menu "choose" clicks the item of that caption; on any other form, a list box's entry.
  if (auto* popup = dynamic_cast<forms::PopupMenuForm*>(&form); popup && s.verb == "choose") {
    // The parser has split the caption at its first word, so it is joined again: "Send" and "Box
    // Hit" become "Send Box Hit". Trim removes the blank left behind a caption of one word.
    if (const char* why = ChooseOnMenu(*popup, Trim(s.control + " " + s.value))) Refused(s, why);
    return;
  }
  // From here on each step needs a control. The branches below go by control type and verb
  // together, the narrower before the wider: a menu before a plain click, a combo box before any
  // inner text box.
  forms::Control& c = ControlOf(form, s.control);
  if (auto* item = dynamic_cast<forms::Menu*>(&c); item && s.verb == "click") {
    // A menu item is chosen as a person would from its menu bar.
    if (!item->Choose()) Refused(s, "hidden or disabled");
  } else if (s.verb == "click") {
    if (!forms::UserInput::Click(c)) Refused(s, "hidden or disabled");
  } else if (auto* combo = dynamic_cast<forms::ComboBox*>(&c); combo && s.verb == "text") {
    // The text is set directly, with no keys sent; the type verb is the one that goes through the
    // keyboard.
    combo->SetText(s.value);
  } else if (s.verb == "text") {
    auto* box = Inner<forms::TextBox>(c);
    if (!box) Refused(s, "no text box");
    box->SetText(s.value);
  } else if (s.verb == "type") {
    auto* box = Inner<forms::TextBox>(c);
    // The key calls below name only the form, not the box, so the click has to come first to bring
    // the keyboard to this box.
    if (!box || !forms::UserInput::Click(*box)) Refused(s, "no text box to type into");
    // What the box holds is selected first (End, then Shift+Home), so the typing replaces it.
    forms::UserInput::PressKey(forms::vbKeyEnd, 0, &form);
    forms::UserInput::PressKey(forms::vbKeyHome, forms::vbShiftMask, &form);
    forms::UserInput::Type(s.value, &form);
  } else if (auto* check = dynamic_cast<forms::CheckBox*>(&c); check && s.verb == "check") {
    check->SetValue(s.value == "1" ? 1 : 0);
  } else if (auto* option = dynamic_cast<forms::OptionButton*>(&c); option && s.verb == "option") {
    // The click may land without selecting anything, so the button's value is read back before the
    // step counts as done.
    if (!forms::UserInput::Click(*option) || !option->Value()) Refused(s, "not chosen");
  } else if (auto* tabs = dynamic_cast<forms::TabStrip*>(&c); tabs && s.verb == "tab") {
    // Tabs count from 1. A word that is no number becomes 0 and fails the range check with the
    // same message as a tab beyond the last.
    const int n = Number(s.value) ? std::stoi(s.value) : 0;
    if (n < 1 || n > tabs->Tabs().Count()) Refused(s, "no such tab");
    const auto tab = tabs->Tabs()(n);
    // The tab's own measures are passed on without the pixel scaling ClickPixels does. The answer
    // of ClickAt is left aside, because the check that follows looks at whether the tab is now
    // selected.
    forms::UserInput::ClickAt(*tabs, static_cast<float>(tab->Left() + tab->Width() / 2),
                              static_cast<float>(tab->Top() + tab->Height() / 2));
    if (!tab->Selected()) Refused(s, "the tab was not chosen");
  } else if (auto* view = Inner<forms::MonthView>(c); view && s.verb == "date") {
    const std::vector<std::string> days = Split(s.value, " ");
    if (days.empty() || days.size() > 2) Refused(s, "one day or two");
    // A single day is a plain click. With "2025-03-18 2025-03-20" the first click sets the start
    // and the second, with Shift held, extends the selection to the 20th.
    ClickDay(*view, days[0], 0, s);
    if (days.size() == 2) ClickDay(*view, days[1], forms::vbShiftMask, s);
  } else if (auto* list = Inner<forms::ListView>(c); list && s.verb == "pick") {
    // The check box is optional: a control without one goes straight to its items. No codes at all
    // means the box should end up clear.
    auto* box = Inner<forms::CheckBox>(c);
    const std::vector<std::string> codes = s.value.empty() ? std::vector<std::string>{} : Split(s.value, " ");
    const int wanted = codes.empty() ? forms::vbUnchecked : forms::vbChecked;
    // A click toggles the box, so it is sent only when the value differs from the wanted one;
    // clicking a box already ticked would clear it.
    if (box && box->Value() != wanted && !forms::UserInput::Click(*box)) Refused(s, "the box cannot be clicked");
    for (size_t i = 0; i < codes.size(); ++i) {
      // The place is asked for again before each click, as an earlier click may have changed what
      // the list shows. The first click has no modifier and starts a new selection, the later ones
      // add to it with Ctrl.
      const gfx::Rect r = TaggedItemRect(*list, codes[i], s);
      if (!ClickPixels(*list, r, i == 0 ? 0 : forms::vbCtrlMask)) Refused(s, "item not shown");
    }
  } else if (auto* rows = Inner<forms::ListView>(c); rows && s.verb == "dblclick") {
    // The value names the row by its tag, and the double click goes to the middle of that row,
    // scaled to twips as in ClickPixels.
    const gfx::Rect r = TaggedItemRect(*rows, s.value, s);
    const float twips = static_cast<float>(forms::Screen::TwipsPerPixelX());
    if (r.Width() <= 0 || r.Height() <= 0 ||
        !forms::UserInput::DblClickAt(*rows, (r.Left + r.Width() / 2.0f) * twips, (r.Top + r.Height() / 2.0f) * twips))
      Refused(s, "item not shown");
  } else if (auto* entries = dynamic_cast<forms::ListBox*>(&c); entries && s.verb == "choose") {
    // Stays -1 until an entry equals the value exactly; the loop ends at the first match, so of
    // two equal entries the upper one is chosen.
    int entry = -1;
    for (int i = 0; i < entries->ListCount() && entry < 0; ++i)
      if (entries->List(i) == s.value) entry = i;
    if (entry < 0) Refused(s, "no entry " + s.value);
    // A negative centre marks an entry that has no place on screen, which is refused rather than
    // clicked outside the list.
    const float y = entries->ItemCentreY(entry);
    if (y < 0 || !forms::UserInput::ClickAt(*entries, static_cast<float>(entries->Width() / 2), y))
      Refused(s, "entry not shown");
  } else if (auto* bar = dynamic_cast<forms::ScrollBar*>(&c); bar && s.verb == "scroll") {
    if (!bar->DragThumb({std::stoi(s.value)})) Refused(s, "hidden or disabled");
  } else {
    Refused(s, "the control takes no " + s.verb);
  }
}

// Looks for a toolbar button with this key before falling back to a control of that name, so a
// button wins when both exist.
void ClickToolbarButton(forms::Control& window, const std::string& key) {
  for (forms::Control* c : window.AllControls()) {
    auto* bar = dynamic_cast<forms::Toolbar*>(c);
    if (!bar) continue;
    if (!bar->Buttons().Exists(key)) break;
    if (!ClickPixels(*bar, bar->ButtonRect(*bar->Buttons()(key))))
      Raise(err::InvalidProcedureCall, "ScriptedActions", "The button " + key + " cannot be clicked");
    return;
  }
  // A control of the window under that name (a status label) is clicked in its middle.
  for (forms::Control* c : window.AllControls())
    if (c->Name() == key && !dynamic_cast<forms::Toolbar*>(c)) {
      if (!forms::UserInput::Click(*c))
        Raise(err::InvalidProcedureCall, "ScriptedActions", "The control " + key + " cannot be clicked");
      return;
    }
  Raise(err::InvalidProcedureCall, "ScriptedActions", "No toolbar button " + key);
}

// The drop-down arrow of the toolbar button is clicked and the person picks the item.
void ChooseToolbarMenu(forms::Control& window, const std::string& key, const std::string& item) {
  for (forms::Control* c : window.AllControls()) {
    auto* bar = dynamic_cast<forms::Toolbar*>(c);
    if (!bar || !bar->Buttons().Exists(key)) continue;
    // The item is looked up before anything is changed or clicked, so a wrong key leaves the
    // toolbar as it was.
    if (!bar->Buttons()(key)->ButtonMenus().Exists(item))
      Raise(err::InvalidProcedureCall, "ScriptedActions", "The menu of " + key + " has no item " + item);
    // The toolbar asks DropDownAnswer which item was picked while the click is handled. The
    // script's answer stands in for that one click, and the former one is put back before a failed
    // click is raised. The item is captured by value.
    const auto answer = bar->DropDownAnswer;
    bar->DropDownAnswer = [item](forms::Button&) { return item; };
    const bool clicked = ClickPixels(*bar, bar->DropDownRect(*bar->Buttons()(key)));
    bar->DropDownAnswer = answer;
    if (!clicked) Raise(err::InvalidProcedureCall, "ScriptedActions", "The menu of " + key + " cannot be opened");
    return;
  }
  // A control of the window under that name (a status label) is clicked in its middle.
  for (forms::Control* c : window.AllControls())
    if (c->Name() == key && !dynamic_cast<forms::Toolbar*>(c)) {
      if (!forms::UserInput::Click(*c))
        Raise(err::InvalidProcedureCall, "ScriptedActions", "The control " + key + " cannot be clicked");
      return;
    }
  Raise(err::InvalidProcedureCall, "ScriptedActions", "No toolbar button " + key);
}

// Takes the first control whose name is exactly equal; unlike ControlOf it does not go through
// ScriptTargets::Find.
forms::Control& Named(forms::Control& window, const std::string& name) {
  for (forms::Control* c : window.AllControls())
    if (c->Name() == name) return *c;
  Raise(err::InvalidProcedureCall, "ScriptedActions", "No control " + name);
}

// What lies at a pixel of the named control, and that point in its twips.
ScriptTargets::Spot Under(forms::Control& window, const std::string& name, int x, int y) {
  // The pixel is first moved into the window's coordinates and then looked up there, so the
  // control in the result can be another one lying at that point, not necessarily the named one.
  const auto [wx, wy] = ScriptTargets::InWindow(Named(window, name), x, y);
  return ScriptTargets::At(window, wx, wy, name + " " + std::to_string(x) + " " + std::to_string(y));
}

// The controls under the two points (a board's list or chart) are dragged between as a person
// drags, in twips of each.
void DragSpots(const ScriptTargets::Spot& from, const ScriptTargets::Spot& to, const std::string& what) {
  // A press and move that start no drag at the source count as a failure, so a script cannot pass
  // over a drag that did nothing.
  if (!forms::UserInput::Drag(*from.control, from.x, from.y, *to.control, to.x, to.y).started)
    Raise(err::InvalidProcedureCall, "ScriptedActions", "No drag started at " + what);
}

// The right button pressed and released at a point, on what lies there.
void RightClickSpot(const ScriptTargets::Spot& at) {
  forms::UserInput::MouseDown(*at.control, forms::vbRightButton, 0, at.x, at.y);
  forms::UserInput::MouseUp(*at.control, forms::vbRightButton, 0, at.x, at.y);
}

void DoubleClickSpot(const ScriptTargets::Spot& at) {
  // The pointer is moved there first with no button held, so the control sees it arrive before the
  // clicks.
  forms::UserInput::MouseMove(*at.control, 0, 0, at.x, at.y);
  forms::UserInput::DblClickAt(*at.control, at.x, at.y);
}

void DragPixels(forms::Control& window, const ScriptedActions::Drag& d) {
  // Both ends are worked out before the button goes down, so what the drag itself moves cannot
  // shift the destination.
  DragSpots(Under(window, d.from, d.fromX, d.fromY), Under(window, d.to, d.toX, d.toY), d.from);
}

// The left button held at a pixel while the clock runs on (a strip's arrow repeating).
void HoldPixel(forms::Control& window, const ScriptedActions::Drag& d, int64_t ms) {
  // The clock is advanced between press and release, so timers that fall due in that time run
  // while the button is still down.
  const auto [c, x, y] = Under(window, d.from, d.fromX, d.fromY);
  forms::UserInput::MouseDown(*c, forms::vbLeftButton, 0, x, y);
  EventLoop::Current().AdvanceTime(ms);
  forms::UserInput::MouseUp(*c, forms::vbLeftButton, 0, x, y);
}

// The left button pressed at a pixel, the pointer moved by (toX, toY) pixels of the window in
// three moves with it held, and released: a plain mouse drag, as on a splitter (which moves
// under the pointer as it goes).
void SlidePixels(forms::Control& window, const ScriptedActions::Drag& d) {
  using forms::InputRouter;
  // All events go to the named control itself, not to whatever lies under the point as Under would
  // find. That keeps a moving splitter the receiver throughout.
  forms::Control& named = Named(window, d.from);
  // The starting point is fixed in window pixels once. It must not follow the control, or a
  // splitter that moves with the pointer would add its own movement to the distance.
  const int wx = InputRouter::OriginX(named) + d.fromX, wy = InputRouter::OriginY(named) + d.fromY;
  // Each point in the control's scale from where it stands at that moment.
  auto at = [&](int px, int py) {
    return std::make_pair(forms::UserInput::ScaleX(named, px), forms::UserInput::ScaleY(named, py));
  };
  auto [x, y] = at(wx, wy);
  forms::UserInput::MouseDown(named, forms::vbLeftButton, 0, x, y);
  for (int i = 1; i <= 3; ++i) {
    // Multiplying before dividing keeps the last point exact: for toY = -40 the offsets are -13,
    // -26 and -40.
    std::tie(x, y) = at(wx + d.toX * i / 3, wy + d.toY * i / 3);
    forms::UserInput::MouseMove(named, forms::vbLeftButton, 0, x, y);
  }
  forms::UserInput::MouseUp(named, forms::vbLeftButton, 0, x, y);
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A played step's line: its verb and its targets (ScriptTargets), its text or notches.
bool PlayedStep(const std::string& verb, const std::string& line, ScriptedActions::Key& k) {
  // Answers false for a line that is not in this form; k may then be partly filled, and Parse
  // drops it and tries its other forms.
  const std::vector<std::string> words = SplitWords(line);
  k.verb = verb;
  if (verb == "type" || verb == "choose") {
    k.text = Trim(line.substr(verb.size()));
    return !k.text.empty();
  }
  // The number of words the target took, counted from the word after the verb; 0 means they name
  // no target.
  const size_t n = ScriptTargets::Parse(words, 1, k.target);
  if (n == 0) return false;
  if (verb == "click" || verb == "rclick" || verb == "dblclick") return words.size() == 1 + n;
  if (verb == "wheel") {
    // The minus is taken off only for the digit check, and std::stoi then reads the whole word, so
    // -3 stays -3. A missing count becomes an empty text, which Number refuses.
    const std::string& notches = words.size() == 2 + n ? words.back() : std::string();
    const bool down = !notches.empty() && notches[0] == '-';
    if (!Number(down ? notches.substr(1) : notches)) return false;
    k.notches = std::stoi(notches);
    return true;
  }
  // The size is tested before words[1 + n] is read. A drag written with pixel numbers has no "to"
  // at this place, so it ends here and is left to the drag branch in Parse.
  if (verb != "drag" || words.size() < 2 + n || words[1 + n] != "to") return false;
  const size_t m = ScriptTargets::Parse(words, 2 + n, k.target2);
  return m > 0 && words.size() == 2 + n + m;
}

}  // namespace

ScriptedActions ScriptedActions::Load(const std::string& path) {
  std::error_code ec;
  // Asked through an error_code, so a path that cannot be examined raises the same file error as a
  // missing one instead of a filesystem exception.
  if (!std::filesystem::is_regular_file(path, ec)) Raise(err::FileNotFound, "ScriptedActions", path);
  return Parse(TextFile::ReadAllBytes(path));
}

ScriptedActions ScriptedActions::Parse(const std::string& text) {
  ScriptedActions script;
  FormActions* form = nullptr;
  for (const ScriptLine& l : ScriptLine::Read(text)) {
    const int number = l.number;
    const bool indented = l.indented;
    const std::string &line = l.line, &verb = l.verb, &name = l.name, &rest = l.rest;
    // The verbs a form's section may hold; any other indented verb falls through to Bad.
    static const std::vector<std::string> kStepVerbs = {"click", "text",     "type",    "check",     "option",
                                                        "tab",   "date",     "pick",    "key",       "snapshot",
                                                        "choose", "printto", "clipboard", "wait",     "scroll",
                                                        "dblclick"};
    const bool stepVerb = std::find(kStepVerbs.begin(), kStepVerbs.end(), verb) != kStepVerbs.end();
    // Remembered so that the end of the loop can tell whether this line added a key, and give it
    // its line number in one place for all branches.
    const size_t keys = script.keys_.size();
    Key played;
    // This form is tried before the older ones below, so a top-level line that both could read
    // becomes a played step. As with the other top-level branches, it closes the open section, and
    // an indented line after it is refused.
    if (!indented && PlayedStep(verb, line, played)) {
      script.keys_.push_back(played);
      form = nullptr;
    } else if (indented && form && stepVerb && !name.empty()) {
      // These verbs take one word and nothing after it; extra words are an error, not silently
      // dropped.
      const bool bare = verb == "click" || verb == "option" || verb == "snapshot" || verb == "printto" ||
                        verb == "clipboard" || verb == "wait";
      if (verb == "wait" && !Number(name)) Bad(number, line);
      if ((verb == "printto" || verb == "clipboard") && name.find('/') != std::string::npos) Bad(number, line);
      if (bare && !rest.empty()) Bad(number, line);
      // These verbs mean nothing without a value, so a missing one is reported when the script is
      // read, not when the form opens.
      if ((verb == "check" || verb == "tab" || verb == "date" || verb == "type" || verb == "dblclick") && rest.empty())
        Bad(number, line);
      // An empty rest is no number either, so this also catches a scroll without a position.
      if (verb == "scroll" && !Number(rest)) Bad(number, line);
      if (verb == "check" && rest != "0" && rest != "1") Bad(number, line);
      if (verb == "key" && (!Number(name) || (!rest.empty() && !Number(rest)))) Bad(number, line);
      if (verb == "snapshot" && name.find('/') != std::string::npos) Bad(number, line);
      form->steps.push_back({verb, name, rest});
    } else if (!indented && verb == "form" && !name.empty() && rest.empty()) {
      // The pointer stays valid because only this branch adds to forms_, and it replaces the
      // pointer at once. A repeated form name makes a further section, which Apply hands out in
      // turn.
      form = &script.forms_.emplace_back(FormActions{name, {}});
    } else if (!indented && verb == "msgbox" && Number(name) && rest.empty()) {
      script.boxes_.push_back(std::stoi(name));
      form = nullptr;
    } else if (!indented && verb == "key" && Number(name) && (rest.empty() || Number(rest))) {
      script.keys_.push_back({std::stoi(name), rest.empty() ? 0 : std::stoi(rest)});
      form = nullptr;
    } else if (!indented && verb == "button" && !name.empty() && rest.empty()) {
      script.keys_.push_back({0, 0, 0, name});
      form = nullptr;
    } else if (!indented && verb == "drag" && !name.empty()) {
      std::istringstream args(rest);
      Drag d{name};
      // Skipping blanks must reach the end of the text, so anything after the fifth value is
      // refused, as is a missing or unreadable number.
      if (!(args >> d.fromX >> d.fromY >> d.to >> d.toX >> d.toY) || !(args >> std::ws).eof()) Bad(number, line);
      Key k;
      k.drag = d;
      script.keys_.push_back(k);
      form = nullptr;
    } else if (!indented && (verb == "rightclick" || verb == "dblclick") && !name.empty()) {
      std::istringstream args(rest);
      Key k;
      k.rightClick = verb == "rightclick";
      k.doubleClick = verb == "dblclick";
      // The drag's source fields are reused for the point of the click. RunKey therefore has to
      // test the click flags before it looks at drag.from.
      k.drag.from = name;
      if (!(args >> k.drag.fromX >> k.drag.fromY) || !(args >> std::ws).eof()) Bad(number, line);
      script.keys_.push_back(k);
      form = nullptr;
    } else if (!indented && (verb == "hold" || verb == "slide") && !name.empty()) {
      std::istringstream args(rest);
      Key k;
      k.drag.from = name;
      k.hold = verb == "hold";
      k.slide = verb == "slide";
      if (!(args >> k.drag.fromX >> k.drag.fromY)) Bad(number, line);
      // A hold takes a duration, which must not be negative. A slide takes two distances, kept in
      // toX and toY although they are offsets there and not a point on another control.
      if (k.hold ? !(args >> k.waitMs) || k.waitMs < 0 : !(args >> k.drag.toX >> k.drag.toY)) Bad(number, line);
      if (!(args >> std::ws).eof()) Bad(number, line);
      script.keys_.push_back(k);
      form = nullptr;
    } else if (!indented && verb == "menu" && !name.empty() && !rest.empty() && rest.find(' ') == std::string::npos) {
      // The key carries both the button and the menu item, so RunKey has to ask for the menu
      // before the button.
      Key k;
      k.button = name;
      k.menu = rest;
      script.keys_.push_back(k);
      form = nullptr;
    } else if (!indented && verb == "snapshot" && !name.empty() && rest.empty() && name.find('/') == std::string::npos) {
      Key k;
      k.snapshot = name;
      script.keys_.push_back(k);
      form = nullptr;
    } else if (!indented && verb == "wait" && Number(name) && rest.empty()) {
      // A wait is a key with code 0 and only its duration set; RunKey reaches it after every other
      // kind has been ruled out.
      script.keys_.push_back({0, 0, std::stoll(name)});
      form = nullptr;
    } else if (!indented && verb == "clock" && !name.empty()) {
      // Date and time arrive as two parts, "2025-03-18" and "10:30", and are joined again; Trim
      // covers a date alone. This is no step: Apply pins it before the run, and a later clock line
      // replaces an earlier one.
      script.clock_ = Trim(name + " " + rest);
      form = nullptr;
    } else {
      Bad(number, line);
    }
    if (script.keys_.size() > keys) script.keys_.back().line = number;
  }
  return script;
}

void ScriptedActions::Apply(const std::string& outFolder) const {
  *outFolder_ = outFolder;
  // An empty text leaves the clock as it is. One that CDate cannot read raises here, before any
  // form handler is registered.
  if (!clock_.empty()) {
    Clock::UseManual(CDate(Variant(clock_)));
  }
  // The sections of each form, taken in turn.
  openings_->clear();
  // Each form name once, in the order of first mention, so that a form with several sections gets
  // a single handler.
  std::vector<std::string> names;
  for (const FormActions& f : forms_)
    if (std::find(names.begin(), names.end(), f.form) == names.end()) names.push_back(f.form);
  for (const std::string& name : names) {
    // Held by shared pointer because the handler runs long after this function has returned, and
    // maybe several times.
    auto sections = std::make_shared<std::vector<std::vector<Step>>>();
    for (const FormActions& f : forms_)
      if (f.form == name) sections->push_back(f.steps);
    // The same counter goes to the handler, which raises it, and to openings_, where
    // NoteFormsNotOpened reads it.
    auto opened = std::make_shared<size_t>(0);
    openings_->push_back({name, sections->size(), opened});
    forms::Driver::OnForm(name, [sections, opened, outFolder, failures = failures_](forms::Form& form) {
      // With two sections the openings take index 0, then 1, then min(2, 1) = 1 again, so the last
      // section serves every further opening.
      const std::vector<Step>& steps = (*sections)[std::min(*opened, sections->size() - 1)];
      // Counted before the steps run: a step that fails still counts as an opening, and the same
      // form opened again from within them takes the next section.
      ++*opened;
      for (const Step& s : steps) {
        try {
          RunStep(form, s, outFolder);
        } catch (const Error& e) {
          // The control may take the failure as its own and go on; the host still tells it.
          failures->push_back(form.Name() + ": " + e.Description());
          // Passing the error on also ends this section, so the steps after the failed one do not
          // run.
          throw;
        }
      }
    });
  }
  // A popup menu opens as a drawn menu the script's PopupMenuForm steps answer.
  if (std::find(names.begin(), names.end(), "PopupMenuForm") != names.end())
    forms::PopupMenuDriver::OnPopup([](forms::Menu& popup) -> forms::Menu* {
      // The form lives only for this call. Show returns once the menu is closed, and the choice is
      // read from the form before it goes out of scope.
      forms::PopupMenuForm form(popup.TopLevel(), popup, 0, 0);
      form.Show(forms::vbModal);
      return form.Chosen();
    });
  // Queued in script order, one answer for each msgbox line.
  for (int answer : boxes_) forms::Driver::QueueMsgBox(answer);
}

void ScriptedActions::NoteFormsNotOpened() const {
  // Meant for the end of a run, when the counters are final. A form with two sections that opened
  // once gives "opened 1 of the script's 2 times"; more openings than sections are no failure.
  for (const Opening& o : *openings_)
    if (*o.opened < o.sections)
      failures_->push_back(o.form + ": opened " + std::to_string(*o.opened) + " of the script's " +
                           std::to_string(o.sections) + " times");
}

namespace {

using Locator = ScriptTargets::Locator;

// A played step on the window in front.
void RunPlayed(forms::Control& window, const ScriptedActions::Key& k, const Locator& locate) {
  // Worked out anew for each step, since the step before may have opened or closed a dialog or
  // menu.
  forms::Control& front = ScriptTargets::Front(window);
  if (k.verb == "type") return forms::UserInput::Type(k.text, &front);
  if (k.verb == "choose") {
    auto* menu = dynamic_cast<forms::PopupMenuForm*>(&front);
    // Choosing makes sense only while a drawn menu is in front; with any other form there the step
    // fails instead of clicking something else.
    if (!menu) Raise(err::InvalidProcedureCall, "ScriptedActions", "no menu is open to choose " + k.text);
    if (const char* why = ChooseOnMenu(*menu, k.text))
      Raise(err::InvalidProcedureCall, "ScriptedActions", "choose " + k.text + ": " + why);
    return;
  }
  // The point is found from the main window and the locator, but what lies there is looked up in
  // the front window, so an open dialog receives the input and not the window behind it.
  const auto [x, y] = ScriptTargets::Point(window, k.target, locate);
  const ScriptTargets::Spot at = ScriptTargets::At(front, x, y, k.target.text);
  if (k.verb == "click") {
    // The pointer arrives without a button before the click, as it does with a real mouse.
    forms::UserInput::MouseMove(*at.control, 0, 0, at.x, at.y);
    forms::UserInput::ClickAt(*at.control, at.x, at.y);
  } else if (k.verb == "rclick") {
    RightClickSpot(at);
  } else if (k.verb == "dblclick") {
    DoubleClickSpot(at);
  } else if (k.verb == "wheel") {
    // One notch is 120 units, so 3 notches send 360 and -1 sends -120.
    forms::UserInput::Wheel(*at.control, 120 * k.notches, 0, at.x, at.y);
  } else {
    // Only drag is left, as PlayedStep accepts no other verb. The second point is worked out
    // before the button is pressed.
    const auto [tx, ty] = ScriptTargets::Point(window, k.target2, locate);
    DragSpots(at, ScriptTargets::At(front, tx, ty, k.target2.text), k.target.text);
  }
}

}  // namespace

// One line after the start: on window (the window in front when played).
void ScriptedActions::RunKey(forms::Control& window, const Key& k, const Locator& locate,
                             const std::string& outFolder) {
  // The kind of a key is told by which fields are set, so the order of the tests counts: menu
  // before button, as a menu key has both; the click, hold and slide flags before drag.from, which
  // they fill too; and code 0, the wait, only after all of these.
  if (!k.verb.empty())
    RunPlayed(window, k, locate);
  else if (!k.menu.empty())
    ChooseToolbarMenu(window, k.button, k.menu);
  else if (!k.snapshot.empty())
    forms::Snapshot(window, (std::filesystem::path(outFolder) / k.snapshot).string());
  else if (!k.button.empty())
    ClickToolbarButton(window, k.button);
  else if (k.rightClick)
    RightClickSpot(Under(window, k.drag.from, k.drag.fromX, k.drag.fromY));
  else if (k.doubleClick)
    DoubleClickSpot(Under(window, k.drag.from, k.drag.fromX, k.drag.fromY));
  else if (k.hold)
    HoldPixel(window, k.drag, k.waitMs);
  else if (k.slide)
    SlidePixels(window, k.drag);
  else if (!k.drag.from.empty())
    DragPixels(window, k.drag);
  else if (k.code == 0)
    EventLoop::Current().AdvanceTime(k.waitMs);
  else
    forms::UserInput::PressKey(k.code, k.shift, &window);
}

void ScriptedActions::PressKeys(forms::Control& window) const {
  // Runs the keys in script order with no locator, writing into the folder Apply stored. An error
  // leaves the loop, so the keys after it are not run.
  for (const Key& k : keys_) RunKey(window, k, nullptr, *outFolder_);
}

}  // namespace qor::host
