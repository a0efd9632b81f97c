#include "Web/Marrowby/CapacityPlanning/frmRptOut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/PrintDialogForm.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/Marrowby/CapacityPlanning/tests/CapacityTesting.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {
namespace {

class frmRptOutTest : public ::testing::Test {
 protected:
  frmRptOutTest() { Open(); }
  void Open(int32_t GroupBy = 2, int16_t Days = 1) {
    window = std::make_unique<frmRptOut>();
    window->SetParms(&calendar->controller, {"A1", "A2"}, GroupBy, 1, "ROOT,MID", "AM|PM", "Morning|Afternoon",
                     "A1|A2", "North|South", "ROOT|MID", "Root unit|Middle unit", "G1|G2", "Repairs|Installs",
                     "2026-03-09", Days);
    window->Show();
  }
  // The grid's rows, cells joined by "|".
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= window->lvData.Rows(); ++r) {
      std::string row;
      for (int c = 1; c <= window->lvData.Columns(); ++c) row += (c > 1 ? "|" : "") + window->lvData.CellText(r, c);
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<bool> Enabled() const {
    return {window->cmdPrint.Enabled(), window->cmdGraph.Enabled(), window->cmdClose.Enabled(),
            window->cmdStop.Enabled(), window->GroupOption(1).Enabled()};
  }

  qor::test::HeadlessUi ui;
  EventLoop& loop = ui.Loop();
  std::unique_ptr<CapacityCalendar> calendar = std::make_unique<CapacityCalendar>();
  std::unique_ptr<frmRptOut> window;
};

const std::string kSep = "|__________|__________|__________|__________|__________|__________|";

TEST_F(frmRptOutTest, TheRunStartsAtTheFirstTickAndFillsTheTextViewWithItsSums) {
  EXPECT_EQ(window->lblWait.Caption(), "Please wait...");
  EXPECT_FALSE(window->lvData.Visible());
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, false}));
  loop.AdvanceTime(999);
  EXPECT_EQ(window->DetailCount(), 0);
  loop.AdvanceTime(1);
  EXPECT_EQ(window->StatusText(), "Done");
  EXPECT_TRUE(window->lvData.Visible());
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false, true}));
  EXPECT_EQ(window->DetailCount(), 6);
  const std::vector<std::string> expected = {
      "2026-03-09|A1 North|ROOT Root unit|G1 Repairs|12:00-17:00|Afternoon|171|171",
      "|||G2 Installs|12:00-17:00|Afternoon|114|114",
      "| Summary by Time Slot | for Business Unit |ROOT Root unit||||",
      "||||12:00-17:00|Afternoon|285|",
      "| Summary by Time Slot | for Capacity Area |A1 North||||",
      "||||12:00-17:00|Afternoon|285|",
      "| Summary by Capacity Code | for Capacity Area |A1 North||||",
      "||||G1-Repairs||171|",
      "||||G2-Installs||114|",
      kSep,
      "|A2 South|MID Middle unit|G1 Repairs|08:00-12:00|Morning|86|86",
      "|||G1 Repairs|12:00-17:00|Afternoon|86|86",
      "|||G2 Installs|08:00-12:00|Morning|115|115",
      "|||G2 Installs|12:00-17:00|Afternoon|115|115",
      "| Summary by Time Slot | for Business Unit |MID Middle unit||||",
      "||||08:00-12:00|Morning|201|",
      "||||12:00-17:00|Afternoon|201|",
      "| Summary by Time Slot | for Capacity Area |A2 South||||",
      "||||08:00-12:00|Morning|201|",
      "||||12:00-17:00|Afternoon|201|",
      "| Summary by Capacity Code | for Capacity Area |A2 South||||",
      "||||G1-Repairs||172|",
      "||||G2-Installs||230|",
      kSep,
  };
  EXPECT_EQ(Rows(), expected);
  // Colours and fonts: a title's cells bold in the block colour, totals plain, bars white.
  EXPECT_EQ(window->lvData.CellBackColor(3, 2), frmRptOut::kSlotSumColor);
  EXPECT_TRUE(window->lvData.CellFont(3, 4) && window->lvData.CellFont(3, 4)->Bold());
  EXPECT_EQ(window->lvData.CellFont(4, 7), nullptr);
  EXPECT_EQ(window->lvData.CellBackColor(7, 4), frmRptOut::kCodeSumColor);
  EXPECT_EQ(window->lvData.CellBackColor(1, 8), gfx::vbWhite);
  const size_t heading = window->ReportText().find("\t\t\tCapacity Utilization Summary Report from 2026-03-09 to 2026-03-09\r\nDate2026-03-09\r\n");
  EXPECT_NE(heading, std::string::npos);
  EXPECT_EQ(window->ReportText().rfind("Report Printed ", 0), 0u);

  // The other grouping runs again and swaps the outer and inner keys.
  window->GroupOption(1).SetValue(true);
  EXPECT_EQ(window->GroupBy(), 1);
  EXPECT_EQ(Rows()[0], "2026-03-09|ROOT Root unit|A1 North|G1 Repairs|12:00-17:00|Afternoon|171|171");
  EXPECT_EQ(Rows()[2], "| Summary by Time Slot | for Capacity Area |A1 North||||");
}

