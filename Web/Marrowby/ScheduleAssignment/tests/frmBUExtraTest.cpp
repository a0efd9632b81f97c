#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/frmBUExtra.h"
#include "Web/Marrowby/ScheduleAssignment/tests/FrmShiftTesting.h"

namespace qor::marrowby::test {
namespace {

using Texts = std::vector<std::string>;

class frmBUExtraFixture : public FrmShiftFixture {
 protected:
  using FrmShiftFixture::FrmShiftFixture;

  struct Shown {
    Texts nodes;  // "key text image parent", in the tree's node order
    int selected = 0;
    Texts rows;  // the selected node's entries
    std::string caption, note;
  };
  // Opens the tree from an editor of the members and answers what it showed.
  Shown OpenTree(int32_t Mode, std::vector<std::string> Members) {
    if (!loaded_) LoadTree();
    loaded_ = true;
    controller->BUMembers = std::shared_ptr<MemberSet>(std::shared_ptr<void>(), &tree.units);
    controller->UserMembers = std::shared_ptr<MemberSet>(std::shared_ptr<void>(), &tree.technicians);
    FrmShift& e = Open(Mode, std::move(Members));
    Shown shown;
    forms::Driver::OnForm<frmBUExtra>("frmBUExtra", [&shown](frmBUExtra& f) {
      for (int i = 1; i <= f.tv.Nodes().Count(); ++i) {
        const auto node = f.tv.Nodes()(i);
        const auto parent = node->Parent();
        shown.nodes.push_back(node->Key() + " " + node->Text() + " " + node->Image().Key() + " " +
                              (parent ? parent->Key() : "-"));
      }
      shown.selected = f.tv.SelectedItem() ? f.tv.SelectedItem()->Index() : 0;
      for (int i = 1; i <= f.lv.ListItems().Count(); ++i) {
        const auto row = f.lv.ListItems()(i);
        std::string text = row->Key() + " " + row->Text();
        for (int c = 1; c < f.lv.ColumnHeaders().Count(); ++c) text += "|" + row->SubItems(c);
        shown.rows.push_back(text);
      }
      shown.caption = f.Caption();
      shown.note = f.lblNote.Caption();
      f.cmdClose_Click();
    });
    e.cmdProfList_Click();
    return shown;
  }
  bool loaded_ = false;
};

// The top unit "#" over R over M over L; One in L, Able and Zed in M, Four in R.
class frmBUExtraTest : public frmBUExtraFixture {
 protected:
  frmBUExtraTest()
      : frmBUExtraFixture({"#,Top,#", "R,Region,#", "M,Middle,R", "L,Local,M"},
                          {"T1,L,t1,Tia,One,1,,,,,,,2020-01-01,,MCA,", "T3,M,t3,Zoe,Zed,1,,,,,,,2020-01-01,,MCA,",
                           "T2,M,t2,Al,Able,1,,,,,,,2020-01-01,,MCA,", "T4,R,t4,Ty,Four,1,,,,,,,2020-01-01,,MCA,"}) {}
};

TEST_F(frmBUExtraTest, TheProficiencyWalkListsTheUnitsAboveAndTheirTechnicians) {
  tree.Rows("BUQuotaProficiency", {"#,G1,100", "R,G1,90", "L,G2,50"});
  tree.Rows("UserQuotaProficiency", {"T1,G1,80", "T2,G2,70", "T3,G1,60"});
  const Shown shown = OpenTree(UsrProf, {"T1"});
  // The top unit is left out; M has no entries, so its technicians hang under R.
  EXPECT_EQ(shown.nodes, (Texts{"'R' R Region BUID -", "'T3' Zed, Zoe(BUID: Middle) UID 'R'",
                                "'T2' Able, Al(BUID: Middle) UID 'R'", "'L' L Local BUID 'R'",
                                "'T1' One, Tia(BUID: Local) UID 'L'"}));
  EXPECT_EQ(shown.selected, 5);
  EXPECT_EQ(shown.rows, Texts{"'G1' G1|Repairs|80"});
  EXPECT_EQ(shown.caption, "Proficiency Tree");
  EXPECT_EQ(shown.note, "Note:");
  // Several members: the tree of the last one.
  const Shown several = OpenTree(UsrProf, {"T1", "T2"});
  EXPECT_EQ(several.selected, 3);
  EXPECT_EQ(several.rows, Texts{"'G2' G2|Installs|70"});
}

TEST_F(frmBUExtraTest, TheBreakExceptionWalkGoesUpToTheTopUnit) {
  tree.Rows("BUBreakException", {"#,2026-03-01,10:00,15,0,,,L,x", "M,2026-03-02,11:00,20,5,7,2026-03-09,L,y"});
  tree.Rows("UserBreakException", {"T2,2026-03-03,12:00,15,0,,,L,z"});
  globals.SetCalendarFormats("dd/mm/yyyy", "hh:mm");
  const Shown shown = OpenTree(UsrSched, {"T1"});
  EXPECT_EQ(shown.nodes, (Texts{"'#' # Top BUID -", "'M' M Middle BUID '#'", "'T2' Able, Al(BUID: Middle) UID 'M'"}));
  // T1 has no entries of its own: the first node is selected.
  EXPECT_EQ(shown.selected, 1);
  EXPECT_EQ(shown.rows, Texts{"'2026-03-01~10:00' 01/03/2026|10:00|15|0|||Lunch"});
  EXPECT_EQ(shown.caption, "Break Exception Tree");
  const Shown unit = OpenTree(BUSched, {"M"});
  EXPECT_EQ(unit.selected, 2);
  EXPECT_EQ(unit.rows, Texts{"'2026-03-02~11:00' 02/03/2026|11:00|20|5|7|09/03/2026|Lunch"});
}

TEST_F(frmBUExtraTest, NoEntriesOrAnotherModeGiveAnEmptyTree) {
  for (int32_t mode : {UsrProf, UsrRout}) {
    SCOPED_TRACE(mode);
    const Shown shown = OpenTree(mode, {"T1"});
    EXPECT_EQ(shown.nodes, Texts{});
    EXPECT_EQ(shown.selected, 0);
    EXPECT_EQ(shown.rows, Texts{});
  }
}

// Two units each the other's parent, and a technician in a unit the set does not hold.
class frmBUExtraLoopTest : public frmBUExtraFixture {
 protected:
  frmBUExtraLoopTest()
      : frmBUExtraFixture({"A,Alpha,B", "B,Beta,A"}, {"T1,A,t1,Tia,One,1,,,,,,,2020-01-01,,MCA,",
                                                     "T9,Z,t9,Nia,Nine,1,,,,,,,2020-01-01,,MCA,"}) {}
};

TEST_F(frmBUExtraLoopTest, ACyclicParentChainAndAMissingUnitEndTheWalk) {
  tree.Rows("BUQuotaProficiency", {"A,G1,90", "B,G2,80"});
  tree.Rows("UserQuotaProficiency", {"T9,G1,10"});
  EXPECT_EQ(OpenTree(UsrProf, {"T1"}).nodes, (Texts{"'B' B Beta BUID -", "'A' A Alpha BUID 'B'"}));
  EXPECT_EQ(OpenTree(UsrProf, {"T9"}).nodes, Texts{});
}

}  // namespace
}  // namespace qor::marrowby::test
