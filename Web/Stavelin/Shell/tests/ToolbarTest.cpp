#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/Common/frmGenAbout.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Mail/tests/MailTesting.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

// The toolbar on the host stand-in's sample day (10:30 on 2025-03-18).
class ToolbarTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AnswerSampleDay();
  }
  // A person's click on the button (nothing when it is disabled); the requests it raised.
  std::vector<std::string> Click(const char* key) {
    host->log.clear();
    forms::Toolbar& bar = board->tbMain();
    ClickPart(bar, bar.ButtonRect(*bar.Buttons().Item(key)));
    return host->Requests();
  }
  bool Enabled(const char* key) { return board->tbMain().Buttons().Item(key)->Enabled(); }
};

TEST_F(ToolbarTest, ControlStatesMatrix) {
  board->ResetControl();
  struct Case {
    int state;
    bool map, pending;
    bool toolbar, labels, boards, select, filter, gantt, mapButton, reset;
  };
  const Case cases[] = {
      {0, false, false, false, false, false, true, true, false, true, false},
      {1, false, false, true, true, true, true, true, false, true, false},
      {1, true, false, true, true, true, true, true, true, false, false},
      {1, false, true, true, true, true, true, true, false, true, true},
      {2, false, true, true, false, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + (c.map ? " map" : "") + (c.pending ? " pending" : ""));
    if (c.map != board->MapMode()) c.map ? board->SwitchToMapView() : board->SwitchToGanttView();
    if (c.pending != (board->PendingChanges()->Size() > 0)) {
      if (c.pending) {
        auto wo = board->FindWorkOrder("WO-0003", "VCN");
        ASSERT_TRUE(wo);
        board->PendingChanges()->AddWorkOrder(wo->CloneWorkorder(), wo);
      } else {
        board->PendingChanges()->Clear("");
      }
    }
    board->UpdateControlStates(c.state);
    EXPECT_EQ(board->tbMain().Enabled(), c.toolbar);
    EXPECT_EQ(board->stlRules().Enabled(), c.labels);
    EXPECT_EQ(board->stlOptimize().Enabled(), c.labels);
    for (forms::Control* part : std::initializer_list<forms::Control*>{
             &board->GantScheds1(), &board->PoolScheds1(), &board->TimeLine1(), &board->picStretch()})
      EXPECT_EQ(part->Enabled(), c.boards) << part->Name();
    EXPECT_EQ(Enabled("Select"), c.select);
    EXPECT_EQ(Enabled("Filter"), c.filter);
    EXPECT_EQ(Enabled("Help"), c.filter);
    EXPECT_EQ(Enabled("Gantt"), c.gantt);
    EXPECT_EQ(Enabled("Map"), c.mapButton);
    EXPECT_EQ(Enabled("Reset"), c.reset);
    EXPECT_EQ(Enabled("Commit"), c.reset);
  }
  // Other values change nothing.
  board->UpdateControlStates(7);
  EXPECT_TRUE(board->tbMain().Enabled());
  EXPECT_FALSE(board->GantScheds1().Enabled());
}

TEST_F(ToolbarTest, NotStartedOnlySelectCanBeClicked) {
  FakeHost::SelectionAnswer(false);
  board->ResetControl();
  EXPECT_TRUE(Click("Profile").empty());
  EXPECT_TRUE(Click("Refresh").empty());
  // Select runs the start again; cancelled, it leaves only itself usable.
  const auto asked = Click("Select");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), "GetSessionInfo");
  EXPECT_TRUE(Enabled("Select"));
  EXPECT_FALSE(Enabled("Filter"));
  EXPECT_FALSE(board->GantScheds1().Enabled());
  EXPECT_TRUE(board->tbMain().Enabled());
}

TEST_F(ToolbarTest, RefreshOncePerTimerPeriod) {
  board->ResetControl();
  const auto first = Click("Refresh");
  EXPECT_NE(std::find(first.begin(), first.end(), "GetUsers"), first.end());
  EXPECT_TRUE(board->timResponse()->Enabled());
  EXPECT_EQ(board->MousePointer(), 0);
  EXPECT_TRUE(Click("Refresh").empty());  // the timer still runs
  loop.AdvanceTime(board->timResponse()->Interval());  // its tick ends the period
  EXPECT_FALSE(board->timResponse()->Enabled());
  EXPECT_FALSE(Click("Refresh").empty());
}

TEST_F(ToolbarTest, ProfileSendsTheProfilesWithTheViewSettings) {
  board->ResetControl();
  board->SetPoolHeight(0.3f * static_cast<float>(board->ScaleHeight() - 480));
  EXPECT_EQ(Click("Profile"), (std::vector<std::string>{"PutProfiles"}));
  const std::vector<Recorded> put = host->Of("PutProfiles");
  ASSERT_EQ(put.size(), 1u);
  const SVParams& sent = put.front().params;
  EXPECT_EQ(sent.UserID, "kbrandt");
  EXPECT_NE(sent.ProfilesXML.find("<Name>SVConfig</Name>"), std::string::npos);
  EXPECT_NE(sent.ProfilesXML.find("<Row>30,"), std::string::npos) << sent.ProfilesXML;
}

