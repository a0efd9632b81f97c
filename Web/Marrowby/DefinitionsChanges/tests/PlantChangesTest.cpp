/*
 * Drives the definitions editor in plant mode through tab 1 (area types) and tab 2 (areas) and
 * checks what applying and deleting do. The constructor stores a small tree; a test then opens a
 * tab, fills the fields or chooses an entry, clicks, and reads the prompts raised since Mark.
 * Refusals must leave the stored rows as they were, while successes show in the rows, the list or
 * the tree. Tables are shared within a test, so the order of its cases counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Node.h"
#include "Web/Marrowby/DefinitionsChanges/tests/AreaChangesTesting.h"

namespace qor::marrowby::test {
namespace {

// A plant tree under "#" with a work site, a model naming a room, and two areas whose
// stored predecessors form a cycle.
class PlantChangesTest : public AreaChangesFixture {
 protected:
  // The rows decide what may be deleted: P2 is the predecessor of R1 and the place of S1, R1 is
  // listed by model PM1, and nothing names Q9. Reload comes last, so that the store takes in every
  // table added here.
  PlantChangesTest() {
    AddTable(*doc, "PlantAreaType", "Code,Desc,AllowChildren", {"SITE,Site,1", "ROOM,Room,0", "HE,Head end,1"});
    AddTable(*doc, "PlantArea", "Code,Desc,Predecessor,PlantAreaType",
             {"#,Root,#,SITE", "P1,Plant,#,SITE", "P2,Hall,P1,SITE", "R1,Room,P2,ROOM", "Q9,Spare,P1,ROOM",
              "X1,Loop,Y1,SITE", "Y1,Loop,X1,SITE"});
    AddTable(*doc, "PlantAreaModel", "Code,Desc", {"PM1,Plant model"});
    AddTable(*doc, "PAMList", "Model,Code,Priority", {"PM1,R1,1"});
    AddTable(*doc, "WeeklyPlantArea", kWeek, {});
    AddTable(*doc, "PlantAreaPattern", "Code,Desc,Weekly", {});
    AddTable(*doc, "UserPlantAreaException", "UID,PlantArea,Model", {});
    AddTable(*doc, "BUPlantAreaException", "BUID,PlantArea,Model", {});
    AddTable(*doc, "WorkSite", "Code,PlantArea", {"S1,P2"});
    Reload();
  }
  // Shows the combo's entry Text, or types it when the combo has none.
  static void Pick(forms::ComboBox& Combo, const std::string& Text) {
    for (int i = 0; i < Combo.ListCount(); ++i)
      if (Combo.List(i) == Text) return Combo.SetListIndex(i);
    Combo.SetText(Text);
  }
  // Applies plant area Code (chosen when listed) with its predecessor and type.
  std::vector<std::string> ApplyArea(const std::string& Code, const std::string& Pred, const std::string& Type) {
    FrmDefinitions& e = *editor;
    Choose(2, Code);
    // Choose does nothing when Code is not listed, so the code box is filled in either case.
    e.txtPlantArea(1).SetText(Code);
    Pick(e.lstPlantPredecessor, Pred);
    Pick(e.lstPlantType, Type);
    Mark();
    e.cmdApply_Click(2);
    return Since();
  }
};

TEST_F(PlantChangesTest, PredecessorRulesRefuseLoopsAndChildlessTypes) {
  FrmDefinitions& e = OpenAt(UsrPlant, 2);
  struct Case {
    std::string code, pred, type, prompt;  // "" when accepted
    bool typeFocused;
  };
  const std::string field = "Field " + e.txtPlantArea(1).Caption() + " ";
  // Refusals come first, while the stored tree is untouched. For P1 under P2 the way up from P2
  // leads straight back to P1. Y1 and X1 hand in the predecessors they already have and are still
  // refused.
  const std::vector<Case> cases = {
      {"P2", "P2", "SITE", field + "P2 can not be used as its own predecessor P2", false},
      {"#", "P1", "SITE", "predecessor can not be modified", false},
      {"P1", "#", "ROOM", "Plant Type not valid ROOM P1", true},  // P1 has children
      {"P1", "P2", "SITE", "predecessor can not reference itself P1 P2", false},  // P2 lies below P1
      {"Y1", "X1", "SITE", "predecessor can not reference itself Y1 X1", false},  // a stored cycle
      {"X1", "Y1", "SITE", "predecessor can not reference itself X1 Y1", false},
      {"R1", "P1", "ROOM", "", false},  // no children: a childless type will do
      {"#", "#", "SITE", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " <- " + c.pred);
    const auto rows = Rows("PlantArea");
    const auto shown = ApplyArea(c.code, c.pred, c.type);
    if (c.prompt.empty()) {
      EXPECT_TRUE(shown.empty());  // written again, nothing edited to report
      const std::string desc = c.code == "#" ? "Root" : "Room";
      // R1 stood before Q9 in the table but is found at the end: the rewritten row goes last.
      EXPECT_EQ(Rows("PlantArea").back(), c.code + "," + desc + "," + c.pred + "," + c.type);
      continue;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{c.prompt}));
    EXPECT_TRUE(Focused(c.typeFocused ? static_cast<forms::Control&>(e.lstPlantType)
                                      : static_cast<forms::Control&>(e.lstPlantPredecessor)));
    EXPECT_EQ(Rows("PlantArea"), rows);
  }
  // R1 now hangs under P1 in the tree.
  EXPECT_EQ(e.tv.Nodes().Item(cPlantAreaTree::KeyOf("R1"))->Parent()->Key(), cPlantAreaTree::KeyOf("P1"));
}

TEST_F(PlantChangesTest, TypesKeepTheirChildrenWhileAreasUseThem) {
  FrmDefinitions& e = OpenAt(UsrPlant, 1);
  auto apply = [&](const std::string& Code, const std::string& Desc, bool Allows) {
    Choose(1, Code);
    e.txtPlantAreaType(1).SetText(Code);
    e.txtPlantAreaType(2).SetText(Desc);
    e.chkPlantAreaType.SetValue(Allows ? 1 : 0);
    // ApplyArea leaves this flag alone and its accepted writes show no prompt; with it set, a
    // successful apply reports that the record was saved.
    e.m_Edited = true;
    Mark();
    e.cmdApply_Click(1);
    return Since();
  };
  // Areas of type SITE exist, so it must go on allowing children; no area has type HE, so the same
  // change passes below.
  EXPECT_EQ(apply("SITE", "Site", false), (std::vector<std::string>{"Can't Change  SITE .\r\nUsed By\r\nPlantArea"}));
  EXPECT_EQ(Rows("PlantAreaType").front(), "SITE,Site,1");
  EXPECT_EQ(apply("HE", "Head end", false), (std::vector<std::string>{"Record has been saved"}));
  EXPECT_EQ(Rows("PlantAreaType").back(), "HE,Head end,0");
  e.cmdNew_Click(1);
  forms::Driver::QueueMsgBox(forms::vbYes);
  EXPECT_EQ(apply("AMP", "Amplifier", false),
            (std::vector<std::string>{"AMP  does not exist. Would you like to create it?", "Record has been saved"}));
  EXPECT_EQ(Rows("PlantAreaType").back(), "AMP,Amplifier,0");
  EXPECT_EQ(Entries(e.lstTableData(1)).back(), "AMP");
  // SITE, ROOM, HE and AMP make four: changing HE did not add a second entry.
  EXPECT_EQ(e.m_BreakTypes->Count(), 4);
}

TEST_F(PlantChangesTest, DeletionsRefuseTheRootReservedTypesAndAreasInUse) {
  struct Case {
    int tab;
    std::string code, refusal;  // "" when deleted
  };
  // P2 is named by S1 and by R1's predecessor, hence two tables. R1 is refused through its PAMList
  // row, which the prompt calls PlantAreasByModels.
  const std::vector<Case> cases = {
      {1, "SITE", "Can't delete  SITE .\r\nUsed By\r\nPlantArea"},
      {1, "HE", "Can't delete  HE ."},  // the host's own type, unused or not
      {2, "#", "Can't delete  #"},
      {2, "P2", "Can't delete  P2 .\r\nUsed By\r\nWorkSite\r\nPlantArea"},
      {2, "R1", "Can't delete  R1 .\r\nUsed By\r\nPlantAreasByModels"},
      {2, "Q9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string table = c.tab == 1 ? "PlantAreaType" : "PlantArea";
    const auto before = Rows(table);
    const auto shown = DeleteFrom(UsrPlant, c.tab, c.code);
    FrmDefinitions& e = *editor;
    // Even a refused deletion first shows the confirmation, so the outcome is the second prompt;
    // no answer is queued here, and the question still lets the deletion go on.
    ASSERT_EQ(shown.size(), 2u);
    if (!c.refusal.empty()) {
      EXPECT_EQ(shown[1], c.refusal);
      EXPECT_EQ(Rows(table), before);
      continue;
    }
    EXPECT_EQ(shown[1], "Record has been deleted");
    EXPECT_EQ(Rows(table).size(), before.size() - 1);
    EXPECT_FALSE(e.tv.Nodes().Exists(cPlantAreaTree::KeyOf(c.code)));
  }
}

}  // namespace
}  // namespace qor::marrowby::test
