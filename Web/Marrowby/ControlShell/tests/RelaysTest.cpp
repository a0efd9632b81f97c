// The grid's relays, the lock and the session time-out under the manual clock, and the
// commit.
#include "Web/Marrowby/ControlShell/tests/QuenbyTesting.h"

#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"

namespace qor::marrowby::test {
namespace {

class RelaysTest : public CalendarTest {
 protected:
  void Start() {
    AnswerStart("SS|SC");
    AcceptSelection();
    calendar->ResetControl();
    log.clear();
    shown.clear();
  }
  // One pending change: a shift added to the store's undo tables.
  void Change() {
    MasterDataController& store = calendar->Controller()->Enterprise();
    auto shifts = store.Table("Shift");
    auto row = shifts->AddRow(Variant("N1,Night,22:00,06:00,,"));
    row->SetTag(Variant("N1"));
    store.AddToUndoStack(*shifts, row);
    ASSERT_EQ(store.GetCommitTableCount(), 1);
  }
  int Pending() { return calendar->Controller()->Enterprise().GetCommitTableCount(); }
};

TEST_F(RelaysTest, SessionTimeOutUnderTheManualClock) {
  Start();
  // 5 minutes: not asked; 6: asked and renewed.
  loop.AdvanceTime(5 * 60 * 1000);
  EXPECT_FALSE(calendar->CheckTimeOut());
  EXPECT_EQ(Count("GetTimeOut"), 0);
  loop.AdvanceTime(60 * 1000);
  EXPECT_FALSE(calendar->CheckTimeOut());
  EXPECT_EQ(Count("GetTimeOut"), 1);
  EXPECT_EQ(calendar->LastActivity(), "03/18/2025 8:36:00 AM");
  // 31 minutes later the host says the session ended: reported as -1 and locked.
  Answer("GetTimeOut", TableXml("TimeOut", "TimeOut", {""}));
  loop.AdvanceTime(31 * 60 * 1000);
  EXPECT_TRUE(calendar->CheckTimeOut());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].number, "-1");
  EXPECT_EQ(shown[0].text, "Session TimedOut");
  EXPECT_EQ(shown[0].location, "SetSessionInfo");
  EXPECT_TRUE(calendar->TimedOut());
  EXPECT_FALSE(Button("Reload").Enabled());
  // The grid's later checks answer at once.
  std::string last, minutes;
  bool flag = false;
  const int asked = Count("GetTimeOut");
  calendar->GridTimeOut(last, minutes, flag);
  EXPECT_TRUE(flag);
  EXPECT_EQ(Count("GetTimeOut"), asked);
  // A new start reads the session again, which resets the flag and the time.
  calendar->ResetControl();
  EXPECT_FALSE(calendar->TimedOut());
  EXPECT_TRUE(Button("Reload").Enabled());
}

// A phrase with commas stays one description: the report is built as a table.
TEST_F(RelaysTest, TimeOutPhraseWithCommas) {
  AnswerStart("SS");
  Answer("GetTranslationTable", PhrasesXml({"\"msg-Timeout\",\"Session ended, sign in again\""}));
  AcceptSelection();
  calendar->ResetControl();
  Answer("GetTimeOut", ErrorXml("-9", "gone"));
  loop.AdvanceTime(40 * 60 * 1000);
  shown.clear();
  EXPECT_TRUE(calendar->CheckTimeOut());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "Session ended, sign in again");
}

TEST_F(RelaysTest, MasterDataRequestsWithAndWithoutTables) {
  Start();
  const int tables = calendar->MasterData()->Count();
  CalParams none;
  std::shared_ptr<QorWebData> handed;
  std::string bu, unused;
  calendar->SRQDetail1.GetMasterData.Raise(bu, none, handed, unused);
  EXPECT_EQ(Count("GetMasterData"), 0);
  EXPECT_EQ(handed, calendar->MasterData());
  EXPECT_EQ(calendar->MasterData()->Count(), tables);  // "_Copy" tables are never copied again

  CalParams shifts;
  shifts.TableNames = Variant(std::string("Shift,Break"));
  Answer("GetMasterData", "<WebData>" + TableXml("Shift", "Code", {"D8"}) + TableXml("Break", "Code", {"LUN"}) +
                              "</WebData>");
  calendar->SRQDetail1.GetMasterData.Raise(bu, shifts, handed, unused);
  std::vector<std::string> names;
  for (const auto& t : calendar->MasterData()->NewEnum()) names.push_back(t->Name());
  EXPECT_THAT(names, ::testing::ElementsAre("Shift", "Break", "Shift_Copy", "Break_Copy", "TranslationTable"));

  // An error answer leaves the master data empty and locks the control.
  Answer("GetMasterData", "<WebData>" + ErrorXml("-2", "No data") + "</WebData>");
  calendar->SRQDetail1.GetMasterData.Raise(bu, shifts, handed, unused);
  EXPECT_EQ(calendar->MasterData()->Count(), 0);
  EXPECT_FALSE(Button("Reload").Enabled());
}

