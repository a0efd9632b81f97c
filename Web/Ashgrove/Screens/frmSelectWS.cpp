/*
 * Shows the plant areas as a tree beside the details of the chosen area's work site, and turns
 * clicks into events that the controller answers. A node click raises Prefill and decides through
 * newRecord_ whether the next Save adds or changes; Add Plant Area swaps the work-site frame for
 * the plant-area frame and forces an add. Save and Delete pass through Validate before ApplyChange
 * is raised. Index 0 means the work site and 1 the plant area throughout. ShowScreen must run
 * first, since the handlers use the controller it stores; Form_Unload gives the owner back.
 */
#include "Web/Ashgrove/Screens/frmSelectWS.h"

#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Node.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/frmError.h"
#include "Web/Ashgrove/Screens/DefinitionWindowParts.h"
#include "Web/Ashgrove/Screens/cDefinitions.h"
#include "Web/Ashgrove/Screens/cPlantAreaTree.h"

namespace qor::ashgrove {
namespace {

namespace wsparts = DefinitionWindowParts;
const gfx::Color kRequiredRed = gfx::RGB(192, 0, 0);

}  // namespace

frmSelectWS::frmSelectWS() : Form("frmSelectWS", "frmSelectWS") {
  Layout();
  tv.NodeClick.Connect([this](forms::Node& n) { Guarded("frmSelectWS.tv_NodeClick", [this, &n] { tv_NodeClick(n); }); });
  tv.DblClick.Connect([this] { Guarded("frmSelectWS.tv_DblClick", [this] { tv_DblClick(); }); });
  cmdCreatePA.Click.Connect([this] { Guarded("frmSelectWS.cmdCreatePA_Click", [this] { cmdCreatePA_Click(); }); });
  cmdApply(0).Click.Connect([this] { Guarded("frmSelectWS.cmdApply_Click", [this] { cmdApply_Click(0); }); });
  // This button and cmdDeleteWS stand in other frames than the arrays cmdApply and cmdDelete, so
  // they are single controls, connected here with the index they represent.
  cmdApplyPA.Click.Connect([this] { Guarded("frmSelectWS.cmdApply_Click", [this] { cmdApply_Click(1); }); });
  cmdDeleteWS.Click.Connect([this] { Guarded("frmSelectWS.cmdDelete_Click", [this] { cmdDelete_Click(0); }); });
  cmdDelete(1).Click.Connect([this] { Guarded("frmSelectWS.cmdDelete_Click", [this] { cmdDelete_Click(1); }); });
  cmdSelect.Click.Connect([this] { Guarded("frmSelectWS.cmdSelect_Click", [this] { cmdSelect_Click(); }); });
  cmdClose.Click.Connect([this] { forms::Unload(*this); });
  Load.Connect([this] {
    lblStatus(0).SetCaption("");
    lblStatus(1).SetCaption("");
    cmdSelect.SetEnabled(false);
  });
  Unload.Connect([this](int&) { Form_Unload(); });
  // Fields 3, 4 and 5 are the zip, latitude and longitude boxes; a change in one of them can alter
  // which of the three is marked as required.
  txtWS.Connect(&forms::TextBox::Change, [this](int index) {
    if (index >= 3 && index <= 5) UpdateLocationMarks();
  });
  // The pointer is captured by value because the loop variable is gone when the list drops down;
  // the combo box it points to lives as long as the window.
  for (forms::ComboBox* c : {&cmbPAType, &cmbPredecessor, &cmbRA})
    c->DropDown.Connect([c] { mComboAdjustWidth(*c); });
}

template <class F>
void frmSelectWS::Guarded(const char* location, F&& body) {
  // A failure is reported with this window as owner and no Switch, so the window's own host stays
  // disabled meanwhile.
  ReportFailures(location, translator_, DialogOwner{this, {}}, std::forward<F>(body));
}

std::string frmSelectWS::T(const std::string& key) const {
  return translator_ ? translator_->Translate(key, "") : key;
}

void frmSelectWS::Layout() {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption("Select Work Site");
  SetTag("SelectWS");
  fraTableData(1).Move(0, 0, 5328, 5928);
  fraTableData(1).SetCaption("Select Work Site");
  fraTableData(1).SetTag("SelectWS");
  IL.ListImages().Add(0, "Wire", wsparts::WirePicture());
  tv.SetImageList(&IL);
  tv.SetLineStyle(forms::tvwRootLines);
  tv.SetHideSelection(false);
  tv.Move(96, 240, 5076, 4656);
  lblStatus(0).Move(144, 4992, 5004, 348);
  lblStatus(1).Move(144, 5208, 5004, 348);
  for (int i = 0; i < 2; ++i) lblStatus(i).SetForeColor(cDefinitions::kRed);
  struct Button {
    forms::CommandButton& b;
    const char* caption;
    const char* tag;
    int left, width;
  };
  for (const Button& b : {Button{cmdDelete(1), "Delete Plant Area", "DeletePA", 72, 1530},
                          Button{cmdCreatePA, "Add Plant Area", "AddPA", 1680, 1620},
                          Button{cmdClose, "Close", "Close", 3375, 740},
                          Button{cmdSelect, "Select", "Select", 4170, 1095}}) {
    b.b.Move(b.left, 5544, b.width, 264);
    b.b.SetCaption(b.caption);
    b.b.SetTag(b.tag);
  }
  fraWS.Move(5340, 0, 5190, 5916);
  fraWS.SetCaption("Work Site Details");
  fraWS.SetTag("WorkSiteDetails");
  // Adds a caption and, if required, a red star beside it. The labels are kept in captions_, which
  // is declared after the frames and therefore destroyed before them.
  auto caption = [this](forms::Frame& frame, int top, const char* tag, bool required) {
    auto label = std::make_unique<forms::Label>(frame, "lblField");
    label->Move(60, top, 1500, 264);
    label->SetCaption(tag);
    label->SetTag(tag);
    captions_.push_back(std::move(label));
    if (required) {
      auto mark = std::make_unique<forms::Label>(frame, "lblReqd");
      mark->Move(1560, top, 150, 264);
      mark->SetCaption("*");
      mark->SetForeColor(kRequiredRed);
      mark->Font().SetBold(true);
      captions_.push_back(std::move(mark));
    }
  };
  for (forms::Frame* f : {&fraWS, &fraPA}) {
    auto legend = std::make_unique<forms::Label>(*f, "lblRequired");
    legend->Move(1710, 200, 3000, 240);
    legend->SetCaption("* Required Value");
    legend->SetTag("RequiredValue");
    captions_.push_back(std::move(legend));
  }
  int top = 480;
  // Each line names its control by number: -1 is the plant-area box, -2 the routing-area combo and
  // 0 or more an index into txtWS. Rows are 345 apart, so the first stands at 480 and the second
  // at 825. Only the plant area gets a fixed star.
  for (const wsparts::WorkSiteLine& line : wsparts::WorkSiteLines()) {
    caption(fraWS, top, line.caption, line.field == -1);
    forms::Control* field = line.field == -1 ? static_cast<forms::Control*>(&cmbWSPA)
                            : line.field == -2 ? static_cast<forms::Control*>(&cmbRA)
                                               : &txtWS(line.field);
    field->Move(1710, top, 3360, 300);
    if (line.field >= 0) {
      txtWS(line.field).SetTag(line.tag);
      if (line.maxLength > 0) txtWS(line.field).SetMaxLength(line.maxLength);
    }
    top += 345;
  }
  cmbRA.SetTag("RoutingAreaCode");
  cmbRA.SetSorted(true);
  // The plant area comes from the tree and field 11 shows its type, filled in by ClearDetails
  // among others; neither is typed by hand.
  cmbWSPA.SetEnabled(false);
  txtWS(11).SetEnabled(false);
  struct Mark {
    forms::Label& mark;
    int field;
  };
  // Must follow the loop above, since each mark takes the Top that its field was given there.
  for (const Mark& m : {Mark{lblZipReqd, 3}, Mark{lblLatReqd, 4}, Mark{lblLongReqd, 5}}) {
    m.mark.Move(1560, txtWS(m.field).Top(), 150, 264);
    m.mark.SetForeColor(kRequiredRed);
    m.mark.Font().SetBold(true);
  }
  cmdApply(0).Move(2235, 5496, 740, 264);
  cmdApply(0).SetCaption("Save");
  cmdApply(0).SetTag("Save");
  cmdDeleteWS.Move(3075, 5496, 740, 264);
  cmdDeleteWS.SetCaption("Delete");
  cmdDeleteWS.SetTag("Delete");
  // Below the visible area until Add Plant Area moves it over the work-site frame.
  fraPA.Move(5340, 7000, 4905, 3000);
  fraPA.SetCaption("Plant Area details");
  fraPA.SetTag("PlantAreaDetails");
  fraPA.SetVisible(false);
  const char* paCaptions[] = {"PlantArea", "Description", "PlantAreaType", "Predecessor"};
  forms::Control* paFields[] = {&txtPA(0), &txtPA(1), &cmbPAType, &cmbPredecessor};
  // The four rows stand at 480, 825, 1170 and 1515; Save follows at 480 + 1380 + 120 = 1980.
  for (int i = 0; i < 4; ++i) {
    caption(fraPA, 480 + i * 345, paCaptions[i], true);
    paFields[i]->Move(1710, 480 + i * 345, 3060, 300);
  }
  txtPA(0).SetTag("Code");
  txtPA(0).SetMaxLength(20);
  txtPA(1).SetTag("Desc");
  txtPA(1).SetMaxLength(30);
  cmbPAType.SetTag("PlantAreaType");
  cmbPredecessor.SetTag("Code");
  cmbPAType.SetSorted(true);
  cmbPredecessor.SetSorted(true);
  cmdApplyPA.Move(2235, 480 + 4 * 345 + 120, 740, 264);
  cmdApplyPA.SetCaption("Save");
  cmdApplyPA.SetTag("Save");
  // Gives the two single buttons the index that their namesakes in the arrays leave free: cmdApply
  // holds only 0 and cmdDelete only 1.
  cmdApplyPA.SetIndex(1);
  cmdDeleteWS.SetIndex(0);
  // The client height is 5916 + 500 = 6416, so the plant-area frame parked at 7000 lies outside
  // it.
  SetClientSize(tv.Width() + fraWS.Width() + 500, fraWS.Height() + 500);
}

// Both kinds are answered from the one tree, whose nodes carry their row number in Tag. The result
// is 0 for another kind or when no node is selected.
int32_t frmSelectWS::SelectedRow(int Kind) const {
  if (Kind != 1 && Kind != 0) return 0;
  const auto node = tv.SelectedItem();
  return node ? CLng(node->Tag()) : 0;
}

// The window object can be shown again, so the record state, frames and texts of an earlier
// showing are reset before the tree is filled. The translator has to be stored before the later
// steps, as T reads it.
void frmSelectWS::ShowScreen(cDefinitions& Parent, std::shared_ptr<QorWebData> MD,
                             std::shared_ptr<const QorTranslator> xlat, const DialogOwner& oParentCtl) {
  definitions_ = &Parent;
  translator_ = std::move(xlat);
  wsparts::ApplyTranslations(*this, translator_);
  masterData_ = std::move(MD);
  newRecord_ = false;
  UpdateLocationMarks();
  fraWS.SetVisible(true);
  fraPA.SetVisible(false);
  for (int i = 0; i < 12; ++i) txtWS(i).SetText("");
  cmbWSPA.SetText("");
  // Set before the controller fills the tree; Form_Unload puts it back to 0.
  definitions_->ActiveDefinitionScreen = 3;
  definitions_->LoadList(1, 2);
  definitions_->LoadRA(cmbRA);
  // In view-only mode these buttons are hidden and Close remains. Hiding cmdSelect also turns off
  // the double click, because tv_DblClick asks whether the button is visible.
  const bool edit = !definitions_->ViewOnly;
  for (forms::CommandButton* b : {&cmdApply(0), &cmdDeleteWS, &cmdApplyPA, &cmdDelete(1), &cmdCreatePA, &cmdSelect})
    b->SetVisible(edit);
  host_ = oParentCtl;
  if (host_.Switch) host_.Switch(false);
  Show(forms::vbModal, host_.Window ? host_.Window->Parent() : nullptr);
}

void frmSelectWS::tv_NodeClick(forms::Node& node) {
  const int32_t rownum = CLng(node.Tag());
  Prefill.Raise(static_cast<int16_t>(rownum), 0);
  const auto selected = tv.SelectedItem();
  // A node in the plain colour has no work site yet, so the next Save adds one; a node in another
  // colour has its work site changed. The click also brings the work-site frame back, which
  // abandons a plant area being entered.
  newRecord_ = selected && selected->ForeColor() == cPlantAreaTree::kPlainColor;
  fraWS.SetVisible(true);
  fraPA.SetVisible(false);
  cmdCreatePA.SetEnabled(true);
  cmdDelete(1).SetEnabled(true);
  lblStatus(0).SetCaption("");
  lblStatus(1).SetCaption("");
  definitions_->ActiveDefinitionScreen = 3;
}

void frmSelectWS::cmdCreatePA_Click() {
  fraWS.SetVisible(false);
  fraPA.Move(fraWS.Left(), fraWS.Top(), fraPA.Width(), fraWS.Height());
  fraPA.SetVisible(true);
  // Set before Prefill is raised, so a handler that asks NewRecord gets true. Mode 1 with row 0
  // tells this call from a node click, which passes the node's row and mode 0.
  newRecord_ = true;
  Prefill.Raise(0, 1);
}

void frmSelectWS::cmdApply_Click(int Index) {
  // A new plant area needs a selected node as well, so this holds for both indexes.
  if (!tv.SelectedItem()) {
    forms::MsgBox(T("SelectWS"), forms::vbOKOnly);
    return;
  }
  // The action is fixed here because newRecord_ is cleared before ApplyChange is raised. A refused
  // check returns earlier and leaves the flag, so the corrected record is still sent as "+"; once
  // one was sent, a further Save sends "*".
  const std::string action = newRecord_ ? "+" : "*";
  definitions_->BlueLabel(Index, *this);
  if (!ValidateChange(Index, newRecord_ ? 0 : 1)) return;
  newRecord_ = false;
  ApplyChange.Raise(static_cast<int16_t>(Index), action);
  definitions_->BlueLabel(Index, *this);
  DeleteButton(Index).SetEnabled(true);
  ApplyButton(Index).SetEnabled(true);
}

void frmSelectWS::cmdDelete_Click(int Index) {
  // A plant area is deleted by its tree node, a work site by the plant area shown in the details;
  // without that there is nothing to ask about.
  if (Index == 1 && !tv.SelectedItem()) return;
  if (Index == 0 && cmbWSPA.Text().empty()) return;
  if (forms::MsgBox(T("ConfirmDeletion"), forms::vbYesNo + forms::vbQuestion, definitions_->xlatConfirmDelete) !=
      forms::vbYes)
    return;
  // Action 2 is the delete check. It comes after the person's confirmation and can still stop the
  // deletion, in which case nothing is cleared.
  if (!ValidateChange(Index, 2)) return;
  ApplyChange.Raise(static_cast<int16_t>(Index), "-");
  lblStatus(Index).SetCaption(definitions_->xlatRecDeleted);
  definitions_->BlueLabel(Index, *this);
  ClearDetails(Index);
  DeleteButton(Index).SetEnabled(false);
  ApplyButton(Index).SetCaption(T("Add"));
}

void frmSelectWS::cmdSelect_Click() {
  if (!tv.SelectedItem()) return;
  std::string desc;
  const std::string code = SplitCodeDesc(cmbWSPA.Text(), desc);
  // Raised before the unload, which resets ActiveDefinitionScreen and the host. The description
  // split off is not passed on.
  WSSelected.Raise(code);
  forms::Unload(*this);
}

void frmSelectWS::tv_DblClick() {
  // A double click does not pass through the button, so its state is checked here; otherwise a
  // work site could be taken while Select is disabled or hidden.
  if (!cmdSelect.Enabled() || !cmdSelect.Visible()) return;
  std::string desc;
  const std::string code = SplitCodeDesc(cmbWSPA.Text(), desc);
  WSSelected.Raise(code);
  forms::Unload(*this);
}

void frmSelectWS::Form_Unload() {
  // definitions_ is still null if the window is unloaded without having been shown through
  // ShowScreen.
  if (definitions_) definitions_->ActiveDefinitionScreen = 0;
  if (host_.Switch) host_.Switch(true);
  host_ = DialogOwner{};
}

void frmSelectWS::ClearDetails(int Index) {
  if (Index == 0) {
    LoadCombo.Raise(0);
    for (int i = 0; i <= 11; ++i) txtWS(i).SetText("");
    std::string desc;
    // The loop has just emptied field 11 too, so the type is looked up again from the plant area's
    // code, which stays in cmbWSPA.
    txtWS(11).SetText(wsparts::GetPlantAreaTypeText(masterData_.get(), SplitCodeDesc(cmbWSPA.Text(), desc)));
  } else if (Index == 1) {
    LoadCombo.Raise(1);
    txtPA(0).SetText("");
    txtPA(1).SetText("");
  }
}

// The handler sets status to true to refuse, hence the negation. It starts false, so with no
// handler attached the change passes.
bool frmSelectWS::ValidateChange(int Index, int32_t Action) {
  bool status = false;
  Validate.Raise(static_cast<int16_t>(Index), Action, status);
  return !status;
}

void frmSelectWS::UpdateLocationMarks() {
  wsparts::UpdateLocationMarks(txtWS(3), txtWS(4), txtWS(5), lblZipReqd, lblLatReqd, lblLongReqd);
}

}  // namespace qor::ashgrove
