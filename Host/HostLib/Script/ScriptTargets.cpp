/*
 * Turns the words of a script step into a target, and a target into a pixel of the window in
 * front. Parse fills a ScriptTarget from the words; Point then dispatches on its kind, searching
 * the front window's controls or, for what the board draws, asking the caller's locator. Controls
 * are looked up and measured anew on each call, so a point holds just for the layout of that
 * moment. Whatever cannot be pointed at raises error 5 with the target's own text, while Parse
 * answers 0 for words that form no target. At goes the other way, from a pixel to the control
 * there.
 */
#include "Host/HostLib/Script/ScriptTargets.h"

#include <algorithm>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/DropDownCalendar.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/OutlineGrid.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/ScrollBar.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {

namespace {

// Takes an optional minus sign and one to five digits, a length that std::stoi can hold without
// overflow. "-12" gives -12; "-", an empty word or "123456" is refused and leaves n as it was.
bool TargetNumber(const std::string& s, int& n) {
  const bool negative = !s.empty() && s[0] == '-';
  const std::string digits = negative ? s.substr(1) : s;
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoi(digits) * (negative ? -1 : 1);
  return true;
}

// "11:30" as the minute of the day.
bool TargetMinute(const std::string& s, int32_t& minute) {
  const size_t colon = s.find(':');
  int h = 0, m = 0;
  if (colon == std::string::npos || !TargetNumber(s.substr(0, colon), h) || !TargetNumber(s.substr(colon + 1), m) ||
      h < 0 || h > 23 || m < 0 || m > 59 || s.size() - colon != 3)
    return false;
  // "11:30" gives 11 * 60 + 30 = 690. The size test above wants exactly two characters after the
  // colon, so "9:05" passes as 545 and "9:5" is refused.
  minute = h * 60 + m;
  return true;
}

// Being noreturn, it lets callers use a pointer or index straight after the check that calls it.
// The text reads like "nothing shows order WO-0383", with the reason in brackets when one is
// given.
[[noreturn]] void NotShown(const ScriptTarget& t, const std::string& why = {}) {
  Raise(err::InvalidProcedureCall, "ScriptedActions", "nothing shows " + t.text + (why.empty() ? "" : " (" + why + ")"));
}

std::pair<int, int> Middle(const forms::Control& c) {
  return ScriptTargets::InWindow(c, c.PixelWidth() / 2, c.PixelHeight() / 2);
}

// A control's own Visible flag says nothing about its containers, so the whole chain up to the
// window is walked; a visible button on a hidden frame counts as not shown.
bool Shown(const forms::Control& c) {
  for (const forms::Control* p = &c; p; p = p->Container())
    if (!p->Visible()) return false;
  return true;
}

// The middle of a rectangle of the control's pixels, in its window's pixels.
std::pair<int, int> MiddleOf(const forms::Control& c, const gfx::Rect& r) {
  return ScriptTargets::InWindow(c, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
}

// A point of the control's own twips, in its window's pixels.
std::pair<int, int> TwipsOf(const forms::Control& c, float x, float y) {
  // The division yields a fraction that the cast cuts off: at 15 twips to the pixel, 160 twips
  // become pixel 10.
  return ScriptTargets::InWindow(c, static_cast<int>(x / forms::Screen::TwipsPerPixelX()),
                                 static_cast<int>(y / forms::Screen::TwipsPerPixelY()));
}

// These words are reserved: Parse does not take one as a bare control name, even when the words
// after it fit no form. "to" has no form of its own there, so a target cannot start with it.
bool Keyword(const std::string& w) {
  for (const char* k : {"tech", "route", "order", "map-tech", "map-job", "button", "arrow", "control", "dropdown", "tab",
                        "day", "pixel", "row", "item", "node", "entry", "cell", "box", "thumb", "to"})
    if (w == k) return true;
  return false;
}

// Finds the target's control and casts it to the kind the step needs. Missing and hidden controls
// share one message, checked before the type; the cast of a null pointer is simply null, so it can
// be made first.
template <class T>
T& Shows(forms::Control& front, const ScriptTarget& t, const char* what) {
  forms::Control* c = ScriptTargets::Find(front, t.name);
  auto* typed = dynamic_cast<T*>(c);
  if (!c || !Shown(*c)) NotShown(t, front.Name() + " shows no control " + t.name);
  if (!typed) NotShown(t, t.name + " is no " + what);
  return *typed;
}

// The row of the key, the grid scrolled to it first when it is not shown (as a person scrolls).
int ScrolledTo(forms::OutlineGrid& grid, const ScriptTarget& t) {
  const int row = grid.FindRowByKey(t.key);
  EventLoop::Current().DoEvents();
  if (row < 0) NotShown(t, t.name + " has no row " + t.key);
  if (!grid.RowIsVisible(row)) {
    grid.SetTopRow(row);
    // Lets the events raised by the scroll run before the caller asks the grid for row positions,
    // which depend on the top row.
    EventLoop::Current().DoEvents();
  }
  return row;
}

// Where the new kinds lie in front: a control of its name, or a part of a list, tree or grid.
std::pair<int, int> PartOf(forms::Control& front, const ScriptTarget& t) {
  // Find is called directly here rather than through Shows, because any type of control will do
  // and an absent control gets a different message from a hidden one.
  if (t.kind == "name") {
    forms::Control* c = ScriptTargets::Find(front, t.name);
    if (!c) Raise(err::InvalidProcedureCall, "ScriptedActions", front.Name() + " has no control " + t.name);
    if (!Shown(*c)) NotShown(t, front.Name() + " does not show " + t.name);
    return Middle(*c);
  }
  if (t.kind == "row") {
    forms::Control* c = ScriptTargets::Find(front, t.name);
    // A hidden grid, or a control of another type, falls through to the list view branch, where
    // Shows raises the fitting error.
    if (auto* grid = dynamic_cast<forms::FlexGrid*>(c); grid && Shown(*grid)) {
      // The row's first cell: the caption a person clicks to change the row's field.
      if (t.x < 1 || t.x >= grid->Rows()) NotShown(t, t.name + " has no row " + std::to_string(t.x));
      return TwipsOf(*grid, float(grid->ColPos(0) + grid->ColWidth(0) / 2),
                     float(grid->RowPos(t.x) + grid->RowHeight(t.x) / 2));
    }
    auto& list = Shows<forms::ListView>(front, t, "list view or grid");
    if (t.x < 1 || t.x > list.ListItems().Count()) NotShown(t, t.name + " has no item " + std::to_string(t.x));
    // Scrolled to first, as a person does; a shown item does not move.
    list.ListItems().Item(t.x)->EnsureVisible();
    return MiddleOf(list, list.ItemRect(*list.ListItems().Item(t.x)));
  }
  if (t.kind == "item") {
    auto& list = Shows<forms::ListView>(front, t, "list view");
    // The first item whose tag or key matches wins, in list order. Unlike "row", this does not
    // scroll: an item with an empty rectangle raises an error instead.
    for (const auto& it : list.ListItems())
      if (CStr(it->Tag()) == t.key || it->Key() == t.key) {
        const gfx::Rect r = list.ItemRect(*it);
        if (r.Width() <= 0 || r.Height() <= 0) NotShown(t, "the item is not shown");
        return MiddleOf(list, r);
      }
    NotShown(t, t.name + " has no item " + t.key);
  }
  if (t.kind == "node") {
    auto& tree = Shows<forms::TreeView>(front, t, "tree view");
    // The tree is searched with the key in single quotes, so the script's NODE-101 finds the node
    // whose key is 'NODE-101', quotes included.
    const std::string key = "'" + t.key + "'";
    if (!tree.Nodes().Exists(forms::ItemRef(key))) NotShown(t, t.name + " has no node " + t.key);
    auto node = tree.Nodes().Item(forms::ItemRef(key));
    // Must come before NodeRect, since opening the parents and scrolling change where the node
    // lies.
    node->EnsureVisible();
    return MiddleOf(tree, tree.NodeRect(*node));
  }
  if (t.kind == "entry") {
    auto& list = Shows<forms::ListBox>(front, t, "list box");
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i) == t.key) {
        // A negative centre marks an entry that is not in view; the list is not scrolled to it. Of
        // several entries with the same text, the first is taken.
        const float y = list.ItemCentreY(i);
        if (y < 0) NotShown(t, "the entry is not shown");
        return TwipsOf(list, static_cast<float>(list.Width() / 2), y);
      }
    NotShown(t, t.name + " has no entry " + t.key);
  }
  // Point sends just "cell" and "box" this far. Both scroll the grid to the row first, so the
  // rectangles below are measured after the scroll.
  auto& grid = Shows<forms::OutlineGrid>(front, t, "outline grid");
  const int row = ScrolledTo(grid, t);
  if (t.kind == "box") {
    const gfx::Rect r = grid.NodeBoxRect(row);
    if (r.Width() == 0) NotShown(t, "row " + std::to_string(row) + " has no box");
    return MiddleOf(grid, r);
  }
  return TwipsOf(grid, static_cast<float>(grid.ColPos(t.x) + grid.ColWidth(t.x) / 2),
                 static_cast<float>(grid.RowPos(row) + grid.RowHeight(row) / 2));
}

}  // namespace

