// The close-out entry: master data asked once per key and only when complete enough, the
// window shown with the kind of the status, and the window's submit kinds turned into updates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"
#include "Web/Stavelin/Common/SVParams.h"

namespace qor::stavelin::test {
namespace {

using WO = std::shared_ptr<Workorder>;

// A close-out window that records how it was started and submits the kind it is told to.
class FakeWindow : public IWOSSubmitWindow {
 public:
  // Keeps what StartForm was given, so a test can look at it after the window is gone. The owner
  // is only compared, not owned.
  struct Start {
    int32_t reasons;
    std::string kind;
    forms::Control* owner;
  };
  // The record is held by reference because WOSMain makes and owns the windows, while the
  // fixture's vector outlives them.
  FakeWindow(std::vector<Start>& starts, std::string submit) : starts_(starts), submit_(std::move(submit)) {}
  void StartForm(int32_t& ReturnReasons, std::string& Kind, WOSConfig&, std::shared_ptr<kit::Translate>&,
                 forms::Control* Owner) override {
    starts_.push_back({ReturnReasons, Kind, Owner});
    // An empty submit kind stands for a window that is closed without submitting, so no update
    // follows.
    if (submit_.empty()) return;
    SVParams p;
    // A marker value: an update that shows "keep" passed the parameters on as they were, and one
    // that shows something else replaced the status.
    p.JOBSTATUS = "keep";
    // The submit is raised inside StartForm, so its handlers run while ChangeStatus is still
    // active, and an error they throw comes out through it.
    EventSubmit.Raise(p, submit_);
  }

 private:
  std::vector<Start>& starts_;
  std::string submit_;
};

class WOSMainTest : public ConfigTest {
 protected:
  WOSMainTest() {
    forms::Driver::Reset();
    Prepare("700003");
    answer = master;
    Make();
  }
  // Builds a new WOSMain with an empty cache, so a test that replaces the answer calls it again.
  // The handlers read answer, submit and the other members when they are called, so those can also
  // be changed later without a new object.
  void Make() {
    wos = std::make_unique<WOSMain>(context, [this] { return std::make_unique<FakeWindow>(starts, submit); });
    wos->GetTranslationTable.Connect([this](std::shared_ptr<kit::Translate>& x) { x = translator; });
    wos->GetMasterData.Connect([this](const std::string& key, const std::string& tables, std::shared_ptr<QorWebData>& md) {
      asked.push_back(key + " " + tables);
      // The key "#" asks for the table that maps an SMS to its unit; any other key is a business
      // unit and gets the answer of the test.
      md = key == "#" ? sms : answer;
    });
    wos->GetInformation.Connect([this](WO&, WOSMain::Table& codes, WOSMain::Table& comments, WOSMain::Table& material,
                                       WOSMain::Table& expected, WOSMain::Table& payments, WOSMain::Table& services,
                                       WOSMain::Table& equipment, WOSMain::Table& survey, WOSMain::Table& measures,
                                       WOSMain::Table& tasks, bool& loaded) {
      ++informed;
      const auto& d = details;
      // The fixture keeps the detail tables in another order than the event passes them, so each
      // is picked by its index. A swapped index would give the close-out the wrong table without
      // an error.
      codes = d[6], comments = d[5], material = d[1], expected = d[2], payments = d[3], services = d[4];
      equipment = d[0], survey = d[7], measures = d[8], tasks = d[9];
      loaded = true;
    });
    // One handler serves four events and tells them apart by address. The pointer is captured by
    // value, since the loop variable changes on each pass.
    for (auto* e : {&wos->WorkorderComplete, &wos->StatusChange, &wos->EquipmentUpdate, &wos->HouseCheck})
      e->Connect([this, e](WO& wo, SVParams& p) {
        const char* name = e == &wos->WorkorderComplete ? "WorkorderComplete"
                           : e == &wos->StatusChange    ? "StatusChange"
                           : e == &wos->EquipmentUpdate ? "EquipmentUpdate"
                                                        : "HouseCheck";
        raised.push_back(std::string(name) + " " + wo->WorkOrderID() + " " + p.JOBSTATUS);
      });
    wos->BookRequest.Connect([this](WO& wo, std::string& action, std::string& handle, std::string& accept, WO& old) {
      // The three texts are joined without a separator, so the "-" expected for a cancel covers
      // all of them at once.
      raised.push_back("BookRequest " + wo->WorkOrderID() + " " + action + handle + accept + " " + old->WorkOrderID());
    });
    // Must come last: Initialize already asks for the SMS table, so the handlers have to be
    // connected by then.
    wos->Initialize();
  }
  // The order with its SMS and unit replaced.
  WO Order(const std::string& smsid, const std::string& buid) {
    // This writes to the fixture's own order row, so the values stay there until the next call or
    // Prepare. The work order returned is a new object each time.
    order->Row(1)->SetField(Variant("SMSID"), smsid);
    order->Row(1)->SetField(Variant("BUID"), buid);
    auto wo = std::make_shared<Workorder>();
    wo->InitWorkOrderFromWebData(order->Row(1));
    return wo;
  }
  bool Change(int16_t status, WO wo, std::shared_ptr<QorWebData> settings = nullptr) {
    return wos->ChangeStatus(status, wo, std::move(settings), &owner);
  }
  // The master data cut to its first n tables.
  std::shared_ptr<QorWebData> FirstTables(int32_t n) const {
    auto cut = std::make_shared<QorWebData>();
    for (int32_t i = 1; i <= n; ++i) cut->InsertTable(master->Table(Variant(i)));
    return cut;
  }
  static std::shared_ptr<QorWebData> Settings(const std::string& head, const std::string& row) {
    auto s = std::make_shared<QorWebData>();
    auto t = s->AddTable("FMConfiguration", head);
    // An empty row text adds no row at all, which gives a settings table with columns but no data.
    if (!row.empty()) t->AddRow(Variant(row));
    return s;
  }

