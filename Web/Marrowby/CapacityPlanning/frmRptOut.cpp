/*
 * Runs the capacity search and shows its result in a grid, with a status line and a Stop button.
 * Parameters are stored first; loading prepares the controls and starts a timer whose first tick
 * runs the search, and choosing another grouping runs it again. Stop only sets a flag, which the
 * status handler passes to the search as its cancel answer and which the display method checks
 * between steps. The remaining code sizes and scrolls the picture area and copies selected grid
 * rows to the clipboard.
 */
#include "Web/Marrowby/CapacityPlanning/frmRptOut.h"

#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/ControlKit/Translate.h"

namespace qor::marrowby {
namespace {

constexpr const char* kLocation = "frmRptOut.Display";

// Fills up to 40 characters, so a text of 12 gets 28 spaces. A longer text is returned uncut and
// pushes the next column to the right.
std::string PaddedTo40(const std::string& Text) {
  const size_t length = Len(Text);
  return length >= 40 ? Text : Text + std::string(40 - length, ' ');
}

}  // namespace

frmRptOut::frmRptOut() : Form("frmRptOut", "frmRptOut") {
  for (int i = 1; i <= 2; ++i) {
    GroupOption(i).SetIndex(i);
    GroupOption(i).Click.Connect([this, i] { optGroup_Click(i); });
  }
  // The status methods and the resize code address this panel as number 1, so it must exist before
  // they run.
  sb.Panels().Add(0, "", "");
  mnuEdit.SetCaption("Edit");
  mnuCopy.SetCaption("Copy");
  mnuCopy.Click.Connect([this] { mnuCopy_Click(); });
  cmdGraph.Click.Connect([this] { cmdGraph_Click(); });
  cmdPrint.Click.Connect([this] { cmdPrint_Click(); });
  cmdStop.Click.Connect([this] { cmdStop_Click(); });
  cmdClose.Click.Connect([this] { cmdClose_Click(); });
  Timer1.SetEnabled(false);
  Timer1.Tick.Connect([this] { Timer1_Timer(); });
  // Change and Scroll are both connected, so the picture follows while the thumb is dragged as
  // well as after it is released. The argument 1 means vertical, 0 horizontal.
  vsbRpt.Change.Connect([this] { Scrolled(1); });
  vsbRpt.Scroll.Connect([this] { Scrolled(1); });
  hsbRpt.Change.Connect([this] { Scrolled(0); });
  hsbRpt.Scroll.Connect([this] { Scrolled(0); });
  Load.Connect([this] { Form_Load(); });
  Resize.Connect([this] { Form_Resize(); });
  // Only the Close button ends the window: the title bar's close is refused.
  QueryUnload.Connect([](int& Cancel, int Mode) {
    if (Mode == forms::vbFormControlMenu) Cancel = 1;
  });
  Unload.Connect([this](int&) {
    // The pointer is empty if the window closes before the first search has started.
    if (UsrSearch) UsrSearch->Terminate();
    UsrSearch.reset();
    mController = nullptr;
  });

  using L = kit::DialogLayout;
  SetBorderStyle(forms::vbSizable);
  L::SetClientSizePx(*this, 1000, 600);
  L::PlacePx(Frame1, 8, 4, 330, 34);
  Frame1.SetCaption("");
  L::PlacePx(lblGroupBy, 6, 12, 70, 18);
  L::PlacePx(GroupOption(1), 80, 10, 120, 20);
  L::PlacePx(GroupOption(2), 200, 10, 120, 20);
  L::PlacePx(cmdGraph, 560, 8, 80, 26);
  L::PlacePx(cmdPrint, 648, 8, 80, 26);
  L::PlacePx(cmdStop, 736, 8, 80, 26);
  L::PlacePx(cmdClose, 824, 8, 80, 26);
  // The grid and the picture area take the same place, so only one is meant to be visible at a
  // time.
  L::PlacePx(lvData, 8, 44, 976, 520);
  L::PlacePx(Picture1, 8, 44, 976, 520);
  L::PlacePx(lblWait, 16, 60, 600, 20);
  L::PlacePx(sb, 0, 578, 1000, 22);
  picRpt.SetBorderStyle(forms::vbBSNone);
  picRpt.SetBackColor(gfx::vbWhite);
  Picture1.Resize.Connect([this] { Picture1_Resize(); });
  // Starts as a copy of the grid's font, so bold text keeps the same face and size.
  boldFont_ = lvData.Font();
  boldFont_.SetBold(true);
}

frmRptOut::~frmRptOut() = default;

std::string frmRptOut::Phrase(const std::string& Key, const std::string& Default) const {
  return mTranslate ? mTranslate->Phrase(Key, Default) : Default;
}

// Only stores the values; call it before the window is shown. Display reads them again on each
// run, and optGroup_Click may replace the grouping in between. The code and description lists stay
// joined by bars, while the area ids arrive already split.
void frmRptOut::SetParms(QIMController* Controller, const std::vector<std::string>& AreaIds, int32_t GroupBy,
                         int32_t ReportBy, const std::string& BUIDList, const std::string& TSCodes,
                         const std::string& TSDescs, const std::string& QACodes, const std::string& QADescs,
                         const std::string& BUCodes, const std::string& BUDescs, const std::string& QGCodes,
                         const std::string& QGDescs, const std::string& StartDate, int16_t Days) {
  mController = Controller;
  mAreaIds = AreaIds;
  mGroupBy = GroupBy;
  mReportBy = ReportBy;
  mBUIDList = BUIDList;
  mTSCodes = TSCodes;
  mTSDescs = TSDescs;
  mQACodes = QACodes;
  mQADescs = QADescs;
  mBUCodes = BUCodes;
  mBUDescs = BUDescs;
  mQGCodes = QGCodes;
  mQGDescs = QGDescs;
  mStartDate = StartDate;
  mDays = Days;
}

// Texts needed after loading are kept in members, because Display and the copy command use them
// repeatedly. Without a translator, Phrase returns the defaults given here.
void frmRptOut::SetCaptions() {
  SetCaption(Phrase("frmRptOut-Caption", "Capacity Report"));
  mWaitText = Phrase("frmRptOut-Msg-Wait", "Please wait...");
  mDoneText = Phrase("Done", "Done");
  mFromText = Phrase("From", "from");
  mToText = Phrase("To", "to");
  mTitleText = Phrase("frmRptOut-Title", "Capacity Utilization Summary Report");
  mTextCaption = Phrase("frmRptOut-btnText", "Text");
  mGraphCaption = Phrase("frmRptOut-btnGraph", "Graph");
  mPrintedText = Phrase("frmRptOut-ReportPrinted", "Report Printed ");
  mHdrDate = Phrase("frmRptOut-hDate", "Date");
  mHdrBU = Phrase("frmRptOut-hBU", "Business Unit");
  mHdrQA = Phrase("frmRptOut-hQA", "Capacity Area");
  mHdrQCode = Phrase("frmRptOut-hQCode", "Capacity Code");
  mHdrMins = Phrase("frmRptOut-hMins", "PlanMins");
  mHdrMinsBar = Phrase("frmRptOut-hMinsBar", "");
  mHdrPlanMins = Phrase("frmRptOut-PlanMins", "Planned Minutes");
  mHdrTSlot = Phrase("frmRptOut-hTSlot", "Time Slot");
  mHdrTSTime = Phrase("frmRptOut-hTSTime", "Time");
  mSumByTSlotText = Phrase("frmRptOut-SumbyTSlot", " Summary by Time Slot ");
  mForBUText = Phrase("frmRptOut-ForSumforBU", " for Business Unit ");
  mForQAText = Phrase("frmRptOut-ForSumforCapArea", " for Capacity Area ");
  mSumByCodeText = Phrase("frmRptOut-SumbyCapCode", " Summary by Capacity Code ");
  cmdClose.SetCaption(Phrase("Close", "Close"));
  cmdStop.SetCaption(Phrase("Stop", "Stop"));
  cmdPrint.SetCaption(Phrase("Print", "Print"));
  cmdGraph.SetCaption(mGraphCaption);
  lblGroupBy.SetCaption(Phrase("frmRptOut-GroupBy", "GroupBy"));
  GroupOption(1).SetCaption(Phrase("frmRptOut-optBU", "Business Unit"));
  GroupOption(2).SetCaption(Phrase("frmRptOut-optQA", "Capacity Area"));
}

void frmRptOut::Form_Load() {
  sb.Panels().Item(1)->SetWidth(Width());
  SetCaptions();
  // Set before the option is selected below: a click raised by that would otherwise start Display
  // while the form is still loading.
  mFirstTick = true;
  Frame1.SetTag(std::to_string(mGroupBy));
  if (mGroupBy == 1 || mGroupBy == 2) GroupOption(mGroupBy).SetValue(true);
  lblWait.SetCaption(mWaitText);
  lvData.SetVisible(false);
  picRpt.SetVisible(false);
  EnableButtons(false);
  cmdStop.SetEnabled(false);
  SetupGridColumns();
  picRpt.Move(0, 0);
  Picture1.SetVisible(false);
  // Starting through the timer lets loading finish, so the window can appear with its wait text
  // before the long search begins.
  Timer1.SetInterval(1000);
  Timer1.SetEnabled(true);
}

void frmRptOut::Timer1_Timer() {
  if (!mFirstTick) return;
  // The flag and the timer are both switched off before Display, which may handle messages while
  // it works, so a further tick cannot start a second run. Clearing the flag also lets option
  // clicks run Display from now on.
  mFirstTick = false;
  Timer1.SetEnabled(false);
  Display();
}

const std::string& frmRptOut::StatusText() const { return sb.Panels().Item(1)->Text(); }

void frmRptOut::ShowStatus(const std::string& Text) { sb.Panels().Item(1)->SetText(Text); }

// Performs one complete run: prepare the search, gather the quota, group the data, fill the grid.
// Each run uses a new search object and takes its parameters from the members.
void frmRptOut::Display() {
  // A Stop from an earlier run must not end this one.
  mStop = false;
  UsrSearch = std::make_unique<UserSearch>();
  // Connected before any work starts, so progress and cancelling function from the first step on.
  UsrSearch->Status.Connect([this](std::string& a, std::string& b, std::string& c, std::string& d, std::string& e,
                                   std::string& f, bool& cancel) { UsrSearch_Status(a, b, c, d, e, f, cancel); });
  try {
    if (mController) UsrSearch->Initialize(*mController, mBUIDList);
    // Close stays off during the search, because unloading would destroy the search object while
    // its methods are still running.
    cmdClose.SetEnabled(false);
    cmdStop.SetEnabled(true);
    ShowStatus(mWaitText);
    UsrSearch->InitializeQuota(mController, mAreaIds, mStartDate, mDays);
    // Cancelling only makes a step return early, so the flag is tested again here to keep partial
    // results off the screen.
    if (mStop) return ShowTerminated();
    // GetData receives these by reference, so the results of an earlier grouping are cleared
    // first.
    mReportData = ReportData();
    mGroupKeys.clear();
    mDetailCount = 0;
    mBUDescWidth = mQADescWidth = mQGDescWidth = 0;
    mMaxPlanMins = 0;
    // The one-pixel surface exists only to provide a device context for measuring text; nothing is
    // drawn on it.
    gfx::Surface measure(1, 1);
    gfx::DeviceContext dc(measure);
    UsrSearch->GetData(mGroupBy, mReportBy, mTSCodes, mTSDescs, mQACodes, mQADescs, mBUCodes, mBUDescs, mQGCodes,
                       mQGDescs, mStartDate, mDays, mGroupKeys, mReportData, mDetailCount, &dc, &Font());
    mBUDescWidth = UsrSearch->BUDescWidth;
    mQADescWidth = UsrSearch->QADescWidth;
    mQGDescWidth = UsrSearch->QGDescWidth;
    mMaxPlanMins = static_cast<float>(UsrSearch->maxPlanMins);
    if (mStop) return ShowTerminated();
    lvData.SetVisible(true);
    if (mReportData.Count() > 0) {
      SetupGridColumns();
      Fill();
    }
    // With an unknown slot T9 the status line reads: Done   Unknown Time Slot: T9.
    std::string done = mDoneText;
    // A time slot asked for without a template is named once and left out.
    for (const std::string& code : UsrSearch->UnknownTimeSlots()) done += "   Unknown Time Slot: " + code;
    ShowStatus(done);
    lvData.SetVisible(true);
    lblWait.SetVisible(false);
    // The grid is what is showing now, so the button offers the graph again.
    cmdGraph.SetCaption(mGraphCaption);
    cmdStop.SetEnabled(false);
    EnableButtons(true);
  } catch (const Error& e) {
    auto dialog = std::make_shared<kit::ErrorDialog>(kit::ErrorDialogTexts::Of("Marrowby", "  "), true);
    const kit::DialogCaptions captions{mTranslate};
    dialog->ShowError(e.Number(), e.Description(), kLocation, &captions, this);
    // Comes after the error dialog and leaves the window in a state that can be closed, as Close
    // was switched off above.
    ShowTerminated();
  }
}

// Only the calc and write phases change the status line, but the stop flag is answered in every
// phase.
void frmRptOut::UsrSearch_Status(std::string& Phase, std::string& Area, std::string&, std::string& DateText,
                                 std::string&, std::string&, bool& Cancel) {
  if (Phase == "calc" || Phase == "write")
    ShowStatus(std::string(Phase == "calc" ? "Calculating for" : "Writing for") + " Date: " + DateText +
               "   Capacity Area: " + Area);
  Cancel = mStop;
}

// Takes effect at the next status event or at the next check in Display, not at once.
void frmRptOut::cmdStop_Click() { mStop = true; }

void frmRptOut::ShowTerminated() {
  const std::string text = Phrase("frmRptOut-Terminate", "Process Terminated.");
  lblWait.SetCaption(text);
  lblWait.SetVisible(true);
  ShowStatus(text);
  // This switches Close off too, so Close has to be switched on again afterwards.
  EnableButtons(false);
  lvData.SetVisible(false);
  cmdClose.SetEnabled(true);
  cmdStop.SetEnabled(false);
}

void frmRptOut::EnableButtons(bool On) {
  cmdPrint.SetEnabled(On);
  cmdGraph.SetEnabled(On);
  cmdClose.SetEnabled(On);
  EnableGroupOptions(On);
}

void frmRptOut::EnableGroupOptions(bool On) {
  GroupOption(1).SetEnabled(On);
  GroupOption(2).SetEnabled(On);
  lblGroupBy.SetEnabled(On);
}

void frmRptOut::optGroup_Click(int Index) {
  Frame1.SetTag(std::to_string(Index));
  mGroupBy = Index;
  // Clicks can still arrive during the run, and one on the other option would start a second
  // Display inside the first.
  forms::OptionButton& other = GroupOption(Index == 1 ? 2 : 1);
  other.SetEnabled(false);
  forms::Screen::SetMousePointer(forms::vbHourglass);
  // Before the first timer tick only the choice is recorded; the tick then runs Display with it.
  if (!mFirstTick) Display();
  other.SetEnabled(true);
  forms::Screen::SetMousePointer(forms::vbDefault);
}

void frmRptOut::Form_Resize() {
  const double width = ScaleWidth(), height = ScaleHeight();
  // A minimized window can report no client area, and the layout is then left alone.
  if (width <= 0 || height <= 0) return;
  // Keeps the sizes below from turning negative. In pixels, with a left of 8 and a top of 44, a
  // client area of 1000 by 600 gives 976 by 512, and nothing moves below a width of 24 or a height
  // of 88.
  if (height < 2 * Picture1.Top() || width < 3 * Picture1.Left()) return;
  Picture1.Move(Picture1.Left(), Picture1.Top(), width - 3 * Picture1.Left(), height - 2 * Picture1.Top());
  lvData.Move(lvData.Left(), lvData.Top(), width - 3 * lvData.Left(), height - 2 * lvData.Top());
  sb.Move(0, height - sb.Height(), width, sb.Height());
  sb.Panels().Item(1)->SetWidth(Width());
}

// Decides for each direction whether the report picture is larger than the viewport and sets up or
// hides the scroll bar accordingly. Content sizes are in twips, visible sizes and scroll values in
// pixels.
void frmRptOut::Picture1_Resize() {
  if (ScaleWidth() <= 0 || ScaleHeight() <= 0 || Picture1.InnerPixelHeight() <= 0) return;
  const int tppX = forms::Screen::TwipsPerPixelX(), tppY = forms::Screen::TwipsPerPixelY();
  const int bar = 17;
  struct Axis {
    forms::ScrollBar& Bar;
    double Content;
    int Visible;
    bool Vertical;
  };
  for (const Axis& a : {Axis{vsbRpt, picRpt.Height(), Picture1.InnerPixelHeight(), true},
                        Axis{hsbRpt, picRpt.Width(), Picture1.InnerPixelWidth(), false}}) {
    const int tpp = a.Vertical ? tppY : tppX;
    const double inner = static_cast<double>(a.Visible) * tpp;  // the viewport in twips
    const int visible = static_cast<int>(RoundHalfEven(inner)) / tpp;
    if (visible < 1) continue;
    // The number of pixels that do not fit, which is also how far the bar has to scroll.
    const int overflow = static_cast<int>(RoundHalfEven(a.Content - inner)) / tpp;
    if (overflow > 0) {
      a.Bar.SetMax(std::min(overflow, 32767));
      // Divides the overflow into equal pages no longer than the viewport, so paging skips
      // nothing. With 500 visible and 1200 over, 1200 / 500 + 1 is 3 pages of 400.
      a.Bar.SetLargeChange(std::max(1, std::min(32767, overflow / (overflow / visible + 1))));
      if (a.Vertical) a.Bar.Move((Picture1.InnerPixelWidth() - bar) * tppX, 0, bar * tppX, visible * tppY);
      else a.Bar.Move(0, (Picture1.InnerPixelHeight() - bar) * tppY, visible * tppX, bar * tppY);
      a.Bar.SetVisible(true);
    } else {
      a.Bar.SetVisible(false);
      // Once everything fits, the picture returns to its origin; otherwise part of it could stay
      // scrolled out of view with no bar to bring it back.
      if (a.Vertical) picRpt.SetTop(0);
      else picRpt.SetLeft(0);
    }
  }
}

// Moves the picture against the scroll direction and converts pixels to twips: 120 at 15 twips per
// pixel gives -1800.
void frmRptOut::Scrolled(int Bar) {
  if (Bar == 1) picRpt.SetTop(-vsbRpt.Value() * forms::Screen::TwipsPerPixelY());
  else picRpt.SetLeft(-hsbRpt.Value() * forms::Screen::TwipsPerPixelX());
}

void frmRptOut::mnuCopy_Click() {
  // The two heading lines are copied even when no row is selected.
  forms::Clipboard::Clear();
  std::string text = "\t\t\t\t" + PaddedTo40(mHdrQCode) + PaddedTo40(mHdrTSlot) + PaddedTo40(mHdrPlanMins) + "\r\n";
  text += "\t\t\t\t";
  for (int i = 0; i < 4; ++i) text += std::string(41, '-');
  text += "\r\n";
  for (int r = 1; r <= lvData.Rows(); ++r) {
    // The first cell stands for the whole row when testing the selection. Grid rows and columns
    // count from 1.
    if (!lvData.CellSelected(r, 1)) continue;
    const std::string& first = lvData.CellText(r, 1);
    if (first.empty()) text += "        \t";
    text += first;
    for (int c = 1; c <= lvData.Columns(); ++c) {
      const std::string& cell = lvData.CellText(r, c);
      // An empty cell adds one tab more than a filled one.
      if (cell.empty()) text += "\t";
      text += "\t\t\t" + cell;
    }
    text += "\r\n";
  }
  forms::Clipboard::SetText(text);
}

void frmRptOut::cmdClose_Click() { forms::Unload(*this); }

void frmRptOut::cmdPrint_Click() {
  if (!Picture1.Visible()) PrintReport();
}

void frmRptOut::Fill() { FillGrid(mGroupBy == 1); }

// Maps any number to one of 16 colors. The remainder of a negative number is negative in C++, so
// 16 is added and the remainder taken again: -3 gives 13, and 20 gives 4.
uint32_t frmRptOut::PaletteColor(int Number) { return gfx::QBColor(((Number % 16) + 16) % 16); }

}  // namespace qor::marrowby
