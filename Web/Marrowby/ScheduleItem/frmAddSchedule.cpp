/*
 * Runs the dialog that adds or edits one schedule item for one or more members. The item class (1
 * pattern, 2 exception, 3 unavailability, proficiency or skill) and the mode together pick the
 * page, captions and calendars. The caller sets owner, user, mode and class before Open; loading
 * then shows the page and points shared members such as fromCalendar_ and ownerCalendar_ at its
 * controls, so later code needs no page test. Picked dates are copied to the owner's calendar,
 * which is redrawn. clickPending_ and clickSeen_ track presses whose Click got lost.
 */
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"

#include <algorithm>
#include <utility>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/ControlKit/PickerFormat.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"

namespace qor::marrowby {

namespace {

// The low byte of an OleColor is red and the high one blue, the reverse of the usual hex notation.
constexpr forms::OleColor kAddScheduleBlue = 0xFF0000;  // RGB(0, 0, 255)
constexpr forms::OleColor kAddScheduleWhite = 0xFFFFFF;

}  // namespace

frmAddSchedule::frmAddSchedule() : Form("frmAddSchedule", "frmAddSchedule") {
  // WindowCaption leaves this in place for a single member whose kind is neither 0 nor 1.
  SetCaption("Add Schedule");
  Layout();
  Connect();
}

frmAddSchedule::~frmAddSchedule() = default;

// Event handlers run their bodies through here, so that a raised Error ends in ShowError. Location
// is the handler name the user sees in the dialog.
template <class F>
void frmAddSchedule::Guarded(const char* Location, F&& Body) {
  ReportAndEnd(std::forward<F>(Body), [&](const Error& failure) { ShowError(failure, Location); });
}

// The pointer is reset first because a failure during Form_Load skips the line that would end the
// hourglass.
void frmAddSchedule::ShowError(const Error& Failure, const char* Location) {
  TryStep([] { forms::Screen::SetMousePointer(forms::vbDefault); });
  auto dialog = std::make_shared<kit::ErrorDialog>(kit::ErrorDialogTexts::Of("Marrowby", "  "), true);
  const kit::DialogCaptions captions{translator_};
  dialog->ShowError(Failure.Number(), Failure.Description(), Location, &captions, this);
}

// Stores the offset plus one: 0 becomes 1, 3 becomes 4. The largest int16_t has no successor in
// that type, so it raises Overflow before the cast could wrap.
void frmAddSchedule::SetRotationOffset(int16_t Offset) {
  if (Offset == INT16_MAX) Raise(err::Overflow, "frmAddSchedule.SetRotationOffset");
  rotationStart_ = static_cast<int16_t>(Offset + 1);
}

// Also adds the current user to the member lists, so the user must be set before each call and
// several members need one call apiece. Without a user an empty UID and a null member go in, which
// keeps both lists the same length.
void frmAddSchedule::FormMode(int32_t Mode) {
  mode_ = Mode;
  memberUIDs_.push_back(user_ ? user_->UID : std::string());
  members_.push_back(user_);
}

// An empty Translate stands in when no translator was set, so callers need no null check.
std::string frmAddSchedule::Phrase(const std::string& Code, const std::string& Default) const {
  static const kit::Translate kNone;
  return (translator_ ? *translator_ : kNone).Phrase(Code, Default);
}

bool frmAddSchedule::ModeIn(std::initializer_list<int32_t> Modes) const {
  return std::find(Modes.begin(), Modes.end(), mode_) != Modes.end();
}

// The routing, plant and market modes, whose exception page shares its space with the area frame.
// The capacity modes are not among them.
bool frmAddSchedule::AreaMode() const {
  return ModeIn({Routing, UsrRout, BURouting, BUSchedRout, UsrPlant, UsrMarket, BUSchedPlant, BUSchedMarket});
}

void frmAddSchedule::Open(forms::Form* OwnerForm, bool Modal) {
  // Checked before anything is shown, so a dialog without an owner fails at the call rather than
  // half loaded.
  if (!owner_) Raise(err::ObjectVariableNotSet, "frmAddSchedule.Show");
  if (Modal) {
    Form::Show(forms::vbModal, OwnerForm);
  } else {
    Form::Show(forms::vbModeless, OwnerForm);
  }
}

void frmAddSchedule::Connect() {
  Load.Connect([this] { Guarded("frmAddSchedule.Form_Load", [&] { Form_Load(); }); });
  Resize.Connect([this] { Guarded("frmAddSchedule.Form_Resize", [&] { Form_Resize(); }); });
  // The tool tip is tied to the grid's window handle, so it goes with the window; loading a
  // pattern page makes a new one.
  Unload.Connect([this](int&) { gridToolTip_.reset(); });
  auto index = [](int i) { return static_cast<int16_t>(i); };

  // OK and Close: a release runs the button's Click only when the press delivered none.
  cmdApply.Connect(&forms::Control::MouseDown, [this](int, int, int, float, float) { clickSeen_ = false; });
  // Marks the press as delivered. The MouseUp handler below reads this mark, so the scheme relies
  // on Click arriving before MouseUp.
  cmdApply.Connect(&forms::Control::Click, [this, index](int i) {
    clickSeen_ = true;
    Guarded("frmAddSchedule.cmdApply_Click", [&] { cmdApply_Click(index(i)); });
  });
  // Example: a calendar click sets clickPending_, then OK is pressed. If its Click came,
  // clickSeen_ is true and the release only resets both flags; if it got lost, the release runs
  // the handler itself. With nothing pending the release does nothing.
  cmdApply.Connect(&forms::Control::MouseUp, [this, index](int i, int, int, float, float) {
    if (!clickPending_) return;
    if (!clickSeen_) Guarded("frmAddSchedule.cmdApply_Click", [&] { cmdApply_Click(index(i)); });
    clickSeen_ = false;
    clickPending_ = false;
  });
  cmdClose.Connect(&forms::Control::MouseDown, [this](int, int, int, float, float) { clickSeen_ = false; });
  cmdClose.Connect(&forms::Control::Click, [this, index](int i) {
    clickSeen_ = true;
    Guarded("frmAddSchedule.cmdClose", [&] { cmdClose_MouseUp(index(i)); });
  });
  // After a normal click clickSeen_ prevents a second close. Loaded() covers a form that went away
  // between press and release.
  cmdClose.Connect(&forms::Control::MouseUp, [this, index](int i, int, int, float, float) {
    if (!clickSeen_ && Loaded()) Guarded("frmAddSchedule.cmdClose", [&] { cmdClose_MouseUp(index(i)); });
  });

  // The interactions after which closing redraws the owner's time line.
  auto pending = [this] { clickPending_ = true; };
  for (forms::Control* c : std::initializer_list<forms::Control*>{&Cal, &calBreakException, &CalShiftException(1),
                                                                   &CalShiftException(2), &CalSkillException(0),
                                                                   &CalSkillException(1), &GridPattern,
                                                                   &cmdShiftPatternHeader, &lvShift})
    c->Click.Connect(pending);
  lstShift.GotFocus.Connect(pending);
  cmdOffSet.Connect(&forms::Control::GotFocus, [pending](int) { pending(); });
  FraClock.KeyDown.Connect([pending](int16_t&, int16_t&) { pending(); });
  auto released = [this] { clickPending_ = false; };
  // A release on one of these three controls clears the flag whichever control set it, and Close
  // then skips its redraw.
  cmdOffSet.Connect(&forms::Control::MouseUp, [released](int, int, int, float, float) { released(); });
  cmdShiftPatternHeader.MouseUp.Connect([released](int, int, float, float) { released(); });
  GridPattern.MouseUp.Connect([released](int, int, float, float) { released(); });

  // The dates picked here move the owner's calendar of the page.
  calBreakException.DateClick.Connect(
      [this](Date) { Guarded("frmAddSchedule.calBreakException_DateClick", [&] { SyncOwnerCalendar(calBreakException); }); });
  // Control 1 is the start calendar and 2 the end calendar. Both pointers are filled while the
  // form loads, hence the null test.
  CalShiftException.Connect(&forms::MonthView::DateClick, [this](int i, Date) {
    Guarded("frmAddSchedule.CalShiftException_DateClick", [&] {
      forms::MonthView* from = i == 1 ? fromCalendar_ : toCalendar_;
      if (from) SyncOwnerCalendar(*from);
    });
  });

  lstShift.Click.Connect([this] { Guarded("frmAddSchedule.lstShift_Click", [&] { lstShift_Click(); }); });
  cmdOffSet.Connect(&forms::Control::Click, [this, index](int i) {
    Guarded("frmAddSchedule.cmdOffSet_Click", [&] { cmdOffSet_Click(index(i)); });
  });
  GridPattern.MouseMove.Connect([this](int, int, float, float) { GridPattern_MouseMove(); });
  cmdUncheckAll.Click.Connect([this] { cmdUncheckAll_Click(); });
  optEndDate.Connect(&forms::Control::Click, [this, index](int i) { optEndDate_Click(index(i)); });
  // Codes below 32, such as Backspace (8), pass through. Of the rest only digits do: '7' (55)
  // stays, 'a' (97) becomes 0, which cancels the key.
  txtPriority.KeyPress.Connect([](int& key) {
    if (key >= 32 && (key < '0' || key > '9')) key = 0;
  });
  // An emptied priority falls back to 1 when the field is left.
  txtPriority.Validate.Connect([this](bool&) {
    if (txtPriority.Text().empty()) txtPriority.SetText("1");
  });
  // KeyUp rather than KeyPress, because the text already holds the typed character by then.
  txtRecurrence.KeyUp.Connect([this](int16_t&, int16_t&) { EnableEndDateRange(); });
}

// --- loading ------------------------------------------------------------------------------------

void frmAddSchedule::Form_Load() {
  // The order matters: DisplayControl sets the page pointers that later steps test, such as
  // patternGrid_, and WindowCaption needs the members that FormMode added. If a step fails,
  // loaded_ stays false and Form_Resize keeps ignoring events.
  forms::Screen::SetMousePointer(forms::vbHourglass);
  // Moving and sizing the form below can raise Resize; while this is false Form_Resize returns at
  // once.
  loaded_ = false;
  itemSaved_ = false;
  ClearPages();
  TranslateCaptions();
  DisplayForm();
  DisplayControl();
  switch (itemClass_) {
    case 1: DisplayShiftPattern(); break;
    case 2: DisplayShiftException(); break;
    case 3: DisplayBreakException(); break;
    default: break;
  }
  // Puts the left edge at the owner's middle: an owner at 1000 with width 8000 gives 5000.
  if (owner_) Move(owner_->Left() + owner_->Width() / 2, owner_->Top());
  WindowCaption();
  if (patternGrid_) {
    gridToolTip_ = std::make_unique<kit::ToolTip>();
    gridToolTip_->AddTool(GridPattern.hWnd(), "");
    gridToolTip_->SetMaxTipWidth(400);
  }
  if (itemClass_ == 1) {
    border_.SetClient(this);
    border_.SetMaxButton(true);
  }
  // Runs before loaded_ is set, so the extra height does not pass through the resize logic.
  if (owner_ && owner_->SelectedTab() == 2 && mode_ == UsrSkill) SetHeight(Height() + 1250);
  forms::Screen::SetMousePointer(forms::vbDefault);
  loaded_ = true;
}

// The first row matching both class and mode wins: class 2 with UsrSkill gives "User Skill
// Exception". Class 3 falls back to the unavailability title for modes not in the table; other
// misses give an empty title.
std::string frmAddSchedule::GetFormCaption() const {
  struct Title {
    int32_t itemClass;
    std::initializer_list<int32_t> modes;
    const char* code;
    const char* text;
  };
  static const Title kTitles[] = {
      {1, {UsrSched, BUSched}, "frmAddSchedule-Caption1", "Schedule"},
      {1, {UsrRout, BURouting, BUSchedRout}, "frmShift-tabRoutingPattern", "RoutingPattern"},
      {1, {BUSchedQuota}, "frmAddSchedule-CaptionQA1", "Capacity Area Details"},
      {1, {BUSchedQuotaGroup}, "frmAddSchedule-CaptionQG1", "Capacity Group Details"},
      {1, {BUSchedQuotaSource}, "frmAddSchedule-CaptionQS1", "Capacity Source Details"},
      {1, {UsrPlant, BUSchedPlant}, "frmShift-tabPlantPattern", "PlantPattern"},
      {1, {UsrMarket, BUSchedMarket}, "frmShift-tabMarketPattern", "MarketPattern"},
      {2, {UsrSched, BUSched}, "frmAddSchedule-Caption2", "Shift Exception"},
      {2, {UsrRout, BURouting, BUSchedRout}, "frmShift-tabRoutingException", "RoutingAreaException"},
      {2, {BUSchedQuota}, "frmAddSchedule-CaptionQA2", "Capacity Quota Exception Details"},
      {2, {BUSchedQuotaGroup}, "frmAddSchedule-CaptionQG2", "Capacity Group Exception Details"},
      {2, {BUSchedQuotaSource}, "frmAddSchedule-CaptionQS2", "Capacity Source Exception Details"},
      {2, {UsrSkill}, "frmShift-tabSkillException", "User Skill Exception"},
      {2, {UsrPlant, BUSchedPlant}, "frmShift-tabPlantException", "PlantException"},
      {2, {UsrMarket, BUSchedMarket}, "frmShift-tabMarketException", "MarketException"},
      {3, {UsrProf, BUSchedQuotaGroup}, "frmAddSchedule-Caption4", "Proficiency"},
      {3, {UsrSkill}, "frmAddSchedule-Caption5", "Skill"},
  };
  for (const Title& t : kTitles)
    if (t.itemClass == itemClass_ && ModeIn(t.modes)) return Phrase(t.code, t.text);
  if (itemClass_ == 3) return Phrase("frmAddSchedule-Caption3", "Unavailable");
  return "";
}

// One member of kind 0 gives " Schedule : t1" with the login ID; kind 1 shows the unit's
// description instead. With several members no name is added and the leading blank is trimmed.
void frmAddSchedule::WindowCaption() {
  const std::string text = " " + GetFormCaption();
  if (memberUIDs_.size() > 1) {
    SetCaption(Trim(text));
  } else if (memberKind_ == 0 || memberKind_ == 1) {
    const std::string name = !user_ ? "" : memberKind_ == 0 ? user_->LoginID : user_->BUIDDesc;
    SetCaption(text + " : " + name);
  }
}

void frmAddSchedule::TranslateCaptions() {
  for (int i = 1; i <= 6; ++i) {
    cmdApply(i).SetCaption(Phrase("OK", "OK"));
    cmdClose(i).SetCaption(Phrase("Close", "Close"));
  }
  for (int i = 1; i <= 2; ++i) lblSchedDate(i).SetCaption(Phrase("frmAddSchedule-lblSchedDate", "Schedule Date"));
  lblSchedDateStart(1).SetCaption(Phrase("frmAddSchedule-lblSchedDateStart", "Schedule Date Start"));
  lblSchedDateEnd(1).SetCaption(Phrase("frmAddSchedule-lblSchedDateEnd", "Schedule Date End"));
  struct Lists {
    std::initializer_list<int32_t> modes;
    const char *patternCode, *pattern, *modelCode, *model;
  };
  static const Lists kLists[] = {
      {{UsrSched, BUSched}, "frmAddSchedule-lblShiftPattern", "Shift Pattern List", "frmAddSchedule-lblShift", "Shift List"},
      {{UsrRout, BURouting, BUSchedRout}, "frmAddSchedule-lblPattern", "Routing Area Pattern List", "frmAddSchedule-lblModel",
       "Routing Area Model List"},
      {{UsrPlant, BUSchedPlant}, "frmAddSchedule-lblPatternPA", "Plant Area Pattern List", "frmAddSchedule-lblModelPA",
       "Plant Area Model List"},
      {{UsrMarket, BUSchedMarket}, "frmAddSchedule-lblPatternMA", "Market Area Pattern List", "frmAddSchedule-lblModelMA",
       "Market Area Model List"},
      {{BUSchedQuota}, "frmAddSchedule-lblPatternQA", "Capacity Area Pattern List", "frmAddSchedule-lblModelQA",
       "Capacity Area Model List"},
      {{BUSchedQuotaGroup}, "frmAddSchedule-lblPatternQG", "Capacity Group Pattern List", "frmAddSchedule-lblModelQG",
       "Capacity Group Model List"},
      {{BUSchedQuotaSource}, "frmAddSchedule-lblPatternQS", "Capacity Source Pattern List", "frmAddSchedule-lblModelQS",
       "Capacity Source Model List"},
  };
  // A mode found in no row leaves the two list labels as they are.
  for (const Lists& l : kLists) {
    if (!ModeIn(l.modes)) continue;
    LblLstShift(1).SetCaption(Phrase(l.patternCode, l.pattern));
    LblLstShift(2).SetCaption(Phrase(l.modelCode, l.model));
  }
  // The date range belongs to the unavailability page, which DisplayForm shows for these two modes
  // only.
  if (ModeIn({UsrSched, BUSched})) {
    fraDateRange.SetCaption(Phrase("frmAddSchedule-fraEndDate", "Range"));
    optEndDate(0).SetCaption(Phrase("frmAddSchedule-optEndDateNone", "No End Date"));
    optEndDate(1).SetCaption(Phrase("frmAddSchedule-optEndDate", "End By"));
  }
  if (mode_ == UsrSkill) {
    lblSkillToRemove.SetCaption(Phrase("frmAddSchedule-lblSkillToRemove", "Skills To Remove"));
    lblSkillToAdd.SetCaption(Phrase("frmAddSchedule-lblSkillToAdd", "Skills To Add"));
    lblSkillStartDate.SetCaption(Phrase("frmAddSchedule-lblSkillStartDate", "Start Date"));
    lblSkillEndDate.SetCaption(Phrase("frmAddSchedule-lblSkillEndDate", "End Date"));
    lblASkillLevel.SetCaption(Phrase("frmAddSchedule-lblSkillLevel", "Skill Level"));
    lblASkillPreference.SetCaption(Phrase("frmAddSchedule-lblPriority", "Priority"));
  }
  lblRotOffset(1).SetCaption(Phrase("frmAddSchedule-lblChangeRotOffset", "Change Rotation Offset"));
  for (int i = 1; i <= 3; ++i) lblReqField(i).SetCaption(Phrase("RequiredField", "Required Field"));
  fraAreas.SetCaption(Phrase("frmAddSchedule-fraAreas", "And / Or Areas"));
  cmdUncheckAll.SetCaption(Phrase("frmAddSchedule-cmdUncheckAll", "Uncheck All"));
  txtRecurrence.SetCaption(Phrase("frmAddSchedule-BreakRecurrence", "Recurrence"));
  txtDuration.SetCaption(Phrase("frmAddSchedule-BreakDuration", "Duration"));
  txtVariance.SetCaption(Phrase("frmAddSchedule-BreakVariance", "Variance"));
  FraClock.SetCaption(Phrase("frmAddSchedule-BreakStartTime", "StartTime"));
  lblBreakType.SetCaption(Phrase("frmDetails-BreakType", "Break Type"));
  lblSkillCode.SetCaption(Phrase("frmAddSchedule-lblSkillCode", "Skill Code"));
  lblSkillLevel.SetCaption(Phrase("frmAddSchedule-lblSkillLevel", "Skill Level"));
  lblLstQGroup.SetCaption(Phrase("frmAddSchedule-lblQGroup", "Capacity Group"));
  for (int i = 1; i <= 2; ++i) {
    lblLstQProf(i).SetCaption(Phrase("frmAddSchedule-lblQProf", "Proficiency"));
    lblPriority(i).SetCaption(Phrase("frmAddSchedule-lblPriority", "Priority"));
  }
  recordSavedText_ = Phrase("msg-RecordSaved", "Record has been saved");
  dayOffText_ = Phrase("frmAddSchedule-LVDayOff", "<Day Off>");
}

// Hides every frame before choosing, since the form may be loaded again for another class and a
// frame left visible would overlap the new page.
void frmAddSchedule::DisplayForm() {
  fraAreas.SetVisible(false);
  fraSkillException.SetVisible(false);
  for (int i = 1; i <= 5; ++i) FraSched(i).SetVisible(false);
  page_ = 0;
  // Enter and Escape must reach the buttons of the chosen page, so default and cancel move with
  // it. Index 6 is the pair used with the skill exception frame.
  auto buttons = [this](int i) {
    cmdApply(i).SetDefault(true);
    cmdClose(i).SetCancel(true);
  };
  if (itemClass_ == 1) {
    FraSched(1).SetVisible(true);
    buttons(1);
  } else if (itemClass_ == 2) {
    if (mode_ == UsrSkill) {
      buttons(6);
      fraSkillException.SetVisible(true);
    } else {
      buttons(2);
      if (AreaMode()) {
        lvShift.SetHeight(CalShiftException(1).Height());
        fraAreas.SetVisible(true);
      } else {
        lvShift.SetHeight(4605);
      }
    }
  } else if (itemClass_ == 3) {
    // Page 3 is unavailability, 4 proficiency, 5 skill. 0 means that the mode has no page for this
    // class, so no frame is shown and no button becomes default.
    const int page = ModeIn({UsrSched, BUSched}) ? 3 : ModeIn({UsrProf, BUSchedQuotaGroup}) ? 4 : mode_ == UsrSkill ? 5 : 0;
    if (page) {
      FraSched(page).SetVisible(true);
      buttons(page);
    }
  }
  Date first{}, last{};
  // Both limits must be readable; with one missing or malformed the calendars keep their own
  // range. The controller is tested first because Globals is reached through it.
  const bool bounds = controller_ && modFormats::ReadIsoDate(controller_->Globals().CalendarMinDate(), first) &&
                      modFormats::ReadIsoDate(controller_->Globals().CalendarMaxDate(), last);
  if (bounds) {
    for (forms::MonthView* c : {&Cal, &CalShiftException(1), &CalShiftException(2), &calBreakException}) {
      c->SetMinDate(Variant(first));
      c->SetMaxDate(Variant(last));
    }
  }
  CalBreakExceptionEnd.SetFormat(forms::dtpCustom);
  CalBreakExceptionEnd.SetCustomFormat(Trim(kit::PickerFormat(RegionalDateFormat())));
}

// Class 3 outside the two schedule modes matches no branch and assigns no calendars. The code
// using these pointers therefore accepts null.
void frmAddSchedule::DisplayControl() {
  if (itemClass_ == 1) {
    fromCalendar_ = &Cal;
    patternGrid_ = &GridPattern;
    patternList_ = &lstShift;
    ownerCalendar_ = owner_ ? &owner_->Cal : nullptr;
  } else if (itemClass_ == 2 && mode_ != UsrSkill) {
    fromCalendar_ = &CalShiftException(1);
    toCalendar_ = &CalShiftException(2);
    choiceList_ = &lvShift;
    ownerCalendar_ = owner_ ? &owner_->CalShiftException : nullptr;
  } else if (itemClass_ == 2) {
    fromCalendar_ = &CalSkillException(0);
    toCalendar_ = &CalSkillException(1);
    choiceList_ = &lvAddSkills;
    ownerCalendar_ = owner_ ? &owner_->CalShiftException : nullptr;
  } else if (itemClass_ == 3 && ModeIn({UsrSched, BUSched})) {
    fromCalendar_ = &calBreakException;
    ownerCalendar_ = owner_ ? &owner_->calBreakException : nullptr;
  }
  // Pages with a single date leave the second pointer null, so it is skipped.
  for (forms::MonthView* c : {fromCalendar_, toCalendar_}) {
    if (!c) continue;
    c->SetTitleBackColor(kAddScheduleBlue);
    c->SetTitleForeColor(kAddScheduleWhite);
    c->SetMonthBackColor(gfx::vbButtonFace);
  }
  if (itemClass_ == 3) {
    CalBreakExceptionEnd.SetCalendarTitleBackColor(kAddScheduleBlue);
    CalBreakExceptionEnd.SetCalendarTitleForeColor(kAddScheduleWhite);
    CalBreakExceptionEnd.SetCalendarBackColor(gfx::vbButtonFace);
  }
}

// Without an owner calendar for the page, the date handed in by the caller is used.
Date frmAddSchedule::OwnerDate() const { return ownerCalendar_ ? ownerCalendar_->Value() : date_; }

// Fills the page's calendars from the record being edited, or from the owner's date for a new one.
// An exception record takes precedence over a skill record.
void frmAddSchedule::SetCurrentDate() {
  auto put = [](forms::MonthView* c, const std::string& isoDay) {
    Date day{};
    // A null calendar or an unreadable date is skipped, so the calendar keeps its value.
    if (c && modFormats::ReadIsoDate(isoDay, day)) c->SetValue(Variant(day));
  };
  const std::string owner = modFormats::FormatIsoDate(OwnerDate());
  if (itemClass_ == 1) {
    put(fromCalendar_, owner);
  } else if (itemClass_ == 2) {
    if (exception_) {
      put(fromCalendar_, exception_->ScheduleDateStart());
      put(toCalendar_, exception_->ScheduleDateEnd());
    } else if (skills_) {
      // Each end falls back by itself: a start of 2026-03-10 with no end shows that start and the
      // owner's date as end.
      put(fromCalendar_, skills_->RangeStart().empty() ? owner : skills_->RangeStart());
      put(toCalendar_, skills_->RangeEnd().empty() ? owner : skills_->RangeEnd());
    } else {
      put(fromCalendar_, owner);
      put(toCalendar_, owner);
    }
  } else if (itemClass_ == 3) {
    FraClock.Reset();
    put(fromCalendar_, owner);
    if (fromCalendar_) {
      SyncOwnerCalendar(*fromCalendar_);
      // The end date starts on the same day as the start date.
      CalBreakExceptionEnd.SetValue(Variant(fromCalendar_->Value()));
    }
    // Must precede EnableEndDateRange, which reads this text; "0" makes it select "No End Date"
    // and disable the range.
    txtRecurrence.SetText("0");
    EnableEndDateRange();
  }
}

// Takes over the picked day in the owner's calendar and then redraws the owner's schedule. Pages
// without an owner calendar do neither.
void frmAddSchedule::SyncOwnerCalendar(const forms::MonthView& From) {
  if (!ownerCalendar_) return;
  ownerCalendar_->SetValue(Variant(From.Value()));
  RedrawOwner();
}

void frmAddSchedule::RedrawOwner() {
  if (!owner_) return;
  int16_t tab = 0;
  owner_->DisplayFullSchedule(tab);
}

void frmAddSchedule::optEndDate_Click(int16_t Index) { SetFraSelection(Index); }

// The frame's tag keeps the choice as text: "0" for no end date, "1" for an end date. Each branch
// switches the other option off, and the end date can be edited only under "1".
void frmAddSchedule::SetFraSelection(int16_t Index) {
  fraDateRange.SetTag(std::to_string(Index));
  if (Index == 0) {
    CalBreakExceptionEnd.SetEnabled(false);
    optEndDate(1).SetValue(false);
  } else if (Index == 1) {
    optEndDate(0).SetValue(false);
    CalBreakExceptionEnd.SetEnabled(true);
  }
}

// An end date makes sense only for a recurring entry. With an empty or "0" recurrence the range is
// disabled and reset to "No End Date"; otherwise the options are enabled and the current choice is
// kept.
void frmAddSchedule::EnableEndDateRange() {
  const std::string& text = txtRecurrence.Text();
  const bool recurs = !text.empty() && text != "0";
  fraDateRange.SetEnabled(recurs);
  optEndDate(0).SetEnabled(recurs);
  optEndDate(1).SetEnabled(recurs);
  if (recurs) return;
  CalBreakExceptionEnd.SetEnabled(false);
  // Written directly, so the stored choice doesn't depend on SetValue raising a Click.
  fraDateRange.SetTag("0");
  optEndDate(0).SetValue(true);
  optEndDate(1).SetValue(false);
}

// --- the unavailability page's checks -------------------------------------------------------------

namespace {

// A whole number of digits only, within Low..High.
bool AddScheduleWholeNumber(const std::string& Text, int64_t Low, int64_t High) {
  // Nine digits at most keeps stoll far from overflow. For 1..1440, "1440" passes, while "1441",
  // "0", "-5" and "" fail.
  if (Text.empty() || Text.size() > 9) return false;
  if (!std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const int64_t n = std::stoll(Text);
  return n >= Low && n <= High;
}

}  // namespace

// Builds texts such as "Field Duration is required." The focus moves after the box is dismissed,
// so the user lands in the field to correct.
void frmAddSchedule::FieldMessage(const std::string& Caption, const std::string& Text, forms::Control& Focus) {
  forms::MsgBox(Phrase("msg-Field", "Field") + " " + Caption + " " + Text, forms::vbOKOnly);
  Focus.SetFocus();
}

// A bad duration stops the check at once. Variance and recurrence are both checked, so two boxes
// can follow each other and the focus ends on the last bad field.
bool frmAddSchedule::ValidateBreakEntry() {
  const std::string required = Phrase("msg-Required", "is required.");
  const std::string numeric = Phrase("msg-Numeric", "requires numeric value");
  // A duration is a whole number of minutes up to a day; variance and recurrence whole
  // numbers of 0 or more (empty: none).
  if (!AddScheduleWholeNumber(txtDuration.Text(), 1, 1440)) {
    FieldMessage(txtDuration.Caption(), required, txtDuration.txtTextBox);
    return false;
  }
  bool valid = true;
  for (kit::ConfigTextBox* box : {&txtVariance, &txtRecurrence}) {
    if (box->Text().empty() || AddScheduleWholeNumber(box->Text(), 0, 999999999)) continue;
    FieldMessage(box->Caption(), numeric, box->txtTextBox);
    valid = false;
  }
  return valid;
}

// --- closing and resizing ------------------------------------------------------------------------

void frmAddSchedule::cmdClose_MouseUp(int16_t) { Close(); }

// The owner is redrawn first if an interaction is still pending. The member lists are emptied
// because FormMode only appends: old members would otherwise count in WindowCaption and turn a
// single member into several.
void frmAddSchedule::Close() {
  if (clickPending_) {
    clickPending_ = false;
    RedrawOwner();
  }
  memberUIDs_.clear();
  members_.clear();
  forms::Unload(*this);
}

void frmAddSchedule::Form_Resize() {
  if (!loaded_) return;
  if (itemClass_ == 1) {
    // Limits are applied before the frame and grid are derived from the form's size.
    if (Width() <= minPatternWidth_) SetWidth(minPatternWidth_);
    if (Height() <= minPatternHeight_) SetHeight(minPatternHeight_);
    // The frame follows the form and the grid follows the frame: width 10000 gives 9800 and 9400.
    FraSched(1).SetWidth(Width() - 200);
    GridPattern.SetWidth(FraSched(1).Width() - 400);
    FraSched(1).SetHeight(Height() - 400);
    // Height 8000 gives a frame of 7600; a grid starting at 1200 then gets 7600 - 1200 - 120 =
    // 6280. The maximum keeps a low frame from producing a negative height.
    GridPattern.SetHeight(std::max(0.0, FraSched(1).Height() - GridPattern.Top() - 120));
    ShowGridPattern(true);
    // Setting the focus can fail on a hidden or disabled control, which must not turn a resize
    // into an error dialog.
    TryStep([&] { lstShift.SetFocus(); });
  } else if (itemClass_ == 2 && choiceList_) {
    TryStep([&] { choiceList_->SetFocus(); });
  }
}

// --- dates -----------------------------------------------------------------------------------------

std::string frmAddSchedule::RegionalDateFormat() const {
  // Without a controller dates appear in ISO order.
  return controller_ ? controller_->Globals().CalendarDateFormat() : std::string("yyyy-mm-dd");
}

std::string frmAddSchedule::RegionalDate(const std::string& IsoDay) const {
  Date day{};
  // Empty or unreadable text is returned unchanged. With "dd/mm/yyyy", 2026-03-10 becomes
  // 10/03/2026.
  if (IsoDay.empty() || !modFormats::ReadIsoDate(IsoDay, day)) return IsoDay;
  return Format(Variant(day), RegionalDateFormat());
}

// Plain text comparison works because ISO days are zero-padded with the year first: "2026-03-09"
// sorts before "2026-03-10". Today is not past, but an empty string is, so callers must treat a
// missing date separately.
bool frmAddSchedule::IsPast(const std::string& IsoDay) const { return IsoDay < modFormats::FormatIsoDate(Clock::Today()); }

}  // namespace qor::marrowby