// Reads one target and answers the number of words used, so that the caller can go on behind it.
// With at least one word left, t is reset and may be partly filled even when the answer is 0, so
// it is meaningful just for a non-zero answer.
size_t ScriptTargets::Parse(const std::vector<std::string>& words, size_t from, ScriptTarget& t) {
  // The min keeps the unsigned subtraction from wrapping when from lies past the end; left is then
  // 0.
  const size_t left = words.size() - std::min(from, words.size());
  if (left < 1) return 0;
  t = {};
  t.kind = words[from];
  size_t used = 0;
  if (!Keyword(t.kind)) {
    t.kind = "name";
    t.name = words[from];
    used = 1;
  } else if (left < 2) {
    return 0;
  } else if ((t.kind == "row" && left >= 3 && TargetNumber(words[from + 2], t.x)) ||
             ((t.kind == "item" || t.kind == "node" || t.kind == "entry" || t.kind == "box") && left >= 3)) {
    // For "row" the third word is already in t.x, read by TargetNumber in the condition; the other
    // kinds keep it as text in key.
    t.name = words[from + 1];
    if (t.kind != "row") t.key = words[from + 2];
    used = 3;
  } else if (t.kind == "cell" && left >= 4 && TargetNumber(words[from + 3], t.x) && t.x >= 0) {
    t.name = words[from + 1];
    t.key = words[from + 2];
    used = 4;
  } else if (t.kind == "thumb") {
    t.name = words[from + 1];
    used = 2;
  } else if (t.kind == "tech" || t.kind == "order" || t.kind == "map-tech" || t.kind == "map-job" || t.kind == "button" ||
             t.kind == "arrow") {
    t.key = words[from + 1];
    used = 2;
  } else if (t.kind == "route" && left >= 3 && TargetMinute(words[from + 2], t.minute)) {
    // "route jmoreno 11:30" ends with key jmoreno, minute 690 and 3 words used.
    t.key = words[from + 1];
    used = 3;
  } else if ((t.kind == "control" || t.kind == "dropdown") && left >= 3) {
    t.key = words[from + 1];
    t.name = words[from + 2];
    used = 3;
  } else if (t.kind == "tab" && left >= 4 && TargetNumber(words[from + 3], t.x) && t.x >= 1) {
    t.key = words[from + 1];
    t.name = words[from + 2];
    used = 4;
  } else if (t.kind == "day" && left >= 4 && IsDate(Variant(words[from + 3]))) {
    t.key = words[from + 1];
    t.name = words[from + 2];
    t.date = words[from + 3];
    used = 4;
  } else if (t.kind == "pixel" && left >= 3 && TargetNumber(words[from + 1], t.x) && TargetNumber(words[from + 2], t.y)) {
    // The name stays empty here, which Point reads as a pixel of the window itself. "pixel picMap
    // 40 20" fails this form, as picMap is no number, and takes the four-word form below.
    used = 3;
  } else if (t.kind == "pixel" && left >= 4 && TargetNumber(words[from + 2], t.x) && TargetNumber(words[from + 3], t.y)) {
    t.name = words[from + 1];
    used = 4;
  } else {
    return 0;
  }
  // Rejoins just the words used, with single spaces, for the error messages.
  for (size_t i = from; i < from + used; ++i) t.text += (i == from ? "" : " ") + words[i];
  return used;
}