  forms::Form owner{"frmBoard"};
  std::shared_ptr<QorWebData> sms = [] {
    auto d = std::make_shared<QorWebData>();
    // Maps SMS "VCN" to unit "PVN". Any other SMS, such as "OTHER", is not found and leaves the
    // unit to the order.
    d->AddTable("SMS", "SMSID,SMSDesc,BUID")->AddRow(Variant("VCN,Velden,PVN"));
    return d;
  }();
  std::shared_ptr<QorWebData> answer;
  std::unique_ptr<WOSMain> wos;
  std::vector<FakeWindow::Start> starts;
  std::string submit;
  std::vector<std::string> asked, raised;
  int informed = 0;
};

TEST_F(WOSMainTest, TheKeyComesFromTheSMSTableElseTheOrdersUnitAndIsAskedOnce) {
  // The constructor has already run Initialize, so this one request is there before any close-out.
  ASSERT_EQ(asked, (std::vector<std::string>{"# SMS"}));
  const std::string tables = config->TableList() + WOSMain::kCloseOutTables;
  // Counting starts at 1 because a list of names has one comma fewer than names: 37 commas make
  // 38. This also catches a missing comma where the two lists are joined.
  int names = 1;
  for (char c : tables) names += c == ',';
  EXPECT_EQ(names, 38);
  EXPECT_EQ(tables.find(' '), std::string::npos);
  struct Case {
    const char* sms;
    const char* buid;
    const char* asks;  // the key asked for, "" when the cache has it
  };
  // The SMS wins over the order's unit, so the first case asks for PVN although the order says
  // PVS. The next two also lead to PVN and find it in the cache. Only the last falls back to PVS,
  // a new key, which makes two cached entries in the end.
  const std::vector<Case> cases = {{"VCN", "PVS", "PVN"}, {"VCN", "PVN", ""}, {"OTHER", "PVN", ""}, {"OTHER", "PVS", "PVS"}};
  int close = 0;
  for (const auto& c : cases) {
    asked.clear();
    EXPECT_TRUE(Change(0, Order(c.sms, c.buid))) << c.sms << c.buid;
    EXPECT_EQ(informed, ++close);
    EXPECT_EQ(asked, c.asks[0] ? std::vector<std::string>{std::string(c.asks) + " " + tables}
                               : std::vector<std::string>{})
        << c.sms << c.buid;
  }
  EXPECT_EQ(wos->Cache().Count(), 2);
  EXPECT_TRUE(raised.empty());
}

TEST_F(WOSMainTest, TooFewTablesOrNoAnswerShowNoWindowCacheNothingAndSaySo) {
  struct Case {
    int32_t tables;  // -1: no answer
    bool shown;
  };
  // 23 tables are refused and 24 accepted, and the row with kMinTables - 1 ties the constant to
  // the same limit.
  for (const auto& c : std::vector<Case>{{-1, false}, {23, false}, {24, true}, {WOSMain::kMinTables - 1, false}}) {
    Prepare("700003");
    answer = c.tables < 0 ? nullptr : FirstTables(c.tables);
    Make();
    starts.clear();
    forms::Driver::Reset();
    forms::Driver::QueueMsgBox(forms::vbOK);
    // Two answers are queued because a refused case closes out twice, and each attempt shows a
    // message box.
    forms::Driver::QueueMsgBox(forms::vbOK);
    // Cleared after Make, which itself asks for the SMS table, so that only requests of the
    // close-outs are counted below.
    asked.clear();
    const bool shown = Change(0, Order("OTHER", "PVN"));
    EXPECT_EQ(wos->Cache().Exists(Variant("PVN")), c.shown) << c.tables;
    EXPECT_EQ(forms::Driver::Boxes().size(), c.shown ? 0u : 1u) << c.tables;
    if (!c.shown) {
      EXPECT_FALSE(shown);
      EXPECT_TRUE(starts.empty());
      EXPECT_EQ(forms::Driver::Boxes()[0].prompt, "The close-out data of business unit PVN could not be loaded");
      // The next close-out asks again.
      Change(0, Order("OTHER", "PVN"));
      // A refused answer is not cached, so both attempts ask. Caching it would block the unit even
      // after its data became available.
      EXPECT_EQ(asked.size(), 2u) << c.tables;
    }
  }
}

TEST_F(WOSMainTest, TheStatusGivesTheKindTheWindowStartsWithAndItsReturnReasons) {
  const int32_t reasons = master->Table(Variant("ReturnReason"))->Count();
  // With no reasons in the table, the count passed to the window could not be told from the 0
  // expected at the end.
  ASSERT_GT(reasons, 0);
  struct Case {
    int16_t status;
    const char* kind;
  };
  // A status other than 0, 1 or 2 gives an empty kind, and the window is still shown.
  for (const auto& c : std::vector<Case>{{0, "CP"}, {1, "XO"}, {2, "ND"}, {5, ""}}) {
    starts.clear();
    EXPECT_TRUE(Change(c.status, Order("VCN", "PVN"))) << c.status;
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].kind, c.kind);
    EXPECT_EQ(starts[0].reasons, reasons);
    EXPECT_EQ(starts[0].owner, &owner);
    EXPECT_EQ(wos->LastStatus(), c.status);
  }
  // A unit without return reasons counts none.
  Prepare("700003");
  master->RemoveTable(Variant("ReturnReason"));
  answer = master;
  // A new WOSMain is needed because the old one has the unit's data, with its return reasons, in
  // its cache.
  Make();
  starts.clear();
  EXPECT_TRUE(Change(0, Order("VCN", "PVN")));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].reasons, 0);
}

