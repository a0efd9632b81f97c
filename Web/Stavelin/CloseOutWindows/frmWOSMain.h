#pragma once
// frmWOSMain: the close-out main window. On the left the rule tree and the activity tree under
// a splitter, on the right the frame of the current activity (a list or the event-time grid,
// filled by WOSFrame) with its buttons, and the window's Submit, Save, Reset all and Exit.
// StartForm shows it modally; a passing Submit or a frame update raises EventSubmit once.
//
// The current activity is the one whose name stands in fraFrame's Tag. The close reason is the
// window's own Tag: "" while open, "Submit" after a passing Submit (the window hides, StartForm
// builds the request and raises the event), "Unload" after a frame update (closes without
// the exit question). Exit and the close box ask first and send nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/TreeView.h"
#include "Web/Stavelin/CloseOutConfig/IWOSMainWindow.h"
#include "Web/Stavelin/CloseOutConfig/IWOSSubmitWindow.h"
#include "Web/Stavelin/CloseOutConfig/WOSRuleValidate.h"
#include "Web/Stavelin/CloseOutConfig/WOSValidate.h"
#include "Web/Stavelin/CloseOutWindows/WOSFrame.h"
#include "Web/Stavelin/CloseOutWindows/WOSMove.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"
#include "Web/Stavelin/Common/SVParams.h"

namespace qor::kit {
class ControlContext;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class WOSActivity;
class WOSConfig;
class WOSField;
class WOSRule;

class frmWOSMain : public forms::Form, public IWOSSubmitWindow, public IWOSMainWindow {
 public:
  explicit frmWOSMain(std::shared_ptr<const kit::ControlContext> Context = nullptr);

  void StartForm(int32_t& ReturnReasons, std::string& Kind, WOSConfig& Config,
                 std::shared_ptr<kit::Translate>& Translator, forms::Control* Owner) override;

  // The current activity's dialog: Mode 0 add, 1 modify, 2 delete on row RecordIndex (from 1);
  // answers the dialog's result (1 OK, 2 Cancel, 3 Next, 4 Back, 5 Skip; 0 when none opened).
  int32_t OpenActivityScreen(int32_t Mode, int32_t RecordIndex, const std::shared_ptr<WOSField>& Cargo,
                             const WOSRule* Rule);
  // The dialog of the current activity on the row of the selected list item.
  int32_t OpenSelectedRow(int32_t Mode);
  // The activity named in fraFrame's Tag; null when there is none.
  std::shared_ptr<WOSActivity> CurrentActivity() const;

  forms::TreeView& tvRule() override { return tvRule_; }
  forms::TreeView& tvActivity() override { return tvActivity_; }
  forms::CommandButton& cmdSubmit() override { return cmdSubmit_; }

  WOSFrame& Frame() { return frame_; }
  frmWOSDialog& Dialog() { return dialog_; }
  WOSMove& MoveDialog() { return move_; }
  const SVParams& Request() const { return request_; }
  bool Submitted() const { return submitted_; }
  float SplitRatio() const { return splitRatio_; }
  int32_t ReturnReasons() const { return returnReasons_; }
  const std::string& Kind() const { return kind_; }
  WOSConfig* Config() const { return config_; }

  // Sets the split from a splitter position (twips from the top of the tree frame).
  void SetSplit(float Position);

  forms::Frame fraTreeView{*this, "fraTreeView"};
  forms::Label lblRule{fraTreeView, "lblRule"};
  forms::TreeView tvRule_{fraTreeView, "tvRule"};
  forms::PictureBox picStretch{fraTreeView, "picStretch"};
  forms::Label lblActivity{picStretch, "lblActivity"};
  forms::TreeView tvActivity_{fraTreeView, "tvActivity"};
  forms::ImageList ilRule{*this, "ilRule"};
  forms::ImageList ilActivity{*this, "ilActivity"};
  forms::Frame fraFrame{*this, "fraFrame"};
  forms::Label lblFrameName{fraFrame, "lblFrameName"};
  forms::Label lblJobID{fraFrame, "lblJobID"};
  forms::Label lblMisc{fraFrame, "lblMisc"};
  forms::ListView lvFrame{fraFrame, "lvFrame"};
  forms::FlexGrid fgWO{fraFrame, "fgWO"};
  forms::Label lblTotalAmount{fraFrame, "lblTotalAmount"};
  // The strip under the frame; its height is what the frame leaves for the window buttons.
  forms::Frame fraFrameCmd{*this, "fraFrameCmd"};
  forms::CommandButton cmdFrameAdd{fraFrame, "cmdFrameAdd"};
  forms::CommandButton cmdFrameModify{fraFrame, "cmdFrameModify"};
  forms::CommandButton cmdFrameDelete{fraFrame, "cmdFrameDelete"};
  forms::CommandButton cmdFrameReset{fraFrame, "cmdFrameReset"};
  forms::CommandButton cmdFrameMove{fraFrame, "cmdFrameMove"};
  forms::CommandButton cmdFrameUpdate{fraFrame, "cmdFrameUpdate"};
  forms::Frame fraSubmit{*this, "fraSubmit"};
  forms::CommandButton cmdSubmit_{fraSubmit, "cmdSubmit"};
  forms::CommandButton cmdSave{fraSubmit, "cmdSave"};
  forms::CommandButton cmdReset{fraSubmit, "cmdReset"};
  forms::CommandButton cmdCancel{fraSubmit, "cmdCancel"};

 private:
  // The window (frmWOSMain.cpp).
  void Form_Load();
  void Form_Activate();
  void Form_QueryUnload(int& Cancel);
  int32_t FillRuleTree();
  int32_t FillActivityTree();
  void tvActivity_NodeClick(forms::Node& Node);
  void tvRule_NodeClick(forms::Node& Node);
  void lvFrame_ColumnClick(forms::ColumnHeader& Column);
  void fgWO_Click();
  void cmdSubmit_Click();
  void cmdSave_Click();
  void cmdReset_Click();
  void picStretch_MouseMove(float Y);
  // The activity's frame; false when it failed, which the error dialog reports with its
  // location, the frame then empty, naming no activity, its buttons off.
  bool Display(const WOSActivity& Activity);
  void Evaluate();
  std::string Phrase(const std::string& Code, const std::string& Default, const std::vector<Variant>& Values = {}) const;
  // The index of the list item's row (its Tag); 0 for an item that is no data row.
  static int32_t RowOf(const forms::ListItem& Item);

  // The frame actions (frmWOSMainFrame.cpp).
  void ConnectFrameActions();
  void cmdFrameModify_Click();
  void cmdFrameDelete_Click();
  void cmdFrameReset_Click();
  void cmdFrameMove_Click();
  void cmdFrameUpdate_Click();
  void lvFrame_Click();
  void lvFrame_DblClick();
  void lvFrame_ItemCheck(forms::ListItem& Item);
  bool RowProtected(const WOSActivity& Activity, int32_t Row) const;
  void ConfirmRow(forms::ListItem& Item, const std::string& Table, int32_t Row);

  std::shared_ptr<const kit::ControlContext> context_;
  WOSConfig* config_ = nullptr;
  std::shared_ptr<kit::Translate> translator_;
  bool useOutlet_ = false;
  int32_t returnReasons_ = 0;
  std::string kind_;
  SVParams request_;
  bool submitted_ = false;
  bool stretching_ = false;
  float splitRatio_ = 0;
  WOSRuleValidate ruleValidate_;
  WOSFrame frame_;
  WOSValidate validate_;
  WOSMove move_;
  frmWOSDialog dialog_;
};

}  // namespace qor::stavelin
