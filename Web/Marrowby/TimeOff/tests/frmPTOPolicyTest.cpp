// The policy window: its entries and their order, the flags a stored policy shows, the
// validation messages, the save and delete questions, one row per unit after a save and none
// after a delete, and a host error not reported as saved.
#include "Web/Marrowby/TimeOff/tests/TimeOffTesting.h"

#include "Platform/Forms/Screen.h"
#include "Web/Marrowby/TimeOff/frmPTOPolicy.h"

namespace qor::marrowby::test {
namespace {

// The fixture's AnswerCheck looks for the table name "Error" in an answer's text and never reads
// the number, so an answer holding this table counts as refused whatever its row says.
const std::string kHostError =
    "<WebData><WebTable><Name>Error</Name><Head>ErrorNumber,ErrorDesc</Head><Rows><Row>5,Refused</Row></Rows>"
    "</WebTable></WebData>";

// Drives the window against the real controller, with the fixture standing in for the host. The
// window is a member of this derived class, so it is destroyed before the controllers it points
// to.
class PolicyWindowTest : public TimeOffTest {
 protected:
  // May be called several times in a test. Each call loads a fresh document into the same window,
  // while "sent" and "documents" keep growing, because Load connects its handlers once and does
  // not clear the records.
  void Open(std::vector<std::string> policies, const std::string& list = "1|ROOT|MID", const char* rights = "PTOP") {
    Load({.policies = std::move(policies)});
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf(rights));
    window.SetQIMController(&shared);
    // The controller is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing; the default one would delete a member.
    window.SetPTOController(std::shared_ptr<PTOController>(&ctl, [](PTOController*) {}));
    opened = window.Fill(*shared.BusUnitTree(), nullptr, list);
    if (opened) window.Show();
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> texts;
    for (int i = 0; i < window.cmbBU.ListCount(); ++i) texts.push_back(window.cmbBU.List(i));
    return texts;
  }
  // The values come in the order of the stored row: unit, percentage, advance days, override
  // comments, ignore breaks. A box reads 0 when clear, 1 when ticked and 2 when grey.
  std::vector<std::string> Shown() {
    return {window.cmbBU.Text(), window.txtPercentage.Text(), window.txtAdvDays.Text(),
            std::to_string(window.chkOverrideComments.Value()), std::to_string(window.chkIgnoreBreaks.Value())};
  }
  // Reads the enterprise's table, not the window, and looks it up on each call, so a table
  // replaced by a save or delete is seen.
  std::vector<std::string> MasterRows() { return RowTexts(*shared.Enterprise().Table("PTOPolicy")); }
  std::string LastBox() { return Boxes().empty() ? "" : Boxes().back(); }

