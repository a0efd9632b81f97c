#include "Host/HostLib/Script/ScriptedActions.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <tuple>
#include <utility>

#include "Host/HostLib/Script/ScriptLine.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/ComboListWindow.h"
#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/PopupMenuForm.h"
#include "Platform/Forms/Button.h"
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

using Step = ScriptedActions::Step;
using Locator = ScriptTargets::Locator;

[[noreturn]] void Refused(const Step& s, const std::string& why) {
  Raise(err::InvalidProcedureCall, "ScriptedActions",
        s.verb + " " + (s.name.empty() ? s.target.text : s.name) + (s.text.empty() ? "" : " " + s.text) + ": " + why);
}

// The control itself when it is a T, else the first T inside it.
template <class T>
T* Inner(forms::Control& c) {
  if (auto* t = dynamic_cast<T*>(&c)) return t;
  for (forms::Control* child : c.AllControls())
    if (auto* t = dynamic_cast<T*>(child)) return t;
  return nullptr;
}

// The control of that name in the window; "name(3)" names element 3 of a control array.
forms::Control& ControlOf(forms::Control& window, const Step& s) {
  if (forms::Control* c = ScriptTargets::Find(window, s.name)) return *c;
  Raise(err::InvalidProcedureCall, "ScriptedActions", window.Name() + " has no control " + s.name);
}

// A click in the middle of a rectangle given in the control's pixels.
bool ClickPixels(forms::Control& c, const gfx::Rect& r, int shift = 0) {
  if (r.Width() <= 0 || r.Height() <= 0) return false;
  const float twips = static_cast<float>(forms::Screen::TwipsPerPixelX());
  return forms::UserInput::ClickAt(c, (r.Left + r.Width() / 2.0f) * twips, (r.Top + r.Height() / 2.0f) * twips,
                                   shift);
}

// Where the list view shows its item of that tag; refuses the step when it has none.
gfx::Rect TaggedItemRect(forms::ListView& list, const std::string& tag, const Step& s) {
  for (const auto& it : list.ListItems())
    if (CStr(it->Tag()) == tag) return list.ItemRect(*it);
  Refused(s, "no item " + tag);
}

// Clicks the item of that caption (without its access-key mark) on the innermost open level of
// the drawn menu: the item is chosen, or its sub-menu opens; answers why it could not, or nullptr.
const char* ChooseOnMenu(forms::PopupMenuForm& popup, const std::string& caption) {
  const int level = popup.OpenSubMenus();
  const auto& items = popup.Items(level);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->PlainCaption() == caption) {
      const gfx::Rect r = popup.ItemRect(static_cast<int>(i), level);
      // A sub-menu is a window of its own, which the modal popup leaves unreachable for
      // UserInput's checks: the click goes to it through the routing as the page sends it.
      bool clicked = level == 0 ? ClickPixels(popup, r) : r.Width() > 0 && r.Height() > 0;
      if (level > 0 && clicked) {
        forms::Control& window = popup.Level(level);
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        forms::InputRouter::MouseMove(window, 0, 0, x, y);
        forms::InputRouter::MouseDown(window, forms::vbLeftButton, 0, x, y);
        forms::InputRouter::MouseUp(window, forms::vbLeftButton, 0, x, y);
      }
      return clicked && (popup.Chosen() || popup.OpenSubMenus() > level) ? nullptr : "not chosen";
    }
  return "no such item";
}

// Clicks Day in the month view, turning its months toward the day first.
void ClickDay(forms::MonthView& view, const std::string& text, int shift, const Step& s) {
  const Date day = CDate(Variant(text));
  for (int turns = 0; turns < 120; ++turns) {
    if (view.ClickDate(Variant(day), shift)) return;
    const int shown = view.Year() * 12 + view.Month(), wanted = Year(day) * 12 + Month(day);
    const bool turned = wanted > shown ? view.ClickNextMonth() : view.ClickPreviousMonth();
    if (!turned) break;
  }
  Refused(s, "the day cannot be clicked");
}

// Clicks each caption of the path (joined by |) on the drawn menu in turn, the last one chosen;
// answers why it could not, or nullptr.
const char* ChoosePath(forms::PopupMenuForm& popup, const std::string& path) {
  for (const std::string& caption : Split(path, "|"))
    if (const char* why = ChooseOnMenu(popup, caption)) return why;
  return nullptr;
}

