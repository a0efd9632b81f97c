// SRQDetail: the layout of the children, the splitters, scrolling and the wheel, the tool
// tips, the list's events and the assignment editor's openings.
#include <algorithm>
#include <cmath>

#include "Platform/Forms/App.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Window.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CalendarGrid/MemberTag.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/SchedulerMod.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {
namespace {

// Connects the child controls' events to their handlers, places the children whenever the size
// changes, and opens the assignment editor. Both splitter drags only store a ratio and call
// Resize, which computes the positions afresh from the client size and ends in RedrawControl.
// Pointer moves over picSched leave their point in lastX_ and lastY_, which the double click there
// reads later. The editor openings ask SessionTimedOut first, then NewEditor makes fShift,
// SchedulerMod sets it up, ShowEditor opens it and the ScheduleChanged flag is handed to the
// redraw before fShift is released.
constexpr float kSplitter = 80;
constexpr int kWheelStep = 120;

}  // namespace

void SRQDetail::Connect() {
  forms::UserControl::Resize.Connect([this] { Resize(); });
  CalHeader1.WeekShown.Connect([this](std::string& first, std::string& last) {
    headerTexts_ = CalHeader1.GetHeaderText(first, last);
  });
  CalHeader1.ShortHeaderNeeded.Connect([this] { CalHeader1.GetShortHeaderText(); });

  picStretch.MouseDown.Connect([this](int, int, float, float) { draggingV_ = true; });
  picStretch.MouseMove.Connect([this](int, int, float x, float) {
    SaveLayout();
    if (!draggingV_) return;
    // x counts from the splitter's own left edge, so Left() is added to get a position in the
    // control: a splitter at 3000 with x at 45 asks for 3045.
    MoveVerticalSplitter(static_cast<float>(picStretch.Left()) + x);
    SplitterMoved.Raise();
  });
  picStretch.MouseUp.Connect([this](int, int, float, float) {
    RedrawControl(false);
    draggingV_ = false;
  });
  picStretchH.MouseDown.Connect([this](int, int, float, float) { draggingH_ = true; });
  picStretchH.MouseMove.Connect([this](int, int, float, float y) {
    if (draggingH_) MoveHorizontalSplitter(static_cast<float>(picStretchH.Top()) + y);
  });
  picStretchH.MouseUp.Connect([this](int, int, float, float) {
    RedrawControl(false);
    draggingH_ = false;
  });

  fsbV.Change.Connect([this] { RedrawControl(false); });
  grFSR.VertScroll.Connect([this] { RedrawControl(false); });
  CallbackSched->GotMsg.Connect([this](uint32_t msg, forms::WParam w, forms::LParam l, forms::LResult&, bool&) {
    CallbackSched_GotMsg(msg, w, l);
  });

  grFSR.MouseMove.Connect([this](int, int, float x, float y) {
    // An empty text clears the tip when the list has no rows, so that the tip of an earlier fill
    // does not linger.
    TryStep([&] { toolTip_->SetToolTipText(grFSR.hWnd(), grFSR.Rows() == 0 ? "" : MemberTipAtY(x, y)); });
  });
  picSched.MouseMove.Connect([this](int, int, float x, float y) { picSched_MouseMove(x, y); });
  grFSR.SelectionChange.Connect([this](int row, int) {
    // Row 0 stands for no member row, so it empties selectedUser_, and the next SelectMemberRow
    // then has nothing to look for.
    selectedUser_ = row != 0 ? MemberTag::Of(grFSR.RowTag(row)) : nullptr;
  });
  grFSR.DblClick.Connect([this](int row, int col) { grFSR_DblClick(row, col); });
  grFSR.HeaderRightClick.Connect([this](float x, float y) {
    bool selected = false;
    // The search stops at the first selected column. Without one the menu stays closed, because
    // its sorting and hiding commands work on selected columns.
    for (int k = 1; k <= grFSR.Columns() && !selected; ++k) selected = grFSR.ColumnSelected(k);
    if (selected) forms::PopupMenu(grFSR, mnuFSRListMenu, 0, x, y);
  });
  mnuFSRList.Connect(&forms::Menu::Click, [this](int index) {
    mnuFSRList_Click(index);
    // The commands change sort keys and column visibility, both part of the stored arrangement, so
    // it is saved after each one.
    SaveLayout();
  });
  grFSR.ColumnOrderChanged.Connect([this] { SaveLayout(); });
  grFSR.ColumnWidthChanged.Connect([this](int, int, bool&) { SaveLayout(); });
  grFSR.MouseUp.Connect([this](int button, int, float x, float y) {
    // Over the rows only: a release on the header belongs to the column menu.
    if (button == forms::vbLeftButton || member_ != 0 || y < 0) return;
    // UsrSched needs the privilege at this point. UsrRout passes without it and has its entries
    // narrowed in SetAttributeMenu, and other filters get no menu.
    if (filterWhat_ == UsrSched && !Privileged()) return;
    if (filterWhat_ != UsrSched && filterWhat_ != UsrRout) return;
    SetAttributeMenu();
    forms::PopupMenu(grFSR, mnuAttributes, 0, x, y);
  });
  mnuAttribute.Connect(&forms::Menu::Click, [this](int index) { mnuAttribute_Click(index); });
  picSched.DblClick.Connect([this] { picSched_DblClick(); });
}

