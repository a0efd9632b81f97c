/*
 * Drives the definitions editor on small hand-made tables and checks what its lists, code panels,
 * tree and message boxes show. The fixture's constructor fills the tables, so they exist before a
 * test opens the editor. A test then opens one mode and tab, makes a list entry current or presses
 * a code's check box, and reads the controls back together with the state kept in shown. Deleting
 * and applying are judged by the strings collected in changes.calls, and message boxes by what was
 * added after mark. Many expected numbers come straight from the table rows, so changing a row or
 * its position can alter several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Node.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/DefinitionReferences.h"
#include "Web/Marrowby/DefinitionsViews/cPlantAreaTree.h"
#include "Web/Marrowby/DefinitionsViews/tests/DefinitionsTesting.h"

namespace qor::marrowby::test {
namespace {

// Nine columns, so a weekly row needs eight commas even when its days are blank. In
// "WR1,Week,,RM1,,,,RM1|RM2," Sunday is blank, Monday is RM1 and Friday holds two models separated
// by a bar.
const char* const kWeekHead = "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";

// Routing, quota-area and plant definitions with their models, code lists, weekly models,
// patterns and the exceptions naming some of them.
class AreaDefinitionsTest : public DefinitionsTest {
 protected:
  AreaDefinitionsTest() {
    // The codes stand in neither number nor text order, so the tests can tell table order (30,
    // 100, 20) from number order (20, 30, 100) and text order (100, 20, 30). Area 100 has no
    // travel time, which shows whether a field is emptied when the entry changes.
    AddTable(*doc, "RoutingArea", "Code,Desc,TravelTime", {"30,Thirty,15", "100,Hundred,", "20,Twenty,10"}, false);
    AddTable(*doc, "RoutingAreaModel", "Code,Desc,ZIP,Latitude,Longitude",
             {"RM1,Model one,12345,1.5,2.5", "RM2,Model two,,,", "RM3,No codes,,,", "RM4,Free,,,"}, false);
    // RM1 names 99, which RoutingArea lacks, and carries the priority "07", which is expected back
    // as 7. RM3 has no row here at all: it is the model without codes.
    AddTable(*doc, "RAMList", "Model,Code,Desc,Priority",
             {"RM1,30,Thirty,07", "RM1,20,Twenty,2", "RM1,99,Gone,1", "RM2,100,Hundred,1", "RM4,20,Twenty,1"}, false);
    AddTable(*doc, "WeeklyRoutingArea", kWeekHead, {"WR1,Week,,RM1,,,,RM1|RM2,"}, false);
    AddTable(*doc, "RoutingAreaPattern", "Code,Desc,Weekly", {"PR1,Rota,WR1|WR1"}, false);
    // RM10 and RM30 begin with the codes of real models. They show how each reference check
    // compares codes: RM1 must not be found in the user's "RM10", while RM3 is found in the
    // business unit's "RM30".
    AddTable(*doc, "UserRoutingAreaException", "UID,RoutingArea,Model", {"U1,30,RM2|RMX", "U2,20,RM10"}, false);
    AddTable(*doc, "BURoutingAreaException", "BUID,RoutingArea,Model", {"B1,100,RM30"}, false);

    // Builds 41 quota areas, with QM1 naming the first 40 and QM2 all 41. The two models stand on
    // either side of the limit of 40 codes, so the loop bounds and the limit belong together.
    std::vector<std::string> areas, lists;
    for (int c = 1; c <= 41; ++c) {
      const std::string code = std::to_string(c);
      areas.push_back(code + ",Area " + code);
      if (c <= 40) lists.push_back("QM1," + code + ",Area " + code + ",1,1");
      lists.push_back("QM2," + code + ",Area " + code + ",1,1");
    }
    // QM3's rows go in last and in reverse code order. AStoredProportionCountsByItsLeadingNumber
    // finds them by counting back from the end of QAMList, so rows added after them would break
    // it.
    lists.push_back("QM3,2,Area 2,04,1");
    lists.push_back("QM3,1,Area 1,03,3");
    AddTable(*doc, "QuotaArea", "Code,Desc", areas, false);
    // QM1 selects redistributions 1 and 3 and rebalancing 2. QM3 has no redistribution and names
    // rebalancing 9, which QuotaRebalance lacks, so nothing may be selected for it.
    AddTable(*doc, "QuotaAreaModel", "Code,Desc,Redistribute,Rebalance",
             {"QM1,Forty,1|3,2", "QM2,Forty-one,,", "QM3,Few,,9"}, false);
    AddTable(*doc, "QAMList", "Model,Code,Desc,AllocationPriority,Proportion", lists, false);
    AddTable(*doc, "QuotaRedistribute", "Code,Desc", {"1,Even", "2,Odd", "3,Third"}, false);
    AddTable(*doc, "QuotaRebalance", "Code,Desc", {"1,Never", "2,Daily", "R9,Odd"}, false);
    AddTable(*doc, "WeeklyQuotaArea", kWeekHead, {"WQ1,Week,,,,QM3,,,", "WQ2,Odd,QMX,,,,,,"}, false);
    AddTable(*doc, "QuotaAreaPattern", "Code,Desc,Weekly", {"PQ1,Rota,WQ1"}, false);
    AddTable(*doc, "BUQuotaAreaException", "BUID,QuotaArea,Model", {}, false);

    // The flag "x" is no number and counts as 0, so an ODD area can't be a predecessor, just like
    // a ROOM.
    AddTable(*doc, "PlantAreaType", "Code,Desc,AllowChildren", {"SITE,Site,1", "ROOM,Room,0", "ODD,Odd,x"}, false);
    // P1, P2 and R1 form a chain of three levels, and X1 stands alone. There is no "#" area, so P1
    // and X1 become top nodes of the tree.
    AddTable(*doc, "PlantArea", "Code,Desc,Predecessor,PlantAreaType",
             {"P1,Plant,,SITE", "P2,Hall,P1,SITE", "R1,Room,P2,ROOM", "X1,Odd,,ODD"}, false);
    AddTable(*doc, "PlantAreaModel", "Code,Desc", {"PM1,Plant model"}, false);
    AddTable(*doc, "PAMList", "Model,Code,Desc,Priority", {"PM1,R1,Room,1"}, false);
    AddTable(*doc, "WeeklyPlantArea", kWeekHead, {}, false);
    AddTable(*doc, "PlantAreaPattern", "Code,Desc,Weekly", {}, false);
    AddTable(*doc, "UserPlantAreaException", "UID,PlantArea,Model", {"U1,X1,PM1"}, false);
    AddTable(*doc, "BUPlantAreaException", "BUID,PlantArea,Model", {}, false);
    AddTable(*doc, "WorkSite", "Code,PlantArea", {"S1,P2"}, false);

    AddTable(*doc, "QuotaGroup", "Code,Desc", {"QI,Installs", "QR,Repairs"}, false);
    AddTable(*doc, "QuotaGroupModel", "Code,Desc,Redistribute,Rebalance", {"QGM1,Mix,,", "QGM2,Empty,,"}, false);
    // The proportions add up to 80, not 100, so the percents have to be worked out from the sum:
    // 50/80 is 62.5 and 30/80 is 37.5.
    AddTable(*doc, "QGMList", "Model,Code,Desc,Proportion", {"QGM1,QI,Installs,50", "QGM1,QR,Repairs,30"}, false);
    AddTable(*doc, "WeeklyQuotaGroup", kWeekHead, {}, false);
    AddTable(*doc, "QuotaGroupPattern", "Code,Desc,Weekly", {}, false);

    AddTable(*doc, "MarketArea", "Code,Desc", {"M1,North", "M2,South"}, false);
    AddTable(*doc, "MarketAreaModel", "Code,Desc", {"MM1,Markets"}, false);
    AddTable(*doc, "MAMList", "Model,Code,Desc,Priority", {"MM1,M2,South,1"}, false);
    AddTable(*doc, "WeeklyMarketArea", kWeekHead, {}, false);
    AddTable(*doc, "MarketAreaPattern", "Code,Desc,Weekly", {}, false);
  }

  // Hands shown to the editor and returns the form that editor points to after opening. Tests that
  // open a second time go on through editor rather than through the reference from the first call.
  FrmDefinitions& OpenAt(DisplayMode Mode, int Tab) {
    Open(Mode, nullptr, &shown);
    ChooseTab(Tab);
    return *editor;
  }
  // Makes entry Index of the tab's list current (which shows it).
  void Choose(int Tab, int Index) { editor->lstTableData(static_cast<int16_t>(Tab)).SetListIndex(Index); }
  // Texts of the view's rows from top to bottom, or of the checked rows alone. Rows of a list view
  // count from 1, whereas the entries of the list boxes used by Choose count from 0.
  static std::vector<std::string> Items(forms::ListView& list, bool checkedOnly = false) {
    std::vector<std::string> texts;
    for (int i = 1; i <= list.ListItems().Count(); ++i)
      if (!checkedOnly || list.ListItems()(i)->Checked()) texts.push_back(list.ListItems()(i)->Text());
    return texts;
  }
  // Presses the check box of the code list's row with Text.
  void Press(CodeFamily Family, const std::string& Text) {
    // View 1 offers every code with a check box and view 2 repeats the chosen ones. Rows of view 1
    // are found by the key "x" plus the code.
    forms::ListView& all = editor->CodesOf(Family)->lvCodes(1);
    const auto item = all.ListItems()("x" + Text);
    // The box is switched first and the handler called afterwards, because the handler reads the
    // new state from the item. It may also switch the item back, as it does for a forty-first
    // code.
    item->SetChecked(!item->Checked());
    editor->lvCodes_ItemCheck(Family, 1, *item);
  }

  // The prompts of the message boxes shown since mark.
  std::vector<std::string> Since() const {
    // The start is capped at the number of prompts, so a mark beyond the end gives an empty list
    // instead of an invalid range.
    const auto all = Prompts();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }

  // Holds the loaded collections and the codes of the model on display, so tests can compare these
  // records with what the controls show.
  AreaDefinitions shown;
  // Number of boxes already shown. A test sets it just before the step it judges, so that boxes
  // raised while opening are left out.
  size_t mark = 0;
};

TEST_F(AreaDefinitionsTest, CodesSortNumericallyWhenBothAreNumbersAndStably) {
  struct Case {
    std::string a, b;
    int sign;
  };
  // Two numbers compare by value (9 before 10), a number comes before a text, and texts compare
  // with regard to case: "a" follows "B" because its character code is higher. "1.0" and "1" are
  // equal although their texts differ.
  const Case cases[] = {{"9", "10", -1}, {"100", "20", 1}, {"10", "A", -1}, {"a", "B", 1}, {"1.0", "1", 0}};
  for (const Case& c : cases) {
    const int got = AreaCollections::CompareCodes(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since only its sign matters to the sort.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
  }
  const auto record = [](const char* text, const char* code) {
    cBar r;
    r.DisplayText = text;
    r.Code = code;
    return r;
  };
  // "1.0" and "1" tie, so only a stable sort keeps "first" ahead of "second". The texts tell the
  // two records apart afterwards.
  AreaCollections::Records records{record("first", "1.0"), record("", "B"), record("", "10"), record("second", "1")};
  AreaCollections::SortByCode(records);
  std::vector<std::string> order;
  for (const cBar& r : records) order.push_back(r.Code + r.DisplayText);
  EXPECT_EQ(order, (std::vector<std::string>{"1.0first", "1second", "10", "B"}));
}

TEST_F(AreaDefinitionsTest, CollectionsLoadOnceInTheirOrders) {
  // Names its priority column AllocationPriority and has no proportion column, so it covers the
  // other layout a code list may have. The priority "x" must come out blank and "07" as 7.
  AddTable(*doc, "AllocList", "Model,Code,Desc,AllocationPriority", {"M,20,Twenty,07", "M,3,Three,x", "Z,1,One,1"}, false);
  AreaCollections coll;
  const MasterDataController& store = *controller->MasterData;
  coll.PopulateAreas(store, "RoutingArea");
  coll.PopulateModels(store, "RoutingAreaModel");
  coll.PopulateLists(store, "RAMList");
  std::vector<std::string> areas;
  for (const auto& a : coll.Areas) areas.push_back(a.Code + "=" + a.Desc);
  EXPECT_EQ(areas, (std::vector<std::string>{"20=Twenty", "30=Thirty", "100=Hundred"}));
  EXPECT_EQ(coll.Models.front().Code, "RM1");
  ASSERT_NE(coll.ListOf("RM1"), nullptr);
  std::vector<std::string> rm1;
  for (const cBar& r : *coll.ListOf("RM1")) rm1.push_back(r.Code + ":" + r.Priority);
  EXPECT_EQ(rm1, (std::vector<std::string>{"20:2", "30:7", "99:1"}));
  // A model without rows has no list at all, so callers must test for nullptr before using the
  // result.
  EXPECT_EQ(coll.ListOf("RM3"), nullptr);

  AreaCollections alloc;
  alloc.PopulateLists(store, "AllocList");
  EXPECT_EQ(alloc.ListOf("M")->at(0).Code, "3");
  EXPECT_EQ(alloc.ListOf("M")->at(0).Priority, "");  // not a number
  EXPECT_EQ(alloc.ListOf("M")->at(1).Priority, "7");
  EXPECT_EQ(alloc.ListOf("M")->at(1).Percent, "");  // no proportion column
  // A filled collection is not read again.
  store.Table("RoutingArea")->AddRow(Variant(std::string("5,Five,1")));
  // The table now has a fourth row, but Areas was filled before and stays at three. To see changed
  // tables a test needs fresh collections.
  coll.PopulateAreas(store, "RoutingArea");
  EXPECT_EQ(coll.Areas.size(), 3u);
}

TEST_F(AreaDefinitionsTest, RoutingAreasListInTextOrderAndShowTheirFields) {
  FrmDefinitions& e = OpenAt(UsrRout, 1);
  // The list box keeps the table's order while the list view sorts by text, so "100" comes before
  // "20". A position in one is therefore no position in the other.
  EXPECT_EQ(Entries(e.lstTableData(1)), (std::vector<std::string>{"30", "100", "20"}));
  EXPECT_EQ(Items(e.lvTableData), (std::vector<std::string>{"100", "20", "30"}));
  EXPECT_EQ(e.lvTableData.ListItems()("id_20")->SubItems(2), "10");
  EXPECT_EQ(e.txtRoutAreas(1).Text(), "30");
  EXPECT_EQ(e.txtRoutAreas(3).Text(), "15");
  // Entry 1 is area 100, whose travel time is blank. The 15 of area 30 must disappear, and showing
  // another entry must not add the three rows again.
  Choose(1, 1);
  EXPECT_EQ(e.txtRoutAreas(2).Text(), "Hundred");
  EXPECT_EQ(e.txtRoutAreas(3).Text(), "");
  EXPECT_EQ(e.lvTableData.ListItems().Count(), 3);
  // Made again at every display: three columns from the view's width.
  const double half = e.lvTableData.Width() / 2 - 400;
  ASSERT_EQ(e.lvTableData.ColumnHeaders().Count(), 3);
  EXPECT_EQ(e.lvTableData.ColumnHeaders()(2)->Width(), half);
  EXPECT_EQ(e.lvTableData.ColumnHeaders()(3)->Width(), 400);
  EXPECT_EQ(e.lvTableData.ColumnHeaders()(3)->Text(), "TravelTime");

  OpenAt(UsrMarket, 1);  // the market list's description column is narrow
  ASSERT_EQ(editor->lvTableData.ColumnHeaders().Count(), 2);
  EXPECT_EQ(editor->lvTableData.ColumnHeaders()(1)->Width(), half);
  EXPECT_EQ(editor->lvTableData.ColumnHeaders()(2)->Width(), 400);
}

TEST_F(AreaDefinitionsTest, ARoutingModelChecksAndCopiesItsCodesInCodeListOrder) {
  FrmDefinitions& e = OpenAt(UsrRout, 2);
  CodePanel& p = e.routCodes;
  EXPECT_EQ(Entries(e.lstTableData(2)), (std::vector<std::string>{"RM1", "RM2", "RM3", "RM4"}));
  // The entry's data is the model's position counted from 1, so entry 2 carries 3.
  EXPECT_EQ(e.lstTableData(2).ItemData(2), 3);
  EXPECT_EQ(Items(p.lvCodes(1)), (std::vector<std::string>{"20", "30", "100"}));
  EXPECT_EQ(p.lvCodes(1).ColumnHeaders()(1)->Width(), p.lvCodes(1).Width() - 1400);
  // RM1 is shown: 99 is a record the code list lacks, neither shown nor counted.
  EXPECT_EQ(Items(p.lvCodes(1), true), (std::vector<std::string>{"20", "30"}));
  EXPECT_EQ(Items(p.lvCodes(2)), (std::vector<std::string>{"20", "30"}));
  EXPECT_EQ(p.lvCodes(2).ListItems()(1)->SubItems(1), "Twenty");
  EXPECT_EQ(p.lblCount.Caption(), "2/40");
  EXPECT_EQ(e.txtRoutAreaModels(3).Text(), "12345");
  EXPECT_EQ(e.txtRoutAreaModelsDisabled(2).Text(), "2.5");
  EXPECT_EQ(p.fraDetails.Caption(), e.m_DetailsCaption + " RM1");
  // The record for 99 is kept although the code list can't show it. It therefore still gets a row
  // of its own below, as k = 2.
  ASSERT_EQ(shown.ModelCodes.size(), 3u);
  struct Row {
    int k, top;
    std::string code, priority;
  };
  // Rows start at 150 and follow 230 apart, giving 150, 380 and 610, in code order rather than the
  // order of RAMList.
  for (const Row& r : {Row{0, 150, "20", "2"}, Row{1, 380, "30", "7"}, Row{2, 610, "99", "1"}}) {
    EXPECT_TRUE(p.txtPriority(r.k).Visible()) << r.k;
    EXPECT_EQ(p.lblCode(r.k).Caption(), r.code);
    EXPECT_EQ(p.lblCode(r.k).Top(), r.top);
    EXPECT_EQ(p.txtPriority(r.k).Top(), r.top);
    EXPECT_EQ(p.txtPriority(r.k).Text(), r.priority);
  }
  EXPECT_FALSE(p.txtPriority(3).Visible());
  // A margin of 300 plus 230 for each of the three rows, 990 in all; the row of 99 counts too.
  EXPECT_EQ(p.fraCodes.Height(), 300 + 3 * 230);

  // A model without codes after one with codes: nothing of the previous one is left.
  Choose(2, 2);
  EXPECT_TRUE(Items(p.lvCodes(1), true).empty());
  EXPECT_TRUE(Items(p.lvCodes(2)).empty());
  EXPECT_TRUE(shown.ModelCodes.empty());
  EXPECT_EQ(p.lblCount.Caption(), "0/40");
  EXPECT_FALSE(p.txtPriority(0).Visible());
}

TEST_F(AreaDefinitionsTest, EveryFamilysRowsStand230ApartWhilePlantAndMarketFramesGrowMore) {
  struct Case {
    DisplayMode mode;
    int tab;
    CodeFamily family;
    std::vector<std::string> added;  // codes checked after the model's own one
    int frameStep;
  };
  // The routing rows' placement: ARoutingModelChecksAndCopiesItsCodesInCodeListOrder.
  for (const Case& c : {Case{UsrPlant, 3, CodeFamily::Plant, {"P1", "P2"}, 232},
                        Case{UsrMarket, 2, CodeFamily::Market, {"M1"}, 245}}) {
    SCOPED_TRACE(static_cast<int>(c.family));
    AreaDefinitions family;  // its collections load once, for the first kind it shows
    FrmDefinitions& e = Open(c.mode, nullptr, &family);
    ChooseTab(c.tab);
    CodePanel& p = *e.CodesOf(c.family);
    for (const std::string& code : c.added) Press(c.family, code);
    const int n = static_cast<int>(family.ModelCodes.size());
    // With fewer than two rows the distance between them would go unchecked, so the test stops
    // here.
    ASSERT_GE(n, 2);
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(p.lblCode(k).Top(), 150 + 230 * k) << k;
      EXPECT_EQ(p.txtPriority(k).Top(), 150 + 230 * k) << k;
      EXPECT_TRUE(p.txtPriority(k).Visible()) << k;
    }
    EXPECT_EQ(p.fraCodes.Height(), 300 + c.frameStep * n);
  }
}

TEST_F(AreaDefinitionsTest, CheckingACodeAddsItToACopyAndUncheckingRemovesIt) {
  FrmDefinitions& e = OpenAt(UsrRout, 2);
  CodePanel& p = e.routCodes;
  // Typed into the row of code 20 before another code is checked. Adding a code rebuilds the rows,
  // so the typed value has to reach the record first or it would be lost.
  p.txtPriority(0).SetText("5");
  Press(CodeFamily::Routing, "100");
  EXPECT_EQ(Items(p.lvCodes(2)), (std::vector<std::string>{"20", "30", "100"}));
  // ModelCodes now holds 20, 30, 99 and 100, which makes 4. Unchecking 20 below leaves 3.
  EXPECT_EQ(p.lblCount.Caption(), "4/40");
  EXPECT_EQ(shown.ModelCodes.back().Code, "100");
  EXPECT_EQ(shown.ModelCodes.back().Priority, "1");
  EXPECT_EQ(shown.ModelCodes.front().Priority, "5");  // the typed priority kept
  EXPECT_TRUE(e.m_Edited);
  Press(CodeFamily::Routing, "20");
  EXPECT_EQ(Items(p.lvCodes(2)), (std::vector<std::string>{"30", "100"}));
  EXPECT_EQ(p.lblCount.Caption(), "3/40");
  // The loaded records stay as loaded.
  EXPECT_EQ(shown.Collections.ListOf("RM1")->size(), 3u);
  EXPECT_EQ(shown.Collections.ListOf("RM1")->front().Priority, "2");
}

TEST_F(AreaDefinitionsTest, QuotaModelsShowProportionsPercentsAndTheirChoices) {
  FrmDefinitions& e = OpenAt(UsrQuota, 1);
  CodePanel& p = e.quotaCodes;
  // The blank entry comes first and shifts the others by one, so rebalancing 2, "Daily", stands at
  // index 2.
  EXPECT_EQ(Entries(e.cmbRebalancing), (std::vector<std::string>{"", "Never", "Daily", "Odd"}));
  EXPECT_EQ(e.cmbRebalancing.ItemData(0), 0);
  EXPECT_EQ(e.cmbRebalancing.ItemData(3), 0);  // a code that is no number
  // QM1: forty codes, all shown.
  EXPECT_EQ(p.lblCount.Caption(), "40/40");
  EXPECT_EQ(p.lvCodes(2).ListItems().Count(), 40);
  // "1|3" selects the first and third redistribution, at positions 0 and 2, and leaves the one
  // between them alone.
  EXPECT_TRUE(e.lstRedistribute.Selected(0));
  EXPECT_FALSE(e.lstRedistribute.Selected(1));
  EXPECT_TRUE(e.lstRedistribute.Selected(2));
  EXPECT_EQ(e.cmbRebalancing.ListIndex(), 2);
  // Forty codes of proportion 1 each get 1/40, that is 2.5 percent.
  EXPECT_EQ(p.txtPercent(0).Text(), "2.5");
  // The forty-first check is refused and nothing else changes.
  mark = forms::Driver::Boxes().size();
  // The press sets the check and the handler takes it back. The records and the count must stay at
  // 40, with the limit's caption as the only message.
  Press(CodeFamily::Quota, "41");
  EXPECT_FALSE(p.lvCodes(1).ListItems()("x41")->Checked());
  EXPECT_EQ(Since(), (std::vector<std::string>{p.lblMaxCodes.Caption()}));
  EXPECT_EQ(shown.ModelCodes.size(), 40u);
  EXPECT_EQ(p.lblCount.Caption(), "40/40");

  // Proportions 3 and 1 add up to 4, so the percents are 75 and 25. Both rows are sorted by code,
  // the reverse of their order in QAMList.
  Choose(1, 2);  // QM3: codes 1 (proportion 3) and 2 (proportion 1)
  EXPECT_EQ(Items(p.lvCodes(2)), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(p.txtProportion(0).Text(), "3");
  EXPECT_EQ(p.txtPercent(0).Text(), "75");
  EXPECT_EQ(p.txtPercent(1).Text(), "25");
  EXPECT_DOUBLE_EQ(p.barCode(0).Value(), 75);
  EXPECT_EQ(p.barCode(0).Top(), 170);
  EXPECT_EQ(p.txtPriority(0).Text(), "3");
  // Proportions and percents are also kept in lists that run in step with the rows: index 0
  // belongs to code 1 and index 1 to code 2.
  EXPECT_EQ(e.m_Proportions, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(e.m_Percents, (std::vector<float>{75, 25}));
  // Rebalancing 9 isn't in the list, so no entry is current, not even the blank one. The
  // redistributions selected for QM1 are cleared as well.
  EXPECT_EQ(e.cmbRebalancing.ListIndex(), -1);
  EXPECT_FALSE(e.lstRedistribute.Selected(0));
}

TEST_F(AreaDefinitionsTest, AStoredProportionCountsByItsLeadingNumber) {
  // QM3's codes 1 and 2 (its last two list rows) with proportions that are no clean numbers.
  auto lists = doc->Table(Variant("QAMList"));
  // The last row is code 1 and the one before it code 2. "3x" counts as 3 and "x1", which has no
  // leading digit, as 0. The sum is 3, so the percents are 100 and 0.
  lists->Row(lists->Count())->SetField(Variant("Proportion"), "3x");
  lists->Row(lists->Count() - 1)->SetField(Variant("Proportion"), "x1");
  FrmDefinitions& e = OpenAt(UsrQuota, 1);
  CodePanel& p = e.quotaCodes;
  mark = forms::Driver::Boxes().size();
  Choose(1, 2);
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(Since().empty()) << Since().front();
  ASSERT_EQ(shown.ModelCodes.size(), 2u);
  struct Row {
    const char* code;
    const char* proportion;
    const char* percent;
  };
  const Row rows[] = {{"1", "3", "100"}, {"2", "0", "0"}};
  for (int k = 0; k < 2; ++k) {
    const Row& r = rows[k];
    EXPECT_EQ(p.lblCode(k).Caption(), r.code);
    EXPECT_TRUE(p.txtProportion(k).Visible()) << k;
    EXPECT_EQ(p.txtProportion(k).Text(), r.proportion) << k;
    EXPECT_EQ(p.txtPercent(k).Text(), r.percent) << k;
  }
  EXPECT_EQ(e.m_Proportions, (std::vector<int32_t>{3, 0}));
}

TEST_F(AreaDefinitionsTest, QuotaGroupModelsShowNoPriorities) {
  // Quota groups use the same panel as quota areas, but without priorities. The bars then start at
  // 150 instead of the 170 seen for quota areas.
  FrmDefinitions& e = OpenAt(BUSchedQuotaGroup, 1);
  CodePanel& p = e.quotaCodes;
  EXPECT_FALSE(p.lblPriority.Visible());
  EXPECT_FALSE(p.txtPriority(0).Visible());
  EXPECT_EQ(p.txtPercent(0).Text(), "62.5");
  EXPECT_EQ(p.txtPercent(1).Text(), "37.5");
  EXPECT_EQ(p.barCode(0).Top(), 150);
  Choose(1, 1);  // a model without codes after one with codes
  EXPECT_TRUE(Items(p.lvCodes(2)).empty());
  EXPECT_TRUE(shown.ModelCodes.empty());
  EXPECT_FALSE(p.txtProportion(0).Visible());
}

TEST_F(AreaDefinitionsTest, AModelOfFortyOneCodesIsRefusedAndCannotBeApplied) {
  FrmDefinitions& e = OpenAt(UsrQuota, 1);
  mark = forms::Driver::Boxes().size();
  // Entry 1 is QM2 with 41 codes, one above the limit. It is refused as a whole: no records are
  // kept, no codes copied, and apply, delete and the code list are switched off.
  Choose(1, 1);
  EXPECT_EQ(Since(), (std::vector<std::string>{"Record can not be displayed. " + e.quotaCodes.lblMaxCodes.Caption()}));
  EXPECT_FALSE(e.cmdApply(1).Enabled());
  EXPECT_FALSE(e.cmdDelete(1).Enabled());
  EXPECT_FALSE(e.quotaCodes.lvCodes(1).Enabled());
  EXPECT_TRUE(shown.ModelCodes.empty());
  EXPECT_TRUE(Items(e.quotaCodes.lvCodes(2)).empty());
  // Calls the handler directly although the button is disabled, and then answers yes to whatever
  // SaveChanges may ask. Neither way may send a change for the refused model.
  e.cmdApply_Click(1);
  forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbYes; });
  e.SaveChanges();
  EXPECT_TRUE(changes.calls.empty());
  EXPECT_FALSE(e.Changed);
}

TEST_F(AreaDefinitionsTest, WeeklyModelsSelectTheirDaysAndKeepThePositions) {
  FrmDefinitions& e = OpenAt(UsrRout, 3);
  // Day lists count from 1 with Sunday first, so 2 is Monday and 6 is Friday.
  EXPECT_EQ(Entries(e.routWeek.cboDays(2)), (std::vector<std::string>{"RM1", "RM2", "RM3", "RM4"}));
  EXPECT_TRUE(e.routWeek.cboDays(6).Selected(0));
  EXPECT_TRUE(e.routWeek.cboDays(6).Selected(1));
  // Here the days count from 0, so Friday's two models stand at index 5 as the positions "0|1". A
  // blank day is kept as "0", the same as Monday's RM1 at position 0.
  EXPECT_EQ(e.m_WeeklyShown, (std::vector<std::string>{"0", "0", "0", "0", "0", "0|1", "0"}));

  OpenAt(UsrQuota, 2);
  // Quota days begin with a blank entry, so QM3, the third model, is at index 3.
  EXPECT_EQ(editor->quotaWeek.cboDays(1).List(0), "");
  EXPECT_EQ(editor->quotaWeek.cboDays(4).ListIndex(), 3);  // QM3 after the empty entry
  Choose(2, 1);  // a Sunday code the list lacks selects nothing
  EXPECT_EQ(editor->quotaWeek.cboDays(1).ListIndex(), -1);
  EXPECT_EQ(editor->m_WeeklyShown[0], "-1");

  OpenAt(UsrRout, 4);
  EXPECT_EQ(Entries(editor->routPatterns.lstAvailable), (std::vector<std::string>{"WR1"}));
  // The pattern names WR1 twice and keeps both, since the applied list stands for a sequence in
  // which a model may repeat.
  EXPECT_EQ(Entries(editor->routPatterns.lstApplied), (std::vector<std::string>{"WR1", "WR1"}));
}

TEST_F(AreaDefinitionsTest, PlantAreasListOnlyPossiblePredecessorsAndShowTheirChoices) {
  FrmDefinitions& e = OpenAt(UsrPlant, 2);
  // R1's type allows no children, X1's flag is no number (reads 0).
  EXPECT_EQ(Entries(e.lstPlantPredecessor), (std::vector<std::string>{"", "P1", "P2"}));
  EXPECT_EQ(e.m_ShownPredecessorIndex, 0);
  // P2's predecessor P1 follows the blank entry, so its index is 1. P1 itself, shown before, has
  // no predecessor and selects the blank entry at 0.
  Choose(2, 1);
  EXPECT_EQ(e.lstPlantPredecessor.ListIndex(), 1);
  EXPECT_EQ(e.m_ShownPredecessorIndex, 1);
  EXPECT_EQ(e.lstPlantType.List(e.m_ShownListIndex), "SITE");
  OpenAt(UsrPlant, 1);
  Choose(1, 2);
  EXPECT_EQ(editor->txtPlantAreaType(1).Text(), "ODD");
  EXPECT_EQ(editor->chkPlantAreaType.Value(), 0);
}

TEST_F(AreaDefinitionsTest, ReferenceChecksNameEachReferringTable) {
  const MasterDataController& store = *controller->MasterData;
  struct Case {
    DefinitionGroup group;
    std::string code, usedBy;
  };
  const Case cases[] = {
      {DefinitionGroup::Routing, "RM2", "UserRoutingAreaException\r\nWeeklyRoutingArea"},
      // Monday and Friday: named once; a user's "RM10" does not name RM1.
      {DefinitionGroup::Routing, "RM1", "WeeklyRoutingArea"},
      {DefinitionGroup::Routing, "RMX", "UserRoutingAreaException"},
      {DefinitionGroup::Routing, "RM3", "BURoutingAreaException"},  // contained in "RM30"
      {DefinitionGroup::QuotaArea, "QM3", "WeeklyQuotaArea"},
      {DefinitionGroup::QuotaArea, "QM1", ""},
  };
  for (const Case& c : cases) {
    std::string usedBy;
    // The check returns true when nothing refers to the model, and usedBy then has to be empty.
    // Otherwise usedBy names the tables, one to a line.
    EXPECT_EQ(DefinitionReferences::CheckModelReferences(store, c.group, c.code, c.code, usedBy), c.usedBy.empty())
        << c.code;
    EXPECT_EQ(usedBy, c.usedBy) << c.code;
  }
  struct AreaCase {
    std::string code, usedBy;
  };
  // P1 is used as P2's predecessor, P2 by a site and as R1's predecessor. R1 is used by a plant
  // model's code list alone, which is reported with the caller's own word "lists" instead of a
  // table name.
  for (const AreaCase& c : {AreaCase{"P1", "PlantArea"}, AreaCase{"P2", "WorkSite\r\nPlantArea"},
                            AreaCase{"R1", "lists"}, AreaCase{"X1", "UserPlantAreaException"}}) {
    std::string usedBy;
    EXPECT_FALSE(DefinitionReferences::CheckPlantAreaReferences(store, c.code, usedBy, "lists")) << c.code;
    EXPECT_EQ(usedBy, c.usedBy) << c.code;
  }
  std::string usedBy;
  // Area 30 is in RM1's code list and in the exception of user U1. The word for the lists comes
  // first, then the table.
  EXPECT_FALSE(DefinitionReferences::CheckRoutingAreaReferences(store, "30", usedBy, "lists"));
  EXPECT_EQ(usedBy, "lists\r\nUserRoutingAreaException");
}

TEST_F(AreaDefinitionsTest, DeletingAModelChecksItsReferencesEvenWithoutCodes) {
  FrmDefinitions& e = OpenAt(UsrRout, 2);
  Choose(2, 2);  // RM3, no codes, named by a business-unit exception
  mark = forms::Driver::Boxes().size();
  e.cmdDelete_Click(2);
  // Only the verification is recorded: the reference found there ends the deletion before any
  // codes or the model are removed.
  EXPECT_EQ(changes.calls, (std::vector<std::string>{"Verify RM3 2"}));
  // The refusal reads as every other refusal of the editor: the phrase, a blank, the text.
  EXPECT_EQ(Since(), (std::vector<std::string>{"Can't delete  RM3 .\r\nUsed By\r\nBURoutingAreaException"}));
  EXPECT_TRUE(e.Changed);

  changes.calls.clear();
  Choose(2, 3);  // RM4: free, with a code
  e.cmdDelete_Click(2);
  // The order matters: first the verification, then the model's code list, and the model itself
  // last.
  EXPECT_EQ(changes.calls, (std::vector<std::string>{"Verify RM4 2", "DeleteCodes RM4 2", "DeleteModel 2"}));
  // A failed removal of the code list stops the deletion.
  changes.calls.clear();
  // Makes the removal of the codes report failure, so DeleteModel must not follow. RM4 can be used
  // again because the recorded calls took nothing out of the list.
  changes.codesAnswer = false;
  e.cmdDelete_Click(2);
  EXPECT_EQ(changes.calls, (std::vector<std::string>{"Verify RM4 2", "DeleteCodes RM4 2"}));
  // Other tabs go to the group's remover.
  changes.calls.clear();
  ChooseTab(1);
  e.cmdDelete_Click(1);
  EXPECT_EQ(changes.calls, (std::vector<std::string>{"Delete 1"}));

  // A translated phrase is followed by the one blank.
  Open(UsrRout, kit::test::MakeTranslate({{"msg-CantDelete", "No se puede borrar"}}), &shown);
  ChooseTab(2);
  Choose(2, 2);
  mark = forms::Driver::Boxes().size();
  editor->cmdDelete_Click(2);
  EXPECT_EQ(Since(), (std::vector<std::string>{"No se puede borrar RM3 .\r\nUsed By\r\nBURoutingAreaException"}));
}

}  // namespace
}  // namespace qor::marrowby::test

namespace qor::marrowby::test {
namespace {

TEST_F(AreaDefinitionsTest, CodeRowsScrollUnderTheirViewport) {
  FrmDefinitions& e = OpenAt(UsrQuota, 1);  // QM1: forty rows
  CodePanel& p = e.quotaCodes;
  ASSERT_NE(e.m_cScroll, nullptr);
  EXPECT_EQ(&e.m_cScroll->Viewport(), &p.picRpt);
  // The inner height is in pixels while the frame is measured in units of 15 to a pixel, hence the
  // factor 15 below.
  const int inner = p.picRpt.InnerPixelHeight();
  EXPECT_EQ(p.fraCodes.Height(), 300 + 40 * 230);
  // The overflow in pixels, 20 more for the quota rows, in pages of the viewport's height.
  const int overflow = static_cast<int>((p.fraCodes.Height() - inner * 15) / 15) + 20;
  EXPECT_EQ(e.m_cScroll->Max(1), overflow);
  // The whole-number division splits the overflow into equal pages smaller than the viewport. With
  // an inner height of 200, the overflow is (9500 - 3000) / 15 = 433 plus 20, or 453; 453 / 200 +
  // 1 gives 3 pages of 151.
  EXPECT_EQ(e.m_cScroll->PageSize(1), overflow / (overflow / inner + 1));
  EXPECT_TRUE(e.m_cScroll->Visible(1));
  EXPECT_FALSE(e.m_cScroll->Visible(0));
  // Ten pixels down moves the frame up by 10 * 15 = 150. Dragging the thumb back to 0 returns it
  // to the top.
  e.m_cScroll->SetValue(1, 10);
  EXPECT_EQ(p.fraCodes.Top(), -150);
  EXPECT_TRUE(e.m_cScroll->Bar(1).DragThumb({0}));
  EXPECT_EQ(p.fraCodes.Top(), 0);
  // A frame well inside its viewport: no bar and the frame back at the top.
  e.m_cScroll->SetValue(1, 10);
  // The frame is made 40 pixels shorter than the viewport. That is more than the 20 added for
  // quota rows, so no overflow is left.
  p.fraCodes.Move(0, p.fraCodes.Top(), p.fraCodes.Width(), (inner - 40) * 15);
  e.picRpt_Resize(CodeFamily::Quota);
  EXPECT_FALSE(e.m_cScroll->Visible(1));
  EXPECT_EQ(p.fraCodes.Top(), 0);
  // The routing panel's scroll bars are not the quota panel's: nothing to set there.
  e.picRpt_Resize(CodeFamily::Routing);
  EXPECT_FALSE(e.m_cScroll->Visible(1));

  // A viewport without room inside its border gets no bar and raises nothing.
  p.fraCodes.Move(0, 0, p.fraCodes.Width(), 9000);
  e.picRpt_Resize(CodeFamily::Quota);
  EXPECT_TRUE(e.m_cScroll->Visible(1));
  // A height of 30 is just two pixels, which the border uses up. The page size divides by the
  // inner height, so this case must be caught before that.
  p.picRpt.Move(p.picRpt.Left(), p.picRpt.Top(), p.picRpt.Width(), 30);
  e.picRpt_Resize(CodeFamily::Quota);
  EXPECT_FALSE(e.m_cScroll->Visible(1));
}

}  // namespace
}  // namespace qor::marrowby::test

namespace qor::marrowby::test {
namespace {

// Writes each node as its key, then "<" and the parent's key if it has one, then "+" if expanded.
// "'B'<'A'" is thus B below A, closed.
std::vector<std::string> NodeKeys(const forms::TreeView& tv) {
  std::vector<std::string> keys;
  for (int i = 1; i <= tv.Nodes().Count(); ++i) {
    const auto node = tv.Nodes()(i);
    keys.push_back(node->Key() + (node->Parent() ? "<" + node->Parent()->Key() : "") + (node->Expanded() ? "+" : ""));
  }
  return keys;
}

TEST_F(AreaDefinitionsTest, ThePlantTreeEndsCyclesAndKeepsOrphansAtTheTop) {
  // X and Y name each other. X is linked first and goes below Y; Y's predecessor X then lies below
  // Y, so Y stays at the top. O names an unknown area and S names itself, so they end up there
  // too.
  AddTable(*doc, "Tree", "Code,Desc,Predecessor,PlantAreaType",
           {"#,Top,#,SITE", "A,Alpha,#,SITE", "B,Beta,A,ROOM", "C,,#,SITE", "X,Cycle one,Y,SITE", "Y,Cycle two,X,SITE",
            "O,Orphan,GONE,SITE", "S,Self,S,SITE"},
           false);
  forms::Form host("frmTree");
  forms::TreeView tv(host, "tv");
  cPlantAreaTree tree(tv);
  tree.PreSelectNode("A");  // before the first display: nothing
  for (const auto& row : controller->MasterData->Table("Tree")->NewEnum()) tree.AddPArea(*row);
  tree.LinkTree();
  EXPECT_EQ(NodeKeys(tv), (std::vector<std::string>{"'#'+", "'A'<'#'", "'B'<'A'", "'C'<'#'", "'Y'", "'X'<'Y'", "'O'",
                                                      "'S'"}));
  // The blanks are put in even when the description is empty, which leaves two between the code
  // and the type.
  EXPECT_EQ(tv.Nodes()("'C'")->Text(), "C  SITE");
  EXPECT_EQ(CStr(tv.Nodes()("'B'")->Tag()), "B Beta ROOM");
  struct Case {
    std::string area, candidate;
    bool child;
  };
  // An area counts as its own child, but only if the tree has it: A under A is true, Z under Z is
  // false. The last two cases show which link of the cycle was kept.
  for (const Case& c : {Case{"#", "B", true}, Case{"A", "#", false}, Case{"B", "A", false}, Case{"A", "C", false},
                        Case{"Z", "Z", false}, Case{"A", "A", true}, Case{"Y", "X", true}, Case{"X", "Y", false}})
    EXPECT_EQ(tree.IsChild(c.area, c.candidate), c.child) << c.area << " " << c.candidate;
  try {
    tree.AddPArea(*controller->MasterData->Table("Tree")->NewEnum().Item(2));
    ADD_FAILURE() << "a repeated code was added";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 457);
  }
  // The refused second area left the count at eight, one for each row of the table.
  EXPECT_EQ(tree.Count(), 8u);
  tree.RemoveFromTree("A");
  EXPECT_EQ(tree.Item("A"), nullptr);
  EXPECT_EQ(tree.Item("B")->Predecessor, nullptr);
  EXPECT_TRUE(tree.Item("#")->Children.size() == 1 && tree.Item("#")->Children[0]->Code == "C");
}

TEST_F(AreaDefinitionsTest, APlantAreaAndItsTreeNodeChooseEachOther) {
  FrmDefinitions& e = OpenAt(UsrPlant, 2);
  ASSERT_NE(e.m_PlantTree, nullptr);
  // No "#": the areas without a predecessor in the tree stand at the top.
  EXPECT_EQ(NodeKeys(e.tv), (std::vector<std::string>{"'P1'", "'P2'<'P1'", "'R1'<'P2'", "'X1'"}));
  // Opening the tab shows the first entry, which already selects its node.
  EXPECT_EQ(e.tv.SelectedItem()->Key(), "'P1'");
  Choose(2, 1);
  EXPECT_EQ(e.tv.SelectedItem()->Key(), "'P2'");
  // Selecting the node isn't enough; the click handler, called by hand here, carries the choice
  // over to the list and the fields.
  e.tv.SetSelectedItem(e.tv.Nodes()("'R1'"));
  e.tv_Click();
  EXPECT_EQ(e.lstTableData(2).ListIndex(), 2);
  EXPECT_EQ(e.txtPlantArea(1).Text(), "R1");
  // A node whose code belongs to no entry of the list: clicking it must leave R1 current.
  e.tv.SetSelectedItem(e.tv.Nodes().Add(std::nullopt, forms::tvwLast, "'ZZ'", "ZZ"));
  e.tv_Click();
  EXPECT_EQ(e.lstTableData(2).ListIndex(), 2);
}

}  // namespace
}  // namespace qor::marrowby::test