// A modal form takes precedence whatever window is passed, because it blocks input to the others
// while it is open.
forms::Control& ScriptTargets::Front(forms::Control& window) {
  if (forms::Form* modal = forms::Screen::ModalForm()) return *modal;
  return window.TopLevel();
}

std::pair<int, int> ScriptTargets::InWindow(const forms::Control& c, int x, int y) {
  return {forms::InputRouter::OriginX(c) + x, forms::InputRouter::OriginY(c) + y};
}

// The path is split at its first slash and the remainder searched inside the control found, so
// A/B/C looks for B within A and then C within B. A missing step gives nullptr for the whole path.
forms::Control* ScriptTargets::Find(forms::Control& window, const std::string& name) {
  if (const size_t slash = name.find('/'); slash != std::string::npos) {
    forms::Control* outer = Find(window, name.substr(0, slash));
    return outer ? Find(*outer, name.substr(slash + 1)) : nullptr;
  }
  std::string base = name;
  int index = -1;
  const size_t open = name.find('(');
  if (open != std::string::npos && name.back() == ')') {
    // "name(3)" becomes base "name" and index 3; "name()" or "name(x)" gives nullptr. Without
    // brackets the index stays -1 and the first control of that name matches, array element or
    // not.
    base = name.substr(0, open);
    if (!TargetNumber(name.substr(open + 1, name.size() - open - 2), index) || index < 0) return nullptr;
  }
  for (forms::Control* c : window.AllControls())
    if (c->Name() == base && (index < 0 || c->Index() == index)) return c;
  return nullptr;
}