// The part of the toolbar is clicked, and the person chooses the items of the caption path on
// the drawn menu that the click opens. In the interactive mode the menu waits for the person's
// input, so the clicks are posted before; headless the popup driver's answer draws the menu
// where the toolbar opens it and clicks there.
void ClickAndChoose(forms::Toolbar& bar, const gfx::Rect& part, gfx::Point at, const std::string& path, const Step& s) {
  struct Choice {
    bool over = false, opened = false;
    std::string why;
  };
  auto choice = std::make_shared<Choice>();
  auto choose = [choice, path](forms::PopupMenuForm& popup) {
    choice->opened = true;
    if (const char* why = ChoosePath(popup, path)) choice->why = why;
  };
  forms::Toolbar* owner = &bar;
  if (forms::Driver::Interactive()) {
    EventLoop::Current().Post([choice, choose, s] {
      auto* popup = dynamic_cast<forms::PopupMenuForm*>(forms::Screen::ModalForm());
      if (choice->over || !popup) return;
      choose(*popup);
      // A menu left open would wait on the person for ever.
      if (!choice->why.empty()) Refused(s, choice->why);
    });
  } else {
    forms::PopupMenuDriver::Queue([choice, choose, owner, at](forms::Menu& menu) -> forms::Menu* {
      if (choice->over) return nullptr;
      forms::PopupMenuForm popup(*owner, menu, at.X, at.Y);
      popup.Show();
      choose(popup);
      return choice->why.empty() ? popup.Chosen() : nullptr;
    });
  }
  const bool clicked = ClickPixels(bar, part);
  choice->over = true;
  if (!clicked) Refused(s, "the button cannot be clicked");
  if (!choice->opened) Refused(s, "no menu opened");
  if (!choice->why.empty()) Refused(s, choice->why);
}

// The drop-down arrow of the toolbar button is clicked and the person picks the item of that
// key on the menu it opens; a button without a drop-down opens its menu when clicked, and the
// item of those captions is chosen from it.
void ChooseToolbarMenu(forms::Control& window, const Step& s) {
  const std::string& key = s.name;
  for (forms::Control* c : window.AllControls()) {
    auto* bar = dynamic_cast<forms::Toolbar*>(c);
    if (!bar || !bar->Buttons().Exists(key)) continue;
    auto button = bar->Buttons()(key);
    const gfx::Point under = bar->MenuPoint(*button);
    if (button->ButtonMenus().Count() == 0) return ClickAndChoose(*bar, bar->ButtonRect(*button), under, s.text, s);
    if (!button->ButtonMenus().Exists(s.text)) Refused(s, "the menu of " + key + " has no item " + s.text);
    auto item = button->ButtonMenus()(s.text);
    if (!item->Visible()) Refused(s, "the menu of " + key + " does not show " + s.text);
    // The step clicks the line of the item's text, in which a | would read as a sub-menu's path.
    const std::string& caption = item->Text();
    if (caption.empty() || caption.find('|') != std::string::npos)
      Refused(s, "the item " + s.text + " shows no text that a step can click");
    return ClickAndChoose(*bar, bar->DropDownRect(*button), under, caption, s);
  }
  // A control of the window under that name (a status label) is clicked in its middle.
  for (forms::Control* c : window.AllControls())
    if (c->Name() == key && !dynamic_cast<forms::Toolbar*>(c)) {
      if (!forms::UserInput::Click(*c)) Refused(s, "the control cannot be clicked");
      return;
    }
  Refused(s, "no toolbar button " + key);
}

// The controls under the two points (a board's list or chart) are dragged between as a person
// drags, in twips of each.
void DragSpots(const ScriptTargets::Spot& from, const ScriptTargets::Spot& to, const std::string& what) {
  if (!forms::UserInput::Drag(*from.control, from.x, from.y, *to.control, to.x, to.y).started)
    Raise(err::InvalidProcedureCall, "ScriptedActions", "No drag started at " + what);
}