// --- layout ---------------------------------------------------------------------------------

void SRQDetail::Resize() {
  // If reading the size fails, the last known size is used for the rest of the layout.
  TryStep([&] {
    innerWidth_ = static_cast<float>(ScaleWidth());
    innerHeight_ = static_cast<float>(ScaleHeight());
  });
  const float W = innerWidth_, H = innerHeight_;
  // The list gets its share of the width but never less than minWidth_: with W at 12000 and a
  // ratio of 0.25 it asks for 3000, and a minimum of 3500 would win over that.
  const float listWidth = std::max(W * stretchRatio_, minWidth_);
  const float listHeight = std::max(H, minHeight_);
  // The header height comes in pixels and the layout works in twips, 15 to a pixel, so a header of
  // 20 pixels takes 300.
  const double header = grFSR.HeaderHeight() * 15.0;
  TryStep([&] { grFSR.Move(0, 0, listWidth, listHeight); });
  // Each Move reads the place the one before it has just set, so the order list, splitter,
  // schedule, header has to stay. A list 3000 wide puts the splitter at 3000 and the schedule at
  // 3080.
  TryStep([&] { picStretch.Move(grFSR.Left() + grFSR.Width(), grFSR.Top(), kSplitter, grFSR.Height()); });
  TryStep([&] {
    const double left = picStretch.Left() + picStretch.Width();
    // The schedule starts below the header strip and loses that height, which keeps its first row
    // level with the list's first row. CalHeader1 fills the strip above it.
    picSched.Move(left, grFSR.Top() + header, W - left, listHeight - header);
  });
  TryStep([&] { picStretchH.Move(grFSR.Left(), grFSR.Top() + listHeight, listWidth + picSched.Width() - 200, kSplitter); });
  TryStep([&] {
    CalHeader1.Move(picSched.Left(), grFSR.Top(), picSched.Width(), header);
    CalHeader1.SetWidthWeekHeader(static_cast<int32_t>(std::lround(picSched.Width())));
  });
  RedrawControl(false);
}

void SRQDetail::MoveVerticalSplitter(float X) {
  // The scroll bar and the splitter must still fit to the right of X. A position outside the range
  // is ignored and the old ratio stays. While innerWidth_ is 0 the limit is not positive, so the
  // division below is never reached.
  const float limit = innerWidth_ - static_cast<float>(fsbV.Width()) - static_cast<float>(picStretch.Width());
  if (X <= 0 || X >= limit) return;
  stretchRatio_ = X / innerWidth_;
  Resize();
}

// The horizontal ratio is kept but shapes nothing: the list always takes the full height.
void SRQDetail::MoveHorizontalSplitter(float Y) {
  const float limit = innerHeight_ - static_cast<float>(fsbH.Height()) - static_cast<float>(picStretchH.Height());
  if (Y <= 0 || Y >= limit) return;
  stretchRatioH_ = Y / innerHeight_;
  Resize();
}

// --- wheel and tips -------------------------------------------------------------------------