TEST_F(WOSMainTest, SubmitKindsBecomeTheirUpdatesAndACancelBooksWithCapacitySupport) {
  const WO wo = Order("VCN", "PVN");
  const std::string id = wo->WorkOrderID(), type = wo->JobType();
  struct Case {
    const char* kind;
    std::shared_ptr<QorWebData> settings;
    std::vector<std::string> raised;
  };
  // A cancel books before it changes the status when CapacitySupport is "0", and only changes the
  // status when it is "1" or the settings lack that column. The two equipment kinds put the job
  // type in place of the status. Kinds are matched with their case, so "cp" raises nothing.
  const std::vector<Case> cases = {
      {"CP", nullptr, {"WorkorderComplete " + id + " keep"}},
      {"JC", nullptr, {"WorkorderComplete " + id + " keep"}},
      {"ND", nullptr, {"StatusChange " + id + " keep"}},
      {"XO", Settings("CapacitySupport", "0"), {"BookRequest " + id + " - " + id, "StatusChange " + id + " keep"}},
      {"XO", Settings("CapacitySupport", "1"), {"StatusChange " + id + " keep"}},
      {"XO", Settings("Confirm", "1"), {"StatusChange " + id + " keep"}},
      {"EquipmentUpdate", nullptr, {"EquipmentUpdate " + id + " " + type}},
      {"UpdateJobTaskList", nullptr, {"EquipmentUpdate " + id + " " + type}},
      {"HouseCheck", nullptr, {"HouseCheck " + id + " keep"}},
      {"cp", nullptr, {}},
      {"Other", nullptr, {}}};
  for (const auto& c : cases) {
    raised.clear();
    submit = c.kind;
    // Only the cancel cases start with 'X', so they run with status 1 and the rest with 0.
    EXPECT_TRUE(Change(c.kind[0] == 'X' ? 1 : 0, wo, c.settings)) << c.kind;
    EXPECT_EQ(raised, c.raised) << c.kind;
  }
  // A cancel whose settings cannot give the flag raises nothing; the error reaches the window.
  for (const auto& settings : {Settings("CapacitySupport", ""), Settings("CapacitySupport", "x")}) {
    raised.clear();
    submit = "XO";
    // One table has no row and the other a value that is no number. The flag is read before
    // anything is raised, so no half-done cancel remains. The second pass throws as well, which
    // shows that an error does not leave WOSMain stuck as running.
    EXPECT_THROW(Change(1, wo, settings), Error);
    EXPECT_TRUE(raised.empty());
  }
}

TEST_F(WOSMainTest, ASecondCloseOutWhileOneRunsIsRefused) {
  // Starts as true, so the test also fails if the nested call is never made.
  bool inner = true;
  wos->GetInformation.Connect([&](WO& wo, WOSMain::Table&, WOSMain::Table&, WOSMain::Table&, WOSMain::Table&,
                                  WOSMain::Table&, WOSMain::Table&, WOSMain::Table&, WOSMain::Table&, WOSMain::Table&,
                                  WOSMain::Table&, bool&) {
    // Connected beside the fixture's handler, which has to run first and raise the count to 1. The
    // condition limits the nested call to the first close-out; had it been accepted, the count
    // would reach 2.
    if (informed == 1) inner = wos->ChangeStatus(2, wo, nullptr, nullptr);
  });
  EXPECT_TRUE(Change(0, Order("VCN", "PVN")));
  EXPECT_FALSE(inner);
  EXPECT_EQ(informed, 1);
  EXPECT_EQ(starts.size(), 1u);
  // Once it is over the next one runs.
  EXPECT_TRUE(Change(2, Order("VCN", "PVN")));
  EXPECT_EQ(starts.size(), 2u);
}

}  // namespace
}  // namespace qor::stavelin::test