TEST_F(frmRptOutTest, StopEndsTheRunAndAFailureLeavesTheWindowClosable) {
  struct Case {
    const char* name;
    bool stop;
    const char* privileges;
  } cases[] = {{"stop pressed", true, "SS|SQ"}, {"the quota models missing", false, "SS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calendar = std::make_unique<CapacityCalendar>(Tables{}, c.privileges);
    // A person presses Stop while the run is under way: the press is queued when the run's
    // tick comes and handled where the run lets pending messages run.
    bool stopEnabled = false;
    const auto press = loop.CreateTimer(1000, [&] {
      if (c.stop) loop.Post([&] {
        stopEnabled = window->cmdStop.Enabled();
        forms::UserInput::Click(window->cmdStop);
      });
    }, true);
    Open();
    std::string location;
    forms::Driver::OnForm<kit::ErrorDialog>("frmError", [&](kit::ErrorDialog& d) {
      location = "shown";
      forms::Unload(d);
    });
    loop.AdvanceTime(1000);
    loop.DestroyTimer(press);
    EXPECT_EQ(stopEnabled, c.stop);
    EXPECT_EQ(location, c.stop ? "" : "shown");
    EXPECT_EQ(window->lblWait.Caption(), "Process Terminated.");
    EXPECT_EQ(window->StatusText(), "Process Terminated.");
    EXPECT_FALSE(window->lvData.Visible());
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, false, false}));
    forms::UserInput::Click(window->cmdClose);
    EXPECT_FALSE(window->Loaded());
  }
}

TEST_F(frmRptOutTest, CopyPutsTheHeaderAndTheSelectedRowsOnTheClipboard) {
  loop.AdvanceTime(1000);
  const std::string header = "\t\t\t\tCapacity Code                           Time Slot                               "
                             "Planned Minutes                         \r\n\t\t\t\t" +
                             std::string(164, '-') + "\r\n";
  window->mnuCopy_Click();
  EXPECT_EQ(forms::Clipboard::GetText(), header);
  window->lvData.SetSelectedRow(1);
  window->lvData.SetCellSelected(2, 1, true);
  window->mnuCopy_Click();
  EXPECT_EQ(forms::Clipboard::GetText(),
            header +
                "2026-03-09\t\t\t2026-03-09\t\t\tA1 North\t\t\tROOT Root unit\t\t\tG1 Repairs\t\t\t12:00-17:00"
                "\t\t\tAfternoon\t\t\t171\t\t\t171\r\n"
                "        \t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tG2 Installs\t\t\t12:00-17:00\t\t\tAfternoon\t\t\t114\t\t\t114\r\n");
}

