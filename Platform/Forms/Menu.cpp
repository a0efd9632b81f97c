#include "Platform/Forms/Menu.h"

#include "Platform/Runtime/Error.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/PopupMenuForm.h"
#include "Platform/Forms/Screen.h"

namespace qor::forms {

Menu::Menu(Control& container, std::string name) : Control(container, name, "Menu") {
  caption_ = Name();
  SetTabStop(false);
}

std::vector<Menu*> Menu::Items() const {
  std::vector<Menu*> items;
  for (Control* c : Controls()) {
    auto* m = dynamic_cast<Menu*>(c);
    if (!m) continue;
    // An element of an item array stands right after the array's element with the
    // next lower index (elements loaded later come after it, not at the end).
    size_t at = items.size();
    if (m->Index() >= 0) {
      bool lower = false;
      for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->Name() != m->Name()) continue;
        if (items[i]->Index() < m->Index()) {
          at = i + 1;
          lower = true;
        } else if (!lower) {
          at = i;  // every element so far has a higher index: go before the first
          break;
        }
      }
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), m);
  }
  return items;
}

Menu* Menu::ParentMenu() const { return dynamic_cast<Menu*>(Container()); }

std::string Menu::PlainCaption() const {
  std::string out;
  for (size_t i = 0; i < caption_.size(); ++i) {
    if (caption_[i] == '&' && i + 1 < caption_.size()) ++i;
    else if (caption_[i] == '&') continue;
    out += caption_[i];
  }
  return out;
}

bool Menu::Choosable(const Menu* stopAt) const {
  if (IsSeparator()) return false;
  for (const Menu* m = this; m && m != stopAt; m = m->ParentMenu())
    if (!m->Visible() || !m->Enabled()) return false;
  return true;
}

bool Menu::Choose(const Menu* stopAt) {
  if (!Choosable(stopAt)) return false;
  // Each menu opened on the way raises its Click, outermost first (a popup raised its
  // own when it opened, so the path stops below it).
  std::vector<Menu*> path;
  for (Menu* m = ParentMenu(); m && m != stopAt; m = m->ParentMenu()) path.insert(path.begin(), m);
  for (Menu* m : path) m->Click.Raise();
  Click.Raise();
  return true;
}

void Menu::CopyPropertiesFrom(const Menu& other) {
  caption_ = other.caption_;
  checked_ = other.checked_;
}

Menu* PopupMenu(Control& owner, Menu& menu, int flags, std::optional<float> x, std::optional<float> y,
                Menu* boldItem) {
  thread_local bool open = false;
  if (open) return nullptr;  // the platform shows one popup at a time
  if (menu.Items().empty())
    Raise(err::InvalidProcedureCall, "PopupMenu", "Menu " + menu.Name() + " has no items to pop up");
  open = true;
  struct Closer {
    bool& flag;
    ~Closer() { flag = false; }
  } closer{open};
  // With no place given the platform opens the menu where the pointer is; before any
  // mouse input there is no pointer, and the middle of the owner stands in for it.
  float atX = static_cast<float>(owner.Width()) / 2, atY = static_cast<float>(owner.Height()) / 2;
  if (const Control* pointed = InputRouter::PointerWindow(); pointed && (!x || !y)) {
    const gfx::Point p = InputRouter::PointerPosition();
    const Control& top = owner.TopLevel();
    atX = pointed->Left() - top.Left() + static_cast<float>((p.X - InputRouter::OriginX(owner)) * kTwipsPerPixel);
    atY = pointed->Top() - top.Top() + static_cast<float>((p.Y - InputRouter::OriginY(owner)) * kTwipsPerPixel);
  }
  PopupMenuDriver::Record record{menu.Name(), x.value_or(atX), y.value_or(atY), flags, {}};
  menu.Click.Raise();
  Menu* chosen = nullptr;
  if (Driver::Interactive()) {
    // The person chooses on the drawn menu, through the routed input.
    PopupMenuForm form(owner, menu, static_cast<int>(record.x / kTwipsPerPixel),
                       static_cast<int>(record.y / kTwipsPerPixel), boldItem);
    form.Show(vbModal, Screen::ActiveForm());
    chosen = form.Chosen();
  } else {
    chosen = PopupMenuDriver::Take(menu);
  }
  if (chosen) {
    bool inside = false;
    for (Menu* m = chosen->ParentMenu(); m; m = m->ParentMenu()) inside = inside || m == &menu;
    if (!inside || !chosen->Choosable(&menu))
      Raise(err::InvalidProcedureCall, "PopupMenu", "Menu item " + chosen->Name() + " cannot be chosen in " + menu.Name());
    record.chosen = chosen->Name();
  }
  PopupMenuDriver::Note(record);
  if (chosen) chosen->Choose(&menu);
  return chosen;
}

}  // namespace qor::forms
