#pragma once
// frmRptOut: the modal "Capacity Report" window. Given one selection (SetParms), it runs the
// capacity calculation a second after it appears, shows the progress in its status bar,
// stops at the user's Stop, and shows the result as a text grid with running sums and bars
// (frmRptOutText.cpp) or as a graph of hour boxes (frmRptOutGraph.cpp), which it prints
// (frmRptOutPrint.cpp) or copies to the clipboard.
//
// States: waiting for the first tick (only the wait text), running (Stop enabled), done
// (Print, Graph, Close and the grouping enabled) and stopped ("Process Terminated.", only
// Close). A run that fails shows the calendar's error dialog with the location and ends
// stopped, so the window can still be closed. Only the Close button closes it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/CommonDialog.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/HScrollBar.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/StatusBar.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Forms/VScrollBar.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"

namespace qor::gfx {
class Canvas;
class Printer;
}  // namespace qor::gfx

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class QIMController;

class frmRptOut : public forms::Form {
 public:
  frmRptOut();
  ~frmRptOut() override;

  void SetTranslate(std::shared_ptr<const kit::Translate> Translator) { mTranslate = std::move(Translator); }
  void SetParms(QIMController* Controller, const std::vector<std::string>& AreaIds, int32_t GroupBy, int32_t ReportBy,
                const std::string& BUIDList, const std::string& TSCodes, const std::string& TSDescs,
                const std::string& QACodes, const std::string& QADescs, const std::string& BUCodes,
                const std::string& BUDescs, const std::string& QGCodes, const std::string& QGDescs,
                const std::string& StartDate, int16_t Days);
  // One run of the calculation and the report.
  void Display();

  // --- controls ------------------------------------------------------------------------
  forms::ListGrid lvData{*this, "lvData"};
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::PictureBox picRpt{Picture1, "picRpt"};
  forms::VScrollBar vsbRpt{Picture1, "vsbRpt"};
  forms::HScrollBar hsbRpt{Picture1, "hsbRpt"};
  forms::Label lblWait{*this, "lblWait"};
  forms::StatusBar sb{*this, "sb"};
  forms::Frame Frame1{*this, "Frame1"};
  std::array<forms::OptionButton, 2> optGroup{forms::OptionButton{Frame1, "optGroup"},
                                              forms::OptionButton{Frame1, "optGroup"}};
  forms::Label lblGroupBy{Frame1, "lblGroupBy"};
  forms::CommandButton cmdGraph{*this, "cmdGraph"};
  forms::CommandButton cmdPrint{*this, "cmdPrint"};
  forms::CommandButton cmdStop{*this, "cmdStop"};
  forms::CommandButton cmdClose{*this, "cmdClose"};
  forms::Timer Timer1{*this, "Timer1"};
  forms::Menu mnuEdit{*this, "mnuEdit"};
  forms::Menu mnuCopy{mnuEdit, "mnuCopy"};
  forms::CommonDialog CommonDialog1{*this, "CommonDialog1"};

  // The option of a grouping (1 business unit, 2 capacity area).
  forms::OptionButton& GroupOption(int Index) { return optGroup[static_cast<size_t>(Index - 1)]; }

  void Timer1_Timer();
  void cmdStop_Click();
  void cmdClose_Click();
  void cmdGraph_Click();
  void cmdPrint_Click();
  void mnuCopy_Click();
  void optGroup_Click(int Index);
  // The progress of the run (the calculation's Status).
  void UsrSearch_Status(std::string& Phase, std::string& Area, std::string& Spare1, std::string& DateText,
                        std::string& Spare2, std::string& Spare3, bool& Cancel);

  // --- what tests and the printout read ---------------------------------------------------
  const std::string& StatusText() const;
  const std::string& ReportText() const { return mReportText; }
  int32_t DetailCount() const { return mDetailCount; }
  const std::vector<std::string>& GroupKeys() const { return mGroupKeys; }
  const ReportData& Data() const { return mReportData; }
  int32_t GroupBy() const { return mGroupBy; }
  // The printer dialog, then the printout on the printer (the default printer when none).
  void PrintReport();
  // The printer the printout goes to (an observer; nullptr: the default printer).
  void SetPrinter(gfx::Printer* Printer) { printer_ = Printer; }

