/*
 * Runs the editor window itself: it connects control events to handlers, checks rights, loads and
 * captions the form, and closes it. Open tests the rights before showing the window, Form_Load
 * then builds the page for the mode, and Form_Unload lets go of the member, the set and the
 * controller. The grid's setters have to run before Open, because rights and captions depend on
 * them. Handlers that can fail run through Guarded, which turns an error into the error dialog.
 */
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"

#include <utility>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/ScheduleAssignment/frmBUExtra.h"

namespace qor::marrowby {

FrmShift::FrmShift() : Form("FrmShift", "FrmShift") {
  SetCaption(std::string(EditorModes::kInitialCaption));
  // mode_ is still 0 at this point, so whatever depends on the mode waits for Form_Load.
  Layout();
  Connect();
}

FrmShift::~FrmShift() = default;  // frmBUExtra is complete here

// Runs a handler's body and passes an Error it raises to ShowError. Location is the handler's name
// as the dialog reports it, so it should match the handler being wrapped.
template <class F>
void FrmShift::Guarded(const char* Location, F&& Body) {
  ReportAndEnd(std::forward<F>(Body), [&](const Error& failure) { ShowError(failure, Location); });
}

void FrmShift::ShowError(const Error& Failure, const char* Location) {
  // Comes before the dialog, so that a busy pointer set by the failed action does not stay on over
  // it.
  TryStep([] { forms::Screen::SetMousePointer(forms::vbDefault); });
  auto dialog = std::make_shared<kit::ErrorDialog>(kit::ErrorDialogTexts::Of("Marrowby", "  "), true);
  const kit::DialogCaptions captions{translator_};
  dialog->ShowError(Failure.Number(), Failure.Description(), Location, &captions, this);
}

void FrmShift::Connect() {
  Load.Connect([this] { Guarded("FrmShift.Form_Load", [&] { Form_Load(); }); });
  Unload.Connect([this](int&) { Form_Unload(); });
  TabSched.Click.Connect([this] { Guarded("FrmShift.TabSched_Click", [&] { TabSched_Click(); }); });
  auto index = [](int i) { return static_cast<int16_t>(i); };
  cmdClose.Connect(&forms::Control::Click, [this, index](int i) {
    // Set before the body runs, so the release that follows sees the click as delivered even when
    // the handler fails.
    clicked_ = true;
    Guarded("FrmShift.cmdClose_Click", [&] { cmdClose_Click(index(i)); });
  });
  cmdAdd.Connect(&forms::Control::Click, [this, index](int i) {
    clicked_ = true;
    Guarded("FrmShift.cmdAdd_Click", [&] { cmdAdd_Click(index(i)); });
  });
  cmdDelete.Connect(&forms::Control::Click,
                    [this, index](int i) { Guarded("FrmShift.cmdDelete_Click", [&] { cmdDelete_Click(index(i)); }); });
  cmdProfList.Click.Connect([this] { Guarded("FrmShift.cmdProfList_Click", [&] { cmdProfList_Click(); }); });
  // A press clears clicked_, a delivered Click sets it, and the release reads it. If the release
  // finds it still false while PendingClick is set, the MouseUp handler performs the click itself;
  // otherwise the action would run twice or not at all.
  for (auto* buttons : {&cmdClose, &cmdAdd})
    buttons->Connect(&forms::Control::MouseDown, [this](int, int, int, float, float) { clicked_ = false; });
  cmdClose.Connect(&forms::Control::MouseUp, [this, index](int i, int, int, float, float) {
    Guarded("FrmShift.cmdClose_MouseUp", [&] { cmdClose_MouseUp(index(i)); });
  });
  cmdAdd.Connect(&forms::Control::MouseUp, [this, index](int i, int, int, float, float) {
    Guarded("FrmShift.cmdAdd_MouseUp", [&] { cmdAdd_MouseUp(index(i)); });
  });
  const std::pair<forms::MonthView*, int16_t> calendars[] = {{&Cal, 1}, {&CalShiftException, 2}, {&calBreakException, 3}};
  for (const auto& [calendar, tab] : calendars) {
    // Gives the lambda a plain variable to copy; the handler runs long after this loop and its
    // bindings are gone.
    const int16_t t = tab;
    calendar->DateClick.Connect(
        [this, t](Date) { Guarded("FrmShift.Cal_DateClick", [&] { CalendarDateClick(t); }); });
    calendar->GotFocus.Connect([this] { PendingClick = true; });
  }
  lvShift.Connect(&forms::Control::GotFocus, [this](int) { PendingClick = true; });
  lvShift.Connect(&forms::Control::Click,
                  [this, index](int i) { Guarded("FrmShift.lvShift_Click", [&] { lvShift_Click(index(i)); }); });
  lvShift.Connect(&forms::Control::DblClick, [this, index](int i) {
    Guarded("FrmShift.lvShift_DblClick", [&] {
      // lvShift_DblClick takes its index by reference, so it needs a named variable and not the
      // result of the conversion.
      int16_t list = index(i);
      lvShift_DblClick(list);
    });
  });
  lblTimeLine.Connect(&forms::Control::MouseMove, [this](int i, int, int, float, float) {
    // The text is read at each move, so a tip changed by a newly chosen day shows without
    // connecting again.
    lblTimeLine(i).SetToolTipText(txtShiftToolTip.Text());
  });
  lblRoutAreas.MouseMove.Connect(
      [this](int, int, float, float) { lblRoutAreas.SetToolTipText(txtRoutAreasToolTip.Text()); });
}

std::string FrmShift::Phrase(const std::string& Code, const std::string& Default) const {
  static const kit::Translate kNone;
  return (translator_ ? *translator_ : kNone).Phrase(Code, Default);
}

bool FrmShift::SessionTimedOut() {
  bool timedOut = false;
  TimeOut.Raise(timedOut);
  return timedOut;
}

// --- rights -------------------------------------------------------------------------------------

bool FrmShift::Holds(std::string_view Code) const {
  // Refuses when there is no controller, no code or no privilege set. The empty-code test is what
  // makes MayChange false for a mode without a privilege pair.
  if (!controller_ || Code.empty() || !controller_->Globals().Privileges()) return false;
  return controller_->Globals().HoldsPrivilege(std::string(Code));
}

bool FrmShift::MayOpen() const {
  const EditorMode& m = ModeSetUp();
  if (m.ViewCode.empty()) return true;  // such a mode shows nothing and changes nothing
  return Holds(m.ViewCode) || Holds(m.EditCode);
}

bool FrmShift::MayChange() const { return Holds(ModeSetUp().EditCode); }

bool FrmShift::ChangeAllowed() {
  // The session is asked before the right, so an expired one closes the editor without the
  // view-only message. After false the caller has to stop at once: the form may be unloaded and
  // its member pointers released.
  if (SessionTimedOut()) {
    forms::Unload(*this);
    return false;
  }
  if (MayChange()) return true;
  ViewOnlyMessage();
  return false;
}

// --- loading --------------------------------------------------------------------------------------

bool FrmShift::Open(forms::Form* Owner, bool Modal) {
  if (!MayOpen()) {
    ViewOnlyMessage();
    return false;
  }
  // A modal Show returns once the window has closed, so true then means that the editor was shown,
  // not that it is still open. The other form returns while it is still up.
  if (Modal) {
    Show(forms::vbModal, Owner);
  } else {
    Show();
  }
  return true;
}

void FrmShift::ViewOnlyMessage() {
  forms::MsgBox(Phrase("msg-ViewOnlyPrivilege", "Please contact System Administrator for privileges to Add/Edit/Delete schedule."),
                forms::vbOKOnly);
}

void FrmShift::Form_Load() {
  // Reset at each load, so the grid reads only the changes of this opening.
  ScheduleChanged = false;
  TranslateCaptions();
  DisplayForm();
  int16_t start = ModeSetUp().StartTab;
  DisplayTab(start);
  WindowCaption();
  if (mode_ == UsrSkill) cmdProfList.SetVisible(false);
  routAreasTip_ = std::make_unique<kit::ToolTip>();
  routAreasTip_->AddTool(txtRoutAreasToolTip.hWnd(), "");
  routAreasTip_->SetMaxTipWidth(400);
}

void FrmShift::WindowCaption() {
  const EditorMode& m = ModeSetUp();
  // Modes with no single-member phrase, such as BUSchedQuotaProf, keep the caption set in the
  // constructor.
  if (m.Single.Code.empty()) return;
  // A single member wins over a set when both are present; with neither, the caption stays.
  // cmdProfList_Click chooses in the same order.
  if (user_) {
    memberName_ = m.NamedByUnit ? user_->BUIDDesc : user_->LoginID;
    SetCaption(Phrase(std::string(m.Single.Code), std::string(m.Single.Default)) + " " + memberName_);
  } else if (users_) {
    SetCaption(Phrase(std::string(m.Several.Code), std::string(m.Several.Default)));
  }
}

void FrmShift::TranslateCaptions() {
  const std::string add = Phrase("Add", "Add"), close = Phrase("Close", "Close"), remove = Phrase("Delete", "Delete");
  const std::string date = Phrase("frmShift-fraShift-lblDate", "Schedule Date");
  for (int i = 1; i <= 3; ++i) {
    cmdAdd(i).SetCaption(add);
    cmdClose(i).SetCaption(close);
    cmdDelete(i).SetCaption(remove);
    LblDate(i).SetCaption(date);
  }
  cmdProfList.SetCaption(ModeSetUp().ProficiencyTree ? Phrase("frmShift-cmdProf", "Proficiency Tree")
                                                     : Phrase("frmShift-cmdBrExTree", "Exception Tree"));
  lblModel.SetCaption(Phrase("frmShift-lblModel", "Model"));
  lblAreas.SetCaption(Phrase("frmShift-lblArea", "Areas"));
  // The blank is added after translation, so the phrases need no trailing space of their own.
  lblStartTime.SetCaption(Phrase("frmShift-lblStartTime", "Start Time:") + " ");
  lblEndTime.SetCaption(Phrase("frmShift-lblEndTime", "End Time:") + " ");
  lblScheduleFor.SetCaption(Phrase("frmShift-lblScheduleFor", "Schedule For:") + " ");
  dayOffText_ = Phrase("frmAddSchedule-LVDayOff", "<Day Off>");
}

// Ends the editor's share in the member data and forgets the controller, after which Holds answers
// false; the grid has to set them again before the next Open. ScheduleChanged is left alone
// because the grid reads it after closing.
void FrmShift::Form_Unload() {
  routAreasTip_.reset();
  user_.reset();
  users_.reset();
  controller_ = nullptr;
}

// --- the buttons ---------------------------------------------------------------------------------

void FrmShift::cmdClose_Click(int16_t) {
  // Cleared first, so that a later release cannot perform this click a second time.
  PendingClick = false;
  SessionTimedOut();  // the editor closes whatever the answer
  forms::Unload(*this);
}

void FrmShift::cmdProfList_Click() {
  PendingClick = false;
  if (SessionTimedOut()) {
    forms::Unload(*this);
    return;
  }
  // Created on first use and kept for later clicks, also across an unload of the editor.
  if (!buExtra_) buExtra_ = std::make_unique<frmBUExtra>();
  // For several members the tree is the last one's.
  if (user_) {
    buExtra_->Init(user_, controller_, mode_, translator_);
  } else if (users_) {
    for (const auto& member : *users_) buExtra_->Init(member, controller_, mode_, translator_);
  }
  buExtra_->Show(forms::vbModal, this);
}

void FrmShift::cmdClose_MouseUp(int16_t Index) {
  // Acts only when a calendar or list had taken the focus and the press brought no Click. With
  // PendingClick true and clicked_ true the release does nothing, as the action has already run.
  if (!PendingClick || clicked_) return;
  PendingClick = false;
  cmdClose_Click(Index);
}

void FrmShift::cmdAdd_MouseUp(int16_t Index) {
  if (!PendingClick || clicked_) return;
  // Cleared before the call, so a failure in cmdAdd_Click does not leave the flag set for the next
  // release.
  PendingClick = false;
  cmdAdd_Click(Index);
}

}  // namespace qor::marrowby
