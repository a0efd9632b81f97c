#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/tests/FrmShiftTesting.h"

namespace qor::marrowby::test {
namespace {

using forms::UserInput;
using Texts = std::vector<std::string>;

class FrmShiftDeleteTest : public FrmShiftFixture {
 protected:
  FrmShiftDeleteTest() {
    // T1's and T2's shared pattern stands at table positions 4 and 9, T3's of the same day between.
    tree.Rows("UserShift", {"T1,2026-01-05,P1,2", "T3,2026-02-01,P1,0", "T1,2026-02-01,P1,0", "T3,2026-02-02,P1,0",
                            "T3,2026-02-03,P1,0", "T3,2026-02-04,P1,0", "T3,2026-02-05,P1,0", "T2,2026-02-01,P1,0"});
    tree.Rows("UserBreakException", {"T1,2026-03-10,10:00,30,0,,,L,Tea", "T1,2026-03-10,15:00,15,0,,,L,Late"});
    tree.Rows("UserSkillException", {"T1,2026-04-01,2026-04-09,,GAS,60,2", "T1,2026-04-01,2026-04-02,EL,,,"});
    tree.Rows("UserQuotaProficiency", {"T1,G2,50"});
    LoadTree();
    forms::Driver::OnMsgBox([this](const forms::BoxRecord&) { return answer; });
  }
  // Selects the rows of a list whose keys are given and presses Delete.
  void Delete(FrmShift& e, int list, const Texts& keys) {
    for (const std::string& key : keys) e.lvShift(list).ListItems()(key)->SetSelected(true);
    UserInput::Click(e.cmdDelete(list));
  }
  static Texts Keys(forms::ListView& list) {
    Texts keys;
    for (int i = 1; i <= list.ListItems().Count(); ++i) keys.push_back(list.ListItems()(i)->Key());
    return keys;
  }
  // Each removal from a table: its tag and the position it was removed at.
  void Removals(const char* table) {
    auto removals = std::make_shared<Texts>();
    tree.store.Table(table)->RowRemoved.Connect([removals](const std::shared_ptr<QorWebRow>& row) {
      removals->push_back(CStr(row->Tag()) + "@" + std::to_string(row->Index()));
    });
    removals_.push_back(removals);
  }
  const Texts& Removed(size_t i) const { return *removals_[i]; }
  std::string TabCaption(FrmShift& e) { return e.TabSched.SelectedItem()->Caption(); }

  int answer = forms::vbOK;
  std::vector<std::shared_ptr<Texts>> removals_;
};

TEST_F(FrmShiftDeleteTest, TheConfirmationNamesTheRowAndTheMemberInAnOkCancelBox) {
  struct Case {
    std::vector<std::string> members;
    Texts keys;
    std::string rowText, memberPart;
  };
  const Case cases[] = {
      {{"T1"}, {"T1~2026-02-01"}, "2/1/2026", " From t1"},
      {{"T1"}, {"T1~2026-01-05", "T1~2026-02-01"}, "", " From t1"},
      {{"T1", "T2"}, {"T1|T2~2026-02-01"}, "2/1/2026", ""},
  };
  answer = forms::vbCancel;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    FrmShift& e = Open(UsrSched, c.members);
    const Texts before = Keys(e.lvShift(1));
    const size_t mark = forms::Driver::Boxes().size();
    Delete(e, 1, c.keys);
    ASSERT_EQ(forms::Driver::Boxes().size(), mark + 1);
    const forms::BoxRecord& box = forms::Driver::Boxes().back();
    EXPECT_EQ(box.prompt, "You are about to delete selected " + TabCaption(e) + " " + c.rowText + c.memberPart +
                              ".\r\nProceed?");
    EXPECT_EQ(box.buttons, forms::vbOKCancel + forms::vbInformation);
    // Cancel changes nothing.
    EXPECT_EQ(Keys(e.lvShift(1)), before);
    EXPECT_EQ(tree.store.Table("UserShift")->Count(), 9);
  }
  // Nothing selected: no question, nothing removed.
  FrmShift& e = Open(UsrSched, {"T1"});
  const size_t mark = forms::Driver::Boxes().size();
  UserInput::Click(e.cmdDelete(1));
  EXPECT_EQ(forms::Driver::Boxes().size(), mark);
}

TEST_F(FrmShiftDeleteTest, ASharedRowLeavesEveryMembersTableIntoTheUndoStack) {
  FrmShift& e = Open(UsrSched, {"T1", "T2"});
  Removals("UserShift");
  Delete(e, 1, {"T1|T2~2026-02-01"});
  // The second row moved up one place when the first went.
  EXPECT_EQ(Removed(0), (Texts{"T1,2026-02-01@4", "T2,2026-02-01@8"}));
  EXPECT_EQ(Keys(e.lvShift(1)), Texts{});
  const auto shifts = tree.store.Table("UserShift");
  EXPECT_EQ(shifts->Count(), 7);
  EXPECT_EQ(shifts->Row(3)->RawText(), "T3,2026-02-01,P1,0");  // another member's row of the day stays
  EXPECT_EQ(tree.store.GetCommitTableCount(), 1);
  EXPECT_FALSE(e.ScheduleChanged);
  // The member's own list is read again from the changed table.
  FrmShift& f = Open(UsrSched, {"T1"});
  EXPECT_EQ(Keys(f.lvShift(1)), Texts{"T1~2026-01-05"});
}

TEST_F(FrmShiftDeleteTest, KeysOfTwoValuesRemoveOnlyTheirOwnRow) {
  // A break of another time on the same day stays; the day view drops the removed one.
  FrmShift& e = Open(UsrSched, {"T1"});
  ChooseTab(3);
  const gfx::Color tea = e.TimeLine().Cell(21);  // 10:00 to 10:30
  Removals("UserBreakException");
  Delete(e, 3, {"T1~2026-03-10~10:00"});
  EXPECT_EQ(Removed(0), Texts{"T1,2026-03-10,10:00@2"});
  EXPECT_EQ(Keys(e.lvShift(3)), Texts{"T1~2026-03-10~15:00"});
  EXPECT_NE(e.TimeLine().Cell(21), tea);
  // The second skill exception of a day goes alone.
  FrmShift& f = Open(UsrSkill, {"T1"});
  ChooseTab(2);
  Removals("UserSkillException");
  Delete(f, 3, {"T1~2026-04-01~2026-04-09"});
  EXPECT_EQ(Removed(1), Texts{"T1,2026-04-01,2026-04-09@1"});
  EXPECT_EQ(Keys(f.lvShift(3)), Texts{"T1~2026-04-01~2026-04-02"});
  // Proficiencies leave the quota-group kind's table.
  FrmShift& g = Open(UsrProf, {"T1"});
  Removals("UserQuotaProficiency");
  Delete(g, 3, {"T1~G2"});
  EXPECT_EQ(Removed(2), Texts{"T1,G2@2"});
  EXPECT_EQ(tree.store.GetCommitTableCount(), 3);
}

}  // namespace
}  // namespace qor::marrowby::test