// The left button pressed at a point, the pointer moved by (dx, dy) pixels of the window in
// three moves with it held, and released: a plain mouse drag, as on a splitter (which moves
// under the pointer as it goes, so each point is taken in its scale where it stands then).
void Slide(forms::Control& c, int wx, int wy, int dx, int dy) {
  auto at = [&](int px, int py) {
    return std::make_pair(forms::UserInput::ScaleX(c, px), forms::UserInput::ScaleY(c, py));
  };
  auto [x, y] = at(wx, wy);
  forms::UserInput::MouseDown(c, forms::vbLeftButton, 0, x, y);
  for (int i = 1; i <= 3; ++i) {
    std::tie(x, y) = at(wx + dx * i / 3, wy + dy * i / 3);
    forms::UserInput::MouseMove(c, forms::vbLeftButton, 0, x, y);
  }
  forms::UserInput::MouseUp(c, forms::vbLeftButton, 0, x, y);
}

// A step that points at something: through the input routing at that point of front.
void RunPointed(forms::Control& window, forms::Control& front, const Step& s, const Locator& locate) {
  if (s.verb == "click" && s.target.kind == "name")
    if (auto* item = dynamic_cast<forms::Menu*>(ScriptTargets::Find(front, s.target.name))) {
      // A menu item is chosen as a person would from its menu bar.
      if (!item->Choose()) Refused(s, "hidden or disabled");
      return;
    }
  const auto [x, y] = ScriptTargets::Point(window, s.target, locate, front);
  if (s.target.kind == "name" && (s.verb == "click" || s.verb == "dblclick")) {
    // A control named is clicked in the middle of its inner area, through the routing as ever.
    forms::Control& named = *ScriptTargets::Find(front, s.target.name);
    if (!(s.verb == "click" ? forms::UserInput::Click(named) : forms::UserInput::DblClick(named)))
      Refused(s, "hidden or disabled");
    return;
  }
  const ScriptTargets::Spot at = ScriptTargets::At(front, x, y, s.target.text);
  forms::Control& c = *at.control;
  if (s.verb == "click") {
    forms::UserInput::MouseMove(c, 0, 0, at.x, at.y);
    if (!forms::UserInput::ClickAt(c, at.x, at.y)) Refused(s, "hidden or disabled");
  } else if (s.verb == "rclick") {
    forms::UserInput::MouseDown(c, forms::vbRightButton, 0, at.x, at.y);
    forms::UserInput::MouseUp(c, forms::vbRightButton, 0, at.x, at.y);
  } else if (s.verb == "dblclick") {
    forms::UserInput::MouseMove(c, 0, 0, at.x, at.y);
    if (!forms::UserInput::DblClickAt(c, at.x, at.y)) Refused(s, "hidden or disabled");
  } else if (s.verb == "wheel") {
    forms::UserInput::Wheel(c, 120 * s.number, 0, at.x, at.y);
  } else if (s.verb == "hold") {
    // The left button held while the clock runs on (a strip's arrow repeating).
    forms::UserInput::MouseDown(c, forms::vbLeftButton, 0, at.x, at.y);
    EventLoop::Current().AdvanceTime(s.ms);
    forms::UserInput::MouseUp(c, forms::vbLeftButton, 0, at.x, at.y);
  } else if (s.verb == "slide") {
    Slide(c, x, y, s.number, s.number2);
  } else {
    const auto [tx, ty] = ScriptTargets::Point(window, s.target2, locate, front);
    DragSpots(at, ScriptTargets::At(front, tx, ty, s.target2.text), s.target.text);
  }
}

// What the focused box holds selected (End, then Shift+Home) and the text typed over it; an
// empty text deletes what was selected.
void Retype(const std::string& text, forms::Control& window) {
  forms::UserInput::PressKey(forms::vbKeyEnd, 0, &window);
  forms::UserInput::PressKey(forms::vbKeyHome, forms::vbShiftMask, &window);
  if (text.empty())
    forms::UserInput::PressKey(forms::vbKeyDelete, 0, &window);
  else
    forms::UserInput::Type(text, &window);
}

// The box clicked and the step's text typed over what it holds, as a person does; the box
// must then show that text (a locked box, a shorter MaxLength or a box that refuses keys
// does not).
void TypeInto(forms::Control& box, const std::function<std::string()>& shown, const Step& s) {
  if (!box.HasFocus() && !forms::UserInput::Click(box)) Refused(s, "hidden or disabled");
  if (!box.HasFocus()) Refused(s, "the box does not take the focus");
  Retype(s.text, box);
  if (shown() != s.text) Refused(s, "the box shows \"" + shown() + "\"");
}