  // The colours of the summary blocks and of the graph's codes.
  static constexpr uint32_t kSlotSumColor = 0x00A6CCFF;   // RGB(255, 204, 166)
  static constexpr uint32_t kOuterSumColor = 0x00FED9A7;  // RGB(167, 217, 254)
  static constexpr uint32_t kCodeSumColor = 0x00FFA0D2;   // RGB(210, 160, 255)
  // The classic 16-colour palette colour of a number (beyond 15 round the 16 again).
  static uint32_t PaletteColor(int Number);

 private:
  void Form_Load();
  void Form_Resize();
  void Picture1_Resize();
  void Scrolled(int Bar);
  void SetCaptions();
  void EnableButtons(bool On);
  void EnableGroupOptions(bool On);
  void ShowTerminated();
  void ShowStatus(const std::string& Text);
  std::string Phrase(const std::string& Key, const std::string& Default) const;
  void Fill();

  // The text view (frmRptOutText.cpp).
  void SetupGridColumns();
  void FillGrid(bool ByUnit);
  using Sums = Dictionary<std::string, std::shared_ptr<cRptDetails>>;
  static void AddToSums(Sums& Into, const std::string& Key, const std::shared_ptr<cRptDetails>& Row, int Kind);
  void WriteSummary(int32_t& Row, Sums& From, const std::string& Title, const std::string& Title2, uint32_t Color,
                    Sums& OuterSlots, int Level);
  void WriteSeparatorRow(int32_t& Row);
  void SetCell(int32_t Row, int Column, const std::string& Text, uint32_t Back, const gfx::Font* Font = nullptr,
               int32_t Bar = 0);

  // The graph (frmRptOutGraph.cpp).
  void DrawGraph(bool ByArea);
  void DrawSlotBoxes(double HourWidth, double BarHeight, double& LastX, double Top, const cRptDetails& Row,
                     int ColorNumber);
  void DrawRowLabel(double LabelGap, const std::string& Key, double Bottom);
  void DrawAxes(double HourWidth, double BarHeight, double Bottom, double Y0);
  void DrawHourTicks(double Bottom);

  // The printout (frmRptOutPrint.cpp).
  // Prints the table of one date from StartRow; the next date follows on a new page. Last
  // is set when nothing is printed after the tables of this copy.
  void PrintGrid(gfx::Printer& Printer, int32_t& StartRow, bool Last);
  static std::string FitText(gfx::Canvas& Printer, std::string Text, double Width);
  // The column headings of a table page and the rule below them, at Top; sets Right, the
  // frame's right edge, and answers where the first row goes.
  double PrintHeader(gfx::Printer& Printer, double Left, double Top, const std::vector<float>& Widths, int Columns,
                     double& Right);
  // Ends the page when Y reached the page limit; the next page repeats the column headings.
  void CheckPageEnd(gfx::Printer& Printer, double& Y, double LineHeight, double Left, double Top, double Right,
                    double& Bottom, const std::vector<float>& Widths, int Columns);
  static void DrawTableFrame(gfx::Canvas& Printer, double Left, double Top, double Right, double Bottom,
                             const std::vector<float>& Widths, int Columns);

  QIMController* mController = nullptr;
  std::vector<std::string> mAreaIds;
  std::string mBUIDList;
  std::string mTSCodes, mTSDescs, mQACodes, mQADescs, mBUCodes, mBUDescs, mQGCodes, mQGDescs;
  std::string mStartDate;
  int16_t mDays = 0;
  int32_t mGroupBy = 1;
  std::string mPrintedText;
  int32_t mReportBy = 1;
  std::string mReportText;
  int32_t mQGDescWidth = 0, mQADescWidth = 0, mBUDescWidth = 0;
  float mMaxPlanMins = 0;
  bool mStop = false;
  std::shared_ptr<const kit::Translate> mTranslate;
  std::string mWaitText, mDoneText, mFromText, mToText, mTitleText, mTextCaption, mGraphCaption;
  std::string mHdrDate, mHdrBU, mHdrQA, mHdrQCode, mHdrMins, mHdrMinsBar, mHdrPlanMins, mHdrTSlot, mHdrTSTime;
  std::string mSumByTSlotText, mForBUText, mForQAText, mSumByCodeText;
  std::vector<std::string> mGroupKeys;
  ReportData mReportData;
  int32_t mDetailCount = 0;
  bool mFirstTick = false;
  std::unique_ptr<UserSearch> UsrSearch;
  gfx::Font boldFont_;
  gfx::Printer* printer_ = nullptr;
};

}  // namespace qor::marrowby
