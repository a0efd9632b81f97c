#pragma once
// frmDefinitions: the modal window in which work sites, plant areas and plant-area types
// are kept, one tab page each (0, 1, 2): a list, a details frame, the buttons New, Apply,
// Delete, Clear and Close and a status line; the plant-area page also shows the tree. The
// controller (cDefinitions) fills and checks everything in answer to the window's events;
// the window records which details were changed, asks before a change is lost, and keeps
// buttons, key fields and the location marks in step. In view-only mode the window offers
// no New, Apply or Delete.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Runtime/Event.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"
#include "Web/Ashgrove/Screens/IDefinitionWindow.h"

namespace qor {
class QorTranslator;
class QorWebData;
}  // namespace qor

namespace qor::ashgrove {

class cDefinitions;

class frmDefinitions : public forms::Form, public IDefinitionWindow {
 public:
  frmDefinitions();

  // While on, clicks in the combo boxes are not recorded as changes (the controller fills).
  void InitialState(bool bval) { initialStateValue_ = bval; }
  // Prepares the window and shows it modally, its owner disabled; returns when it closed.
  void ShowScreen(cDefinitions& Parent, std::shared_ptr<QorWebData> MD, std::shared_ptr<const QorTranslator> xlat,
                  const DialogOwner& oParentCtl);
  bool NewRecord() const { return newRecord_; }
  bool PendingChange() const { return pendingChange_; }

  // --- events, in this order ---
  Event<const std::string&> WSSelected;              // PlantArea: cmbWSPA's text
  Event<int16_t, const std::string&> ApplyChange;   // Index, Action "+", "*", "-"
  Event<int16_t> LoadList;                          // Index: the page now shown
  Event<int16_t, int16_t> Prefill;                  // rownum, mode
  Event<int16_t> LoadCombo;                         // Index
  // Index, Action 0 new, 1 changed, 2 delete, Status (set to refuse). Hides the form's own
  // Validate, which a form never raises.
  Event<int16_t, int32_t, bool&> Validate;

  // --- controls ---
  forms::TabStrip tbViewDetails{*this, "tbViewDetails"};
  forms::ControlArray<forms::Frame> fraTableData{*this, "fraTableData", {0, 1, 2}};
  forms::ListView& lvTabData(int i) { return page(i).list; }
  forms::Frame& fraDetails(int i) { return page(i).details; }
  forms::CommandButton& cmdNew(int i) { return page(i).cmdNew; }
  forms::CommandButton& cmdApply(int i) { return page(i).cmdApply; }
  forms::CommandButton& cmdDelete(int i) { return page(i).cmdDelete; }
  forms::CommandButton& cmdClear(int i) { return page(i).cmdClear; }
  forms::CommandButton& cmdClose(int i) { return page(i).cmdClose; }
  forms::Label& lblStatus(int i) { return page(i).lblStatus; }

 private:
  struct Page {
    Page(forms::Control& frame, int index);
    forms::ListView list;
    forms::Frame details;
    forms::CommandButton cmdNew, cmdApply, cmdDelete, cmdClear, cmdClose;
    forms::Label lblStatus, legend;
  };
  Page& page(int i) const { return *pages_.at(static_cast<size_t>(i)); }
  std::array<std::unique_ptr<Page>, 3> pages_{std::make_unique<Page>(fraTableData(0), 0),
                                              std::make_unique<Page>(fraTableData(1), 1),
                                              std::make_unique<Page>(fraTableData(2), 2)};

 public:
  // Page 0
  forms::ComboBox cmbWSPA{fraDetails(0), "cmbWSPA"};
  forms::ControlArray<forms::TextBox> txtWS{fraDetails(0), "txtWS", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
  forms::ComboBox cmbRA{fraDetails(0), "cmbRA"};
  forms::Label lblZipReqd{fraDetails(0), "lblZipReqd"};
  forms::Label lblLatReqd{fraDetails(0), "lblLatReqd"};
  forms::Label lblLongReqd{fraDetails(0), "lblLongReqd"};
  // Page 1
  forms::ControlArray<forms::TextBox> txtPA{fraDetails(1), "txtPA", {0, 1}};
  forms::ComboBox cmbPAType{fraDetails(1), "cmbPAType"};
  forms::ComboBox cmbPredecessor{fraDetails(1), "cmbPredecessor"};
  forms::ImageList IL{*this, "IL"};
  forms::TreeView tv{fraDetails(1), "tv"};
  // Page 2
  forms::ControlArray<forms::TextBox> txtType{fraDetails(2), "txtType", {0, 1}};
  forms::CheckBox cbAllowChildren{fraDetails(2), "cbAllowChildren"};

  // --- IDefinitionWindow ---
  bool IsDefinitionsWindow() const override { return true; }
  forms::Label& StatusLabel(int Index) override { return lblStatus(Index); }
  forms::TreeView& Tree() override { return tv; }
  std::string WorkSitePlantArea() const override { return cmbWSPA.Text(); }
  void SetWorkSitePlantArea(const std::string& Text) override { cmbWSPA.SetText(Text); }
  forms::TextBox& WorkSiteField(int Index) override { return txtWS(Index); }
  forms::ComboBox& RoutingAreaCombo() override { return cmbRA; }
  forms::TextBox& PlantAreaField(int Index) override { return txtPA(Index); }
  forms::ComboBox& PlantAreaTypeCombo() override { return cmbPAType; }
  forms::ComboBox& PredecessorCombo() override { return cmbPredecessor; }
  forms::CommandButton& ApplyButton(int Index) override { return cmdApply(Index); }
  forms::CommandButton& DeleteButton(int Index) override { return cmdDelete(Index); }
  int32_t SelectedRow(int Kind) const override;

 private:
  void Layout();
  void Wire();
  void ArrangePages();
  int SelectedPage() const;
  void tbViewDetails_BeforeClick(bool& Cancel);
  void tbViewDetails_Click();
  void ChooseRow(int Index);
  void lvTabData_DblClick(int Index);
  void lvTabData_ColumnClick(int Index, int column);
  void cmdNew_Click(int Index);
  void cmdClear_Click(int Index);
  void cmdApply_Click(int Index);
  void cmdDelete_Click(int Index);
  void Form_Unload(int& Cancel);
  void ClearDetails(int Index);
  void SetKeyEnabled(int Index, bool Enabled);
  bool ValidateChange(int Index, int32_t Action);
  bool ConfirmPendingChanges(int Index);
  void FieldChanged(const std::string& FieldName, const std::string& Value);
  void DetailGotFocus();
  void UpdateLocationMarks();
  void ShowViewOnly();
  template <class F>
  void Guarded(const char* location, F&& body);

  cDefinitions* definitions_ = nullptr;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
  DialogOwner host_;
  bool initialStateValue_ = false;
  bool newRecord_ = false;
  bool pendingChange_ = false;
  std::vector<std::unique_ptr<forms::Label>> captions_;
  // Expires with the window, so the page change posted for later finds it gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace qor::ashgrove