// The entry of that text (letter case ignored) picked from the combo box's list as a person
// does: the box clicked open (F4 on a box with an edit field), the list wheeled to the entry
// and the entry clicked. A text no entry has raises the box's own error for it.
void PickFromCombo(forms::ComboBox& combo, const Step& s) {
  int index = -1;
  for (int i = 0; i < combo.ListCount() && index < 0; ++i)
    if (TextEquals(combo.List(i), s.text)) index = i;
  if (index < 0) {
    // A drop-down list takes no other text (the box's own 383); one with an edit field has it
    // typed.
    if (combo.Style() == forms::vbComboDropdownList) return combo.SetText(s.text);
    return TypeInto(combo, [&combo] { return combo.Text(); }, s);
  }
  if (!combo.DroppedList()) {
    if (combo.Style() == forms::vbComboDropdownList) {
      if (!forms::UserInput::Click(combo)) Refused(s, "hidden or disabled");
    } else {
      if (!combo.HasFocus() && !forms::UserInput::Click(combo)) Refused(s, "hidden or disabled");
      forms::UserInput::PressKey(forms::vbKeyF1 + 3, 0, &combo);
    }
  }
  forms::ComboListWindow* list = combo.DroppedList();
  if (!list) Refused(s, "the list does not drop down");
  // The list is a window of its own, which a modal dialog behind it leaves unreachable for
  // UserInput's checks: the person's input goes to it through the routing as the page sends it.
  for (int turns = 0; list->EntryRect(index).Width() <= 0 && turns < combo.ListCount(); ++turns)
    forms::InputRouter::Wheel(*list, index < combo.TopIndex() ? 120 : -120, 0, 1, 1);
  const gfx::Rect r = list->EntryRect(index);
  const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  forms::InputRouter::MouseMove(*list, 0, 0, x, y);
  forms::InputRouter::MouseDown(*list, forms::vbLeftButton, 0, x, y);
  forms::InputRouter::MouseUp(*list, forms::vbLeftButton, 0, x, y);
  if (combo.ListIndex() != index || combo.DroppedList()) Refused(s, "the entry was not picked");
}

// The check box clicked until it shows the value wanted (a grey box takes two clicks to clear).
void CheckTo(forms::CheckBox& box, int wanted, const Step& s) {
  for (int clicks = 0; box.Value() != wanted; ++clicks)
    if (clicks == 2 || !forms::UserInput::Click(box)) Refused(s, "the box cannot be clicked");
}

// The scroll bar's thumb pressed in its middle, drawn in three moves to where it stands at the
// value and released; where the bar has more values than pixels, the arrow keys take it the
// rest of the way. The bar must then show the value.
void ScrollTo(forms::ScrollBar& bar, int value, const Step& s) {
  const int low = std::min(bar.Min(), bar.Max()), high = std::max(bar.Min(), bar.Max());
  if (value < low || value > high)
    Refused(s, "the bar runs from " + std::to_string(bar.Min()) + " to " + std::to_string(bar.Max()));
  const gfx::Rect from = bar.ThumbRect(bar.Value()), to = bar.ThumbRect(value);
  if (from.Width() <= 0 || from.Height() <= 0) Refused(s, "the bar has no room for its thumb");
  if (!bar.IsVisibleOnScreen() || !bar.IsEnabledInTree()) Refused(s, "hidden or disabled");
  // In pixels of the bar's window, whatever scale the bar's container keeps.
  forms::Control& window = bar.TopLevel();
  const int x = forms::InputRouter::OriginX(bar) + (from.Left + from.Right) / 2;
  const int y = forms::InputRouter::OriginY(bar) + (from.Top + from.Bottom) / 2;
  const int dx = to.Left - from.Left, dy = to.Top - from.Top;
  forms::InputRouter::MouseMove(window, 0, 0, x, y);
  forms::InputRouter::MouseDown(window, forms::vbLeftButton, 0, x, y);
  for (int i = 1; i <= 3; ++i) forms::InputRouter::MouseMove(window, forms::vbLeftButton, 0, x + dx * i / 3, y + dy * i / 3);
  forms::InputRouter::MouseUp(window, forms::vbLeftButton, 0, x + dx, y + dy);
  // A step toward Max is Down (Right); the range may run either way.
  const int keysAtMost = std::abs(value - bar.Value()) / bar.SmallChange() + 1;
  for (int keys = 0; bar.Value() != value && bar.HasFocus() && keys < keysAtMost; ++keys) {
    const bool forward = (bar.Max() >= bar.Min()) == (value > bar.Value());
    forms::UserInput::PressKey(forward ? forms::vbKeyDown : forms::vbKeyUp, 0, &bar);
  }
  if (bar.Value() != value) Refused(s, "the thumb stops at " + std::to_string(bar.Value()));
}

