/*
 * Runs the definitions editor: it wires the controls to handlers, fills the list of the selected
 * tab and shows the entry picked in it. The display mode gives a group, and the group with the tab
 * number decides which fill, show or change routine runs; area groups go through areas_ and writes
 * go through Changes. Handlers share m_Edited, which marks unsaved input and makes the next entry
 * or New ask first, and m_ApplyBlocked, which stops applying. Button handlers ask for a time-out
 * and the privilege before they change anything. The controller must be set before loading, or the
 * form is view only.
 */
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"

#include <utility>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/ControlKit/ListComboFullView.h"
#include "Web/Marrowby/DefinitionsViews/AreaTables.h"
#include "Web/Marrowby/DefinitionsViews/DefinitionReferences.h"
#include "Web/Marrowby/DefinitionsViews/IAreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/IDefinitionChanges.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"

namespace qor::marrowby {

FrmDefinitions::FrmDefinitions() : forms::Form("FrmDefinitions") {
  Layout();
  Connect();
}

FrmDefinitions::~FrmDefinitions() = default;

// The master data is taken from the controller once, here, so a null controller clears both and
// the two can't disagree.
void FrmDefinitions::SetController(std::shared_ptr<QIMController> Controller) {
  m_Controller = std::move(Controller);
  m_MasterData = m_Controller ? m_Controller->MasterData : nullptr;
}

void FrmDefinitions::ShowModal(forms::Control* Owner) { Show(forms::vbModal, Owner ? Owner->Parent() : nullptr); }

template <class F>
void FrmDefinitions::Guarded(const char* Location, F&& Body) {
  // Wraps a handler's body so that a failure inside it goes to ShowError with the handler's name.
  // Location is only a label for the dialog and has to be kept in step by hand.
  ReportAndEnd(std::forward<F>(Body), [&](const Error& failure) { ShowError(failure, Location); });
}

void FrmDefinitions::ShowError(const Error& Failure, const char* Location) {
  // Form_Load sets the screen's hourglass and resets it only when it gets through, so a failure on
  // the way would leave it on behind the dialog. This runs as a step of its own so that trouble
  // with the pointer doesn't keep the error from being shown.
  TryStep([] { forms::Screen::SetMousePointer(forms::vbDefault); });
  auto dialog = std::make_shared<kit::ErrorDialog>(kit::ErrorDialogTexts::Of("Marrowby", "  "), true);
  const kit::DialogCaptions captions{m_Translate};
  dialog->ShowError(Failure.Number(), Failure.Description(), Location, &captions, this);
}

void FrmDefinitions::AttachScrollBars(forms::PictureBox& Viewport) {
  // Asking again for the viewport already served keeps the present bars and their handlers.
  // Another viewport replaces the object, and the old bars go with it.
  if (m_cScroll && &m_cScroll->Viewport() == &Viewport) return;
  m_cScroll = std::make_unique<forms::ViewportScrollBars>(Viewport);
  // A position set by code and a person's drag move the frame alike.
  m_cScroll->Scroll.Connect([this](int bar) { Guarded("FrmDefinitions.m_cScroll_Scroll", [&] { m_cScroll_Scroll(bar); }); });
  m_cScroll->Change.Connect([this](int bar) { Guarded("FrmDefinitions.m_cScroll_Change", [&] { m_cScroll_Scroll(bar); }); });
}

void FrmDefinitions::Connect() {
  Load.Connect([this] { Guarded("FrmDefinitions.Form_Load", [&] { Form_Load(); }); });
  // This one is not wrapped in Guarded, and neither are the mouse-move and key handlers below.
  Unload.Connect([this](int&) { Form_Unload(); });
  TabSched.Click.Connect([this] { Guarded("FrmDefinitions.TabSched_Click", [&] { TabSched_Click(); }); });
  tv.NodeClick.Connect([this](forms::Node&) { Guarded("FrmDefinitions.tv_Click", [&] { tv_Click(); }); });
  tv.MouseMove.Connect([this](int button, int shift, float x, float y) {
    tv_MouseMove(static_cast<int16_t>(button), static_cast<int16_t>(shift), x, y);
  });
  lstTableData.Connect(&forms::Control::Click, [this](int i) {
    Guarded("FrmDefinitions.lstTableData_Click", [&] { lstTableData_Click(static_cast<int16_t>(i)); });
  });
  cmdApply.Connect(&forms::Control::Click, [this](int i) { cmdApply_Click(static_cast<int16_t>(i)); });
  cmdNew.Connect(&forms::Control::Click, [this](int i) { cmdNew_Click(static_cast<int16_t>(i)); });
  cmdDelete.Connect(&forms::Control::Click, [this](int i) { cmdDelete_Click(static_cast<int16_t>(i)); });
  cmdClose.Connect(&forms::Control::Click, [this](int i) { cmdClose_Click(static_cast<int16_t>(i)); });
  // The five pattern pages share the same two handlers; which page is meant is worked out at click
  // time by PatternsOfMode, not from the page that sent the click.
  for (PatternPage* page : {&shiftPatterns, &routPatterns, &quotaPatterns, &marketPatterns, &plantPatterns}) {
    page->cmdPattern.Connect(&forms::Control::Click, [this](int i) {
      Guarded("FrmDefinitions.cmdPattern_Click", [&] { cmdPattern_Click(static_cast<int16_t>(i)); });
    });
    page->cmdMove.Connect(&forms::Control::Click, [this](int i) {
      Guarded("FrmDefinitions.cmdMove_Click", [&] { cmdMove_Click(static_cast<int16_t>(i)); });
    });
  }
  for (CodePanel* panel : {&quotaCodes, &routCodes, &plantCodes, &marketCodes}) {
    // The lambdas capture the family by value because they run long after this loop has ended; the
    // handlers find the panel again with CodesOf.
    const CodeFamily family = panel->Family();
    panel->cmdCodesUncheck.Click.Connect([this, family] {
      Guarded("FrmDefinitions.cmdCodesUncheck_Click", [&] { cmdCodesUncheck_Click(family); });
    });
    for (int member : {1, 2}) {
      panel->lvCodes(member).ItemCheck.Connect([this, family, member](forms::ListItem& item) {
        Guarded("FrmDefinitions.lvCodes_ItemCheck", [&] { lvCodes_ItemCheck(family, static_cast<int16_t>(member), item); });
      });
    }
    panel->chkCodes.Click.Connect(
        [this, family] { Guarded("FrmDefinitions.chkCodes_Click", [&] { chkCodes_Click(family); }); });
    panel->txtPriority.Connect(&forms::Control::KeyDown, [this](int, int&, int) { m_Edited = true; });
    panel->txtPriority.Connect(&forms::Control::KeyPress, [this, family](int i, int& key) {
      txtPriority_KeyPress(family, static_cast<int16_t>(i), key);
    });
    panel->txtPriority.Connect(&forms::Control::Validate, [this, family](int i, bool& cancel) {
      txtPriority_Validate(family, static_cast<int16_t>(i), cancel);
    });
  }
  // Proportions are wired for quota alone, since the other panels hold just one hidden proportion
  // box.
  quotaCodes.txtProportion.Connect(&forms::Control::KeyDown, [this](int, int&, int) { m_Edited = true; });
  quotaCodes.txtProportion.Connect(&forms::Control::KeyPress,
                                   [this](int i, int& key) { txtProportion_KeyPress(static_cast<int16_t>(i), key); });
  quotaCodes.txtProportion.Connect(&forms::Control::Validate, [this](int i, bool& cancel) {
    Guarded("FrmDefinitions.txtProportion_Validate", [&] { txtProportion_Validate(static_cast<int16_t>(i), cancel); });
  });
  for (TextBoxes* boxes : EditedBoxes())
    boxes->Connect(&kit::ConfigTextBox::KeyDown, [this](int, int16_t&, int16_t&) { m_Edited = true; });

  // Edit tracking: these mark the shown definition as edited whatever happened.
  auto edited = [this] { m_Edited = true; };
  FraBreakStart.KeyDown.Connect([edited](int16_t&, int16_t&) { edited(); });
  FraShiftTime.Connect(&ConfigClock::KeyDown, [edited](int, int16_t&, int16_t&) { edited(); });
  for (forms::Control* c : std::initializer_list<forms::Control*>{&lstPlantPredecessor, &lstPlantType, &lstShiftBreaks})
    c->KeyDown.Connect([edited](int&, int) { edited(); });
  lstShiftBreaks.MouseDown.Connect([edited](int, int, float, float) { edited(); });
  lstRedistribute.Click.Connect(edited);
  // ... and these when the control no longer shows what was displayed.
  for (forms::ComboBox* c : {&lstBreakTypes, &lstShiftRole, &lstPlantType})
    c->Validate.Connect([this, c](bool&) {
      if (c->ListIndex() != m_ShownListIndex) m_Edited = true;
    });
  lstPlantPredecessor.Validate.Connect([this](bool&) {
    if (lstPlantPredecessor.ListIndex() != m_ShownPredecessorIndex) m_Edited = true;
  });
  // The list is captured by pointer to a member of the form, and the index is read when the box is
  // left, not when it is connected.
  for (auto* days : {&shiftWeek.cboDays, &quotaWeek.cboDays})
    days->Connect(&forms::Control::Validate,
                  [this, days](int i, bool&) { WeeklyValidate(static_cast<int16_t>(i), (*days)(i).ListIndex()); });
  for (auto* days : {&routWeek.cboDays, &plantWeek.cboDays, &marketWeek.cboDays})
    days->Connect(&forms::Control::Validate,
                  [this, days](int i, bool&) { WeeklyValidate(static_cast<int16_t>(i), (*days)(i).ListIndex()); });
}

std::vector<FrmDefinitions::TextBoxes*> FrmDefinitions::EditedBoxes() {
  // The weekly-shift boxes are not among them: typing there marks nothing.
  return {&txtBreaks,           &txtBreaksType,       &txtShifts,           &txtShiftPatterns,
          &txtRoutAreas,        &txtRoutAreaModels,   &routPatterns.txtBoxes, &routWeek.txtBoxes,
          &txtPlantArea,        &txtPlantAreaType,    &txtPlantAreaModels,  &plantPatterns.txtBoxes,
          &plantWeek.txtBoxes,  &txtMarketArea,       &txtMarketAreaModels, &marketPatterns.txtBoxes,
          &marketWeek.txtBoxes, &txtQAreas,           &quotaPatterns.txtBoxes, &quotaWeek.txtBoxes};
}

void FrmDefinitions::WeeklyValidate(int16_t Index, int ListIndex) {
  // Days count from 1 and the remembered values from 0, so day 3 is compared with
  // m_WeeklyShown[2]. For day 0 the subtraction wraps to a huge number, but the test on Index
  // comes first. A day with nothing remembered counts as edited.
  const size_t at = static_cast<size_t>(Index - 1);
  if (Index < 1 || at >= m_WeeklyShown.size() || ListIndex != static_cast<int>(Val(m_WeeklyShown[at]))) {
    m_Edited = true;
  }
}

// --- loading and unloading ------------------------------------------------------------------

void FrmDefinitions::Form_Load() {
  // The pointer is set back before the model lists are prepared, so the first tab is already
  // usable to the eye by then.
  forms::Screen::SetMousePointer(forms::vbHourglass);
  DisplayForm();
  TranslateCaptions();
  DisplayTab();
  forms::Screen::SetMousePointer(forms::vbDefault);
  PrepareModelLists();
}

void FrmDefinitions::Form_Unload() {
  // Removing from the end keeps the numbers of the remaining tabs valid: three tabs go as 3, 2, 1.
  for (int i = TabSched.Tabs().Count(); i >= 1; --i) TabSched.Tabs().Remove(i);
  m_ScrollViewport = nullptr;
  // The scroll bars and the tree are dropped before the master data and the controller. From then
  // on ViewOnly answers true, as there is no controller left to ask.
  m_cScroll.reset();
  m_PlantTree.reset();
  m_BreakTypes.reset();
  m_MasterData.reset();
  m_Controller.reset();
}

// --- the privilege rule and the session ----------------------------------------------------

bool FrmDefinitions::ViewOnly() const {
  // Editing is allowed only when the controller exists, privileges are present and "SC" is held;
  // whatever is missing leads to view only.
  if (!m_Controller || !m_Controller->Globals().Privileges()) return true;
  return !m_Controller->Globals().HoldsPrivilege("SC");
}

// True means the user has already been told, so callers simply return without a message of their
// own.
bool FrmDefinitions::Refused() {
  if (!ViewOnly()) return false;
  forms::MsgBox(Phrase("msg-ViewOnlyPrivilege", "Please contact System Administrator for privileges to Add/Edit/Delete schedule."),
                forms::vbOKOnly);
  return true;
}

bool FrmDefinitions::AskTimeOut() {
  bool timedOut = false;
  // The flag is passed to the listeners to set; if nobody listens it stays false and the session
  // counts as alive.
  TimeOut.Raise(timedOut);
  return timedOut;
}

IDefinitionChanges& FrmDefinitions::Changes() {
  // Raises instead of returning null, so the handlers can use the result without a test; inside
  // Guarded the error ends in the dialog.
  if (!changes_) Raise(kErrNoDefinitionChanges, Name());
  return *changes_;
}

// --- the buttons --------------------------------------------------------------------------------

void FrmDefinitions::cmdApply_Click(int16_t Index) {
  Guarded("FrmDefinitions.cmdApply_Click", [&] {
    // Tested before the time-out, so a blocked apply does nothing at all and doesn't even raise
    // TimeOut.
    if (m_ApplyBlocked) return;
    if (AskTimeOut()) {
      forms::Unload(*this);
      return;
    }
    if (Refused()) return;
    // Set before the save is tried, so it means that an apply was attempted and stays true when
    // AddShift answers false.
    Changed = true;
    switch (Group()) {
      case DefinitionGroup::Shifts:
        // Only shifts report success here: the message appears and the new entry can now be
        // deleted and updated. For the other groups nothing follows the call in this handler.
        if (Changes().AddShift(*this, Index)) {
          forms::MsgBox(m_MsgRecordSaved, forms::vbOKOnly);
          cmdDelete(Index).SetEnabled(true);
          cmdApply(Index).SetCaption(m_UpdateCaption);
          cmdApply(Index).SetEnabled(true);
        }
        break;
      case DefinitionGroup::Routing: Changes().AddRouting(*this, Index); break;
      case DefinitionGroup::QuotaArea:
      case DefinitionGroup::QuotaGroup:
      case DefinitionGroup::QuotaSource: Changes().AddQuota(*this, Index); break;
      case DefinitionGroup::Plant: Changes().AddPlant(*this, Index); break;
      case DefinitionGroup::Market: Changes().AddMarket(*this, Index); break;
      case DefinitionGroup::None: break;
    }
  });
}

void FrmDefinitions::cmdNew_Click(int16_t Index) {
  Guarded("FrmDefinitions.cmdNew_Click", [&] {
    if (AskTimeOut()) {
      forms::Unload(*this);
      return;
    }
    if (Refused()) return;
    cmdDelete(Index).SetEnabled(false);
    cmdApply(Index).SetEnabled(true);
    cmdApply(Index).SetCaption(m_AddCaption);
    // Unsaved input is settled through the question first; only an unedited form goes straight to
    // SetCurrentDate.
    if (m_Edited) {
      SaveChanges();
    } else {
      SetCurrentDate();
    }
    AutoEditable(Mode, Index, false);
  });
}

void FrmDefinitions::cmdDelete_Click(int16_t Index) {
  Guarded("FrmDefinitions.cmdDelete_Click", [&] {
    if (AskTimeOut()) {
      forms::Unload(*this);
      return;
    }
    if (Refused()) return;
    Changed = true;
    if (Group() == DefinitionGroup::None) return;
    const int16_t tab = SelectedTab();
    const AreaTables* tables = AreaTables::Of(Group());
    // The selected tab picks the list and the routine, while Index picks the buttons. With an
    // empty list nothing is deleted and only the buttons are set.
    if (tab >= 1 && lstTableData(tab).ListCount() > 0) {
      // Models alone take the longer way through the reference check; for plant that is tab 3, for
      // quota tab 1. Without area tables, as for shifts, the general deletion runs.
      if (tables && tab == tables->ModelTab) {
        if (!DeleteModel(tab, Index)) return;
      } else if (Changes().DeleteDefinition(*this, Index)) {
        forms::MsgBox(m_MsgRecordDeleted, forms::vbOKOnly);
      }
    }
    // Counted after the deletion: when the last entry is gone, Delete is switched off and Apply
    // turns from update to add.
    const bool empty = lstTableData(Index).ListCount() == 0;
    cmdDelete(Index).SetEnabled(!empty);
    cmdApply(Index).SetCaption(empty ? m_AddCaption : m_UpdateCaption);
    cmdApply(Index).SetEnabled(true);
  });
}

// False is returned only when deleting the model's codes failed, and makes the caller leave the
// buttons as they are. A refusal or a model still in use returns true, because the buttons may
// then be refreshed as usual.
bool FrmDefinitions::DeleteModel(int16_t Tab, int16_t Index) {
  forms::ListBox& list = lstTableData(Tab);
  // Without a selection the code is empty, and VerifyModelDeletion gets to judge that before any
  // search is made.
  const std::string code = list.ListIndex() >= 0 ? list.List(list.ListIndex()) : std::string();
  if (!Changes().VerifyModelDeletion(*this, Tab, code)) return true;
  // Every model is checked, also one without codes: exceptions and weekly definitions may
  // name it all the same.
  std::string usedBy;
  // The same text serves as the code and as the chosen entry, which the business-unit exceptions
  // are searched for.
  if (!DefinitionReferences::CheckModelReferences(*m_MasterData, Group(), code, code, usedBy)) {
    ShowCantDelete(code + " ." + "\r\n" + Phrase("msg-UsedBy", "Used By") + "\r\n" + usedBy);
    return true;
  }
  // The codes go before the model, so a failure here leaves the model row in place instead of
  // codes without a model.
  if (areas_ && areas_->ModelHasCodes() && !Changes().DeleteModelCodes(*this, code)) return false;
  const bool deleted = Changes().DeleteModel(*this, Tab);
  // The list's entry is shown again whether or not the model was deleted; only the message depends
  // on it.
  lstTableData_Click(Index);
  if (deleted) forms::MsgBox(m_MsgRecordDeleted, forms::vbOKOnly);
  return true;
}

void FrmDefinitions::ShowCantDelete(const std::string& Text) const {
  forms::MsgBox(Phrase("msg-CantDelete", "Can't delete ") + " " + Text, forms::vbOKOnly);
}

void FrmDefinitions::cmdClose_Click(int16_t) {
  Guarded("FrmDefinitions.cmdClose_Click", [&] {
    // The answer is ignored because the form closes either way, but the listeners of TimeOut still
    // get to run.
    AskTimeOut();
    forms::Unload(*this);
  });
}

void FrmDefinitions::SaveChanges() {
  SetMousePointer(forms::vbHourglass);
  const int16_t tab = SelectedTab();
  // Must be cleared before the answer is acted on: for No, lstTableData_Click runs, and with the
  // mark still set it would call back here and ask again.
  m_Edited = false;
  const int answer = forms::MsgBox(m_MsgSaveChanges, forms::vbYesNo + forms::vbQuestion);
  if (answer == forms::vbYes) {
    cmdApply_Click(tab);
  } else if (tab >= 1 && lstTableData(tab).ListCount() > 0) {
    lstTableData_Click(tab);
  } else {
    // Reached when the answer is No and the tab has no entry to go back to.
    SetCurrentDate();
  }
  SetMousePointer(forms::vbDefault);
}

void FrmDefinitions::UnselectListBreaks(forms::ListBox& List) {
  for (int i = 0; i < List.ListCount(); ++i) List.SetSelected(i, false);
}

// --- the pattern lists ---------------------------------------------------------------------

void FrmDefinitions::cmdMove_Click(int16_t Index) {
  PatternPage* page = PatternsOfMode();
  if (!page) return;
  forms::ListBox& list = page->lstApplied;
  if (list.ListCount() == 0) return;
  m_Edited = true;
  if (Index == 7 || Index == 8) return;
  const int last = list.ListCount() - 1;
  // Entries are moved by removing and adding, which carries only the text, so the item data is
  // read first and put back at the new place.
  auto moveEntry = [&list](int from, int to) {
    const std::string text = list.List(from);
    const int32_t data = list.ItemData(from);
    list.RemoveItem(from);
    list.AddItem(text, to);
    list.SetItemData(to, data);
  };
  // Odd members move the selection up by taking the unselected neighbour above and putting it
  // below, so the selected entry itself is not removed. With B and C selected in A B C D the steps
  // give B A C D, then B C A D; going upwards in i is what lets a block move together.
  if (Index % 2 == 1) {
    // The first entry can't rise, so it leaves the selection. With A and B selected in A B C, only
    // B moves, giving B A C.
    if (list.Selected(0)) list.SetSelected(0, false);
    for (int i = 1; i <= last; ++i)
      if (list.Selected(i)) moveEntry(i - 1, i);
  } else {
    if (list.Selected(last)) list.SetSelected(last, false);
    // The mirror image for moving down, from the end so that a block stays together: A B C with A
    // and B selected becomes A C B, then C A B.
    for (int i = last - 1; i >= 0; --i)
      if (list.Selected(i)) moveEntry(i + 1, i);
  }
  kit::ListComboFullView::SetListHorizScrollWidth(list, false);
}

void FrmDefinitions::cmdPattern_Click(int16_t Index) {
  PatternPage* page = PatternsOfMode();
  m_Edited = true;
  if (!page || Index < 1) return;
  forms::ListBox& available = page->lstAvailable;
  forms::ListBox& applied = page->lstApplied;
  // Members come in fours with the same meaning: add the selected, remove the selected, add all,
  // remove all. Member 5 gives 0 and so adds like member 1. Adding never looks for an entry
  // already there, so a pattern may hold the same one several times.
  switch ((Index - 1) % 4) {
    case 0: {
      bool deselected = false;
      for (int i = 0; i < available.ListCount(); ++i) {
        if (!available.Selected(i)) continue;
        if (applied.SelCount() > 0) {
          // The old selection is dropped once, before the first insertion; doing it for each entry
          // would also deselect those just added.
          if (!deselected) {
            UnselectList(applied);
            deselected = true;
          }
          // New entries go right below the current one: with list index 2 the entry lands at 3.
          // Without a selection they are appended instead.
          const int at = applied.ListIndex() + 1;
          applied.AddItem(available.List(i), at);
          applied.SetSelected(at, true);
        } else {
          applied.AddItem(available.List(i));
          kit::ListComboFullView::SetListHorizScrollWidth(applied, false);
          applied.SetListIndex(applied.ListCount() - 1);
        }
      }
      break;
    }
    case 1:
      // Runs backwards because each removal shifts the entries behind it, which a forward loop
      // would then skip.
      for (int i = applied.ListCount() - 1; i >= 0; --i) {
        if (!applied.Selected(i)) continue;
        applied.RemoveItem(i);
        kit::ListComboFullView::SetListHorizScrollWidth(applied, false);
      }
      break;
    case 2:
      for (int i = 0; i < available.ListCount(); ++i) {
        applied.AddItem(available.List(i));
        kit::ListComboFullView::SetListHorizScrollWidth(applied, false);
      }
      break;
    default: EmptyList(applied); break;
  }
}

// --- the code lists ------------------------------------------------------------------------

void FrmDefinitions::cmdCodesUncheck_Click(CodeFamily Family) {
  UncheckCodes(Family, 1);
  // The codes left the shown model: it counts as edited although the unchecking cleared the mark.
  m_Edited = true;
}

void FrmDefinitions::chkCodes_Click(CodeFamily Family) {
  if (areas_) areas_->SelectedCodesOnly(*this, Family);
}

void FrmDefinitions::lvCodes_ItemCheck(CodeFamily Family, int16_t Index, forms::ListItem& Item) {
  CodePanel& panel = *CodesOf(Family);
  auto& items = panel.lvCodes(Index).ListItems();
  int checked = 0;
  for (int i = 1; i <= items.Count(); ++i) {
    // The count includes the box just checked, so with 40 checked the next one makes 41 and is
    // taken back. Returning here keeps CodeChecked from hearing of a code that has no row.
    if (items(i)->Checked() && ++checked > CodePanel::kCodeRows) {
      Item.SetChecked(false);
      forms::MsgBox(panel.lblMaxCodes.Caption(), forms::vbOKOnly);
      return;
    }
  }
  if (areas_) areas_->CodeChecked(*this, Family, Item);
}

void FrmDefinitions::UncheckCodes(CodeFamily Family, int16_t Index) {
  CodePanel& panel = *CodesOf(Family);
  // Index names a definition list, not a code list. If it has no entries there is no model to
  // show, so the details are hidden as well.
  if (lstTableData(Index).ListCount() == 0) {
    ClearCodeChecks(Family);
    if (areas_) areas_->HideCodesDetails(*this, Family);
    return;
  }
  // The viewport is hidden while the rows are cleared and shown again afterwards, so the steps in
  // between are not seen.
  panel.picRpt.SetVisible(false);
  ClearCodeChecks(Family);
  CleanLVCodes(Family, 2);
  panel.picRpt.SetVisible(true);
  // The 40 repeats CodePanel::kCodeRows as text and has to change along with it.
  if (Family != CodeFamily::Quota) panel.lblCount.SetCaption("0/40");
}

void FrmDefinitions::EnableCodeLists() {
  quotaCodes.lvCodes(1).SetEnabled(true);
  quotaCodes.lvCodes(2).SetEnabled(true);
  quotaCodes.chkCodes.SetEnabled(true);
  quotaCodes.cmdCodesUncheck.SetEnabled(true);
  txtRoutAreaModels(2).SetEnabled(true);
  txtRoutAreaModels(3).SetEnabled(true);
}

// --- the definition lists ------------------------------------------------------------------

void FrmDefinitions::TabSched_Click() { DisplayTab(); }

void FrmDefinitions::RefreshTabData(int16_t Index) {
  // A block left by the entry shown before must not carry over to the new tab.
  m_ApplyBlocked = false;
  for (int i = 1; i <= TabMembers<forms::Frame>::kCount; ++i) fraTableData(i).SetVisible(i == Index);
  CleanList(Index);
  const int16_t tab = SelectedTab();
  if (tab < 1 || tab > TabMembers<forms::Frame>::kCount) return;
  // Entries still present after CleanList are kept, and neither the list nor the buttons are
  // touched again.
  if (lstTableData(tab).ListCount() > 0) return;
  const DefinitionGroup group = Group();
  if (group == DefinitionGroup::Shifts) {
    // Loaded for every shift tab, before the switch, so the collection is there whichever list is
    // filled.
    PopulateBreakTypeColl("BreakType");
    switch (tab) {
      case 1: FillBreakTypeList(); break;
      case 2: FillBreakList(); break;
      case 3: FillShiftList(); break;
      case 4: FillWeeklyShiftList(); break;
      case 5: FillShiftPatternList(); break;
      default: break;
    }
  } else if (group != DefinitionGroup::None) {
    // Plant area types go through the same collection as the break types. That is why plant tab 1
    // is filled by FillBreakTypeList below, and why this load has to come first.
    if (group == DefinitionGroup::Plant) PopulateBreakTypeColl("PlantAreaType");
    if (areas_) areas_->FillAreaTab(*this, tab);
    if (group == DefinitionGroup::Plant && tab == 1) FillBreakTypeList();
  }
  ShowTabList(Index);
}

// The buttons of the tab for its list: a list with entries shows its first one.
void FrmDefinitions::ShowTabList(int16_t Index) {
  const int16_t tab = SelectedTab();
  if (lstTableData(tab).ListCount() > 0) {
    lstTableData(tab).SetListIndex(0);
    cmdDelete(Index).SetEnabled(true);
    cmdApply(Index).SetCaption(m_UpdateCaption);
    cmdApply(Index).SetEnabled(true);
    EnableCodeLists();
  } else {
    cmdDelete(Index).SetEnabled(false);
    cmdApply(Index).SetCaption(m_AddCaption);
    cmdApply(Index).SetEnabled(true);
  }
}

void FrmDefinitions::tv_Click() {
  const auto node = tv.SelectedItem();
  if (!node) return;
  // List 2 holds the plant areas. A node is matched through the key made from each entry's text;
  // the first match is selected, and without one the selection stays as it was.
  forms::ListBox& list = lstTableData(2);
  for (int i = 0; i < list.ListCount(); ++i) {
    if (cPlantAreaTree::KeyOf(list.List(i)) == node->Key()) {
      list.SetListIndex(i);
      return;
    }
  }
}

void FrmDefinitions::tv_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  // The tree exists only at times and is gone after unloading, while the mouse can move over the
  // control regardless.
  if (m_PlantTree) m_PlantTree->tvMouseMove(Button, Shift, X, Y);
}

