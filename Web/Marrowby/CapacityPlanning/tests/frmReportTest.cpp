#include "Web/Marrowby/CapacityPlanning/frmReport.h"

#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Marrowby/CapacityPlanning/frmRptOut.h"
#include "Web/Marrowby/CapacityPlanning/tests/CapacityTesting.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {
namespace {

// The profile row's fields joined by ",".
std::string RowText(QorWebRow& Row) {
  std::string text;
  for (const char* c : {"ReportBUID", "QuotaArea", "TimeSlot", "QuotaGroup", "QuotaSource", "StartDate", "EndDate",
                        "SelectGroupBy", "SelectReportBy"})
    text += (text.empty() ? "" : ",") + Row.Field(Variant(c));
  return text;
}

class frmReportTest : public ::testing::Test {
 protected:
  // Opens the dialog over a profile document (none: no profile) and runs Steps in it.
  void Run(std::shared_ptr<QorWebData> Profile, const std::function<void(frmReport&)>& Steps) {
    frmReport dialog;
    dialog.SetController(&calendar.controller);
    dialog.SetBUIDList("ROOT|MID|GONE");
    dialog.GetConfig.Connect([&](std::shared_ptr<QorWebData>& Data, std::shared_ptr<frmReport::UnitRows>& Units) {
      Data = Profile;
      Units = std::make_shared<frmReport::UnitRows>();
      for (const auto& row : calendar.controller.Enterprise().Table("BusinessUnit")->NewEnum())
        Units->Add(row->Field(Variant("UID")), row);
    });
    dialog.TimeOut.Connect([&](bool& Cancel) { Cancel = timedOut; });
    forms::Driver::OnForm<frmReport>("frmReport", [&](frmReport& d) {
      Steps(d);
      if (d.Loaded()) forms::UserInput::Click(d.cmdClose);
    });
    dialog.Show(forms::vbModal);
    profileRow = Profile->Table(Variant(frmReport::kProfileTable))->Row(1);
    refreshed = dialog.IsRefresh();
  }
  // The report windows opened record their selection texts and close after their run.
  void AnswerReports() {
    forms::Driver::OnForm<frmRptOut>("frmRptOut", [&](frmRptOut& w) {
      ui.Loop().AdvanceTime(1000);
      reports.push_back(w.StatusText() + " " + std::to_string(w.DetailCount()) + " " + w.GroupKeys().front() +
                        ".." + w.GroupKeys().back());
      forms::UserInput::Click(w.cmdClose);
    });
  }

  qor::test::HeadlessUi ui;
  CapacityCalendar calendar;
  bool timedOut = false;
  std::shared_ptr<QorWebRow> profileRow;
  bool refreshed = false;
  std::vector<std::string> reports;
};

TEST_F(frmReportTest, AProfileWithoutTheFilterGetsTheDefaultRowAndEverythingSelected) {
  for (bool withEmptyTable : {false, true}) {
    SCOPED_TRACE(withEmptyTable);
    auto profile = std::make_shared<QorWebData>();
    if (withEmptyTable) profile->AddTable(frmReport::kProfileTable, frmReport::kProfileColumns);
    Run(profile, [&](frmReport& d) {
      EXPECT_EQ(d.Caption(), "Capacity Report Selection");
      // In the lists' order (by description); GONE is not in the master data.
      EXPECT_EQ(d.lstTechs[0].selected(), "1|MID|ROOT");
      EXPECT_EQ(d.lstTechs[1].selected(), "1|A3|A1|A2");
      EXPECT_EQ(d.lstTechs[2].selected(), "1|PM|EV|AM");
      EXPECT_TRUE(d.GroupByOption(1).Value());
      EXPECT_TRUE(d.ReportByOption(1).Value());
      EXPECT_TRUE(d.lstTechs[3].Visible());
      EXPECT_FALSE(d.lstTechs[4].Visible());
      EXPECT_EQ(d.MyCal.SelStart().serial, DateSerial(2026, 3, 9).serial);
      EXPECT_EQ(d.MyCal.SelEnd().serial, DateSerial(2026, 3, 9).serial);
    });
    EXPECT_EQ(RowText(*profileRow), "1,1,1,1,1,0,0,1,1");
    EXPECT_EQ(profile->Table(Variant(frmReport::kProfileTable))->Count(), 1);
  }
}

TEST_F(frmReportTest, OkChecksTheListsWritesTheProfileAndOpensTheReport) {
  AnswerReports();
  auto profile = std::make_shared<QorWebData>();
  auto table = profile->AddTable(frmReport::kProfileTable, frmReport::kProfileColumns);
  table->AddRow(Variant("1,1|A1|A2,1,0,1|S2,-7,0,2,2"));
  struct Step {
    const char* name;
    std::function<void(frmReport&)> change;
    const char* message;  // the message box, or "" when the report opens
  } steps[] = {
      {"capacity areas unticked", [](frmReport& d) { d.lstTechs[1].Setselected("0|A1"); }, "Please select Capacity Area."},
      {"slots without a selection", [](frmReport& d) { d.lstTechs[1].Setselected("1|A1|A2"); d.lstTechs[4].Setselected(""); },
       "Please select Capacity Slot."},
      {"groups need none for the slot kind", [](frmReport& d) { d.lstTechs[4].Setselected("1|S2"); }, ""},
  };
  Run(profile, [&](frmReport& d) {
    EXPECT_TRUE(d.GroupByOption(2).Value());
    EXPECT_TRUE(d.lstTechs[4].Visible());
    EXPECT_EQ(d.lstTechs[3].selected(), "0");  // the empty column: nothing selected
    EXPECT_EQ(d.MyCal.SelStart().serial, DateSerial(2026, 3, 2).serial);
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      s.change(d);
      forms::Driver::Reset();
      AnswerReports();
      forms::Driver::QueueMsgBox(forms::vbOK);
      forms::UserInput::Click(d.cmdSubmit);
      if (*s.message) {
        ASSERT_EQ(forms::Driver::Boxes().size(), 1u);
        EXPECT_EQ(forms::Driver::Boxes()[0].prompt, s.message);
      } else {
        EXPECT_TRUE(forms::Driver::Boxes().empty());
      }
    }
  });
  // One report: eight days of slot S2, A1 PM every day, A2 AM and PM from T1's activation
  // on the 3rd; and the profile as chosen.
  EXPECT_EQ(reports, std::vector<std::string>{"Done 22 2026-03-02..2026-03-09"});
  EXPECT_TRUE(refreshed);
  EXPECT_EQ(RowText(*profileRow), "1|MID|ROOT,1|A1|A2,1|PM|EV|AM,0,1|S2,-7,0,2,2");
}

TEST_F(frmReportTest, ATimedOutOkClosesWithoutAReportOrAProfile) {
  auto profile = std::make_shared<QorWebData>();
  timedOut = true;
  Run(profile, [&](frmReport& d) { forms::UserInput::Click(d.cmdSubmit); });
  EXPECT_FALSE(refreshed);
  EXPECT_EQ(RowText(*profileRow), "1,1,1,1,1,0,0,1,1");
}

}  // namespace
}  // namespace qor::marrowby::test
