#pragma once
// DetailControls: the entry form's detail area as the screen machinery reaches it: the tab
// strip, its list and grid, the frame whose tag names the screen shown, and the list
// buttons.

namespace qor::forms {
class CheckBox;
class CommandButton;
class FlexGrid;
class Frame;
class ListView;
class TabStrip;
}  // namespace qor::forms

namespace qor::ashgrove {

struct DetailControls {
  forms::TabStrip& tsCommon;
  forms::ListView& lvCommon;
  forms::FlexGrid& fgCommon;
  forms::Frame& fraMisc;
  forms::CommandButton& cmdAdd;
  forms::CommandButton& cmdEdit;
  forms::CommandButton& cmdDelete;
  forms::CommandButton& cmdReset;
  forms::CheckBox& cbWOAddEdit;
};

}  // namespace qor::ashgrove
