#pragma once
// frmGotoWO: the go-to-work-order dialog. This holds the control that owns it; the
// dialog's search fields are not part of it yet.

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::stavelin {

class frmGotoWO {
 public:
  // The dialog remembers the control that owns it.
  void SetParent(forms::Control& Parent) { parent_ = &Parent; }
  forms::Control* Parent() const { return parent_; }

 private:
  forms::Control* parent_ = nullptr;
};

}  // namespace qor::stavelin