void SRQDetail::CallbackSched_GotMsg(uint32_t Msg, forms::WParam WParam, forms::LParam /*LParam*/) {
  if (Msg != forms::msg::WM_MOUSEWHEEL) return;
  // The wheel's turn is the signed high word of WParam. The cast to 16 bits keeps the sign: 0xFF88
  // becomes -120, one step towards the user.
  const auto delta = static_cast<int16_t>((static_cast<uint64_t>(WParam) >> 16) & 0xFFFF);
  const int lines = delta / kWheelStep;
  // A positive turn lowers the scroll value and so moves the list up. A delta of -240 gives -2
  // lines and scrolls down by two row heights.
  TryStep([&] { grFSR.SetVertScrollValue(grFSR.VertScrollValue() - lines * grFSR.DefaultRowHeight()); });
}

void SRQDetail::picSched_MouseMove(float X, float Y) {
  TryStep([&] {
    if (grFSR.Rows() == 0) {
      toolTip_->SetToolTipText(picSched.hWnd(), "");
      return;
    }
    // The double click event carries no coordinates, so the point is kept here for
    // picSched_DblClick.
    lastX_ = X;
    lastY_ = Y;
    toolTip_->SetToolTipText(picSched.hWnd(), CellToolTipAt(X, Y));
  });
}

// --- menus ----------------------------------------------------------------------------------

void SRQDetail::mnuFSRList_Click(int Index) {
  switch (Index) {
    case 0: SortBySelectedColumns(1); break;
    case 1: SortBySelectedColumns(2); break;
    case 2: ShowSelectedColumns(false); break;
    case 3: ShowSelectedColumns(true); break;
    case 4: ShowAllColumns(); break;
    default: break;
  }
}

// Has to run right before the menu pops up, since the entries depend on the current filter and on
// what the user holds. Other filters leave the entries as they were.
void SRQDetail::SetAttributeMenu() {
  if (filterWhat_ == UsrSched) {
    mnuAttribute(0).SetVisible(true);
    mnuAttribute(1).SetVisible(false);
    mnuAttribute(2).SetVisible(false);
    mnuAttribute(3).SetVisible(Holds("SQ"));
  } else if (filterWhat_ == UsrRout) {
    mnuAttribute(0).SetVisible(false);
    mnuAttribute(1).SetVisible(true);
    mnuAttribute(2).SetVisible(Holds("SK") || Holds("SKV"));
    mnuAttribute(3).SetVisible(false);
  }
}

// --- the assignment editor --------------------------------------------------------------------

bool SRQDetail::SessionTimedOut() {
  // Cleared first, because the handlers get the flag by reference and one that does not touch it
  // must count as no time-out.
  timedOut_ = false;
  TimeOut.Raise(timeOutText1_, timeOutText2_, timedOut_);
  return timedOut_;
}

void SRQDetail::NewEditor() {
  fShift = std::make_unique<FrmShift>();
  // The item dialog is made once and shared by the editors that follow, so each new FrmShift has
  // to be given it again.
  if (!itemDialog_) itemDialog_ = std::make_unique<frmAddSchedule>();
  fShift->ItemDialog(itemDialog_.get());
  itemDialog_->RefillOwnerList = [this](int16_t Tab) {
    // Looks up fShift at the time of the call instead of holding a pointer to one editor, so a
    // refill asked for after the editor is gone does nothing.
    if (fShift) fShift->RefillTab(Tab);
  };
  fShift->TimeOut.Connect([this](bool& flag) {
    TimeOut.Raise(timeOutText1_, timeOutText2_, timedOut_);
    flag = timedOut_;
  });
}

void SRQDetail::ShowEditor() {
  frame_.SetEnabled(false);
  // The destructor enables the frame again even when Open throws. Without it the control would
  // stay dead after a failed opening.
  struct Enable {
    forms::Control& frame;
    ~Enable() { frame.SetEnabled(true); }
  } enable{frame_};
  fShift->Open(Parent());
}

