// The scorecard's start-up with its host, the status line, and the controller's reading of
// the data messages: refresh times, dropped and failed messages, descendants and the
// selected and aggregate unit lists.
#include <gtest/gtest.h>

#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Gfx/Color.h"
#include "Web/Pellory/Scorecard/tests/ScorecardTesting.h"
#include "testing/QorTesting.h"

namespace qor::pellory::test {
namespace {

using ::testing::ElementsAre;

TEST_F(ScorecardTest, StartsUpWithTheHostAndWaitsForData) {
  Start({"msg-WaitingforPLYData,Waiting for data"});
  // The empty answer holds no profile: the new "Default" goes back with PutProfiles first.
  EXPECT_EQ(Ids(), (std::vector<int>{4, 3, 5, 1}));
  // The profile list's record has every field empty; the profile asked for is "Default".
  const PLYParams empty;
  for (auto field : {&PLYParams::BUID, &PLYParams::JobType, &PLYParams::JobClass, &PLYParams::JobStatus,
                     &PLYParams::Info, &PLYParams::JeopardyThreshold, &PLYParams::ProfileName, &PLYParams::UserID,
                     &PLYParams::ApplicationID, &PLYParams::ProfilesXML, &PLYParams::ResultXML})
    EXPECT_EQ(raised[0].params.*field, empty.*field);
  EXPECT_EQ(raised[1].params.ProfileName, "Default");
  EXPECT_EQ(raised[3].text, "ClientReady");
  EXPECT_TRUE(sc->ClientReadyPosted());
  EXPECT_EQ(sc->lblStatus.Caption(), "Waiting for data");
  EXPECT_EQ(sc->lblStatus.ForeColor(), gfx::RGB(0, 0, 255));
  EXPECT_TRUE(sc->lblStatus.Visible());
  EXPECT_FALSE(sc->cmdView.Enabled());

  // Each new session list asks for the profiles again; a code twice is kept once; empty too.
  std::vector<std::string> twice{"N", "S", "N"};
  sc->SetSessionBUIDList(twice);
  EXPECT_EQ(sc->SessionBUs().Keys(), (std::vector<std::string>{"N", "S"}));
  std::vector<std::string> none;
  sc->SetSessionBUIDList(none);
  EXPECT_EQ(sc->SessionBUs().Count(), 0);
  EXPECT_EQ(Ids(), (std::vector<int>{4, 3, 5, 1, 4, 4}));  // "ClientReady" once
}

TEST_F(ScorecardTest, DataHidesTheWaitingTextAndShowsTheRefreshTimes) {
  Start();
  Push(Sample());
  EXPECT_FALSE(sc->lblStatus.Visible());
  EXPECT_TRUE(sc->cmdView.Enabled());
  EXPECT_EQ(sc->lblLastRefreshTime.Caption(), "8:20 AM");
  EXPECT_EQ(sc->lblNextRefreshTime.Caption(), "8:25 AM");
  EXPECT_EQ(sc->Controller()->JeopardyThreshold, "30");

  // The server stops: the red server-down text (the code itself without a phrase) until the
  // next data.
  Stopped();
  EXPECT_EQ(sc->lblStatus.Caption(), "msg-PLYServerDown");
  EXPECT_EQ(sc->lblStatus.ForeColor(), gfx::RGB(255, 0, 0));
  EXPECT_TRUE(sc->lblStatus.Visible());
  Push(Sample());
  EXPECT_FALSE(sc->lblStatus.Visible());
}

TEST_F(ScorecardTest, RefreshTimesFollowTheLanguagesPattern) {
  const struct {
    const char* language;
    std::vector<std::string> formats;
    const char* minutes;
    const char* last;
    const char* next;
  } cases[] = {
      {"PO", {"EN,h:mm AM/PM", "PO,HH:mm"}, "5", "08:20", "08:25"},
      {"SP", {"EN,h:mm AM/PM"}, "90", "8:20 AM", "9:50 AM"},
      {"EN", {"EN,h:mm AM/PM"}, "", "8:20 AM", "8:20 AM"},
      {"EN", {"EN,HH:mm"}, "960", "08:20", "00:20"},  // past midnight from 0:00 again
  };
  Start();
  for (const auto& c : cases) {
    std::string language = c.language;
    sc->SetRegionalFormatInfo(language);
    Message m = Sample();
    m.formats = c.formats;
    m.refreshMinutes = c.minutes;
    Push(m);
    EXPECT_EQ(sc->lblLastRefreshTime.Caption(), c.last) << c.language << " " << c.minutes;
    EXPECT_EQ(sc->lblNextRefreshTime.Caption(), c.next) << c.language << " " << c.minutes;
  }
}

TEST_F(ScorecardTest, ABadMessageIsReportedAndTheNextOneLoads) {
  Start();
  Push(Sample());
  const std::vector<std::string> before = Dump(sc->vsFlex(1), 0, 0);
  const struct {
    const char* what;
    std::function<void(Message&)> spoil;
    const char* error;
  } cases[] = {
      {"a missing table", [](Message& m) { m.leaveOut = {"JobClasses"}; }, "|The specified table does not exist|"},
      {"a code twice", [](Message& m) { m.types.push_back("inst,Again"); m.types.push_back("INST,Again"); }, "457|"},
      {"a missing column", [](Message& m) { m.unitsHead = "BUID,BUDesc"; }, "|The specified column does not exist.|"},
  };
  for (const auto& c : cases) {
    errors.clear();
    Message m = Sample();
    m.units.push_back("Z,Zed,#");
    m.general.push_back("Z,Zed,1,1,1");
    c.spoil(m);
    Push(m);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.what << ": " << errors[0];
    EXPECT_NE(errors[0].find("|cPLYController.LoadData"), std::string::npos) << errors[0];
    // The grids were not refilled; the flags are free again.
    EXPECT_EQ(Dump(sc->vsFlex(1), 0, 0), before) << c.what;
    EXPECT_FALSE(sc->Controller()->SingleBUBusy || sc->Controller()->HierarchyBusy) << c.what;
  }
  errors.clear();
  Message good = Sample();
  good.units.push_back("Z,Zed,#");
  good.general.push_back("Z,Zed,1,1,1");
  Push(good);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(sc->vsFlex(1).FindRowByKey("Z"), 8);
}

TEST_F(ScorecardTest, AMessageDuringTheErrorDialogIsDropped) {
  Start();
  Message bad = Sample();
  bad.leaveOut = {"BUGeneralInfo"};
  Message other = Sample();
  other.general[0] = "N1,North One,40,8,16";
  whileError = [&] {
    whileError = nullptr;
    Push(other);  // arrives while the dialog is open: dropped
  };
  Push(bad);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(sc->Controller()->Units().Count(), 0);
  Push(Sample());
  EXPECT_EQ(sc->Controller()->Units().Item("N1")->TechCount, 4);
}

TEST_F(ScorecardTest, OtherValuesChangeNothingAndABadDataTypeFailsTheCall) {
  Start();
  Variant text(std::string("PLYData"));
  sc->ReceiveMessage(text, Variant(int32_t{1}), Variant(std::string("t")));
  Variant table(ObjectRef(std::make_shared<QorWebTable>()));
  sc->ReceiveMessage(table, Variant(int32_t{1}), Variant(std::string()));
  EXPECT_TRUE(sc->lblStatus.Visible());
  Variant message = WebMessage(MessageXml(Sample()));
  EXPECT_EQ(qor::test::ErrorOf([&] { sc->ReceiveMessage(message, Variant(std::string("x")), Variant()); }), 13);
  EXPECT_TRUE(sc->lblStatus.Visible());
}

TEST_F(ScorecardTest, DescendantsComeChildrenFirstAndACycleEndsTheWalk) {
  Start();
  Message m = Sample();
  m.units = {"A,A,", "B,B,A", "C,C,A", "D,D,B", "E,E,C", "F,F,F", "P,P,Q", "Q,Q,P", "\"G,H\",Comma,A"};
  Push(m);
  cPLYController& c = *sc->Controller();
  EXPECT_EQ(c.GetBUIDList("A")->Keys(), (std::vector<std::string>{"A", "B", "C", "G", "H", "D", "E"}));
  EXPECT_EQ(c.GetBUIDList("F")->Keys(), (std::vector<std::string>{"F"}));  // its own parent
  EXPECT_EQ(c.GetBUIDList("P")->Keys(), (std::vector<std::string>{"P", "Q"}));
  EXPECT_EQ(c.GetBUIDList("Q")->Keys(), (std::vector<std::string>{"Q", "P"}));
}

TEST_F(ScorecardTest, AUnitListedAgainInTheGeneralTableKeepsItsFirstRow) {
  Start();
  Message m = Sample();
  m.general.push_back("n1,Other,9,9,9");  // the same unit in other letters
  m.general.push_back("N2,Again,9,9,9");
  Push(m);
  BusinessUnits& units = sc->Controller()->Units();
  EXPECT_EQ(units.Count(), 4);
  EXPECT_EQ(units.Item("N1")->BUDesc, "North One");
  EXPECT_EQ(units.Item("N1")->TechCount, 4);
  EXPECT_EQ(units.Item("N2")->HoursRemaining, 8);
}

TEST_F(ScorecardTest, TheAggregateListHoldsEachUnitOnce) {
  Start({}, {"N", "N2", "T", "S"});
  Message m = Sample();
  m.units.push_back("T,Tee,#");
  m.units.push_back("t,tee,T");  // the same code in other letters: counted once
  m.general.push_back("T,Tee,1,1,1");
  Push(m);
  SelectUnits({"N2", "N", "T"});
  cPLYController& c = *sc->Controller();
  EXPECT_EQ(c.GetBUList()->Keys(), (std::vector<std::string>{"N", "N2", "T"}));  // in list order
  EXPECT_EQ(c.GetAggregateBUList()->Keys(), (std::vector<std::string>{"N", "N1", "N2", "N2a", "T"}));
  SelectUnits({});
  EXPECT_EQ(c.GetAggregateBUList()->Count(), 0);
}

}  // namespace
}  // namespace qor::pellory::test