TEST_F(frmRptOutTest, TheGraphDrawsAnHourBoxPerSlotHourInItsCodesColour) {
  loop.AdvanceTime(1000);
  window->cmdGraph_Click();
  EXPECT_FALSE(window->lvData.Visible());
  EXPECT_TRUE(window->Picture1.Visible());
  EXPECT_EQ(window->cmdGraph.Caption(), "Text");
  EXPECT_FALSE(window->cmdPrint.Enabled());
  gfx::Canvas& pic = window->picRpt;
  // The first block's rows: G1 at Y0, G2 400 below; PM is 12:00 to 17:00.
  const double y0 = pic.TextHeight("Date") + 2 * pic.TextHeight("QA");
  struct Probe {
    double x, y;
    uint32_t color;
  } probes[] = {
      {135, y0 + 150, frmRptOut::PaletteColor(1)},        {165, y0 + 150, frmRptOut::PaletteColor(1)},
      {135, y0 + 550, frmRptOut::PaletteColor(2)},        {175, y0 + 150, gfx::vbWhite},
      {85, y0 + 150, gfx::vbWhite},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.x);
    EXPECT_EQ(pic.Point(p.x, p.y), p.color);
  }
  EXPECT_EQ(frmRptOut::PaletteColor(14 - 12), frmRptOut::PaletteColor(2));
  EXPECT_EQ(frmRptOut::PaletteColor(17), frmRptOut::PaletteColor(1));  // beyond 15: round again
  const auto text = Rows();
  window->cmdGraph_Click();
  EXPECT_TRUE(window->lvData.Visible());
  EXPECT_TRUE(window->cmdPrint.Enabled());
  EXPECT_EQ(window->cmdGraph.Caption(), "Graph");
  EXPECT_EQ(Rows(), text);
}

TEST_F(frmRptOutTest, ThePrintoutHasATablePerDateAndNoEmptyLastSheet) {
  Open(2, 2);
  loop.AdvanceTime(1000);
  qor::test::TempFolder folder;
  struct Case {
    const char* name;
    bool ok;
    const char* copies;
    int pages;
  } cases[] = {{"cancel", false, "1", 0}, {"one copy", true, "1", 2}, {"two copies", true, "2", 4}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder / ("report" + std::to_string(++n) + ".pdf");
    gfx::Printer printer(file);
    window->SetPrinter(&printer);
    bool landscape = false;
    forms::Driver::OnForm<forms::PrintDialogForm>("PrintDialogForm", [&](forms::PrintDialogForm& d) {
      landscape = d.optLandscape.Value();
      d.txtCopies.SetText(c.copies);
      forms::UserInput::Click(c.ok ? d.cmdOK : d.cmdCancel);
    });
    window->cmdPrint_Click();
    EXPECT_TRUE(landscape);
    EXPECT_EQ(std::filesystem::exists(file), c.ok);
    if (!c.ok) continue;
    const std::string pdf = TextFile::ReadAllBytes(file);
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
      if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_EQ(pages, c.pages);
  }
  window->SetPrinter(nullptr);
}

TEST_F(frmRptOutTest, EveryPageATableRunsOnToRepeatsTheColumnHeadings) {
  loop.AdvanceTime(1000);
  qor::test::TempFolder folder;
  const std::string file = folder / "long.pdf";
  gfx::Printer printer(file);
  // A larger type runs the one date's 24 rows over more than one page.
  printer.SetFontSize(14);
  window->SetPrinter(&printer);
  forms::Driver::OnForm<forms::PrintDialogForm>("PrintDialogForm",
                                                [](forms::PrintDialogForm& d) { forms::UserInput::Click(d.cmdOK); });
  window->cmdPrint_Click();
  window->SetPrinter(nullptr);
  // The pages' texts, split at the form feeds pdftotext writes between pages.
  const std::string text = folder / "long.txt";
  const std::string command = "pdftotext -layout '" + file + "' '" + text + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> pages = Split(TextFile::ReadAllBytes(text), "\f");
  if (!pages.empty() && Trim(pages.back()).empty()) pages.pop_back();
  ASSERT_GE(pages.size(), 2u);
  // The headings' line: "Date" is no cell's text, and the summaries' titles never stand on
  // a line with it.
  auto headed = [](const std::string& page) {
    for (const std::string& line : Split(page, "\n"))
      if (line.find("Date") != std::string::npos && line.find("Capacity Code") != std::string::npos) return true;
    return false;
  };
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(headed(pages[i])) << "page " << i + 1 << ":\n" << pages[i];
}

}  // namespace
}  // namespace qor::marrowby::test