  frmPTOPolicy window;
  bool opened = false;
};

TEST_F(PolicyWindowTest, EntriesAreSortedOncePerKnownUnitWithTheParentsDescription) {
  // The three lists differ in separator, order and content but must give the same entries: "1",
  // "0" and "NOPE" name no unit and drop out, and a repeated MID appears once. ROOT has no parent
  // description because its parent "#" has no unit row.
  for (const std::string& list : {"1|ROOT|MID", "MID,ROOT", "0,MID|NOPE|ROOT|MID"}) {
    Open({"MID,Middle unit,20,3,1,0"}, list);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Middle unit (Root unit)", "Root unit"})) << list;
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Middle unit (Root unit)", "20", "3", "1", "0"})) << list;
  }
  // An empty list gives no entries at all; it does not fall back to all units.
  Open({}, "");
  EXPECT_TRUE(Entries().empty());
  Open({}, "MID", "PTOV");
  EXPECT_FALSE(opened);
  EXPECT_EQ(LastBox(), "Please contact System Administrator for privileges to Add/Edit/Delete schedule.");
}

TEST_F(PolicyWindowTest, StoredFlagsTickClearGreyOrLeaveTheBox) {
  struct Case {
    std::string flag;
    int shown;
  } cases[] = {{"1", 1}, {"0", 0}, {"", 0}, {"2", 2}, {"-1", 1}, {"1.4", 1}, {"0.5", 0}};
  for (const Case& c : cases) {
    Open({"MID,Middle unit,20,3,1,1", "ROOT,Root unit,10,2," + c.flag + "," + c.flag});
    window.cmbBU.SetListIndex(1);  // ROOT, after MID's ticked boxes
    EXPECT_EQ(window.chkOverrideComments.Value(), c.shown) << c.flag;
    EXPECT_EQ(window.chkIgnoreBreaks.Value(), c.shown) << c.flag;
  }
  // ROOT has no stored policy here, so choosing it must replace MID's 20, 3 and ticks with zeros
  // instead of leaving them on show.
  Open({"MID,Middle unit,20,3,1,1"});
  window.cmbBU.SetListIndex(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Root unit", "0", "0", "0", "0"}));
}

// The first case leaves all three fields empty and gets the unit's message, so the unit is checked
// before the numbers. An unknown unit such as "Nowhere" is answered like an empty one. Messages
// are compared exactly, doubled blanks included.
TEST_F(PolicyWindowTest, ValidationNamesTheFirstFailingField) {
  struct Case {
    std::string unit, percent, days, message;
    forms::Control* focus;
  } cases[] = {
      {"", "", "", "Business Unit Field is required.", &window.cmbBU},
      {"Nowhere", "10", "1", "Business Unit Field is required.", &window.cmbBU},
      {"Root unit", "", "1", "Maximum Resources off (%) Field is required.", &window.txtPercentage},
      {"Root unit", "10", "", "Advance Days Field is required.", &window.txtAdvDays},
      {"Root unit", "10", "x", "Field Advance Days is not valid", &window.txtAdvDays},
      {"Root unit", "1x", "1", "Field Maximum Resources off (%) requires numeric value", &window.txtPercentage},
      {"Root unit", "101", "1", "Maximum Resources off (%)  is out of range", &window.txtPercentage},
      {"Root unit", "-1", "1", "Maximum Resources off (%)  is out of range", &window.txtPercentage},
      {"Root unit", "10", "1,5", "Advance Days Field  is required.", &window.txtAdvDays},
  };
  for (const Case& c : cases) {
    Open({});
    window.cmbBU.SetText(c.unit);
    window.txtPercentage.SetText(c.percent);
    window.txtAdvDays.SetText(c.days);
    EXPECT_FALSE(window.AddPTOPolicy()) << c.message;
    EXPECT_EQ(LastBox(), c.message);
    // Only the put handler fills "documents", so an empty list proves that the failed validation
    // stopped before the host was asked.
    EXPECT_TRUE(documents.empty());
    EXPECT_EQ(forms::Screen::ActiveControl(), c.focus);
  }
  // Both ends of the percentage range are allowed: reaching the question shows that validation
  // passed, and the No keeps the policy from being saved. The wording is "create new" because the
  // unit has no row yet.
  for (const char* percent : {"0", "100"}) {
    Open({});
    window.cmbBU.SetText("Root unit");
    window.txtPercentage.SetText(percent);
    forms::Driver::QueueMsgBox(forms::vbNo);
    EXPECT_FALSE(window.AddPTOPolicy());
    EXPECT_EQ(LastBox(), "Do You want to create new PTO Policy for Business Unit- Root unit?") << percent;
  }
}

TEST_F(PolicyWindowTest, SaveAsksThenKeepsOneRowPerUnitOnlyWhenTheHostAccepts) {
  Open({"MID,Middle unit,20,3,1,0", "ROOT,Root unit,10,2,0,0"});
  // A copy of the rows taken before the first attempt; both the No and the host's refusal must
  // leave the table equal to it.
  const std::vector<std::string> before = MasterRows();
  window.txtPercentage.SetText("35");
  forms::Driver::QueueMsgBox(forms::vbNo);
  EXPECT_FALSE(window.AddPTOPolicy());
  EXPECT_EQ(LastBox(), "Do You want to Overwrite PTO Policy of Business Unit- Middle unit (Root unit)?");
  EXPECT_EQ(MasterRows(), before);
  EXPECT_TRUE(documents.empty());

  answer = kHostError;
  forms::Driver::QueueMsgBox(forms::vbYes);
  window.cmdSave.Click.Raise();
  // The one document shows that this attempt did reach the host, so the unchanged rows below come
  // from the refusal and not from an early exit.
  EXPECT_EQ(documents.size(), 1u);
  EXPECT_NE(LastBox(), "Record has been saved");
  EXPECT_EQ(MasterRows(), before);

  // The handlers read "answer" when the event is raised, so changing it here decides the next
  // save. The 35 typed before the two failed attempts is still in the window.
  answer.clear();
  window.chkIgnoreBreaks.SetValue(1);
  forms::Driver::QueueMsgBox(forms::vbYes);
  window.cmdSave.Click.Raise();
  EXPECT_EQ(LastBox(), "Record has been saved");
  // MID moves behind ROOT: its old row is taken out and the new one added at the end, which keeps
  // one row per unit. Against the stored 20,3,1,0 the percentage is now 35 and the last flag 1.
  EXPECT_EQ(MasterRows(), (std::vector<std::string>{"ROOT,Root unit,10,2,0,0", "MID,Middle unit,35,3,1,1"}));
  // The controller and the enterprise must hold the same table, or later checks would use the old
  // policy.
  EXPECT_EQ(ctl.PTOPolicy, shared.Enterprise().Table("PTOPolicy"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Middle unit (Root unit)", "35", "3", "1", "1"}));
  QorWebData sentChange;
  sentChange.LoadXMLString(documents.back());
  // The host receives the changed unit's row alone, not the whole table with ROOT's.
  EXPECT_EQ(RowTexts(*sentChange.Table(Variant("PTOPolicy"))), std::vector<std::string>{"MID,Middle unit,35,3,1,1"});
  EXPECT_EQ(sent.back(), "Put # PTOPolicy");
}

TEST_F(PolicyWindowTest, DeleteRemovesTheUnitsRowOrSaysThereIsNone) {
  Open({"MID,Middle unit,20,3,1,0"});
  window.cmbBU.SetListIndex(1);
  EXPECT_FALSE(window.DeletePTOPolicy());
  // ROOT has no row, so the delete returns false with this message.
  EXPECT_EQ(LastBox(), "Record does not exists. Cannot delete the record.");
  window.cmbBU.SetListIndex(0);
  answer = kHostError;
  forms::Driver::QueueMsgBox(forms::vbYes);
  window.cmdDelete.Click.Raise();
  // A refused delete keeps the row, just as a refused save does.
  EXPECT_EQ(MasterRows(), std::vector<std::string>{"MID,Middle unit,20,3,1,0"});
  answer.clear();
  forms::Driver::QueueMsgBox(forms::vbYes);
  window.cmdDelete.Click.Raise();
  EXPECT_EQ(LastBox(), "Record has been Deleted");
  EXPECT_TRUE(MasterRows().empty());
  // After a delete the last event is a request for the table, whereas after a save it is the put
  // itself.
  EXPECT_EQ(sent.back(), "Get PTOPolicy");
  QorWebData sentChange;
  sentChange.LoadXMLString(documents.back());
  // A deletion is sent as a row with the unit and its description and the four policy values left
  // empty.
  EXPECT_EQ(RowTexts(*sentChange.Table(Variant("PTOPolicy"))), std::vector<std::string>{"MID,Middle unit,,,,"});
}

}  // namespace
}  // namespace qor::marrowby::test