TEST_F(RelaysTest, CommitYesNoNothingPending) {
  Start();
  bool unload = true;
  calendar->DoCommit(unload);  // nothing pending: no question, no update, data released
  EXPECT_EQ(Count("PutMasterData"), 0);
  EXPECT_EQ(calendar->MasterData()->Count(), 0);

  Start();
  Change();
  forms::Driver::QueueMsgBox(forms::vbNo);
  calendar->DoCommit(unload);
  EXPECT_EQ(Count("PutMasterData"), 0);
  EXPECT_EQ(forms::Driver::Boxes().back().prompt, "Do you want to save changes to Marrowby?");

  Start();
  Change();
  Answer("PutMasterData", MasterXml());
  forms::Driver::QueueMsgBox(forms::vbYes);
  calendar->DoCommit(unload);
  ASSERT_EQ(Count("PutMasterData"), 1);
  EXPECT_EQ(Statuses().back(), "Done");
}

// A refused update keeps the changes and raises no "Done"; the retry sends the same
// change set and, accepted, empties them.
TEST_F(RelaysTest, ARefusedUpdateIsSentAgain) {
  Start();
  Change();
  for (const std::string& refusal : {ErrorXml("-7", "Locked"), std::string(),
                                     "<WebData>" + TableXml("MDMErrorResponse", "N,T", {"4,Stale row"}) + "</WebData>"}) {
    SCOPED_TRACE(refusal);
    Answer("PutMasterData", refusal);
    forms::Driver::QueueMsgBox(forms::vbOK);
    calendar->DoCommit();
    EXPECT_EQ(Pending(), 1);
    EXPECT_NE(Statuses().back(), "Done");
  }
  ASSERT_EQ(Count("PutMasterData"), 3);
  const CalParams& first = log[1].record;
  Answer("PutMasterData", MasterXml());
  calendar->DoCommit();
  const CalParams& sent = [&]() -> const CalParams& {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->name == "PutMasterData") return it->record;
    return first;
  }();
  EXPECT_NE(sent.ResultXML.find("N1"), std::string::npos);
  EXPECT_EQ(sent.Action, first.Action);
  EXPECT_EQ(sent.BUID, "#");
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Statuses().back(), "Done");
}

// The layout: the label beside the title bar, the grid below it.
TEST_F(RelaysTest, ResizeGeometry) {
  calendar->Move(0, 0, 12000, 6000);
  const double w = calendar->ScaleWidth(), h = calendar->ScaleHeight(), title = calendar->CalTitle1.Width();
  EXPECT_EQ(calendar->SRQDetail1.Width(), w);
  EXPECT_EQ(calendar->lblDisplay.Width(), w - title - 50);
  EXPECT_EQ(calendar->lblDisplay.Left(), calendar->CalTitle1.Left() + title + 50);
  EXPECT_EQ(calendar->SRQDetail1.Top(), calendar->CalTitle1.Top() + calendar->CalTitle1.Height());
  EXPECT_EQ(calendar->SRQDetail1.Height(), h - calendar->SRQDetail1.Top());
  // Narrower than the title bar: the label keeps its place, the grid its width.
  calendar->Move(0, 0, 4000, 3000);
  EXPECT_EQ(calendar->lblDisplay.Left(), calendar->CalTitle1.Left() + title + 50);
  EXPECT_EQ(calendar->CalTitle1.Top(), calendar->tbToolBar.Height());
}

}  // namespace
}  // namespace qor::marrowby::test
