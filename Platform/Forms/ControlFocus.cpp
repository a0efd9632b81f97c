#include "Platform/Forms/Control.h"

// Focus, the tab order and its walk, and access keys: the Control members that decide
// where the keyboard goes.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "Platform/Runtime/Error.h"

namespace qor::forms {

bool Control::Focusable() const { return CanReceiveFocus() && IsVisibleOnScreen() && IsEnabledInTree(); }

std::vector<Control*> Control::TabOrder() const {
  std::vector<Control*> order;
  for (Control* c : TopLevel().tabOrder_)
    if (c->HasTabIndex()) order.push_back(c);
  return order;
}

int Control::TabIndex() const {
  if (!HasTabIndex()) Raise(err::ObjectDoesNotSupport, name_ + ".TabIndex");
  const auto order = TabOrder();
  auto it = std::find(order.begin(), order.end(), this);
  return it == order.end() ? 0 : static_cast<int>(it - order.begin());
}

void Control::SetTabIndex(int index) {
  if (!HasTabIndex()) Raise(err::ObjectDoesNotSupport, name_ + ".TabIndex");
  if (index < 0) Raise(err::InvalidPropertyValue, name_);
  auto order = TabOrder();
  if (std::erase(order, this) == 0) return;  // a top-level window has no tab position
  size_t at = std::min(static_cast<size_t>(index), order.size());
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), this);
  // The controls without a tab index keep a place after the others.
  auto& all = TopLevel().tabOrder_;
  for (Control* c : all)
    if (!c->HasTabIndex()) order.push_back(c);
  all = std::move(order);
}

bool Control::SetFocus() {
  if (!Focusable()) Raise(err::InvalidProcedureCall, name_);
  return FocusTo(this);
}

bool Control::HasFocus() const {
  const Control& top = TopLevel();
  if (top.focused_ == this) return true;
  // A user control given the focus has it while a box inside it holds it.
  if (top.focusGiven_ != this || !top.focused_) return false;
  for (const Control* k = top.focused_->container_; k; k = k->container_)
    if (k == this) return true;
  return false;
}

Control* Control::FocusedControl() const { return TopLevel().focused_; }

namespace {

// The innermost container around c that hands its focus inside (nullptr: none below the
// top-level window).
const Control* FocusScope(const Control* c) {
  for (const Control* k = c->Container(); k && k->Container(); k = k->Container())
    if (k->HandsFocusInside()) return k;
  return nullptr;
}

void WalkScope(const std::vector<Control*>& order, const Control* scope, std::vector<Control*>& walk) {
  for (Control* c : order) {
    if (FocusScope(c) != scope) continue;
    walk.push_back(c);
    if (c->HandsFocusInside()) WalkScope(order, c, walk);
  }
}

}  // namespace

std::vector<Control*> Control::TabWalk() const {
  const auto order = TabOrder();
  std::vector<Control*> walk;
  walk.reserve(order.size());
  WalkScope(order, nullptr, walk);
  return walk;
}

bool Control::IsTabStopNow() const {
  if (!tabStop_ || !Focusable() || !InTabWalk()) return false;
  if (!HandsFocusInside() || !container_) return true;
  for (const Control* c : AllControls())
    if (c->HasTabIndex() && c->Focusable()) return false;
  return true;
}

Control* Control::FocusEntry() {
  if (!HandsFocusInside() || !container_) return this;
  Control* focused = TopLevel().focused_;
  for (const Control* k = focused; k; k = k->container_)
    if (k == this) return focused;
  Control* any = nullptr;
  for (Control* c : TabWalk()) {
    bool inside = false;
    for (const Control* k = c->container_; k && !inside; k = k->container_) inside = k == this;
    if (!inside || !c->HasTabIndex() || c->HandsFocusInside() || !c->Focusable()) continue;
    if (c->tabStop_) return c;
    if (!any) any = c;
  }
  return any ? any : this;
}

Control* Control::NextTabStop(bool backwards) {
  const auto order = TabWalk();
  const int n = static_cast<int>(order.size());
  if (n == 0) return nullptr;
  auto it = std::find(order.begin(), order.end(), this);
  int start = it == order.end() ? (backwards ? n : -1) : static_cast<int>(it - order.begin());
  for (int step = 1; step <= n; ++step) {
    int i = ((start + (backwards ? -step : step)) % n + n) % n;
    Control* c = order[static_cast<size_t>(i)];
    if (c->IsTabStopNow()) return c;
  }
  return nullptr;
}

int Control::AccessKeyOf(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const unsigned char next = static_cast<unsigned char>(caption[i + 1]);
    if (next == '&') {
      ++i;  // "&&" shows one ampersand
      continue;
    }
    return std::isalnum(next) ? std::toupper(next) : 0;
  }
  return 0;
}

bool Control::FocusForAccessKey() {
  if (CanReceiveFocus()) return Focusable() && FocusTo(this);
  // A label or a frame hands the key to the tab stop that follows it.
  Control* next = NextTabStop();
  return next && FocusTo(next);
}

void Control::AccessKeyPressed() { FocusForAccessKey(); }

void Control::MoveFocusAway() {
  Control& top = TopLevel();
  Control* focused = top.focused_;
  if (!focused || focused->Focusable()) return;
  // The platform gives the focus to the next tab stop without asking for validation.
  Control* next = focused->NextTabStop();
  FocusTo(next == focused ? nullptr : next, false);
}

bool Control::FocusTo(Control* target, bool validate) {
  Control* given = target;
  if (target) target = target->FocusEntry();
  Control& top = target ? target->TopLevel() : TopLevel();
  Control* old = top.focused_;
  if (old == target) {
    top.focusGiven_ = given != target ? given : nullptr;
    return true;
  }
  if (validate && old && target && target->causesValidation_) {
    bool cancel = false;
    old->Validate.Raise(cancel);
    if (cancel) return false;
    // A Validate handler that moved the focus itself has had its way.
    if (top.focused_ != old) return top.focused_ == target;
  }
  top.focused_ = target;
  top.focusGiven_ = given != target ? given : nullptr;
  if (old && old->DrawsFocus()) old->Invalidate();
  if (target && target->DrawsFocus()) target->Invalidate();
  if (old) Window::SendMessage(old->hWnd_, msg::WM_KILLFOCUS, target ? static_cast<WParam>(target->hWnd_) : 0);
  if (target && top.focused_ == target)
    Window::SendMessage(target->hWnd_, msg::WM_SETFOCUS, old ? static_cast<WParam>(old->hWnd_) : 0);
  return top.focused_ == target;
}

}  // namespace qor::forms
