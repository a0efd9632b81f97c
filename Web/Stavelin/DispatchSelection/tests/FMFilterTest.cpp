#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/DispatchSelection/frmFilter.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::UserInput;

// A technician with business unit, role and keys (and their descriptions).
std::shared_ptr<FSR> Tech(int32_t uid, const std::string& login, const std::string& first, const std::string& buid,
                          const std::string& role, const std::string& key1, const std::string& buidDesc = "") {
  auto fsr = std::make_shared<FSR>();
  fsr->InitFSR(uid, login, first, "Tech", buid, "08:00", "17:00", "2025-03-18", "", "", role, key1, "", buidDesc,
               role + " desc", key1 + " desc", "", 0, 0, "", "", "");
  return fsr;
}

std::vector<std::string> Logins(const FSRList& list) {
  std::vector<std::string> logins;
  for (int32_t i = 1; i <= list.Count(); ++i) logins.push_back(list.item(i)->LoginID());
  return logins;
}

// A person's click on the list item of that code in a pick list (with the keys held).
void ClickItem(kit::Picker& picker, const std::string& code, int shift = 0) {
  for (const auto& item : picker.PickList.ListItems()) {
    if (CStr(item->Tag()) != code) continue;
    const gfx::Rect r = picker.PickList.ItemRect(*item);
    ASSERT_TRUE(UserInput::ClickAt(picker.PickList, (r.Left + 4) * 15.0f, (r.Top + r.Height() / 2) * 15.0f, shift));
    return;
  }
  ADD_FAILURE() << "no item " << code;
}

class FMFilterTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    pool = MakeTech(0, "UNA", "Pool", "");
    const char* types[] = {"INS", "REP", "ins"};
    for (int i = 1; i <= 3; ++i) {
      std::map<std::string, std::string> fields = {{"WorkOrderUID", std::to_string(i)},
                                                    {"WorkOrderID", "WO-" + std::to_string(i)},
                                                    {"JobStatus", "UN"},
                                                    {"ScheduleDate", "2025-03-18"},
                                                    {"JobType", types[i - 1]},
                                                    {"TimeSlotStart", std::to_string(480 + 60 * i)},
                                                    {"TimeSlotEnd", std::to_string(720 + 60 * i)}};
      // The third order has no business unit.
      if (i < 3) fields["BUID"] = "PVN";
      pool->InsertTime(MakeOrder(fields), 480 + 60 * i);
    }
    fsrs->Add(Tech(1, "amara", "Amara", "PV", "TECH", "T1", "Port Velden"));
    fsrs->Add(Tech(2, "jonas", "Jonas, <Jr> & Co", "PVN", "INST", "T2"));
    fsrs->Add(Tech(3, "lena", "Lena", "PVN", "TECH", "t2"));
    fsrs->Add(Tech(4, "omar", "Omar", "", "", "", ""));
    // A code holding "|" could not stand in a criterion text: it is not listed.
    fsrs->Add(Tech(5, "pia", "Pia", "PV", "A|B", "T1"));
    filter.FilterChanged.Connect([this](bool& reloading) { raised.push_back(reloading); });
  }
  void Load(bool full, bool reloading) {
    std::shared_ptr<QorWebData> master;
    filter.Initialize(pool, fsrs, full, profile, master, xlat, reloading);
  }
  std::vector<std::string> Column(const char* name, const char* column) {
    auto table = filter.FilterData()->Table(Variant(name));
    std::vector<std::string> values;
    for (int32_t i = 1; i <= table->Count(); ++i) values.push_back(table->Row(i)->Field(Variant(column)));
    return values;
  }

  std::shared_ptr<FSR> pool;
  std::shared_ptr<FSRList> fsrs = std::make_shared<FSRList>();
  std::shared_ptr<QorWebData> profile = std::make_shared<QorWebData>();
  std::shared_ptr<Translate> xlat = kit::test::MakeTranslate();
  FMFilter filter;
  std::vector<bool> raised;
};

