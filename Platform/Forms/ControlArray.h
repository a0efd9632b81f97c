#pragma once
// A control array: controls of one class sharing a name, told apart by Index. The
// elements made with the array are its design-time elements; Load adds elements at
// run time as copies of the element with the lowest index (every property but
// Visible, which starts False, and Index; the copy joins the end of the tab order in
// the same container), Unload removes them again. Menu items are the exception that
// keeps Visible (a class says so with a kLoadCopiesVisible member).
//
//   ControlArray<OptionButton> optStatus{*this, "optStatus", {0, 2, 15}};
//   optStatus.Connect(&OptionButton::Click, [this](int index) { optStatus_Click(index); });
//
// Connect hands every element's event, now and for elements loaded later, to one
// handler with the element's Index first, as the platform's array events pass Index.
//
// Errors: an index with no element raises 340 "Control array element 'n' doesn't
// exist"; loading an index in use raises 360 "Object already loaded"; unloading a
// design-time element raises 362 "Can't unload controls created at design time".

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

template <class T>
class ControlArray {
 public:
  // Design-time elements at the given indexes (0..32767), inside container.
  ControlArray(Control& container, std::string name, std::initializer_list<int> designIndexes = {0})
      : container_(container), name_(std::move(name)) {
    for (int index : designIndexes) {
      CheckIndex(index);
      if (elements_.count(index)) Raise(err::AlreadyLoaded, name_);
      auto& e = elements_[index];
      e.control = std::make_unique<T>(container_, name_);
      e.control->SetIndex(index);
      e.design = true;
    }
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  const std::string& Name() const { return name_; }

  // The element at index; none raises 340.
  T& operator()(int index) const { return Item(index); }
  T& Item(int index) const {
    auto it = elements_.find(index);
    if (it == elements_.end()) Missing(index);
    return *it->second.control;
  }
  bool Exists(int index) const { return elements_.count(index) != 0; }
  // Number of elements, and the lowest and highest index (9 when the array is empty).
  int Count() const { return static_cast<int>(elements_.size()); }
  int LBound() const {
    if (elements_.empty()) Raise(err::SubscriptOutOfRange, name_);
    return elements_.begin()->first;
  }
  int UBound() const {
    if (elements_.empty()) Raise(err::SubscriptOutOfRange, name_);
    return elements_.rbegin()->first;
  }
  // The indexes in increasing order, and the elements in that order.
  std::vector<int> Indexes() const {
    std::vector<int> out;
    for (const auto& [index, e] : elements_) out.push_back(index);
    return out;
  }
  std::vector<T*> Elements() const {
    std::vector<T*> out;
    for (const auto& [index, e] : elements_) out.push_back(e.control.get());
    return out;
  }

  // Loads a new element at index (0..32767, else 340) as a copy of the lowest element;
  // an index in use raises 360; an empty array raises 340.
  T& Load(int index) {
    CheckIndex(index);
    if (elements_.count(index)) Raise(err::AlreadyLoaded, name_);
    if (elements_.empty()) Missing(index);
    const T& model = *elements_.begin()->second.control;
    Control& container = model.Container() ? *model.Container() : container_;
    auto control = std::make_unique<T>(container, name_);
    control->SetIndex(index);
    CopyControl(model, *control);
    T& added = *control;
    elements_[index] = Element{std::move(control), false};
    for (const auto& connect : connectors_) connect(index, added);
    return added;
  }
  // Unloads a run-time element; a design-time one raises 362, a missing one 340.
  void Unload(int index) {
    auto it = elements_.find(index);
    if (it == elements_.end()) Missing(index);
    if (it->second.design)
      Raise(err::CantUnloadDesignElement, name_, "Can't unload controls created at design time");
    // The element leaves the array before it is destroyed, so handlers that look the
    // array up during its destruction do not find it.
    std::unique_ptr<T> gone = std::move(it->second.control);
    elements_.erase(it);
  }

  // Hands event of every element (now and loaded later) to handler(Index, arguments...).
  template <class C, class... A, class H>
  void Connect(Event<A...> C::*event, H handler) {
    static_assert(std::is_base_of_v<C, T>, "the event must belong to the element class");
    std::function<void(int, A...)> fn(std::move(handler));
    auto connect = [event, fn](int index, T& control) {
      (control.*event).Connect([fn, index](A... args) { fn(index, static_cast<A&&>(args)...); });
    };
    for (const auto& [index, e] : elements_) connect(index, *e.control);
    connectors_.push_back(connect);
  }

 private:
  struct Element {
    std::unique_ptr<T> control;
    bool design = false;
  };

  [[noreturn]] void Missing(int index) const {
    Raise(err::ElementDoesNotExist, name_, "Control array element '" + std::to_string(index) + "' doesn't exist");
  }
  void CheckIndex(int index) const {
    if (index < 0 || index > 32767) Missing(index);
  }

  static void CopyControl(const T& from, T& to) {
    to.Move(from.Left(), from.Top(), from.Width(), from.Height());
    // A copy starts hidden; menu items show as their template does.
    if constexpr (requires { T::kLoadCopiesVisible; }) to.SetVisible(from.Visible());
    else to.SetVisible(false);
    to.SetTag(from.Tag());
    to.SetToolTipText(from.ToolTipText());
    to.SetTabStop(from.TabStop());
    to.SetCausesValidation(from.CausesValidation());
    to.SetFont(from.Font());
    to.SetForeColor(from.ForeColor());
    to.Control::SetBackColor(from.BackColor());
    to.SetMousePointer(from.MousePointer());
    to.SetMouseIcon(from.MouseIcon(), from.MouseIconHotSpot());
    to.SetOLEDragMode(from.OLEDragMode());
    to.SetOLEDropMode(from.OLEDropMode());
    if constexpr (requires { to.CopyPropertiesFrom(from); }) to.CopyPropertiesFrom(from);
    // Enabled last: a timer's copy starts counting only once it is complete.
    to.SetEnabled(from.Enabled());
  }

  Control& container_;
  std::string name_;
  std::map<int, Element> elements_;
  std::vector<std::function<void(int, T&)>> connectors_;
};

}  // namespace qor::forms