std::pair<int, int> ScriptTargets::Point(forms::Control& window, const ScriptTarget& t, const Locator& locate) {
  return Point(window, t, locate, Front(window));
}

// Window and front are passed separately: controls are searched in front, while window serves to
// tell whether the board itself is in front. The result is in front's pixels.
std::pair<int, int> ScriptTargets::Point(forms::Control& window, const ScriptTarget& t, const Locator& locate,
                                         forms::Control& front) {
  if (t.kind == "name" || t.kind == "row" || t.kind == "item" || t.kind == "node" || t.kind == "entry" ||
      t.kind == "cell" || t.kind == "box")
    return PartOf(front, t);
  if (t.kind == "thumb") {
    // The vertical thumb of a list grid, or the thumb of a scroll bar, as it stands now.
    forms::Control* c = Find(front, t.name);
    if (!c || !Shown(*c)) NotShown(t, "no control " + t.name + " in " + front.Name());
    gfx::Rect r;
    if (auto* grid = dynamic_cast<forms::ListGrid*>(c)) r = grid->ThumbRect(true, grid->VertScrollValue());
    else if (auto* bar = dynamic_cast<forms::ScrollBar*>(c)) r = bar->ThumbRect(bar->Value());
    else NotShown(t, t.name + " is no list grid or scroll bar");
    // Without this check an empty rectangle would still give a middle, and the step would point at
    // an unrelated spot.
    if (r.Width() <= 0 || r.Height() <= 0) NotShown(t, t.name + " shows no thumb");
    return InWindow(*c, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  if (t.kind == "pixel") {
    if (t.name.empty()) return {t.x, t.y};
    forms::Control* c = Find(front, t.name);
    if (!c || !Shown(*c)) NotShown(t, "no control " + t.name + " in " + front.Name());
    return InWindow(*c, t.x, t.y);
  }
  if (t.kind == "button" || t.kind == "arrow") {
    for (forms::Control* c : front.AllControls()) {
      auto* bar = dynamic_cast<forms::Toolbar*>(c);
      // Every toolbar in the window is tried, so a hidden bar, or one without the key, does not
      // end the search. Nor does a button with an empty rectangle, as another bar may show the
      // same key.
      if (!bar || !Shown(*bar) || !bar->Buttons().Exists(t.key)) continue;
      const auto& button = *bar->Buttons()(t.key);
      const gfx::Rect r = t.kind == "arrow" ? bar->DropDownRect(button) : bar->ButtonRect(button);
      if (r.Width() > 0 && r.Height() > 0) return InWindow(*bar, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    }
    // An arrow exists just on a toolbar button, so the search by control name below is left to
    // "button".
    if (t.kind == "arrow") NotShown(t, "no drop-down button " + t.key + " in " + front.Name());
    // A control of the window under that name (a status label), in its middle.
    for (forms::Control* c : front.AllControls())
      if (c->Name() == t.key && !dynamic_cast<forms::Toolbar*>(c) && Shown(*c)) return Middle(*c);
    NotShown(t, "no toolbar button " + t.key + " in " + front.Name());
  }
  if (t.kind == "control" || t.kind == "dropdown" || t.kind == "tab" || t.kind == "day") {
    // A form, or the control's own window (a user control hosted alone) by its name.
    if (front.Name() != t.key) NotShown(t, front.Name() + " is in front");
    forms::Control* c = Find(front, t.name);
    if (!c || !Shown(*c)) NotShown(t, t.key + " shows no control " + t.name);
    if (t.kind == "control") return Middle(*c);
    auto* picker = dynamic_cast<forms::DTPicker*>(c);
    if (t.kind == "dropdown") {
      if (!picker) NotShown(t, t.name + " is no date picker");
      const gfx::Rect r = picker->ButtonRect();
      return InWindow(*picker, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    if (picker && t.kind == "day") {
      // The day in the picker's dropped calendar, a window of its own: from the front's corner.
      forms::DropDownCalendar* calendar = picker->DroppedCalendar();
      if (!calendar) NotShown(t, t.name + " has no calendar dropped");
      const gfx::Rect cell = calendar->DateRect(Variant(t.date));
      if (cell.IsEmpty()) NotShown(t, t.name + "'s calendar does not show " + t.date);
      const int tx = forms::Screen::TwipsPerPixelX(), ty = forms::Screen::TwipsPerPixelY();
      // Window positions are in twips and cells in pixels, so the offset between the windows is
      // converted before the cell's middle is added. With the calendar 1500 twips right of the
      // front at 15 twips to the pixel, and a cell from 20 to 40, x is 100 + 30 = 130.
      return {static_cast<int>(calendar->Left() - front.Left()) / tx + (cell.Left + cell.Right) / 2,
              static_cast<int>(calendar->Top() - front.Top()) / ty + (cell.Top + cell.Bottom) / 2};
    }
    if (t.kind == "tab") {
      auto* strip = dynamic_cast<forms::TabStrip*>(c);
      if (!strip) NotShown(t, t.name + " is no tab strip");
      // Tabs count from 1. Parse has already refused numbers below 1, so the upper bound is all
      // that is left to check.
      if (t.x > strip->Tabs().Count()) NotShown(t, t.name + " has " + std::to_string(strip->Tabs().Count()) + " tabs");
      const gfx::Rect r = strip->TabRect(*strip->Tabs()(t.x));
      return InWindow(*strip, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // The named control may be the calendar itself or a container, in which case the first month
    // view inside is taken. It needs its own Shown test below, as it can be hidden within a
    // visible container.
    forms::MonthView* month = dynamic_cast<forms::MonthView*>(c);
    for (forms::Control* inside : c->AllControls())
      if (!month) month = dynamic_cast<forms::MonthView*>(inside);
    if (!month || !Shown(*month)) NotShown(t, t.name + " shows no month calendar");
    const gfx::Rect cell = month->DateRect(Variant(t.date));
    if (cell.IsEmpty()) NotShown(t, t.name + " does not show " + t.date);
    return InWindow(*month, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  }
  // What the board shows, only while nothing lies in front of it.
  if (&front != &window.TopLevel()) NotShown(t, front.Name() + " is in front");
  // An empty locator counts as finding nothing, so a host without a board gets the ordinary error
  // rather than a failed call. The minute is -1 for kinds other than "route".
  const auto p = locate ? locate(t.kind, t.key, t.minute) : std::nullopt;
  if (!p) NotShown(t);
  return *p;
}

// Takes pixels of the top-level window, as Point returns them, and converts them to the found
// control's own scale. The text in what serves just for the error message.
ScriptTargets::Spot ScriptTargets::At(forms::Control& top, int x, int y, const std::string& what) {
  using forms::InputRouter;
  forms::Control* c = InputRouter::ControlAt(top, x, y);
  if (!c) Raise(err::InvalidProcedureCall, "ScriptedActions", "Nothing at " + what);
  return {c, forms::UserInput::ScaleX(*c, x), forms::UserInput::ScaleY(*c, y)};
}

}  // namespace qor::host