TEST_F(FMFilterTest, AFullLoadMakesTheCriteriaAndTablesAndRaisesNothing) {
  pool->SortClear();
  Load(true, true);
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(filter.TechFiltering());
  EXPECT_FALSE(filter.PoolFiltering());
  EXPECT_EQ(filter.LastFilteredFsrs(), fsrs);
  EXPECT_EQ(pool->SortCount(), 0);  // the pool rows are left as they are
  auto config = profile->Table(Variant("FilterConfig"));
  EXPECT_EQ(config->RawHead(), "buid,buids,role,key1,key2,techs,jobtype,jobclass,routingarea,wkey1,wkey2");
  ASSERT_EQ(config->Count(), 2);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(config->Row(i)->RawText(), "0,0,0,0,0,0,0,0,0,0,0");
  // A value holding a comma or markup stays one field; codes in order of first appearance,
  // the empty business unit listed (empty roles and keys not), the first description kept.
  EXPECT_EQ(Column("Techs", "name"), (std::vector<std::string>{"Amara Tech", "Jonas, <Jr> & Co Tech", "Lena Tech",
                                                                "Omar Tech", "Pia Tech"}));
  EXPECT_EQ(Column("BUID", "code"), (std::vector<std::string>{"PV", "PVN", ""}));
  EXPECT_EQ(Column("BUID", "desc"), (std::vector<std::string>{"Port Velden", "PVN", ""}));
  EXPECT_EQ(Column("Role", "code"), (std::vector<std::string>{"TECH", "INST"}));
  EXPECT_EQ(Column("UserKey1", "code"), (std::vector<std::string>{"T1", "T2", "t2"}));
  std::vector<std::string> routeOrder;  // the pool's orders along the route
  for (RouteEntityRef e = pool->First(); e; e = e->RouteNext())
    routeOrder.push_back(std::dynamic_pointer_cast<Workorder>(e)->JobType());
  ASSERT_EQ(routeOrder.size(), 3u);
  EXPECT_EQ(Column("Jobs", "jobtype"), routeOrder);
  EXPECT_EQ(Column("Buids", "code"), std::vector<std::string>{"PVN"});
}

// Each filter row is written in one step: its text must be what writing its fields one by one
// makes, for values that need quoting or lose their line ends as well as plain ones.
TEST_F(FMFilterTest, ARowWrittenAtOnceReadsAsOneWrittenFieldByField) {
  const char* const names[] = {"Ann \"Red\" O'Hare", "Lee, Jr", "Two\r\nLines", "x<&>y", "", "\"", ",,"};
  fsrs = std::make_shared<FSRList>();
  for (int32_t i = 0; i < 7; ++i)
    fsrs->Add(Tech(10 + i, Concat({"t", std::to_string(i)}), names[i], "B,U", "R\"1", ""));
  Load(true, false);
  auto techs = filter.FilterData()->Table(Variant("Techs"));
  QorWebTable byField;
  byField.InitializeNew("Techs", techs->RawHead());
  ASSERT_EQ(techs->Count(), 7);
  for (int32_t i = 1; i <= techs->Count(); ++i) {
    const std::shared_ptr<FSR> fsr = fsrs->item(i);
    auto row = byField.AddRow();
    const std::string values[] = {fsr->UniqueID(), fsr->LoginID(), fsr->FirstName() + " " + fsr->LastName(),
                                  fsr->BUID(),     fsr->Role(),    fsr->Key1(),
                                  fsr->Key2(),     ""};
    for (int32_t c = 0; c < 8; ++c) row->SetField(Variant(byField.ColumnName(c + 1)), values[c]);
    EXPECT_EQ(techs->Row(i)->RawText(), row->RawText()) << names[i - 1];
    EXPECT_EQ(techs->Row(i)->Field(Variant("name")), byField.Row(i)->Field(Variant("name"))) << names[i - 1];
  }
  auto buids = filter.FilterData()->Table(Variant("BUID"));
  ASSERT_EQ(buids->Count(), 1);
  EXPECT_EQ(buids->Row(1)->Field(Variant("code")), "B,U");
}

