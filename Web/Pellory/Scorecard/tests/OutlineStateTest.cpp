// The outline state of the grids: collapsed nodes kept across refills, a profile's stored
// outline on the first fill, tables of the wrong size and keys without a row, and the
// state written back into the profile.
#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Web/Pellory/Scorecard/tests/ScorecardTesting.h"

namespace qor::pellory::test {
namespace {

// The keys of a grid's collapsed node rows, row 2 of grid 0 as "TOTAL".
std::string Collapsed(forms::OutlineGrid& g, int index) {
  std::vector<std::string> keys;
  for (int r = 2; r < g.RowCount(); ++r)
    if (g.IsNodeRow(r) && g.NodeState(r) == forms::flexOutlineCollapsed)
      keys.push_back(index == 0 && r == 2 ? "TOTAL" : g.RowKey(r));
  return Join(keys, "|");
}

void Collapse(forms::OutlineGrid& g, const std::string& key) {
  const int row = key == "TOTAL" ? 2 : g.FindRowByKey(key);
  ASSERT_GE(row, 2) << key;
  g.SetNodeState(row, forms::flexOutlineCollapsed);
}

TEST_F(ScorecardTest, CollapsedNodesSurviveRefills) {
  Start();
  Push(Sample());
  SelectUnits({"N2", "S"});
  sc->cmdView_Click();
  Collapse(sc->vsFlex(0), "TOTAL");
  Collapse(sc->vsFlex(0), "REPR");
  Collapse(sc->vsFlex(1), "N2");
  Collapse(sc->vsFlex(2), "N");
  // New figures, and a job type gone: what the user collapsed stays, the rest is open.
  Message next = Sample();
  next.details.pop_back();  // S's audits
  next.details[0] = "N1,INST,RES,5,0,0,0,2,0,0,4,0,0,0,8,0,0";
  Push(next);
  EXPECT_EQ(Collapsed(sc->vsFlex(0), 0), "TOTAL|REPR");
  EXPECT_EQ(Collapsed(sc->vsFlex(1), 1), "N2");
  EXPECT_EQ(Collapsed(sc->vsFlex(2), 2), "N");
  // The View command's refill keeps them too; a job type not shown is forgotten with it.
  SelectUnits({"N2"});
  sc->cmdView_Click();
  EXPECT_EQ(Collapsed(sc->vsFlex(0), 0), "TOTAL");
  SelectUnits({"N2", "S"});
  sc->cmdView_Click();
  EXPECT_EQ(Collapsed(sc->vsFlex(0), 0), "TOTAL");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScorecardTest, AProfileBringsItsOutlineOnTheFirstFill) {
  struct Case {
    const char* what;
    std::vector<std::string> nodes;
    std::string grid0, grid1, grid2;
    std::string error;  // the end of the one error shown
  } cases[] = {
      {"every grid", {"JobTypes,REPR|TOTAL", "BUWorkOrders,N", "BUPoints,N2|#"}, "TOTAL|REPR", "N", "#|N2", ""},
      {"keys without a row skipped", {"JobTypes,GONE|INST", "BUWorkOrders,Q", "BUPoints,"}, "INST", "", "", ""},
      {"keys match rows in their own letters", {"JobTypes,repr|total", "BUWorkOrders,n", "BUPoints,N2|n2"}, "", "", "N2", ""},
      {"rows found by ID, in any order", {"BUPoints,S", "JobTypes,AUDT", " BUWorkOrders ,N"}, "AUDT", "N", "S", ""},
      {"two rows: nothing restored", {"JobTypes,REPR", "BUWorkOrders,N"}, "", "", "", ""},
      {"an empty list: all open", {"JobTypes,", "BUWorkOrders,", "BUPoints,"}, "", "", "", ""},
      {"a key named twice", {"JobTypes,REPR|REPR", "BUWorkOrders,N", "BUPoints,"}, "", "N", "",
       "|Pellory.SetCollapsedNodes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    errors.clear();
    StartWith(ProfilesXml({{"Default", "N2|S,True,True", c.nodes}}));
    Push(Sample());
    EXPECT_EQ(Collapsed(sc->vsFlex(0), 0), c.grid0);
    EXPECT_EQ(Collapsed(sc->vsFlex(1), 1), c.grid1);
    EXPECT_EQ(Collapsed(sc->vsFlex(2), 2), c.grid2);
    ASSERT_EQ(errors.size(), c.error.empty() ? 0u : 1u);
    if (!c.error.empty()) {
      EXPECT_TRUE(errors[0].ends_with(c.error)) << errors[0];
    }
  }
}

TEST_F(ScorecardTest, TheOutlineIsWrittenIntoTheProfile) {
  StartWith(ProfilesXml({{"Default", "N2|S,True,True", {}}}));
  Push(Sample());
  Collapse(sc->vsFlex(0), "INST");
  Collapse(sc->vsFlex(0), "TOTAL");
  Collapse(sc->vsFlex(2), "S");
  Collapse(sc->vsFlex(2), "N2");
  sc->mnuSaveProfile_Click();
  ASSERT_EQ(raised.back().id, 5);
  QorWebProfiles sent;
  sent.LoadXMLString(raised.back().params.ProfilesXML);
  std::shared_ptr<QorWebTable> nodes =
      sent.Profile(Variant(int32_t{1}))->WebData()->Table(Variant(std::string("CollapsedNodes")));
  ASSERT_EQ(nodes->Count(), 3);
  std::vector<std::string> rows;
  for (int i = 1; i <= 3; ++i) rows.push_back(nodes->Row(i)->Field("ID") + "=" + nodes->Row(i)->Field("List"));
  EXPECT_EQ(rows, (std::vector<std::string>{"JobTypes=TOTAL|INST", "BUWorkOrders=", "BUPoints=N2|S"}));

  // A summary of no figures (fewer than 4 rows) neither saves nor restores "TOTAL".
  Message empty = Sample();
  empty.details.clear();
  Push(empty);
  ASSERT_LT(sc->vsFlex(0).RowCount(), 4);
  sc->mnuSaveProfile_Click();
  sent.LoadXMLString(raised.back().params.ProfilesXML);
  nodes = sent.Profile(Variant(int32_t{1}))->WebData()->Table(Variant(std::string("CollapsedNodes")));
  EXPECT_EQ(nodes->Row(1)->Field("List"), "");
}

}  // namespace
}  // namespace qor::pellory::test