TEST_F(ToolbarTest, ZoomButtonsZoomTheViewShown) {
  board->ResetControl();
  struct Case {
    bool map;
    const char* key;
    int from, to;
  };
  for (const Case& c : {Case{false, "ZoomIn", 9, 9}, Case{false, "ZoomOut", 4, 3}, Case{true, "ZoomIn", 5, 6}, Case{true, "ZoomIn", 12, 12}}) {
    SCOPED_TRACE(c.key);
    c.map ? board->SwitchToMapView() : board->SwitchToGanttView();
    if (c.map)
      board->MapCtl1().SetZoomLevel(c.from);
    else
      board->TimeLine1().SetZoomLevel(static_cast<int16_t>(c.from));
    const int16_t lineBefore = board->TimeLine1().ZoomLevel();
    Click(c.key);
    EXPECT_EQ(c.map ? board->MapCtl1().ZoomLevel() : board->TimeLine1().ZoomLevel(), c.to);
    if (c.map) {
      EXPECT_EQ(board->TimeLine1().ZoomLevel(), lineBefore);
    }
    EXPECT_EQ(board->GantScheds1().TwipsPerMinute(), board->TimeLine1().TwipPerMinute());
    const auto row = board->ConfigTable()->Row(1);
    EXPECT_EQ(row->Field(Variant(std::string(c.map ? "ZoomLevelMap" : "ZoomLevel"))), std::to_string(c.to));
  }
}

TEST_F(ToolbarTest, CenterPutsTheBoardsNowInTheMiddle) {
  board->ResetControl();
  board->TimeLine1().SetStartMinute(0);
  Click("Center");
  TimeLine& line = board->TimeLine1();
  EXPECT_NEAR(line.StartMinute() + line.WidthMinute() / 2, 630, 1);
  EXPECT_EQ(board->GantScheds1().CurrentMinute(), 630);
}

TEST_F(ToolbarTest, ViewButtons) {
  board->ResetControl();
  Click("Map");
  EXPECT_TRUE(board->MapMode());
  EXPECT_FALSE(Enabled("Map"));
  Click("Map");  // disabled: nothing
  EXPECT_TRUE(board->MapMode());
  Click("Gantt");
  EXPECT_FALSE(board->MapMode());
  EXPECT_TRUE(Enabled("Map"));
}

TEST_F(ToolbarTest, AboutDescriptionByLanguage) {
  struct Case {
    const char* language;
    const char* description;
  };
  for (const Case& c : {Case{"EN", "Gantt scheduling and mapping for use with Fenmark"},
                        Case{"PO", "Tradução e Mapeamento para uso com o Fenmark"},
                        Case{"SP", "Traducción y Mapeamiento para su uso con el Fenmark"},
                        Case{"FR", "Gantt scheduling and mapping for use with Fenmark"}}) {
    SCOPED_TRACE(c.language);
    host->Answer("GetSessionInfo", SessionXml("FMP", c.language));
    board->ResetControl();
    std::string description, version;
    bool boardOff = false;
    forms::Driver::OnForm<frmGenAbout>("frmGenAbout", [&](frmGenAbout& d) {
      description = d.lblDescription.Caption();
      version = d.lblVersion.Caption();
      boardOff = !board->GantScheds1().Enabled();
      forms::UserInput::Click(d.cmdOK);
    });
    Click("Help");
    EXPECT_EQ(description, c.description);
    EXPECT_NE(version.find('.'), std::string::npos);
    EXPECT_TRUE(boardOff);
    EXPECT_TRUE(board->GantScheds1().Enabled());
  }
}

TEST_F(ToolbarTest, FailedCommandIsShownAndTheBoardStaysUsable) {
  board->ResetControl();
  board->Config()->ConfigRow()->SetField(Variant("TipDelay"), "soon");
  std::vector<std::string> shown;
  forms::Driver::OnForm<frmError>("frmError", [&](frmError& d) {
    shown.push_back(d.lblErrNum.Caption() + "|" + d.lblErrLoc.Caption());
    forms::UserInput::Click(d.cmdCont);
  });
  Click("Config");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "13|Stavelin.tbMain.ButtonClick");
  EXPECT_TRUE(board->tbMain().Enabled());
  EXPECT_TRUE(board->GantScheds1().Enabled());
  EXPECT_TRUE(board->stlRules().Enabled());
}

TEST_F(ToolbarTest, CancelledGoToTechnicianLeavesTheSelection) {
  board->ResetControl();
  bool asked = false;
  forms::Driver::OnForm("frmGotoTech", [&](forms::Form& f) {
    asked = true;
    f.Hide();
  });
  const auto before = board->GantScheds1().SelectedFSR();
  Click("GotoTech");
  EXPECT_TRUE(asked);
  EXPECT_EQ(board->GantScheds1().SelectedFSR(), before);
  EXPECT_TRUE(board->GantScheds1().Enabled());
}

}  // namespace
}  // namespace qor::stavelin::test