void SRQDetail::OpenEditor(int32_t Mode, std::shared_ptr<Scheduler> Member) {
  // Two or more selected rows open the editor for the whole selection and leave Member unused.
  // Otherwise Member alone is passed on, and it may be null. fShift must already exist.
  if (grFSR.SelectedRowCount() >= 2) {
    selectedUsers_ = std::make_shared<Collection<std::shared_ptr<Scheduler>>>();
    for (int r = 1; r <= grFSR.Rows(); ++r) {
      if (!grFSR.IsSelected(r)) continue;
      if (auto member = MemberTag::Of(grFSR.RowTag(r))) selectedUsers_->TryAdd(member, member->UID);
    }
    if (selectedUsers_->Count() > kMaxEditorMembers) {
      frame_.SetEnabled(false);
      ConfigGlobals::ShowKindMessage(Parent(), Phrase("msg-RestrictedSelection", "Please select less than 200 Users/BU"),
                                     forms::App::Title(), "GridSelection");
      frame_.SetEnabled(true);
      selectedUsers_.reset();
      return;
    }
    SchedulerMod::SetupShiftFormMulti(Mode, member_, CalHeader1.FirstDate(), "", *fShift, selectedUsers_,
                                      QIMControl.get(), translator_);
  } else {
    SchedulerMod::SetupShiftForm(Mode, member_, CalHeader1.FirstDay(), "", *fShift, std::move(Member), QIMControl.get(),
                                 translator_);
  }
  ShowEditor();
  selectedUsers_.reset();
  // ScheduleChanged is read from the editor, so the redraw has to come before fShift is released.
  RedrawControl(fShift->ScheduleChanged);
  fShift.reset();
}

void SRQDetail::grFSR_DblClick(int Row, int Col) {
  if (SessionTimedOut()) return;
  if (grFSR.Rows() == 0 || (Row == 0 && Col == 0)) return;
  NewEditor();
  if ((filterWhat_ == UsrSched || filterWhat_ == BUSched) && !(globals_.PrivilegeSet() && Privileged())) return;
  OpenEditor(filterWhat_, MemberTag::Of(grFSR.RowTag(Row)));
}

// No privilege is checked here: the menus that lead here are offered by the privileges.
void SRQDetail::ShowAssignmentEditor(int32_t Mode) {
  if (SessionTimedOut()) return;
  NewEditor();
  if (grFSR.Rows() == 0) return;
  const int row = grFSR.SelectedRow();
  // Without a selected row the editor is set up with a null member.
  OpenEditor(Mode, row > 0 ? MemberTag::Of(grFSR.RowTag(row)) : nullptr);
}

void SRQDetail::ViewAttributes(int16_t Index) {
  attributes_ = Index;
  // ShowAssignmentEditor works on the selected row, so the first row is chosen when none is.
  if (grFSR.Rows() > 0 && grFSR.SelectedRowCount() == 0) grFSR.SetSelectedRow(1);
  switch (Index) {
    case 0: return ShowAssignmentEditor(filterWhat_);
    case 1: return ShowAssignmentEditor(UsrRout);
    case 2: return ShowAssignmentEditor(UsrSkill);
    case 3: return ShowAssignmentEditor(UsrProf);
    default: return;
  }
}

void SRQDetail::picSched_DblClick() {
  if (SessionTimedOut()) return;
  if ((filterWhat_ == UsrSched || filterWhat_ == BUSched) && !(globals_.PrivilegeSet() && Privileged())) return;
  if (grFSR.Rows() == 0) return;
  std::shared_ptr<Scheduler> member = MemberAtY(lastY_);
  if (member) {
    // The same arithmetic as in MemberAtY, so the row matches the member found: lastY_ 1500 is 100
    // pixels, at a row height of 33 that is 3 rows down, and with row 5 displayed first it gives
    // row 8.
    const int row = grFSR.RowFirstDisplayed() + static_cast<int>(std::lround(lastY_ / 15.0) / std::lround(rowHeight_));
    if (grFSR.ColumnFirstDisplayed() >= 1) {
      // The list allows several selected rows, so the old selection is dropped before the row is
      // chosen.
      grFSR.SetSelectedRow(0);
      grFSR.SetSelectedRow(row);
    }
  }
  const Date day = DateAtX(lastX_, lastY_);
  NewEditor();
  // The day under the pointer is used here, where OpenEditor takes the first day of the header.
  SchedulerMod::SetupShiftForm(filterWhat_, member_, day, "", *fShift, member, QIMControl.get(), translator_);
  // The editor opens only if the setup left it with a user. Otherwise it is discarded unseen.
  if (fShift->User()) {
    ShowEditor();
    RedrawControl(fShift->ScheduleChanged);
  }
  fShift.reset();
}

}  // namespace qor::marrowby
