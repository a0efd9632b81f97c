#pragma once
// frmSelectWS: the modal work-site chooser behind "Find WS". The plant areas stand as a
// tree (blue: the area has a work site); a click shows the area's work site, which Select
// or a double click takes for the work order. Without leaving the window the person adds,
// changes or deletes the work site of an area, adds a plant area under one and deletes one.
// The controller (cDefinitions) fills, checks and sends everything. In view-only mode the
// window offers no Save, Delete, Add Plant Area or Select.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Label.h"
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

class frmSelectWS : public forms::Form, public IDefinitionWindow {
 public:
  frmSelectWS();

  void InitialState(int16_t bval) { initialStateValue_ = bval; }
  // Prepares the window and shows it modally, its owner disabled; returns when it closed.
  void ShowScreen(cDefinitions& Parent, std::shared_ptr<QorWebData> MD, std::shared_ptr<const QorTranslator> xlat,
                  const DialogOwner& oParentCtl);
  bool NewRecord() const { return newRecord_; }

  // --- events, in the definitions window's order; LoadList and LoadCombo are not raised ---
  Event<const std::string&> WSSelected;             // the plant area's code alone
  Event<int16_t, const std::string&> ApplyChange;  // Index, Action "+", "*", "-"
  Event<int16_t> LoadList;
  Event<int16_t, int16_t> Prefill;                 // rownum, mode
  Event<int16_t> LoadCombo;
  // Index, Action, Status. Hides the form's own Validate, which a form never raises.
  Event<int16_t, int32_t, bool&> Validate;

  // --- controls ---
  forms::ControlArray<forms::Frame> fraTableData{*this, "fraTableData", {1}};
  forms::ImageList IL{*this, "IL"};
  forms::TreeView tv{fraTableData(1), "tv"};
  forms::ControlArray<forms::Label> lblStatus{fraTableData(1), "lblStatus", {0, 1}};
  forms::ControlArray<forms::CommandButton> cmdDelete{fraTableData(1), "cmdDelete", {1}};
  forms::CommandButton cmdCreatePA{fraTableData(1), "cmdCreatePA"};
  forms::CommandButton cmdClose{fraTableData(1), "cmdClose"};
  forms::CommandButton cmdSelect{fraTableData(1), "cmdSelect"};
  forms::Frame fraWS{*this, "fraWS"};
  forms::TextBox cmbWSPA{fraWS, "cmbWSPA"};
  forms::ControlArray<forms::TextBox> txtWS{fraWS, "txtWS", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
  forms::ComboBox cmbRA{fraWS, "cmbRA"};
  forms::Label lblZipReqd{fraWS, "lblZipReqd"};
  forms::Label lblLatReqd{fraWS, "lblLatReqd"};
  forms::Label lblLongReqd{fraWS, "lblLongReqd"};
  forms::ControlArray<forms::CommandButton> cmdApply{fraWS, "cmdApply", {0}};
  forms::CommandButton cmdDeleteWS{fraWS, "cmdDelete"};
  forms::Frame fraPA{*this, "fraPA"};
  forms::ControlArray<forms::TextBox> txtPA{fraPA, "txtPA", {0, 1}};
  forms::ComboBox cmbPAType{fraPA, "cmbPAType"};
  forms::ComboBox cmbPredecessor{fraPA, "cmbPredecessor"};
  forms::CommandButton cmdApplyPA{fraPA, "cmdApply"};

  // --- IDefinitionWindow ---
  bool IsDefinitionsWindow() const override { return false; }
  forms::Label& StatusLabel(int Index) override { return lblStatus(Index); }
  forms::TreeView& Tree() override { return tv; }
  std::string WorkSitePlantArea() const override { return cmbWSPA.Text(); }
  void SetWorkSitePlantArea(const std::string& Text) override { cmbWSPA.SetText(Text); }
  forms::TextBox& WorkSiteField(int Index) override { return txtWS(Index); }
  forms::ComboBox& RoutingAreaCombo() override { return cmbRA; }
  forms::TextBox& PlantAreaField(int Index) override { return txtPA(Index); }
  forms::ComboBox& PlantAreaTypeCombo() override { return cmbPAType; }
  forms::ComboBox& PredecessorCombo() override { return cmbPredecessor; }
  // Index 0 the work-site frame's buttons, 1 the plant-area frame's Save and the tree's
  // Delete Plant Area.
  forms::CommandButton& ApplyButton(int Index) override { return Index == 0 ? cmdApply(0) : cmdApplyPA; }
  forms::CommandButton& DeleteButton(int Index) override { return Index == 0 ? cmdDeleteWS : cmdDelete(1); }
  int32_t SelectedRow(int Kind) const override;

 private:
  void Layout();
  void tv_NodeClick(forms::Node& node);
  void cmdCreatePA_Click();
  void cmdApply_Click(int Index);
  void cmdDelete_Click(int Index);
  void cmdSelect_Click();
  void tv_DblClick();
  void Form_Unload();
  void ClearDetails(int Index);
  bool ValidateChange(int Index, int32_t Action);
  void UpdateLocationMarks();
  std::string T(const std::string& key) const;
  template <class F>
  void Guarded(const char* location, F&& body);

  cDefinitions* definitions_ = nullptr;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
  DialogOwner host_;
  int16_t initialStateValue_ = 0;
  bool newRecord_ = false;
  std::vector<std::unique_ptr<forms::Label>> captions_;
};

}  // namespace qor::ashgrove
