/*
 * Runs the modal window in which work sites, plant areas and plant area types are listed and
 * edited, one tab page each. The constructor builds and wires the controls; ShowScreen supplies
 * the data, the translator and the owning cDefinitions, then shows the window. The form stores no
 * records itself: it raises LoadList, LoadCombo, Prefill, Validate and ApplyChange with the page
 * index and leaves the work to whoever listens. Edits flow through FieldChanged into
 * pendingChange_, and newRecord_ tells an addition from an update; leaving a page, choosing
 * another row or closing first consults pendingChange_.
 */
#include "Web/Ashgrove/Screens/frmDefinitions.h"

#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/frmError.h"
#include "Web/Ashgrove/Screens/DefinitionWindowParts.h"
#include "Web/Ashgrove/Screens/cDefinitions.h"

namespace qor::ashgrove {
namespace {

namespace parts = DefinitionWindowParts;

// Both arrays are indexed by the page, 0 to 2, and must keep the order of the tabs. The screen
// numbers are not simply page + 1: page 2 is screen 4. Form_Unload writes 0 when no screen is
// active.
constexpr const char* kDefnTables[] = {"WorkSite", "PlantArea", "PlantAreaType"};
constexpr int kScreenOfPage[] = {1, 2, 4};
constexpr int kFieldLeft = 1650, kFieldWidth = 3300, kRowStep = 345, kRowHeight = 315;
const gfx::Color kMarkRed = gfx::RGB(192, 0, 0);

std::string Code(const std::string& text) {
  std::string desc;
  return SplitCodeDesc(text, desc);
}

}  // namespace

// legend sits inside details, so details must be declared before it in the class: members are
// built in declaration order, whatever the order written here. The other controls sit directly on
// the page's frame and carry the page number as their index.
frmDefinitions::Page::Page(forms::Control& frame, int index)
    : list(frame, "lvTabData"),
      details(frame, "fraDetails"),
      cmdNew(frame, "cmdNew"),
      cmdApply(frame, "cmdApply"),
      cmdDelete(frame, "cmdDelete"),
      cmdClear(frame, "cmdClear"),
      cmdClose(frame, "cmdClose"),
      lblStatus(frame, "lblStatus"),
      legend(details, "lblRequired") {
  for (forms::Control* c : std::initializer_list<forms::Control*>{&list, &details, &cmdNew, &cmdApply, &cmdDelete,
                                                                 &cmdClear, &cmdClose, &lblStatus})
    c->SetIndex(index);
}

frmDefinitions::frmDefinitions() : Form("frmDefinitions", "frmDefinitions") {
  // Layout comes before Wire, so events caused by setting up the controls find no handler of this
  // form yet.
  Layout();
  Wire();
}

void frmDefinitions::Layout() {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption("Details");
  SetTag("Details");
  tbViewDetails.Move(0, 120, 10500, 7200);
  const char* tabs[] = {"WorkSite", "PlantArea", "PlantAreaType"};
  const char* tabCaptions[] = {"Work Site", "Plant Area", "Plant Area Type"};
  for (int i = 0; i < 3; ++i) {
    auto tab = tbViewDetails.Tabs().Add(0, tabs[i], tabCaptions[i]);
    tab->SetTag(Variant(tabs[i]));
  }
  const char* detailTags[] = {"WorkSiteDetails", "PlantAreaDetails", "PlantAreaTypeDetails"};
  const std::vector<std::vector<const char*>> columns = {
      {"WorkSite", "Description", "PlantAreaType", "Address", "City", "State", "Zip", "RoutingAreaCode", "Created"},
      {"PlantArea", "Description", "Predecessor", "Type"},
      {"Code", "Description", "Allow Children"}};
  for (int i = 0; i < 3; ++i) {
    Page& p = page(i);
    p.list.SetView(forms::lvwReport);
    p.list.SetFullRowSelect(true);
    p.list.SetHideSelection(false);
    for (const char* c : columns[static_cast<size_t>(i)]) p.list.ColumnHeaders().Add(0, "", c);
    p.details.SetTag(detailTags[i]);
    p.legend.SetTag("RequiredValue");
    p.legend.Move(1650, 240, 3000, 240);
    struct Button {
      forms::CommandButton& b;
      const char* caption;
    };
    for (const Button& b : {Button{p.cmdNew, "New"}, Button{p.cmdApply, i == 1 ? "Save" : "Edit"},
                            Button{p.cmdDelete, "Delete"}, Button{p.cmdClear, "Clear"}, Button{p.cmdClose, "Close"}}) {
      b.b.SetCaption(b.caption);
      // cmdApply alone goes without a tag; its caption is replaced at run time by xlatAdd when a
      // record is to be added.
      if (&b.b != &p.cmdApply) b.b.SetTag(b.caption);
    }
    p.lblStatus.SetForeColor(cDefinitions::kBlue);
  }
  // The fields of each details frame: a caption at the left, the field at kFieldLeft.
  auto caption = [this](forms::Frame& frame, int row, const char* tag, bool required) {
    auto label = std::make_unique<forms::Label>(frame, "lblField");
    // Rows count from 0, so row 2 lies at 540 + 2 * 345 = 1230. The fields use the same formula,
    // which keeps a caption level with its field.
    label->Move(120, 540 + row * kRowStep, 1400, kRowHeight);
    label->SetTag(tag);
    label->SetCaption(tag);
    // captions_ owns the labels made here; without it they would be destroyed when the lambda
    // returns.
    captions_.push_back(std::move(label));
    if (required) {
      auto mark = std::make_unique<forms::Label>(frame, "lblReqd");
      mark->Move(kFieldLeft - 150, 540 + row * kRowStep, 150, kRowHeight);
      mark->SetCaption("*");
      mark->SetForeColor(kMarkRed);
      mark->Font().SetBold(true);
      captions_.push_back(std::move(mark));
    }
  };
  int row = 0;
  // A line's field is an index into txtWS, or -1 for the plant area combo box and -2 for the
  // routing area one. Only the -1 line gets the fixed red star; the zip and coordinate boxes have
  // marks of their own, below. A maxLength of 0 sets no limit.
  for (const parts::WorkSiteLine& line : parts::WorkSiteLines()) {
    const int top = 540 + row * kRowStep;
    caption(fraDetails(0), row, line.caption, line.field == -1);
    if (line.field == -1) {
      cmbWSPA.Move(kFieldLeft, top, kFieldWidth, kRowHeight);
      cmbWSPA.SetTag("PlantArea");
    } else if (line.field == -2) {
      cmbRA.Move(kFieldLeft, top, kFieldWidth, kRowHeight);
      cmbRA.SetTag("RoutingAreaCode");
    } else {
      forms::TextBox& box = txtWS(line.field);
      box.Move(kFieldLeft, top, kFieldWidth, kRowHeight);
      box.SetTag(line.tag);
      if (line.maxLength > 0) box.SetMaxLength(line.maxLength);
    }
    ++row;
  }
  // Box 11 shows the type of the chosen plant area; it is filled from cmbWSPA and not typed into.
  txtWS(11).SetEnabled(false);
  struct Mark {
    forms::Label& mark;
    int field;
  };
  // Placed after the loop above, because each mark takes its height on the page from a box that
  // the loop has moved.
  for (const Mark& m : {Mark{lblZipReqd, 3}, Mark{lblLatReqd, 4}, Mark{lblLongReqd, 5}}) {
    m.mark.Move(kFieldLeft - 150, txtWS(m.field).Top(), 150, kRowHeight);
    m.mark.SetForeColor(kMarkRed);
    m.mark.Font().SetBold(true);
  }
  // The boxes start empty, which asks for a zip or both coordinates: all three marks.
  UpdateLocationMarks();
  const char* paCaptions[] = {"PlantArea", "Description", "PlantAreaType", "Predecessor"};
  for (int i = 0; i < 4; ++i) caption(fraDetails(1), i, paCaptions[i], true);
  txtPA(0).SetTag("Code");
  txtPA(0).SetMaxLength(20);
  txtPA(1).SetTag("Desc");
  txtPA(1).SetMaxLength(30);
  cmbPAType.SetTag("PlantAreaType");
  cmbPredecessor.SetTag("Predecessor");
  // Same order as paCaptions: the position in both arrays is the row, so a field moved in one must
  // move in the other.
  forms::Control* paFields[] = {&txtPA(0), &txtPA(1), &cmbPAType, &cmbPredecessor};
  for (int i = 0; i < 4; ++i) paFields[i]->Move(kFieldLeft, 540 + i * kRowStep, kFieldWidth, kRowHeight);
  // The key "Wire" is the one cPlantAreaTree names for its nodes' picture.
  IL.ListImages().Add(0, "Wire", parts::WirePicture());
  tv.SetImageList(&IL);
  tv.SetLineStyle(forms::tvwRootLines);
  tv.SetHideSelection(false);
  // Starts below the four field rows: 540 + 4 * 345 + 120 = 2040.
  tv.Move(120, 540 + 4 * kRowStep + 120, 4900, 2900);
  const char* typeCaptions[] = {"Code", "Description", "AllowChildren"};
  for (int i = 0; i < 3; ++i) caption(fraDetails(2), i, typeCaptions[i], i < 2);
  txtType(0).SetTag("Code");
  txtType(0).SetMaxLength(10);
  txtType(1).SetTag("Desc");
  txtType(1).SetMaxLength(30);
  for (int i = 0; i < 2; ++i) txtType(i).Move(kFieldLeft, 540 + i * kRowStep, kFieldWidth, kRowHeight);
  cbAllowChildren.Move(kFieldLeft, 540 + 2 * kRowStep, 300, kRowHeight);
  cbAllowChildren.SetCaption("");
  for (forms::ComboBox* c : {&cmbWSPA, &cmbRA, &cmbPAType, &cmbPredecessor}) c->SetSorted(true);
  ArrangePages();
}

// Places everything from the size of the tab strip, so it runs after the strip has been moved. b
// leaves room for the tabs and is taken from a button's height, or 315 when that is not positive.
void frmDefinitions::ArrangePages() {
  const double b = cmdClose(1).Height() > 0 ? cmdClose(1).Height() : 315;
  for (int i = 0; i < 3; ++i) {
    forms::Frame& frame = fraTableData(i);
    frame.Move(tbViewDetails.Left() + 60, tbViewDetails.Top() + b + 120, tbViewDetails.Width() - 120,
               tbViewDetails.Height() - b - 240);
    Page& p = page(i);
    // The 1100 kept free holds the button row and the status line. For a frame of height H the
    // buttons start at H - 740 and the status line ends at H - 25, so making either taller means
    // raising this number.
    p.list.Move(120, 240, 4950, frame.Height() - 1100);
    p.details.Move(5160, 120, frame.Width() - 5280, p.list.Height() + 120);
    const double top = p.list.Top() + p.list.Height() + 120;
    double left = 120;
    for (forms::CommandButton* button : {&p.cmdNew, &p.cmdApply, &p.cmdDelete, &p.cmdClear, &p.cmdClose}) {
      button->Move(left, top, 900, 315);
      left += 990;
    }
    p.lblStatus.Move(120, top + 315 + 100, frame.Width() - 240, 300);
  }
  SetClientSize(tbViewDetails.Width() + 120, tbViewDetails.Top() + tbViewDetails.Height() + 120);
}

// Hands body to ReportFailures with location as the place to report and this window as the
// dialog's owner. The template is defined here, so it can be instantiated from this file only.
template <class F>
void frmDefinitions::Guarded(const char* location, F&& body) {
  ReportFailures(location, translator_, DialogOwner{this, {}}, std::forward<F>(body));
}

// Connects the controls to the handlers. Lambdas in the loop capture i by value, since they run
// long after the loop has ended.
void frmDefinitions::Wire() {
  Activate.Connect([this] { Guarded("frmDefinitions.Form_Activate", [this] { tbViewDetails_Click(); }); });
  Unload.Connect([this](int& cancel) { Form_Unload(cancel); });
  tbViewDetails.BeforeClick.Connect([this](bool& cancel) { tbViewDetails_BeforeClick(cancel); });
  tbViewDetails.Click.Connect([this] { Guarded("frmDefinitions.tbViewDetails_Click", [this] { tbViewDetails_Click(); }); });
  for (int i = 0; i < 3; ++i) {
    Page& p = page(i);
    p.list.ItemClick.Connect([this, i](forms::ListItem&) { Guarded("frmDefinitions.lvTabData_ItemClick", [=, this] { ChooseRow(i); }); });
    p.list.DblClick.Connect([this, i] { Guarded("frmDefinitions.lvTabData_DblClick", [=, this] { lvTabData_DblClick(i); }); });
    p.list.ColumnClick.Connect([this, i](forms::ColumnHeader& c) { lvTabData_ColumnClick(i, c.Index()); });
    p.cmdNew.Click.Connect([this, i] { Guarded("frmDefinitions.cmdNew_Click", [=, this] { cmdNew_Click(i); }); });
    p.cmdApply.Click.Connect([this, i] { Guarded("frmDefinitions.cmdApply_Click", [=, this] { cmdApply_Click(i); }); });
    p.cmdDelete.Click.Connect([this, i] { Guarded("frmDefinitions.cmdDelete_Click", [=, this] { cmdDelete_Click(i); }); });
    p.cmdClear.Click.Connect([this, i] { Guarded("frmDefinitions.cmdClear_Click", [=, this] { cmdClear_Click(i); }); });
    // Closing goes through Form_Unload, which asks about pending edits and can keep the window
    // open.
    p.cmdClose.Click.Connect([this] { forms::Unload(*this); });
  }
  // List items and tree nodes both carry the row position as their Tag, which is what ties a node
  // to its item: a node tagged 7 selects the item tagged 7.
  tv.NodeClick.Connect([this](forms::Node& node) {
    Guarded("frmDefinitions.tv_NodeClick", [this, &node] {
      // The node's row becomes the list's chosen item, which the page reads from then on.
      for (const auto& item : lvTabData(1).ListItems())
        if (CLng(item->Tag()) == CLng(node.Tag())) lvTabData(1).SetSelectedItem(item);
      ChooseRow(1);
    });
  });
  auto texts = [this](forms::ControlArray<forms::TextBox>& array) {
    // The box's Tag serves as the field name, so it must match a field of the page's table. The
    // bool is left untouched: this handler never holds the focus back.
    array.Connect(&forms::TextBox::Validate, [this, &array](int index, bool&) {
      FieldChanged(array(index).Tag(), array(index).Text());
    });
    array.Connect(&forms::TextBox::GotFocus, [this](int) { DetailGotFocus(); });
  };
  texts(txtWS);
  texts(txtPA);
  texts(txtType);
  txtWS.Connect(&forms::TextBox::Change, [this](int index) {
    if (index >= 3 && index <= 5) UpdateLocationMarks();
  });
  for (forms::ComboBox* c : {&cmbPAType, &cmbPredecessor, &cmbRA}) {
    c->Click.Connect([this, c] {
      // While initialStateValue_ is set, a click is not taken as an edit by the person.
      if (!initialStateValue_) FieldChanged(c->Tag(), Code(c->Text()));
    });
  }
  cmbWSPA.Click.Connect([this] {
    // The type text follows the combo box even while initialStateValue_ is set; just the edit
    // below is held back.
    TryStep([&] { txtWS(11).SetText(parts::GetPlantAreaTypeText(masterData_.get(), Code(cmbWSPA.Text()))); });
    if (!initialStateValue_) FieldChanged("PlantArea", Code(cmbWSPA.Text()));
  });
  cbAllowChildren.Click.Connect([this] { FieldChanged("AllowChildren", cbAllowChildren.Value() == 1 ? "1" : "0"); });
  for (forms::ComboBox* c : {&cmbWSPA, &cmbRA, &cmbPAType, &cmbPredecessor})
    c->DropDown.Connect([c] { mComboAdjustWidth(*c); });
}

// Gives the row position held in the chosen item's Tag; 0 stands for no row, whether Kind is out
// of range or nothing is selected.
int32_t frmDefinitions::SelectedRow(int Kind) const {
  if (Kind < 0 || Kind > 2) return 0;
  const auto item = page(Kind).list.SelectedItem();
  return item ? CLng(item->Tag()) : 0;
}

int frmDefinitions::SelectedPage() const {
  const auto tab = tbViewDetails.SelectedItem();
  // Tabs count from 1 and pages from 0, so the third tab gives 2; without a selected tab the first
  // page is assumed.
  return tab ? tab->Index() - 1 : 0;
}

// Prepares the window for one session and shows it modally. Parent is kept as a plain pointer, so
// it must outlive the form's use of it, while the data and the translator are shared.
void frmDefinitions::ShowScreen(cDefinitions& Parent, std::shared_ptr<QorWebData> MD,
                                std::shared_ptr<const QorTranslator> xlat, const DialogOwner& oParentCtl) {
  translator_ = std::move(xlat);
  parts::ApplyTranslations(*this, translator_);
  for (int i = 0; i < 3; ++i)
    for (auto& column : page(i).list.ColumnHeaders())
      column->SetText(translator_ ? translator_->Translate(column->Text(), "") : column->Text());
  for (int i = 1; i <= 3; ++i) {
    auto tab = tbViewDetails.Tabs().Item(i);
    // The tab is translated from its Tag, which stays the same key, and not from its caption,
    // which may already hold a translation.
    tab->SetCaption(translator_ ? translator_->Translate(CStr(tab->Tag()), "") : tab->Caption());
  }
  masterData_ = std::move(MD);
  // Must be set before the tab is selected, since tbViewDetails_Click does nothing without it. The
  // two flags are cleared first for the same reason: a leftover pending edit would bring up the
  // question in BeforeClick.
  definitions_ = &Parent;
  newRecord_ = pendingChange_ = false;
  tbViewDetails.SetSelectedItem(tbViewDetails.Tabs().Item(1));
  SetKeyEnabled(0, false);
  UpdateLocationMarks();
  ShowViewOnly();
  host_ = oParentCtl;
  // The host is switched off for as long as the window is up; Form_Unload switches it on again.
  if (host_.Switch) host_.Switch(false);
  Show(forms::vbModal, host_.Window ? host_.Window->Parent() : nullptr);
}

void frmDefinitions::ShowViewOnly() {
  const bool edit = !definitions_->ViewOnly;
  for (int i = 0; i < 3; ++i)
    for (forms::CommandButton* b : {&cmdNew(i), &cmdApply(i), &cmdDelete(i)}) b->SetVisible(edit);
}

void frmDefinitions::tbViewDetails_BeforeClick(bool& Cancel) {
  // An edit still in the focused box counts before the page is left.
  ValidateControls();
  if (!pendingChange_) return;
  if (ConfirmPendingChanges(SelectedPage())) {
    pendingChange_ = false;
    // The page change runs again once the question has closed (the loop's next turn).
    EventLoop::Current().Post([this, life = std::weak_ptr<int>(life_)] {
      // The form may be gone or unloaded by the time this runs. The weak pointer to life_ is
      // tested first, because Loaded() may not be called on a destroyed form.
      if (!life.expired() && Loaded()) Guarded("frmDefinitions.Timer1_Timer", [this] { tbViewDetails_Click(); });
    });
  } else {
    Cancel = true;
  }
}

// Brings up the chosen page; it also runs when the window is activated. The screen number is set
// before LoadList is raised, so listeners already see the new page there.
void frmDefinitions::tbViewDetails_Click() {
  if (!definitions_) return;
  const int index = SelectedPage();
  definitions_->ClearLabel(index, *this);
  definitions_->ActiveDefinitionScreen = kScreenOfPage[index];
  for (int i = 0; i < 3; ++i) fraTableData(i).SetVisible(i == index);
  SetKeyEnabled(index, false);
  LoadList.Raise(static_cast<int16_t>(index));
}

// Shows the chosen row in the detail fields. With an empty list there is nothing to edit, so the
// page just offers to add. Otherwise the key is locked, and Prefill is raised if a row is
// selected; a row position of 0 raises nothing.
void frmDefinitions::ChooseRow(int Index) {
  if (!ConfirmPendingChanges(Index)) return;
  cmdApply(Index).SetEnabled(false);
  if (lvTabData(Index).ListItems().Count() == 0) {
    cmdDelete(Index).SetEnabled(false);
    cmdApply(Index).SetEnabled(false);
    cmdApply(Index).SetCaption(definitions_->xlatAdd);
    return;
  }
  newRecord_ = false;
  SetKeyEnabled(Index, false);
  definitions_->ClearLabel(Index, *this);
  int32_t rownum = 0;
  if (const auto item = lvTabData(Index).SelectedItem()) {
    rownum = CLng(item->Tag());
  }
  if (rownum > 0) Prefill.Raise(static_cast<int16_t>(rownum), static_cast<int16_t>(Index));
}

void frmDefinitions::lvTabData_DblClick(int Index) {
  // Only a work site can be picked by a double click; on the other two pages it has no effect.
  if (Index != 0 || lvTabData(0).ListItems().Count() == 0) return;
  WSSelected.Raise(cmbWSPA.Text());
  forms::Unload(*this);
}

void frmDefinitions::lvTabData_ColumnClick(int Index, int column) {
  forms::ListView& list = lvTabData(Index);
  // Column headers count from 1 and sort keys from 0: column 3 gives key 2. A column other than
  // the current key starts ascending, and the same one again reverses the order.
  const int key = column - 1;
  if (list.SortKey() != key) {
    list.SetSortOrder(forms::lvwAscending);
  } else {
    list.SetSortOrder(list.SortOrder() == forms::lvwAscending ? forms::lvwDescending : forms::lvwAscending);
  }
  list.SetSortKey(key);
  list.SetSorted(true);
}

// Starts an empty record: the key field opens for typing, which SetKeyEnabled otherwise keeps
// locked. Once newRecord_ is set, FieldChanged no longer compares with a stored row and
// cmdApply_Click sends "+".
void frmDefinitions::cmdNew_Click(int Index) {
  if (!ConfirmPendingChanges(Index)) return;
  SetKeyEnabled(Index, true);
  cmdDelete(Index).SetEnabled(false);
  cmdApply(Index).SetEnabled(true);
  cmdApply(Index).SetCaption(definitions_->xlatAdd);
  definitions_->ClearLabel(Index, *this);
  ClearDetails(Index);
  newRecord_ = true;
}

// Drops pending edits without asking. newRecord_ is left alone, so clearing while adding a record
// goes on adding.
void frmDefinitions::cmdClear_Click(int Index) {
  pendingChange_ = false;
  cmdApply(Index).SetEnabled(false);
  lblStatus(Index).SetCaption("");
  cmdDelete(Index).SetEnabled(lvTabData(Index).ListItems().Count() > 0);
  ClearDetails(Index);
}

void frmDefinitions::cmdApply_Click(int Index) {
  lblStatus(Index).SetCaption("");
  if (!pendingChange_) {
    definitions_->RedLabel(Index, *this);
    lblStatus(Index).SetCaption(definitions_->xlatNoChange);
    return;
  }
  // Copied because newRecord_ is cleared before ApplyChange is raised, which still needs to choose
  // between "+" and "*".
  const bool isNew = newRecord_;
  if (isNew) {
    cmdDelete(Index).SetEnabled(true);
    cmdApply(Index).SetEnabled(true);
  }
  lblStatus(Index).SetCaption(definitions_->xlatRecSaved);
  definitions_->BlueLabel(Index, *this);
  // The action is 0 for an addition, 1 for an update and, from cmdDelete_Click, 2 for a deletion.
  // A refusal returns with both flags unchanged, so the person can correct the entry and apply
  // again.
  if (!ValidateChange(Index, isNew ? 0 : 1)) return;
  newRecord_ = false;
  ApplyChange.Raise(static_cast<int16_t>(Index), isNew ? "+" : "*");
  pendingChange_ = false;
  SetKeyEnabled(Index, false);
  lblStatus(Index).SetCaption(definitions_->xlatRecSaved);
  definitions_->BlueLabel(Index, *this);
}

void frmDefinitions::cmdDelete_Click(int Index) {
  if (!ConfirmPendingChanges(Index)) return;
  // The key comes from the detail fields, not from the list, so a page whose key field is blank
  // has nothing to delete.
  const std::string key = Index == 0 ? cmbWSPA.Text() : Index == 1 ? txtPA(0).Text() : txtType(0).Text();
  if (Trim(key).empty()) return;
  if (forms::MsgBox(translator_ ? translator_->Translate("ConfirmDeletion", "") : "ConfirmDeletion",
                    forms::vbYesNo + forms::vbQuestion, definitions_->xlatConfirmDelete) != forms::vbYes)
    return;
  if (!ValidateChange(Index, 2)) return;
  ApplyChange.Raise(static_cast<int16_t>(Index), "-");
  pendingChange_ = false;
  SetKeyEnabled(Index, false);
  lblStatus(Index).SetCaption(definitions_->xlatRecDeleted);
  definitions_->BlueLabel(Index, *this);
}

void frmDefinitions::Form_Unload(int& Cancel) {
  // An edit still in the focused box reaches FieldChanged through its Validate first.
  ValidateControls();
  if (pendingChange_ && !ConfirmPendingChanges(SelectedPage())) {
    // A Cancel other than 0 keeps the window open; the host then stays switched off.
    Cancel = 1;
    return;
  }
  if (definitions_) definitions_->ActiveDefinitionScreen = 0;
  if (host_.Switch) host_.Switch(true);
  // Emptied so that another unload cannot switch the host on a second time.
  host_ = DialogOwner{};
}

void frmDefinitions::ClearDetails(int Index) {
  if (Index == 0) {
    LoadCombo.Raise(0);
    for (int i = 0; i <= 11; ++i) txtWS(i).SetText("");
    // Depends on the text of cmbWSPA, so it follows LoadCombo, and it follows the loop, which has
    // just blanked box 11.
    txtWS(11).SetText(parts::GetPlantAreaTypeText(masterData_.get(), Code(cmbWSPA.Text())));
    // The key field is disabled unless a record is being added, and a disabled or hidden field is
    // not given the focus.
    if (cmbWSPA.Enabled() && Visible()) cmbWSPA.SetFocus();
  } else if (Index == 1) {
    LoadCombo.Raise(1);
    txtPA(0).SetText("");
    txtPA(1).SetText("");
    if (txtPA(0).Enabled() && Visible()) txtPA(0).SetFocus();
  } else if (Index == 2) {
    txtType(0).SetText("");
    txtType(1).SetText("");
    if (txtType(0).Enabled() && Visible()) txtType(0).SetFocus();
  }
}

void frmDefinitions::SetKeyEnabled(int Index, bool Enabled) {
  forms::Control* key[] = {&cmbWSPA, &txtPA(0), &txtType(0)};
  if (Index >= 0 && Index < 3) key[Index]->SetEnabled(Enabled);
}

// The sense is reversed: a listener sets status to true to refuse the change. With no listener it
// stays false and the change is accepted.
bool frmDefinitions::ValidateChange(int Index, int32_t Action) {
  bool status = false;
  Validate.Raise(static_cast<int16_t>(Index), Action, status);
  return !status;
}

bool frmDefinitions::ConfirmPendingChanges(int Index) {
  if (!pendingChange_) return true;
  const int answer = forms::MsgBox(definitions_->xlatConfirmChanges, forms::vbYesNo,
                                   newRecord_ ? definitions_->xlatConfirmAdd : definitions_->xlatConfirmUpdate);
  if (answer == forms::vbYes) {
    cmdApply_Click(Index);
    return lblStatus(Index).Caption().empty();
  }
  // Answering No gives up the edit, so the caller may go on and is not asked again.
  pendingChange_ = false;
  return true;
}

// Decides whether an entry counts as an edit of the current page. For an existing record it must
// differ from the stored value: with "A" stored, "A" changes nothing and "B" sets pendingChange_.
// Typing "A" again afterwards does not clear the flag. For a new record, an empty value is
// ignored, so passing through blank boxes leaves nothing pending.
void frmDefinitions::FieldChanged(const std::string& FieldName, const std::string& Value) {
  const int index = SelectedPage();
  if (!newRecord_) {
    TryStep([&] {
      const int32_t rownum = SelectedRow(index);
      // Stays empty when there is no master data, so a non-empty entry then counts as a change.
      std::string stored;
      if (masterData_) TryStep([&] { stored = masterData_->Table(Variant(kDefnTables[index]))->Row(rownum)->Field(Variant(FieldName)); });
      if (stored != Value) {
        cmdApply(index).SetEnabled(true);
        pendingChange_ = true;
      }
    });
  } else if (!Value.empty()) {
    pendingChange_ = true;
  }
  TryStep([&] { cmdDelete(index).SetEnabled(false); });
}

void frmDefinitions::DetailGotFocus() {
  const int index = SelectedPage();
  TryStep([&] { cmdDelete(index).SetEnabled(false); });
  // Enabled as soon as a box gets the focus, because Validate comes only when the focus leaves it
  // and the button must be clickable by then. If nothing changed, cmdApply_Click answers with
  // xlatNoChange.
  TryStep([&] { cmdApply(index).SetEnabled(true); });
}

void frmDefinitions::UpdateLocationMarks() {
  parts::UpdateLocationMarks(txtWS(3), txtWS(4), txtWS(5), lblZipReqd, lblLatReqd, lblLongReqd);
}

}  // namespace qor::ashgrove