TEST_F(FMFilterTest, StoredCriteriaTablesAreTakenOrMadeAnew) {
  struct Case {
    const char* what;
    const char* head;
    int rows;
    bool kept;
  };
  const Case cases[] = {
      {"current layout", "buid,buids,role,key1,key2,techs,jobtype,jobclass,routingarea,wkey1,wkey2", 2, true},
      {"outdated ten columns", "buid,buids,role,key1,key2,techs,jobtype,jobclass,routingarea,wkey1", 2, false},
      {"one row only", "buid,buids,role,key1,key2,techs,jobtype,jobclass,routingarea,wkey1,wkey2", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile = std::make_shared<QorWebData>();
    auto stored = profile->AddTable("FilterConfig", c.head);
    for (int i = 0; i < c.rows; ++i) stored->AddRowQuick(std::string(c.rows == 2 && i == 0 ? "1|PVN" : "0"));
    Load(true, false);
    ASSERT_EQ(profile->Count(), 1);
    auto config = profile->Table(Variant("FilterConfig"));
    EXPECT_EQ(config->ColumnCount(), 11);
    EXPECT_EQ(config->Count(), 2);
    // The kept table's applied "buid" is brought in line with the pool's codes.
    EXPECT_EQ(filter.AppliedRow()->Field(Variant("buid")), c.kept ? "1|PVN" : "0");
  }
}

TEST_F(FMFilterTest, CriteriaPassRowsThatMatchEveryActiveOneExactly) {
  Load(true, false);
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> criteria;
    std::vector<std::string> visible;
  };
  const Case cases[] = {
      {"nothing active", {}, {"amara", "jonas", "lena", "omar", "pia"}},
      {"a check alone restricts nothing", {{"buids", "1"}}, {"amara", "jonas", "lena", "omar", "pia"}},
      {"an unchecked list restricts nothing", {{"buids", "0|PV"}}, {"amara", "jonas", "lena", "omar", "pia"}},
      {"one of two codes", {{"buids", "1|PV|PVN"}}, {"amara", "jonas", "lena", "pia"}},
      {"letter case counts", {{"key1", "1|T2"}}, {"jonas"}},
      {"the AND of two criteria", {{"buids", "1|PVN"}, {"role", "1|TECH"}}, {"lena"}},
      {"the technicians themselves", {{"techs", "1|omar|amara"}}, {"amara", "omar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QorWebRow& row = *filter.AppliedRow();
    for (const char* column : {"buids", "role", "key1", "key2", "techs"}) row.SetField(Variant(column), "0");
    for (const auto& [column, text] : c.criteria) row.SetField(Variant(column), text);
    std::shared_ptr<FSRList> visible;
    filter.FilterFsrs(*fsrs, visible);
    ASSERT_TRUE(visible);
    EXPECT_EQ(Logins(*visible), c.visible);
  }
}

TEST_F(FMFilterTest, LoadingBringsTheStoredCriteriaInLineWithTheLists) {
  auto stored = profile->AddTable("FilterConfig", "buid,buids,role,key1,key2,techs,jobtype,jobclass,routingarea,wkey1,wkey2");
  // "pvn" takes the list's letter case, "XX" is listed by nobody, "INST" drops "lena" (a
  // technician who fails the role), an empty column becomes "0".
  stored->AddRowQuick(std::string("0,1|pvn|XX,1|INST,,0,1|jonas|lena,1|REP|XX,0,0,0,0"));
  stored->AddRowQuick(std::string("0,0,0,0,0,0,0,0,0,0,0"));
  Load(true, false);
  EXPECT_EQ(filter.AppliedRow()->RawText(), "0,1|PVN,1|INST,0,0,1|jonas,1|REP,0,0,0,0");
  EXPECT_EQ(filter.WorkingRow()->Field(Variant("techs")), "0");
  // On a refresh the applied criteria filter the pool once pool filtering is on.
  filter.SetPoolFiltering(true);
  EXPECT_EQ(pool->SortCount(), 1);
  raised.clear();
  Load(false, true);
  EXPECT_EQ(raised, std::vector<bool>{true});
  EXPECT_EQ(pool->SortCount(), 1);
  filter.SetPoolFiltering(false);
  EXPECT_EQ(pool->SortCount(), 3);
}

TEST_F(FMFilterTest, TheDialogCountsLiveAndAppliesOnOkOnly) {
  Load(true, false);
  raised.clear();
  std::vector<std::string> counts;
  Driver::OnForm<frmFilter>("frmFilter", [&](frmFilter& d) {
    EXPECT_FALSE(d.txtTechs.Visible());
    // The technicians by login, with their names beside.
    ASSERT_EQ(d.listTechnician.PickList.ListItems().Count(), 5);
    EXPECT_EQ(d.listTechnician.PickList.ListItems()(2)->Text(), "jonas");
    EXPECT_EQ(d.listTechnician.PickList.ListItems()(2)->SubItems(1), "Jonas, <Jr> & Co Tech");
    counts.push_back(d.lblCount2.Caption());
    UserInput::Click(d.chkTechs);
    UserInput::Click(d.listTechs(0).chkPicker);
    ClickItem(d.listTechs(0), "PVN");
    counts.push_back(d.lblCount2.Caption());
    ClickItem(d.listTechs(0), "PV", forms::vbCtrlMask);
    counts.push_back(d.lblCount2.Caption());
    // The technicians listed are those the other criteria let through.
    EXPECT_EQ(d.listTechnician.PickList.ListItems().Count(), 4);
    UserInput::Click(d.listTechs(1).chkPicker);
    ClickItem(d.listTechs(1), "INST");
    counts.push_back(d.lblCount2.Caption());
    EXPECT_EQ(d.listTechnician.PickList.ListItems().Count(), 1);
    EXPECT_EQ(filter.AppliedRow()->Field(Variant("buids")), "0");  // the working row counts
    UserInput::Click(d.cmdOK);
  });
  bool ok = false;
  filter.Show(nullptr, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(counts, (std::vector<std::string>{"5", "2", "4", "1"}));
  EXPECT_EQ(raised, std::vector<bool>{false});
  EXPECT_TRUE(filter.TechFiltering());
  EXPECT_FALSE(filter.PoolFiltering());
  EXPECT_EQ(filter.AppliedRow()->Field(Variant("buids")), "1|PV|PVN");
  EXPECT_EQ(Logins(*filter.LastFilteredFsrs()), std::vector<std::string>{"jonas"});

  // Cancel changes nothing and raises nothing.
  raised.clear();
  const std::string before = filter.AppliedRow()->RawText();
  Driver::OnForm<frmFilter>("frmFilter", [&](frmFilter& d) {
    UserInput::Click(d.chkTechs);
    UserInput::Click(d.cmdCancel);
  });
  filter.Show(nullptr, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(filter.TechFiltering());
  EXPECT_EQ(filter.AppliedRow()->RawText(), before);
}

TEST_F(FMFilterTest, TheTechniciansListIsAskedForOncePerSetOfCriteria) {
  Load(true, false);
  const std::string applied = filter.AppliedRow()->RawText();
  // The dialog's three events answered as the filter answers them, the technicians' table
  // unmarked; each ask for the technicians' list is kept with its five criterion texts.
  std::vector<std::string> asks;
  frmFilter form;
  form.ApplyTechFilter.Connect([](std::string&, std::string&, std::string&, std::string&, int32_t& n) { n = 5; });
  form.ApplyPoolFilter.Connect(
      [](std::string&, std::string&, std::string&, std::string&, std::string&, std::string&, int32_t& n) { n = 3; });
  const auto techList = [&](std::string& a, std::string& b, std::string& c, std::string& d, std::string& t,
                            int32_t& n, std::shared_ptr<QorWebTable>& table) {
    asks.push_back(a + " " + b + " " + c + " " + d + " " + t);
    n = 5;
    table = filter.FilterData()->Table(Variant("Techs"));
  };
  form.ApplyTechListFiter.Connect(techList);
  // Both counts after the load ask for the same list: it is loaded once, and the criteria
  // come out as the filter's own load left them.
  form.GetCurrentFilters(*filter.FilterData(), *filter.AppliedRow());
  EXPECT_EQ(asks, std::vector<std::string>{"0 0 0 0 0"});
  EXPECT_EQ(filter.AppliedRow()->RawText(), applied);

  // In the shown dialog each change of a technician criterion asks again, once, and OK asks
  // only when the chosen technicians make the criteria new.
  asks.clear();
  Driver::OnForm<frmFilter>("frmFilter", [&](frmFilter& d) {
    EXPECT_EQ(asks.size(), 1u);
    EXPECT_EQ(d.listTechnician.PickList.ListItems().Count(), 5);
    EXPECT_EQ(d.listTechnician.PickList.ListItems()(2)->SubItems(1), "Jonas, <Jr> & Co Tech");
    UserInput::Click(d.chkTechs);
    UserInput::Click(d.listTechs(1).chkPicker);
    ClickItem(d.listTechs(1), "INST");
    UserInput::Click(d.listTechnician.chkPicker);
    ClickItem(d.listTechnician, "jonas");
    UserInput::Click(d.cmdOK);
  });
  frmFilter shown;
  shown.ApplyTechFilter.Connect([](std::string&, std::string&, std::string&, std::string&, int32_t& n) { n = 5; });
  shown.ApplyPoolFilter.Connect(
      [](std::string&, std::string&, std::string&, std::string&, std::string&, std::string&, int32_t& n) { n = 3; });
  shown.ApplyTechListFiter.Connect(techList);
  bool poolOn = false, techOn = false, ok = false;
  shown.GetFilters(nullptr, *filter.FilterData(), *filter.AppliedRow(), poolOn, techOn, xlat, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(asks, (std::vector<std::string>{"0 0 0 0 0", "0 1 0 0 0", "0 1|INST 0 0 0", "0 1|INST 0 0 1|jonas"}));
  EXPECT_EQ(filter.AppliedRow()->Field(Variant("techs")), "1|jonas");
}

// The jobs' table and its code tables take each of the six codes from its own field; the
// fields the host left out are added to the order as they are read, in that order.
TEST_F(FMFilterTest, TheJobsTableTakesEachCodeFromItsOwnField) {
  pool = MakeTech(0, "UNA", "Pool", "");
  pool->InsertTime(MakeOrder({{"WorkOrderUID", "1"}, {"JobStatus", "UN"}, {"ScheduleDate", "2025-03-18"},
                              {"BUID", "B1"}, {"JobType", "T1"}, {"JobClass", "C1"}, {"RoutingAreaCode", "R1"},
                              {"Key1", "K1"}, {"Key2", "K2"}}),
                   480);
  const auto bare = MakeOrder({{"WorkOrderUID", "2"}, {"JobStatus", "UN"}, {"ScheduleDate", "2025-03-18"}});
  pool->InsertTime(bare, 600);
  Load(true, false);
  const std::vector<std::pair<const char*, const char*>> columns = {{"buids", "Buids"},        {"jobtype", "JobType"},
                                                                    {"jobclass", "JobClass"},  {"routingarea", "RoutingArea"},
                                                                    {"key1", "WorkOrderKey1"}, {"key2", "WorkOrderKey2"}};
  const char* const values[] = {"B1", "T1", "C1", "R1", "K1", "K2"};
  for (size_t i = 0; i < columns.size(); ++i) {
    // The pool puts each order first: the bare order's row comes first.
    EXPECT_EQ(Column("Jobs", columns[i].first), (std::vector<std::string>{"", values[i]})) << columns[i].first;
    EXPECT_EQ(Column(columns[i].second, "code"), std::vector<std::string>{values[i]}) << columns[i].second;
  }
  const std::string head = bare->WOTable()->RawHead();
  EXPECT_NE(head.find("BUID,JobType,JobClass,RoutingAreaCode,Key1,Key2"), std::string::npos) << head;
}

// The dialog read back headless does not fill its technicians' list from every technician
// before the count fills it from the marked table; the selection that first load would leave
// decides the second's, and the criteria must come out as before. A code the list lacks leaves
// the box alone checked, which the headless list takes as every technician the other criteria
// let through; codes match without regard to letter case and come out in the list's order.
TEST_F(FMFilterTest, TheStoredTechniciansComeOutAsTheListsLeaveThem) {
  fsrs->Add(Tech(6, "bo", "Bo", "PV", "INST", "T1"));  // listed after the others, sorted second
  struct Case {
    const char* role;
    const char* techs;
    const char* out;
  };
  const Case cases[] = {
      {"0", "1|zz", "1|amara|bo|jonas|lena|omar|pia"},
      {"1|INST", "1|zz", "1|bo|jonas"},
      {"0", "1|LENA|Jonas", "1|jonas|lena"},
      {"0", "1|BO|amara", "1|amara|bo"},
      {"1|INST", "1|lena|bo", "1|bo"},
      {"1|INST", "1|lena", "1"},
      {"0", "0|omar", "0|omar"},
      {"0", "1", "1|amara|bo|jonas|lena|omar|pia"},
      {"0", "", "0"},
      {"0", "2|pia|x", "2|pia"},
  };
  for (const Case& c : cases) {
    profile = std::make_shared<QorWebData>();
    auto stored = profile->AddTable("FilterConfig", "buid,buids,role,key1,key2,techs,jobtype,jobclass,routingarea,wkey1,wkey2");
    stored->AddRowQuick("0,0," + std::string(c.role) + ",0,0," + c.techs + ",0,0,0,0,0");
    stored->AddRowQuick(std::string("0,0,0,0,0,0,0,0,0,0,0"));
    Load(true, false);
    EXPECT_EQ(filter.AppliedRow()->Field(Variant("techs")), c.out) << c.role << " " << c.techs;
    EXPECT_EQ(filter.AppliedRow()->Field(Variant("role")), c.role);
  }
  // Without a marked table from the event the list stays as loaded from every technician.
  frmFilter form;
  form.ApplyTechFilter.Connect([](std::string&, std::string&, std::string&, std::string&, int32_t& n) { n = 6; });
  form.ApplyPoolFilter.Connect(
      [](std::string&, std::string&, std::string&, std::string&, std::string&, std::string&, int32_t& n) { n = 3; });
  int asks = 0;
  form.ApplyTechListFiter.Connect([&](std::string&, std::string&, std::string&, std::string&, std::string&,
                                      int32_t&, std::shared_ptr<QorWebTable>&) { ++asks; });
  filter.AppliedRow()->SetField(Variant("techs"), "1|LENA|zz|bo");
  form.GetCurrentFilters(*filter.FilterData(), *filter.AppliedRow());
  EXPECT_EQ(asks, 2);
  EXPECT_EQ(filter.AppliedRow()->Field(Variant("techs")), "1|bo|lena");
}

TEST_F(FMFilterTest, TheSwitchesRaiseOnlyOnAChange) {
  pool->SortClear();
  Load(false, true);
  EXPECT_EQ(raised, std::vector<bool>{true});
  EXPECT_EQ(pool->SortCount(), 3);
  EXPECT_EQ(pool->SortFirst(), pool->First());
  filter.SetTechFiltering(true);
  filter.SetTechFiltering(true);
  filter.SetPoolFiltering(true);
  filter.SetPoolFiltering(true);
  filter.ForceRefilter();
  EXPECT_EQ(raised, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(filter.LastFilteredFsrs()->Count(), 5);
  filter.SetTechFiltering(false);
  EXPECT_EQ(filter.LastFilteredFsrs(), fsrs);
}

}  // namespace
}  // namespace qor::stavelin::test