// The list grid's vertical thumb pressed in its middle and drawn in three moves to where it
// stands with the row at the top, then released; the bar's arrows take it the rest of the way
// (a row at a time with row scrolling). The grid must then show the row at its top, or its last
// page when the row cannot come so far up.
void ScrollGridTo(forms::ListGrid& grid, int row, const Step& s) {
  if (row < 1 || row > grid.Rows()) Refused(s, "the grid has rows 1 to " + std::to_string(grid.Rows()));
  if (!grid.IsVisibleOnScreen() || !grid.IsEnabledInTree()) Refused(s, "hidden or disabled");
  const gfx::Rect bar = grid.ScrollBarRect(true);
  if (bar.IsEmpty()) Refused(s, "the grid shows all its rows");
  const int rowTop = grid.CellRect(row, grid.IndexColumn(1)).Top - grid.RowsArea().Top + grid.VertScrollValue();
  const int wanted = std::min(rowTop, grid.VertScrollMax());
  const gfx::Rect from = grid.ThumbRect(true, grid.VertScrollValue()), to = grid.ThumbRect(true, wanted);
  // In pixels of the grid's window, as the page's pointer goes.
  forms::Control& window = grid.TopLevel();
  const int ox = forms::InputRouter::OriginX(grid), oy = forms::InputRouter::OriginY(grid);
  const int x = ox + (from.Left + from.Right) / 2, y = oy + (from.Top + from.Bottom) / 2, dy = to.Top - from.Top;
  forms::InputRouter::MouseMove(window, 0, 0, x, y);
  forms::InputRouter::MouseDown(window, forms::vbLeftButton, 0, x, y);
  for (int i = 1; i <= 3; ++i) forms::InputRouter::MouseMove(window, forms::vbLeftButton, 0, x, y + dy * i / 3);
  forms::InputRouter::MouseUp(window, forms::vbLeftButton, 0, x, y + dy);
  auto atEnd = [&] { return grid.VertScrollValue() == grid.VertScrollMax() && grid.RowLastDisplayed() >= row; };
  for (int clicks = 0; grid.RowFirstDisplayed() != row && !atEnd() && clicks < grid.Rows(); ++clicks) {
    const int before = grid.VertScrollValue();
    const int arrowY = oy + (grid.RowFirstDisplayed() < row ? bar.Bottom - 4 : bar.Top + 4);
    forms::InputRouter::MouseDown(window, forms::vbLeftButton, 0, x, arrowY);
    forms::InputRouter::MouseUp(window, forms::vbLeftButton, 0, x, arrowY);
    if (grid.VertScrollValue() == before) break;
  }
  if (grid.RowFirstDisplayed() != row && !atEnd())
    Refused(s, "the grid stops at row " + std::to_string(grid.RowFirstDisplayed()));
}

