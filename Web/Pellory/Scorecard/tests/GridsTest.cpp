// The three grids and the eleven labels as a manager reads them: the summary by job type and
// class, the hierarchy by work orders and by points, lvBU rebuilt from the tree, and the
// grids' heights.
#include <gtest/gtest.h>

#include <set>

#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Pellory/Scorecard/tests/ScorecardTesting.h"

namespace qor::pellory::test {
namespace {

using Rows = std::vector<std::string>;

TEST_F(ScorecardTest, TheFirstFillShowsTheFirstListedUnit) {
  Start();
  Push(Sample());
  // lvBU lists the session's units of the tree by description, the first one selected.
  std::vector<std::string> listed;
  for (const auto& item : sc->lvBU.ListItems()) listed.push_back(item->Key() + (item->Selected() ? "*" : ""));
  EXPECT_EQ(listed, (std::vector<std::string>{"_N*", "_N2", "_S"}));
  // N has no figures of its own: zeros and the single "Total" row.
  EXPECT_EQ(Labels(), (Rows{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(Dump(sc->vsFlex(0), 1, 2), (Rows{" - bg224 b :|Total|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}));
}

TEST_F(ScorecardTest, TheSummaryListsJobTypesAndClassesWithTheirTotals) {
  Start({"Total,All"});
  Push(Sample());
  SelectUnits({"N2", "S"});
  sc->cmdView_Click();
  EXPECT_EQ(Labels(), (Rows{"5", "4", "8", "4", "2", "10", "8", "1", "0.25", "2.5", "1"}));
  EXPECT_EQ(Dump(sc->vsFlex(0), 1, 2),
            (Rows{
                " N1 bg224 b :All|All|2|0|1|0|4|1|0|8|0|4|0|10|2|0",
                "|RES - :All|Residential|2|0|1|0|4|1|0|8|0|4|0|10|2|0",
                // a job type whose open work orders sum to zero keeps its node
                "AUDT N1 bg224 b :Audit|Audit||||||1|||||||2|",
                "AUDT|RES - :Audit|Residential|0|0|0|0|0|1|0|0|0|0|0|0|2|0",
                "INST N1 bg224 b :Installation|Installation|2||1||1|||8||4||4||",
                "INST|RES - :Installation|Residential|2|0|1|0|1|0|0|8|0|4|0|4|0|0",
                "REPR N1 bg224 b :Repair|Repair|||||3|||||||6||",
                "REPR|RES - :Repair|Residential|0|0|0|0|3|0|0|0|0|0|0|6|0|0",
            }));
  EXPECT_EQ(sc->SummaryBUs().Keys(), (std::vector<std::string>{"N2", "S"}));
}

TEST_F(ScorecardTest, UnitsSharingLongAndShortCodesShareTheirSummaryRows) {
  Start({}, {"A", "B"});
  Message m;
  m.units = {"#,Velden,", "A,Alpha,#", "B,Beta,#"};
  m.general = {"A,Alpha,1,1,1", "B,Beta,1,1,1"};
  m.details = {"A,INSTALLATION,RESIDENTIAL,1,0,0,0,0,0,0,0,0,0,0,0,0,0", "A,INSTALLATION,BUS,2,0,0,0,0,0,0,0,0,0,0,0,0,0",
               "A,REPR,RESIDENTIAL,4,0,0,0,0,0,0,0,0,0,0,0,0,0", "B,INSTALLATION,RESIDENTIAL,8,0,0,0,0,0,0,0,0,0,0,0,0,0",
               "B,REPR,BUS,16,0,0,0,0,0,0,0,0,0,0,0,0,0",        "B,REPR,RESIDENTIALS,32,0,0,0,0,0,0,0,0,0,0,0,0,0"};
  Push(m);
  SelectUnits({"A", "B"});
  sc->cmdView_Click();
  forms::OutlineGrid& g = sc->vsFlex(0);
  std::set<std::string> rows;
  for (int r = 2; r < g.RowCount(); ++r)
    if (!g.IsNodeRow(r)) rows.insert(g.RowKey(r) + "=" + g.CellText(r, 3));
  EXPECT_EQ(rows, (std::set<std::string>{"INSTALLATION|BUS=2", "INSTALLATION|RESIDENTIAL=9", "REPR|BUS=16",
                                         "REPR|RESIDENTIAL=4", "REPR|RESIDENTIALS=32", "|BUS=18", "|RESIDENTIAL=13",
                                         "|RESIDENTIALS=32"}));
}

TEST_F(ScorecardTest, TheAggregateSummaryAddsTheDescendantsWithSharedRowsAndCodesForMissingDescriptions) {
  Start();
  Message m = Sample();
  m.details.push_back("N2a,MOVE,NEW,1,0,0,0,0,0,0,2,0,0,0,0,0,0");  // neither has a description
  Push(m);
  SelectUnits({"N"});
  sc->optBU(1).SetValue(true);
  sc->cmdView_Click();
  EXPECT_EQ(sc->SummaryBUs().Keys(), (std::vector<std::string>{"N", "N1", "N2", "N2a"}));
  EXPECT_EQ(Labels(), (Rows{"7", "14", "30", "5", "8", "18", "24", "0.36", "0.27", "1.29", "0.8"}));
  EXPECT_EQ(Dump(sc->vsFlex(0), 1, 2),
            (Rows{
                " N1 bg224 b :Total|Total|8|1|1|0|5|0|0|24|2|4|0|18|0|0",
                "|BUS - :Total|Business|4|1|0|0|2|0|0|10|2|0|0|6|0|0",
                "|NEW - :Total|NEW|1|0|0|0|0|0|0|2|0|0|0|0|0|0",
                "|RES - :Total|Residential|3|0|1|0|3|0|0|12|0|4|0|12|0|0",
                "INST N1 bg224 b :Installation|Installation|4||1||4|||16||4||16||",
                "INST|BUS - :Installation|Business|1|0|0|0|1|0|0|4|0|0|0|4|0|0",
                "INST|RES - :Installation|Residential|3|0|1|0|3|0|0|12|0|4|0|12|0|0",
                "MOVE N1 bg224 b :MOVE|MOVE|1|||||||2||||||",
                "MOVE|NEW - :MOVE|NEW|1|0|0|0|0|0|0|2|0|0|0|0|0|0",
                "REPR N1 bg224 b :Repair|Repair|3|1|||1|||6|2|||2||",
                "REPR|BUS - :Repair|Business|3|1|0|0|1|0|0|6|2|0|0|2|0|0",
            }));
}

TEST_F(ScorecardTest, TheHierarchyShowsTheSessionsUnitsWithTheirSubtreesSums) {
  Start();
  Push(Sample());
  EXPECT_EQ(Dump(sc->vsFlex(1), 0, 0), (Rows{
                                            "# N0 bg208 b :Velden|||||||||||",
                                            "N N1 b :North|7|30|14|7|1|1|0|5|0|0|0.36",
                                            "N1 N2 bg208 b :North One|||||||||||",
                                            "N2 N2 b :North Two|3|14|6|3|0|1|0|2|0|0|0.33",
                                            "N2a N3 bg208 b :North Two A|||||||||||",
                                            "S N1 b :South|3|0|0|0|0|0|0|3|1|0|0",
                                        }));
  EXPECT_EQ(Dump(sc->vsFlex(2), 0, 0), (Rows{
                                            "# N0 bg208 b :Velden|||||||||||",
                                            "N N1 b :North|7|30|14|22|2|4|0|18|0|0|1.29",
                                            "N1 N2 bg208 b :North One|||||||||||",
                                            "N2 N2 b :North Two|3|14|6|12|0|4|0|8|0|0|1.33",
                                            "N2a N3 bg208 b :North Two A|||||||||||",
                                            "S N1 b :South|3|0|0|0|0|0|0|6|2|0|0",
                                        }));
}

TEST_F(ScorecardTest, ARefillKeepsTheSelectionAndAParentCycleStaysUnderTheRoot) {
  Start({}, {"N", "N2", "S", "P", "Q"});
  Push(Sample());
  SelectUnits({"S", "N2"});
  Message m = Sample();
  m.units.push_back("P,Pe,Q");
  m.units.push_back("Q,Qu,P");
  m.general.push_back("P,Pe,1,1,1");
  m.general.push_back("Q,Qu,1,1,1");
  Push(m);
  std::vector<std::string> listed;
  for (const auto& item : sc->lvBU.ListItems()) listed.push_back(item->Key() + (item->Selected() ? "*" : ""));
  EXPECT_EQ(listed, (std::vector<std::string>{"_N", "_N2*", "_P", "_Q", "_S*"}));
  EXPECT_EQ(sc->SummaryBUs().Keys(), (std::vector<std::string>{"N2", "S"}));
  // P went under Q; Q, which would go under its own subtree, stayed under the root.
  forms::OutlineGrid& g = sc->vsFlex(1);
  const int q = g.FindRowByKey("Q");
  EXPECT_EQ(g.RowLevel(q), 1);
  EXPECT_EQ(g.FindRowByKey("P"), q + 1);
  EXPECT_EQ(g.RowLevel(q + 1), 2);
  EXPECT_EQ(g.CellText(q, 1), "2");  // Q and P
}

TEST_F(ScorecardTest, SiblingsOfOneCaptionStandInTheOrderTheyCameUnderTheirParent) {
  // Every unit starts under the root in the message's order; one that names the root as its
  // parent goes to the end of the root's children, one without a parent stays where it is.
  Start({}, {"A", "B", "C"});
  Message m;
  m.units = {"#,Velden,", "A,Same,#", "B,Same,", "C,Same,#"};
  m.general = {"A,Same,1,1,1", "B,Same,2,2,2", "C,Same,3,3,3"};
  Push(m);
  for (int index : {1, 2}) {
    forms::OutlineGrid& g = sc->vsFlex(index);
    std::vector<std::string> keys;
    for (int r = 2; r < g.RowCount(); ++r) keys.push_back(g.RowKey(r));
    EXPECT_EQ(keys, (std::vector<std::string>{"#", "B", "A", "C"})) << index;
  }
}

TEST_F(ScorecardTest, NoUnitsLeaveTheHeaderRowsOnlyAndGridHeightsFollowTheRows) {
  Start();
  Message m = Sample();
  m.units.clear();
  Push(m);
  for (int g : {1, 2}) EXPECT_EQ(sc->vsFlex(g).RowCount(), 2);
  EXPECT_EQ(sc->lvBU.ListItems().Count(), 0);
  const double h0 = sc->vsFlex(1).RowHeightAt(0);
  EXPECT_DOUBLE_EQ(sc->vsFlex(1).Height(), 4.25 * h0);
  Push(Sample());
  forms::OutlineGrid& g = sc->vsFlex(1);
  EXPECT_DOUBLE_EQ(g.Height(), RoundHalfEven((g.RowCount() + 2.25) * h0));
  // A grid longer than its frame ends 3 pixels above the frame's bottom.
  sc->Move(0, 0, 1280 * 15, 260 * 15);
  EXPECT_DOUBLE_EQ(g.Height(), RoundHalfEven(sc->fraBU(1).Height()) - g.Top() - 3 * 15);
}

TEST_F(ScorecardTest, AFailedUnitLoadKeepsTheUnitsSoFarAndRefillsTheViews) {
  Start();
  Message m = Sample();
  m.general.insert(m.general.begin() + 1, "N9,Big,99999999999,1,1");
  Push(m);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "6|Overflow|cPLYController.LoadBUData");
  EXPECT_EQ(sc->Controller()->Units().Count(), 1);  // N1 only
  // The load stopped before the details and the totals: N1 shows its hours and no counters.
  EXPECT_EQ(Dump(sc->vsFlex(1), 0, 0)[1], "N N1 b :North|4|16|8|0|0|0|0|0|0|0|0");
  EXPECT_TRUE(sc->cmdView.Enabled());
}

}  // namespace
}  // namespace qor::pellory::test