void FrmDefinitions::lstTableData_Click(int16_t Index) {
  if (lstTableData(Index).ListCount() == 0) {
    cmdDelete(Index).SetEnabled(false);
    cmdApply(Index).SetEnabled(true);
    cmdApply(Index).SetCaption(m_AddCaption);
    return;
  }
  // Asked before the new entry's data is loaded, since the fill methods below write into the boxes
  // that hold the unsaved input.
  if (m_Edited) SaveChanges();
  cmdDelete(Index).SetEnabled(true);
  cmdApply(Index).SetEnabled(true);
  cmdApply(Index).SetCaption(m_UpdateCaption);
  EnableCodeLists();
  txtRoutAreaModels(1).SetEnabled(true);
  const int16_t tab = SelectedTab();
  AutoEditable(Mode, tab, true);
  if (Group() == DefinitionGroup::Shifts) {
    switch (tab) {
      case 1: FillBreakTypeData(); break;
      case 2: FillBreaksData(); break;
      case 3: FillShiftsData(); break;
      case 4: FillWeeklyShiftData(); break;
      case 5: FillPattern(); break;
      default: break;
    }
  } else if (Group() != DefinitionGroup::None && areas_) {
    areas_->ShowAreaDefinition(*this, tab);
  }
  // The test comes after the filling on purpose of order: while applying is blocked, the state the
  // fill methods gave the Delete button stands; otherwise it is enabled.
  if (!m_ApplyBlocked) cmdDelete(Index).SetEnabled(true);
}

}  // namespace qor::marrowby