// A step on a control a form's helpers name: an option, a tab, a day, a pick list, a text, a
// check box, a scroll bar, a list grid's rows.
void RunNamed(forms::Control& front, const Step& s) {
  forms::Control& c = ControlOf(front, s);
  auto* combo = dynamic_cast<forms::ComboBox*>(&c);
  if (combo && ((s.verb == "text" && combo->Style() == forms::vbComboDropdownList) || s.verb == "pick")) {
    PickFromCombo(*combo, s);
  } else if (combo && s.verb == "text") {
    TypeInto(*combo, [combo] { return combo->Text(); }, s);
  } else if (s.verb == "text") {
    auto* box = Inner<forms::TextBox>(c);
    if (!box) Refused(s, "no text box");
    TypeInto(*box, [box] { return box->Text(); }, s);
  } else if (auto* check = dynamic_cast<forms::CheckBox*>(&c); check && s.verb == "check") {
    CheckTo(*check, s.text == "1" ? forms::vbChecked : forms::vbUnchecked, s);
  } else if (auto* option = dynamic_cast<forms::OptionButton*>(&c); option && s.verb == "option") {
    if (!forms::UserInput::Click(*option) || !option->Value()) Refused(s, "not chosen");
  } else if (auto* tabs = dynamic_cast<forms::TabStrip*>(&c); tabs && s.verb == "tab") {
    if (s.number < 1 || s.number > tabs->Tabs().Count()) Refused(s, "no such tab");
    const auto tab = tabs->Tabs()(s.number);
    forms::UserInput::ClickAt(*tabs, static_cast<float>(tab->Left() + tab->Width() / 2),
                              static_cast<float>(tab->Top() + tab->Height() / 2));
    if (!tab->Selected()) Refused(s, "the tab was not chosen");
  } else if (auto* view = Inner<forms::MonthView>(c); view && s.verb == "date") {
    const std::vector<std::string> days = Split(s.text, " ");
    ClickDay(*view, days[0], 0, s);
    if (days.size() == 2) ClickDay(*view, days[1], forms::vbShiftMask, s);
  } else if (auto* list = Inner<forms::ListView>(c); list && s.verb == "pick") {
    auto* box = Inner<forms::CheckBox>(c);
    const std::vector<std::string> codes = s.text.empty() ? std::vector<std::string>{} : Split(s.text, " ");
    const int wanted = codes.empty() ? forms::vbUnchecked : forms::vbChecked;
    if (box && box->Value() != wanted && !forms::UserInput::Click(*box)) Refused(s, "the box cannot be clicked");
    for (size_t i = 0; i < codes.size(); ++i) {
      const gfx::Rect r = TaggedItemRect(*list, codes[i], s);
      if (!ClickPixels(*list, r, i == 0 ? 0 : forms::vbCtrlMask)) Refused(s, "item not shown");
    }
  } else if (auto* bar = dynamic_cast<forms::ScrollBar*>(&c); bar && s.verb == "scroll") {
    ScrollTo(*bar, s.number, s);
  } else if (auto* grid = Inner<forms::ListGrid>(c); grid && s.verb == "scroll") {
    ScrollGridTo(*grid, s.number, s);
  } else {
    Refused(s, "the control takes no " + s.verb);
  }
}

ScriptedActions::StepWatch& Watching() {
  static ScriptedActions::StepWatch watch;
  return watch;
}

std::string InFolder(const std::string& folder, const std::string& file) {
  return (std::filesystem::path(folder) / file).string();
}

}  // namespace

bool ScriptedActions::Starts() const {
  return std::any_of(steps_.begin(), steps_.end(), [](const Step& s) { return s.verb == "start"; });
}

void ScriptedActions::Apply(const std::string& outFolder) const {
  *outFolder_ = outFolder;
  if (!clock_.empty()) Clock::UseManual(CDate(Variant(clock_)));
  // The blocks of each form, taken in turn.
  openings_->clear();
  std::vector<std::string> names;
  for (const FormActions& f : forms_)
    if (std::find(names.begin(), names.end(), f.form) == names.end()) names.push_back(f.form);
  for (const std::string& name : names) {
    auto sections = std::make_shared<std::vector<std::vector<Step>>>();
    for (const FormActions& f : forms_)
      if (f.form == name) sections->push_back(f.steps);
    auto opened = std::make_shared<size_t>(0);
    openings_->push_back({name, sections->size(), opened});
    forms::Driver::OnForm(name, [sections, opened, outFolder, failures = failures_, hooks = hooks_](forms::Form& form) {
      const std::vector<Step>& steps = (*sections)[std::min(*opened, sections->size() - 1)];
      ++*opened;
      for (const Step& s : steps) {
        try {
          RunStep(form, true, s, nullptr, outFolder, *hooks);
        } catch (const Error& e) {
          // The control may take the failure as its own and go on; the host still tells it.
          failures->push_back(form.Name() + ": " + e.Description());
          throw;
        }
      }
    });
  }
  // A popup menu opens as a drawn menu the script's PopupMenuForm blocks answer.
  if (std::find(names.begin(), names.end(), "PopupMenuForm") != names.end())
    forms::PopupMenuDriver::OnPopup([](forms::Menu& popup) -> forms::Menu* {
      forms::PopupMenuForm form(popup.TopLevel(), popup, 0, 0);
      form.Show(forms::vbModal);
      return form.Chosen();
    });
  for (int answer : boxes_) forms::Driver::QueueMsgBox(answer);
}

