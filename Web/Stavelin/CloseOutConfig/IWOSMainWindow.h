#pragma once
// IWOSMainWindow: the controls of the close-out main window that the rule validation and the
// check before submit read: the rule tree (each node's Tag a WOSRule, its picture an index of
// the tree's image list: 1 not met, 2 met, 3 not applicable), the activity tree (only its node
// count is read) and the Submit button.

namespace qor::forms {
class CommandButton;
class TreeView;
}  // namespace qor::forms

namespace qor::stavelin {

class IWOSMainWindow {
 public:
  virtual ~IWOSMainWindow() = default;
  virtual forms::TreeView& tvRule() = 0;
  virtual forms::TreeView& tvActivity() = 0;
  virtual forms::CommandButton& cmdSubmit() = 0;
};

}  // namespace qor::stavelin
