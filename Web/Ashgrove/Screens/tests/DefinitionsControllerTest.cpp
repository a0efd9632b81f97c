// The definitions controller: what each list load fills per kind and screen and what the
// stale flags spare; the combo boxes; the prefill of both windows, found and not; the
// checks per kind and action with their refusals; the change request each accepted change
// raises, against its table XML, with the coordinates only as a pair; coordinates read with
// the regional settings; view-only mode.
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Node.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Ashgrove/Screens/cPlantAreaTree.h"
#include "Web/Ashgrove/Screens/frmDefinitions.h"
#include "Web/Ashgrove/Screens/frmSelectWS.h"
#include "Web/Ashgrove/Screens/tests/DefinitionsTesting.h"

namespace qor::ashgrove::test {
namespace {

std::vector<std::string> Entries(const forms::ComboBox& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
  return out;
}

std::vector<std::string> Texts(forms::ListView& list) {
  std::vector<std::string> out;
  for (const auto& item : list.ListItems()) out.push_back(item->Text());
  return out;
}

class DefinitionsControllerTest : public DefinitionsTest {
 protected:
  frmDefinitions& W() { return defs->mfd(); }
  frmSelectWS& S() { return defs->mWS(); }
  void Open(int screen) {
    defs->WorkSiteStale = defs->RoutingAreaStale = defs->PlantAreaTypeStale = defs->PlantAreaStale = true;
    defs->ActiveDefinitionScreen = screen;
  }
  std::string Status(int kind) { return W().lblStatus(kind).Caption(); }
  // Validates kind and action on the definitions window: the refusal's phrase, "" when passed.
  std::string Check(int kind, int action) {
    bool status = false;
    W().Validate.Raise(static_cast<int16_t>(kind), action, status);
    EXPECT_EQ(status, !Status(kind).empty());
    return Status(kind);
  }
};

TEST_F(DefinitionsControllerTest, ListsLoadPerKindAndScreenAndStaleFlagsSpareCurrentOnes) {
  defs->LoadList(0, 1);  // no window: nothing, the flags stay for the next opening
  EXPECT_EQ(W().lvTabData(0).ListItems().Count(), 0);
  Open(1);
  defs->LoadList(0, 1);
  EXPECT_EQ(Texts(W().lvTabData(0)), (std::vector<std::string>{"B"}));
  auto item = W().lvTabData(0).ListItems().Item(1);
  EXPECT_EQ(item->SubItems(6), "62701");
  EXPECT_EQ(item->SubItems(7), "R2");
  EXPECT_EQ(W().fraTableData(0).Caption(), "WorkSiteList");
  EXPECT_TRUE(item->Selected());
  EXPECT_EQ(W().cmbWSPA.Text(), "B - Beta");  // the first row's prefill
  EXPECT_FALSE(W().cmdApply(0).Enabled());
  // The routing-area and plant-area flags stay set through this page's load, so the list
  // reloads until they are cleared; current, it is not refilled (an item added by hand
  // survives).
  defs->LoadList(0, 1);
  EXPECT_TRUE(defs->RoutingAreaStale);
  defs->RoutingAreaStale = defs->PlantAreaStale = false;
  W().lvTabData(0).ListItems().Add(0, "", "mine");
  defs->LoadList(0, 1);
  EXPECT_EQ(W().lvTabData(0).ListItems().Count(), 2);
  defs->MasterDataChanged("PlantArea");
  defs->LoadList(0, 1);
  EXPECT_EQ(W().lvTabData(0).ListItems().Count(), 1);

  Open(2);
  defs->LoadList(1, 1);
  EXPECT_EQ(Texts(W().lvTabData(1)), (std::vector<std::string>{"#", "A", "B", "C"}));
  EXPECT_EQ(W().tv.Nodes().Count(), 4);
  EXPECT_EQ(W().txtPA(0).Text(), "#");
  defs->MasterDataChanged("PlantAreaType");  // counts for the plant-area list too
  W().lvTabData(1).ListItems().Clear();
  defs->LoadList(1, 0);
  EXPECT_EQ(W().lvTabData(1).ListItems().Count(), 4);

  Open(4);
  defs->LoadList(0, 1);  // kind 0 on the type page: nothing
  defs->LoadList(2, 1);
  EXPECT_EQ(Texts(W().lvTabData(2)), (std::vector<std::string>{"HE", "ND", "BLD", "LEAF"}));
  EXPECT_EQ(W().lvTabData(2).ListItems().Item(4)->SubItems(2), "False");
  EXPECT_EQ(W().lvTabData(2).ListItems().Item(1)->SubItems(2), "True");

  // An empty table disables its delete button.
  md->Table(Variant("WorkSite"))->RemoveRow(1);
  Open(1);
  W().cmdDelete(0).SetEnabled(true);
  defs->LoadList(0, 1);
  EXPECT_FALSE(W().cmdDelete(0).Enabled());

  // The selection window's tree, without a selection.
  Open(3);
  defs->LoadList(1, 2);
  EXPECT_EQ(S().tv.Nodes().Count(), 4);
  EXPECT_EQ(S().tv.SelectedItem(), nullptr);
  EXPECT_EQ(defs->Tree()->Item("A")->Children.size(), 1u);
}

TEST_F(DefinitionsControllerTest, CombosOfferWhatEachFieldMayTake) {
  Open(1);
  defs->LoadList(0, 0);
  // Areas without a work site; the routing areas after an empty entry, which is chosen.
  EXPECT_EQ(Entries(W().cmbWSPA), (std::vector<std::string>{"# - Top", "A - Alpha", "C - Gamma"}));
  EXPECT_EQ(Entries(W().cmbRA), (std::vector<std::string>{"", "R1 - North", "R2 - South"}));
  EXPECT_EQ(W().cmbRA.ListIndex(), 0);
  Open(2);
  defs->LoadList(1, 0);
  // Predecessors: areas whose type allows children (B is a leaf).
  EXPECT_EQ(Entries(W().cmbPredecessor), (std::vector<std::string>{"# - Top", "A - Alpha", "C - Gamma"}));
  EXPECT_EQ(Entries(W().cmbPAType).size(), 4u);
  // The selection window's new plant area: every type and every area.
  Open(3);
  S().Prefill.Raise(0, 1);
  EXPECT_EQ(Entries(S().cmbPredecessor).size(), 4u);
  EXPECT_EQ(Entries(S().cmbPAType).size(), 4u);
  EXPECT_TRUE(S().fraPA.Visible());
  EXPECT_FALSE(S().fraWS.Visible());
}

TEST_F(DefinitionsControllerTest, PrefillFillsEachWindowFromItsRow) {
  // The definitions window: a work site, a plant area whose references are missing, a type.
  W().Prefill.Raise(1, 0);
  EXPECT_EQ(W().cmbWSPA.Text(), "B - Beta");
  EXPECT_EQ(W().txtWS(3).Text(), "62701");
  EXPECT_EQ(W().txtWS(10).Text(), "i4");
  EXPECT_EQ(W().txtWS(11).Text(), "LEAF - Leaf");
  EXPECT_EQ(W().cmbRA.Text(), "R2 - South");
  EXPECT_EQ(W().cmdApply(0).Caption(), "Edit");
  EXPECT_TRUE(W().cmdDelete(0).Enabled());
  md->Table(Variant("PlantArea"))->AddRowQuick(std::string("E,Echo,NOTYPE,NOPARENT"));
  W().Prefill.Raise(5, 1);
  EXPECT_EQ(W().cmbPAType.Text(), "NOTYPE");  // a missing referenced row shows its code alone
  EXPECT_EQ(W().cmbPredecessor.Text(), "NOPARENT");
  EXPECT_EQ(W().txtPA(1).Text(), "Echo");
  W().cbAllowChildren.SetValue(1);
  W().Prefill.Raise(4, 2);
  EXPECT_EQ(W().txtType(0).Text(), "LEAF");
  EXPECT_EQ(W().cbAllowChildren.Value(), 0);

  // The selection window: an area with a work site, then one without.
  Open(3);
  defs->LoadList(1, 2);
  S().Prefill.Raise(3, 0);
  EXPECT_EQ(S().cmbWSPA.Text(), "B - Beta");
  EXPECT_EQ(S().txtWS(0).Text(), "1 Main St");
  EXPECT_TRUE(S().cmdSelect.Enabled());
  EXPECT_EQ(S().cmdApply(0).Caption(), "Edit");
  EXPECT_TRUE(S().cmdDeleteWS.Enabled());
  S().Prefill.Raise(2, 0);
  EXPECT_EQ(S().cmbWSPA.Text(), "A - Alpha");
  EXPECT_EQ(S().txtWS(0).Text(), "");
  EXPECT_EQ(S().txtWS(11).Text(), "BLD - Building");
  EXPECT_EQ(S().cmbRA.Text(), "R2 - South");  // left as it was
  EXPECT_FALSE(S().cmdSelect.Enabled());
  EXPECT_EQ(S().cmdApply(0).Caption(), "Add");
  EXPECT_FALSE(S().cmdDeleteWS.Enabled());
}

TEST_F(DefinitionsControllerTest, ChecksRefuseWithTheFirstFailure) {
  Open(2);
  defs->LoadList(1, 1);
  struct Case {
    const char* name;
    int kind, action;
    std::vector<std::pair<std::string, std::string>> fields;  // txtType(0/1), txtPA(0/1), cmb..., txtWS(n)
    const char* refusal;
  };
  const Case cases[] = {
      {"type HE", 2, 2, {{"type0", "HE"}}, "err-SystemCreated"},
      {"type nd in any case", 2, 2, {{"type0", "nd"}}, "err-SystemCreated"},
      {"type in use", 2, 2, {{"type0", "BLD"}}, "err-ReferenceExists"},
      {"type unused", 2, 2, {{"type0", "XX"}}, ""},
      {"type without desc", 2, 0, {{"type0", "XX"}, {"type1", ""}}, "err-MissingRequired"},
      {"type that exists", 2, 0, {{"type0", "LEAF"}, {"type1", "Leaf"}}, "err-DuplicateValues"},
      {"type changed", 2, 1, {{"type0", "LEAF"}, {"type1", "Leaf"}}, ""},
      {"area #", 1, 2, {{"pa0", "#"}}, "err-SystemCreated"},
      {"area with a work site", 1, 2, {{"pa0", "B"}}, "err-ReferenceExists"},
      {"area with a child", 1, 2, {{"pa0", "A"}}, "err-ReferenceExists"},
      {"area free", 1, 2, {{"pa0", "C"}}, ""},
      {"area without predecessor", 1, 1, {{"pa0", "A"}, {"pa1", "Alpha"}, {"type", "BLD - Building"}, {"pred", ""}},
       "err-MissingRequired"},
      {"area under itself", 1, 1, {{"pa0", "A"}, {"pa1", "Alpha"}, {"type", "BLD - Building"}, {"pred", "A - Alpha"}},
       "err-InvalidPredecessor"},
      {"area under its child", 1, 1, {{"pa0", "A"}, {"pa1", "Alpha"}, {"type", "BLD"}, {"pred", "B - Beta"}},
       "err-InvalidPredecessor"},
      {"# under #", 1, 1, {{"pa0", "#"}, {"pa1", "Top"}, {"type", "HE"}, {"pred", "# - Top"}}, ""},
      {"new area that exists", 1, 0, {{"pa0", "C"}, {"pa1", "G"}, {"type", "ND"}, {"pred", "# - Top"}},
       "err-DuplicateValues"},
      {"changed area", 1, 1, {{"pa0", "C"}, {"pa1", "G"}, {"type", "ND"}, {"pred", "A - Alpha"}}, ""},
      {"site without area", 0, 0, {{"wspa", ""}, {"3", "1"}}, "err-MissingRequired"},
      {"site with zip", 0, 0, {{"wspa", "A - Alpha"}, {"3", "62701"}}, ""},
      {"site with both coordinates", 0, 1, {{"wspa", "A"}, {"4", "45.5"}, {"5", "-89"}}, ""},
      {"site with nothing", 0, 0, {{"wspa", "A"}}, "err-MissingRequired"},
      {"lone latitude", 0, 0, {{"wspa", "A"}, {"3", "1"}, {"4", "45.5"}}, "err-MissingRequired"},
      {"two points", 0, 0, {{"wspa", "A"}, {"4", "45.5.1"}, {"5", "1"}}, "Invalid Latitude"},
      {"grouping", 0, 0, {{"wspa", "A"}, {"4", "1"}, {"5", "1,234.5"}}, "Invalid Longitude"},
      {"site deletion", 0, 2, {{"wspa", ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    W().txtType(1).SetText("x");
    W().txtPA(1).SetText("x");
    W().cmbPAType.SetText("x");
    W().cmbPredecessor.SetText("x");
    for (int i = 0; i < 12; ++i) W().txtWS(i).SetText("");
    for (const auto& [field, value] : c.fields) {
      if (field == "type0") W().txtType(0).SetText(value);
      else if (field == "type1") W().txtType(1).SetText(value);
      else if (field == "pa0") W().txtPA(0).SetText(value);
      else if (field == "pa1") W().txtPA(1).SetText(value);
      else if (field == "type") W().cmbPAType.SetText(value);
      else if (field == "pred") W().cmbPredecessor.SetText(value);
      else if (field == "wspa") W().cmbWSPA.SetText(value);
      else W().txtWS(std::stoi(field)).SetText(value);
    }
    EXPECT_EQ(Check(c.kind, c.action), c.refusal);
    if (*c.refusal) {
      EXPECT_EQ(W().lblStatus(c.kind).ForeColor(), cDefinitions::kRed);
    }
  }
}

TEST_F(DefinitionsControllerTest, AcceptedChangesBecomeOneRowTablesOfTheMasterColumns) {
  Open(2);
  defs->LoadList(1, 1);
  W().txtPA(0).SetText(" N1 ");
  W().txtPA(1).SetText("New one ");
  W().cmbPAType.SetText("BLD - Building");
  W().cmbPredecessor.SetText("A - Alpha");
  W().ApplyChange.Raise(1, "+");
  Open(4);
  defs->LoadList(2, 1);
  W().lvTabData(2).SetSelectedItem(W().lvTabData(2).ListItems().Item(4));
  W().ApplyChange.Raise(2, "-");
  W().txtType(0).SetText("NT");
  W().txtType(1).SetText("New type");
  W().cbAllowChildren.SetValue(1);
  W().ApplyChange.Raise(2, "*");
  // The chooser: a work site changed, then deleted.
  Open(3);
  defs->LoadList(1, 2);
  S().Prefill.Raise(3, 0);
  S().txtWS(4).SetText("40");
  S().cmbRA.SetText("");
  S().ApplyChange.Raise(0, "*");
  S().ApplyChange.Raise(0, "-");
  const char* ws = "<WebTable><Name>WorkSite</Name><Head>PlantArea,PlantAreaDesc,PlantAreaType,StreetAddress,City,"
                   "State,Zip,Latitude,Longitude,Directions,WorkSiteInfo1,WorkSiteInfo2,WorkSiteInfo3,WorkSiteInfo4,"
                   "RoutingAreaCode,RoutingAreaCodeDesc,Created</Head><Rows>";
  const std::vector<ChangeRequest> expected = {
      {"#", "PlantArea", "<WebTable><Name>PlantArea</Name><Head>Code,Desc,PlantAreaType,Predecessor</Head><Rows><Row>N1,New one,BLD,A</Row></Rows></WebTable>", "+", ""},
      {"#", "PlantAreaType", "<WebTable><Name>PlantAreaType</Name><Head>Code,Desc,AllowChildren</Head><Rows><Row>LEAF,Leaf,0</Row></Rows></WebTable>", "-", ""},
      {"#", "PlantAreaType", "<WebTable><Name>PlantAreaType</Name><Head>Code,Desc,AllowChildren</Head><Rows><Row>NT,New type,1</Row></Rows></WebTable>", "*", ""},
      {"#", "WorkSite", std::string(ws) + "<Row>B,Beta,LEAF,1 Main St,Springfield,IL,62701,40,-89.6,Back door,i1,i2,i3,i4,,,</Row></Rows></WebTable>", "*", ""},
      {"#", "WorkSite", std::string(ws) + "<Row>B,Beta,LEAF,1 Main St,Springfield,IL,62701,39.8,-89.6,Back door,i1,i2,i3,i4,R2,South,2026-01-05</Row></Rows></WebTable>", "-", ""},
  };
  ASSERT_EQ(sent.size(), expected.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent[i].buid, expected[i].buid);
    EXPECT_EQ(sent[i].table, expected[i].table);
    EXPECT_EQ(sent[i].xml, expected[i].xml);
    EXPECT_EQ(sent[i].action, expected[i].action);
    EXPECT_EQ(sent[i].version, "");
  }
  // Nothing in the master data changed.
  EXPECT_EQ(md->Table(Variant("PlantArea"))->Count(), 4);
  EXPECT_EQ(md->Table(Variant("WorkSite"))->Row(1)->Field(Variant("Latitude")), "39.8");
}

// A coordinate is read with the user's regional settings, as the entry form reads its own:
// under a profile with "," for decimals and "." for groups, "45,5" is a latitude, and a
// second separator or a grouping character still makes it none.
TEST_F(DefinitionsControllerTest, CoordinatesFollowTheRegionalSettings) {
  RegionalSettings comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  struct Case {
    bool commaProfile;
    const char *lat, *lon, *refusal;
  };
  const Case cases[] = {
      {true, "45,5", "-89,25", ""},          {true, "45,5,1", "1", "Invalid Latitude"},
      {true, "1", "1.234,5", "Invalid Longitude"}, {false, "45.5", "-89.25", ""},
  };
  Open(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + " " + c.lon);
    std::optional<ScopedRegionalSettings> pinned;
    if (c.commaProfile) pinned.emplace(comma);
    for (int i = 0; i < 12; ++i) W().txtWS(i).SetText("");
    W().cmbWSPA.SetText("A - Alpha");
    W().txtWS(4).SetText(c.lat);
    W().txtWS(5).SetText(c.lon);
    EXPECT_EQ(Check(0, 0), c.refusal);
  }
}

// The change request carries the coordinates only as a pair: a latitude without its
// longitude (or the other way round) sends neither.
TEST_F(DefinitionsControllerTest, TheChangeCarriesBothCoordinatesOrNeither) {
  struct Case {
    const char *lat, *lon, *sentLat, *sentLon;
  };
  const Case cases[] = {{"40", "-89", "40", "-89"}, {"40", "", "", ""}, {"", "-89", "", ""}, {"", "", "", ""}};
  Open(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + "|" + c.lon);
    sent.clear();
    for (int i = 0; i < 12; ++i) W().txtWS(i).SetText("");
    W().cmbWSPA.SetText("C - Gamma");
    W().txtWS(3).SetText("62701");
    W().txtWS(4).SetText(c.lat);
    W().txtWS(5).SetText(c.lon);
    W().ApplyChange.Raise(0, "+");
    ASSERT_EQ(sent.size(), 1u);
    QorWebTable change;
    change.LoadXMLString(sent[0].xml);
    ASSERT_EQ(change.Count(), 1);
    EXPECT_EQ(change.Row(1)->Field(Variant("Latitude")), c.sentLat);
    EXPECT_EQ(change.Row(1)->Field(Variant("Longitude")), c.sentLon);
    EXPECT_EQ(change.Row(1)->Field(Variant("Zip")), "62701");
  }
}

TEST_F(DefinitionsControllerTest, ViewOnlySendsNothing) {
  defs->ViewOnly = true;
  W().txtType(0).SetText("NT");
  W().txtType(1).SetText("New type");
  bool status = false;
  W().Validate.Raise(2, 0, status);
  EXPECT_TRUE(status);
  W().ApplyChange.Raise(2, "+");
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace qor::ashgrove::test