void ScriptedActions::Withdraw() const {
  for (const Opening& o : *openings_) {
    forms::Driver::OnForm(o.form, forms::Driver::FormAction{});
    if (o.form == "PopupMenuForm") forms::PopupMenuDriver::OnPopup(nullptr);
  }
}

std::string ScriptedActions::Run(forms::Control& window, const Hooks& hooks, const std::string& outFolder) const {
  Apply(outFolder);
  struct Withdrawing {
    const ScriptedActions& script;
    ~Withdrawing() { script.Withdraw(); }
  } withdrawing{*this};
  PressKeys(window, hooks);
  NoteFormsNotOpened();
  return Failures().empty() ? std::string() : Failures().front();
}

void ScriptedActions::NoteFormsNotOpened() const {
  for (const Opening& o : *openings_)
    if (*o.opened < o.sections)
      failures_->push_back(o.form + ": opened " + std::to_string(*o.opened) + " of the script's " +
                           std::to_string(o.sections) + " times");
}

// window: the control's window at the top, the form in a block (inBlock); at the top the step
// goes to the window in front (a keyed step or a picture to the control's window itself while
// nothing stands in front of it).
void ScriptedActions::RunStep(forms::Control& window, bool inBlock, const Step& s, const Locator& locate,
                              const std::string& outFolder, const Hooks& hooks) {
  forms::Control& front = inBlock ? window : ScriptTargets::Front(window);
  forms::Control& own = &front == &window.TopLevel() ? window : front;
  if (const StepWatch& watch = Watching()) watch(front);
  const std::string& v = s.verb;
  if (v == "click" || v == "rclick" || v == "dblclick" || v == "drag" || v == "wheel" || v == "hold" || v == "slide")
    return RunPointed(window, front, s, locate);
  if (v == "type") return forms::UserInput::Type(s.text, &own);
  if (v == "retype") return Retype(s.text, own);
  if (v == "key") return forms::UserInput::PressKey(s.code, s.shift, &own);
  if (v == "choose") {
    auto* menu = dynamic_cast<forms::PopupMenuForm*>(&front);
    if (!menu) Refused(s, "no menu is open");
    if (const char* why = ChooseOnMenu(*menu, s.text)) Refused(s, why);
    return;
  }
  if (v == "menu") return ChooseToolbarMenu(own, s);
  if (v == "picture") {
    if (hooks.beforePicture) hooks.beforePicture();
    const std::string file = InFolder(outFolder, s.name + ".png");
    forms::Snapshot(own, file);
    if (hooks.out) *hooks.out << "wrote " << file << "\n";
    return;
  }
  if (v == "wait") return EventLoop::Current().AdvanceTime(s.ms);
  if (v == "printto") return gfx::Printer::Default().SetFile(InFolder(outFolder, s.name));
  if (v == "clipboard") return TextFile::WriteAllText(InFolder(outFolder, s.name), forms::Clipboard::GetText());
  if (v == "deliver") {
    // The answers the host posted meanwhile are delivered now.
    EventLoop& loop = EventLoop::Current();
    while (loop.PendingCount() > 0) loop.DoEvents();
    return;
  }
  if (v == "clock") return Clock::UseManual(CDate(Variant(s.text)));
  if (v == "start") {
    if (!hooks.start) Refused(s, "the control has started");
    return hooks.start();
  }
  if (IsHostVerb(v)) {
    if (!hooks.host) Refused(s, "this host takes no such step");
    return hooks.host(s);
  }
  RunNamed(own, s);
}

ScriptedActions::StepWatch ScriptedActions::WatchSteps(StepWatch watch) { return std::exchange(Watching(), std::move(watch)); }

void ScriptedActions::PressKeys(forms::Control& window) const { PressKeys(window, Hooks{}); }

void ScriptedActions::PressKeys(forms::Control& window, const Hooks& hooks) const {
  struct Restore {
    Hooks& held;
    Hooks was;
    ~Restore() { held = was; }
  } restore{*hooks_, *hooks_};
  *hooks_ = hooks;
  for (const Step& s : steps_) {
    RunStep(window, false, s, nullptr, *outFolder_, hooks);
    if (hooks.settle) hooks.settle();
  }
}

}  // namespace qor::host
