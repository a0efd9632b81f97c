// frmRptOut's graph: per date, outer and inner key a time-of-day chart on a 24-hour axis, a
// row per capacity code, a filled box per whole hour of each of its time slots with the
// planned minutes at the first hour; and the switch between the graph and the text view.
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/CapacityPlanning/frmRptOut.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor::marrowby {
namespace {

// The scale set in DrawGraph runs from -40 to 260: labels stand left of 0, and the day takes 24 *
// 10 = 240 units to the right of it.
constexpr double kHourWidth = 10;
constexpr double kBarHeight = 200;
constexpr double kTickLength = 100;
constexpr double kBlockGap = 500;
constexpr double kCanvasHeight = 36000;
constexpr double kLeft = -40;
constexpr int kCopyPen = 13;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kYellow = 0x00FFFF;

// The division drops the minutes past the hour: 08:45 is 525 minutes and gives 8.
int HourOf(const std::string& Time) { return ConfigGlobals::MinutesFromMidnight(Time) / 60; }

}  // namespace

// The grid's visibility decides the direction of the switch. With an empty mReportData nothing is
// drawn or filled, and only the controls change.
void frmRptOut::cmdGraph_Click() {
  if (lvData.Visible()) {
    picRpt.SetHeight(kCanvasHeight);
    lvData.SetVisible(false);
    // PrintReport takes its table from lvData, so printing belongs to the text view and comes back
    // with it.
    cmdPrint.SetEnabled(false);
    EnableGroupOptions(false);
    cmdGraph.SetCaption(mTextCaption);
    picRpt.SetAutoSize(true);
    picRpt.SetAutoRedraw(true);
    picRpt.SetVisible(true);
    ShowStatus(mWaitText);
    Picture1.SetWidth(lvData.Width());
    picRpt.SetWidth(lvData.Width());
    if (mReportData.Count() > 0) {
      DrawGraph(mGroupBy == 2);
      Picture1_Resize();
    }
    Picture1.SetVisible(true);
    ShowStatus(mDoneText);
  } else {
    Picture1.SetVisible(false);
    picRpt.SetVisible(false);
    ShowStatus(mWaitText);
    if (mReportData.Count() > 0) {
      // Columns come before rows, because SetupGridColumns clears the grid.
      SetupGridColumns();
      Fill();
    }
    lvData.SetVisible(true);
    cmdPrint.SetEnabled(true);
    cmdGraph.SetEnabled(true);
    EnableGroupOptions(true);
    cmdGraph.SetCaption(mGraphCaption);
    ShowStatus(mDoneText);
  }
}

// Two heights steer the layout: y0 is the top of the current inner block's chart, yCursor the
// bottom of its last row. Text follows the canvas's own current position instead, so the order of
// the drawing calls matters.
void frmRptOut::DrawGraph(bool ByArea) {
  gfx::Canvas& pic = picRpt;
  pic.Cls();
  pic.SetScaleWidth(300);
  pic.SetScaleLeft(kLeft);
  const double labelGap = pic.ScaleWidth() / 100;
  pic.SetDrawMode(kCopyPen);
  double yCursor = 0, y0 = 0;
  pic.SetCurrentY(200);
  const std::string outerLabel = ByArea ? "Capacity Area: " : "Business Unit: ";
  const double outerHeight = 2 * pic.TextHeight(ByArea ? "QA" : "BUID");
  const double captionHeight = pic.TextHeight(ByArea ? "BUID" : "QA");
  for (const std::string& date : mGroupKeys) {
    const auto* byDate = mReportData.Find(date);
    if (!byDate || !*byDate) continue;
    pic.SetForeColor(kBlack);
    pic.SetCurrentX(kLeft);
    pic.Print("Date: " + date);
    y0 = yCursor + pic.TextHeight("Date");
    for (const auto& [outerKey, innerKeys] : **byDate) {
      pic.SetForeColor(kBlack);
      pic.SetCurrentX(kLeft);
      // The label's line and end are kept because the description is known only later: it comes
      // from a detail row, not from the key.
      const double labelY = pic.CurrentY();
      const std::string label = outerLabel + outerKey;
      pic.Print(label);
      const double labelEnd = kLeft + pic.TextWidth(label);
      y0 += outerHeight;
      bool described = false;  // the outer key's description, once on its label's line
      for (const auto& [innerKey, byCode] : *innerKeys) {
        // Any row of the block will do here, since it is read only for the descriptions of the
        // block's keys.
        std::shared_ptr<cRptDetails> first;
        const int codes = byCode->Count();
        int c = 1;
        for (const auto& [code, bySlot] : *byCode) {
          // Rows are two bar heights apart, which leaves a gap of one bar: with y0 at 1000 the
          // third code runs from 1800 to 2000.
          const double top = y0 + 2 * kBarHeight * ((c - 1) % codes);
          const double bottom = top + kBarHeight;
          yCursor = bottom;
          double lastX = 0;
          for (const auto& [slot, row] : *bySlot) {
            if (!first) first = row;
            // The first 13 codes use their own number as colour; later ones start again at 2, so
            // code 14 gets 2 and code 15 gets 3.
            DrawSlotBoxes(kHourWidth, kBarHeight, lastX, top, *row, c > 13 ? c - 12 : c);
          }
          ++c;
          DrawRowLabel(labelGap, code, bottom);
        }
        // Axes and ticks wait until all codes are drawn, because only then is yCursor the bottom
        // of the whole block. The caption below continues from where the ticks leave the position.
        DrawAxes(kHourWidth, kBarHeight, yCursor, y0);
        DrawHourTicks(yCursor);
        pic.SetCurrentY(pic.CurrentY() + pic.TextHeight("Group"));
        pic.SetCurrentX(kLeft);
        pic.SetForeColor(kBlack);
        if (first)
          pic.Print(ByArea ? "Business Unit: " + innerKey + " " + first->BUdesc()
                           : "Capacity Area: " + innerKey + " " + first->QAdesc());
        // The next block starts below this caption plus the fixed gap; without this step its boxes
        // would cover the present chart.
        yCursor += captionHeight + kBlockGap;
        y0 = yCursor;
        // The outer key's description goes on its label's line, right after the label.
        if (first && !described) {
          described = true;
          // The position is put back after the description, so that the next label continues below
          // the caption and not up at the outer label.
          const double x = pic.CurrentX(), y = pic.CurrentY();
          pic.SetCurrentX(labelEnd);
          pic.SetCurrentY(labelY);
          pic.Print(ByArea ? first->QAdesc() : first->BUdesc());
          pic.SetCurrentX(x);
          pic.SetCurrentY(y);
        }
      }
    }
  }
}

// The start hour is included and the end hour is not: a slot from 08:00 to 10:00 fills the boxes
// at x = 80 and x = 90.
void frmRptOut::DrawSlotBoxes(double HourWidth, double BarHeight, double& LastX, double Top, const cRptDetails& Row,
                              int ColorNumber) {
  gfx::Canvas& pic = picRpt;
  const int start = HourOf(Row.tsStartTime()), end = HourOf(Row.tsEndTime());
  bool first = true;
  for (int h = 0; h <= 23; ++h) {
    const double x = HourWidth * h;
    if (start > h || h >= end) continue;
    pic.Line(x, Top, HourWidth, BarHeight, PaletteColor(ColorNumber), gfx::Canvas::LineKind::BF, false, true);
    if (first) {
      first = false;
      // This line has no length; it only brings the current position to the top of the first box,
      // where Print then writes the minutes once per slot.
      pic.Line(x, Top + 0.25, x, Top + 0.25, PaletteColor(7));
      pic.SetForeColor(kYellow);
      pic.Print(Row.PlanMins);
    }
    LastX = x;
  }
}

// The line runs from the axis to the left along the top of the row and ends where the key's text
// begins. A key 20 units wide with a gap of 3 starts at -23 and ends at -3. The canvas begins at
// -40, so a key has room for 37 units.
void frmRptOut::DrawRowLabel(double LabelGap, const std::string& Key, double Bottom) {
  gfx::Canvas& pic = picRpt;
  pic.SetForeColor(kBlack);
  const double w = pic.TextWidth(Key);
  pic.Line(0, Bottom - 200, -(w + LabelGap), Bottom - 200, PaletteColor(7));
  pic.Print(Key);
}

// The vertical axis spans just this block, from Y0 to Bottom. The word below is centred on x = 0
// and stands a full bar height down, clear of the shorter hour ticks.
void frmRptOut::DrawAxes(double HourWidth, double BarHeight, double Bottom, double Y0) {
  gfx::Canvas& pic = picRpt;
  pic.SetForeColor(kBlack);
  pic.Line(0, Bottom, 24 * HourWidth, Bottom, kBlack);
  pic.Line(0, Y0, 0, Bottom, kBlack);
  pic.SetCurrentX(-pic.TextWidth("Groups") / 2);
  pic.SetCurrentY(Bottom + BarHeight);
  pic.Print("Groups");
}

// Each number is printed where its tick ends, below the axis. This must follow DrawAxes, since the
// last number also sets the height from which DrawGraph places the block's caption.
void frmRptOut::DrawHourTicks(double Bottom) {
  gfx::Canvas& pic = picRpt;
  pic.SetDrawMode(kCopyPen);
  for (int h = 0; h <= 23; ++h) {
    pic.Line(kHourWidth * h, Bottom, kHourWidth * h, Bottom + kTickLength, kBlack);
    pic.Print(std::to_string(h));
  }
}

}  // namespace qor::marrowby
