// The time-off controller's tables, lookups and host requests: which requests are listed,
// approved time off, the lookups, row removal, the policy change document and its verdict,
// the status changes, the refreshes and the working balances.
#include "Web/Marrowby/TimeOff/tests/TimeOffTesting.h"

#include "Framework/QorWebData/QorWebRows.h"

namespace qor::marrowby::test {
namespace {

std::vector<std::string> Keys(const std::shared_ptr<PTORequests>& r) { return r ? r->Keys() : std::vector<std::string>{"none"}; }

TEST_F(TimeOffTest, ListsRequestsOfActiveTechniciansFirstRowOfAKeyWinning) {
  Load({.requests = {"T1,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,first,",
                     "T1,2026-03-01,09:00,S,2026-03-11,2026-03-11,,,DAY,RE,,second,",
                     "T9,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,",  // no such technician
                     "T5,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,",  // leaves today
                     "T6,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,",  // left
                     "T7,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,",  // leaves tomorrow
                     "T2,2026-03-02,10:00,B,2026-03-12,2026-03-12,08:00,12:00,L,AP,CF,,4"},
        .users = {TechRow("T5", "MID", "1", "2026-01-01", "2026-03-09"), TechRow("T6", "MID", "1", "2026-01-01", "2026-03-01"),
                  TechRow("T7", "MID", "1", "2026-01-01", "2026-03-10")}});
  const auto found = ctl.FindPTORequests();
  EXPECT_EQ(Keys(found), (std::vector<std::string>{"T1,2026-03-01,09:00", "T7,2026-03-01,09:00", "T2,2026-03-02,10:00"}));
  EXPECT_EQ(found->Item("T1,2026-03-01,09:00")[4], "2026-03-10");
  EXPECT_EQ(found->Item("T1,2026-03-01,09:00")[11], "first");
  const PTORequest& b = found->Item("T2,2026-03-02,10:00");
  EXPECT_EQ((std::vector<std::string>(b.begin(), b.end())),
            (std::vector<std::string>{"T2", "2026-03-02", "10:00", "B", "2026-03-12", "2026-03-12", "08:00", "12:00", "L",
                                      "AP", "CF", "", ""}));
}

TEST_F(TimeOffTest, ApprovedTimeOffIsStatusApproveWithSubStatusConfirmed) {
  Load({.requests = {"T1,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,AP,CF,,8",
                     "T1,2026-03-01,09:01,S,2026-03-11,2026-03-11,,,DAY,CF,AP,,8",
                     "T1,2026-03-01,09:02,S,2026-03-12,2026-03-12,,,DAY,AP,PN,,8",
                     "T1,2026-03-01,09:03,S,2026-03-13,2026-03-13,,,DAY,WD,CF,,8",
                     "T2,2026-03-01,09:04,S,2026-03-14,2026-03-14,,,DAY,AP,CF,,8",
                     "T1,2026-03-01,09:05,S,2026-03-15,2026-03-16,,,DAY,AP,CF,,8"}});
  const auto rows = ctl.GetApprovedUserPTORequest("T1");
  std::vector<std::string> starts;
  for (const auto& row : rows->NewEnum()) starts.push_back(row->Field(Variant("PTOStartDate")));
  EXPECT_EQ(starts, (std::vector<std::string>{"2026-03-10", "2026-03-15"}));
  EXPECT_EQ(ctl.GetApprovedUserPTORequest("T3")->Count(), 0);
  // Every technician's spans at once, read without changing the document (whose readings
  // kept elsewhere, such as the schedule model's, would otherwise be read again).
  const uint64_t stamp = ctl.UserPTORequest->GetElement().ChangeStamp();
  const PTOController::TimeOffSpans spans = ctl.ApprovedTimeOffSpans();
  EXPECT_EQ(ctl.UserPTORequest->GetElement().ChangeStamp(), stamp);
  using Spans = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(spans, (PTOController::TimeOffSpans{{"T1", Spans{{"2026-03-10", "2026-03-10"}, {"2026-03-15", "2026-03-16"}}},
                                                {"T2", Spans{{"2026-03-14", "2026-03-14"}}}}));
  ctl.UserPTORequest.reset();
  EXPECT_EQ(ctl.GetApprovedUserPTORequest("T1"), nullptr);
  EXPECT_TRUE(ctl.ApprovedTimeOffSpans().empty());
}

TEST_F(TimeOffTest, Lookups) {
  Load({.balances = {"T1,40.5", "T2,lots"}});
  struct Case {
    std::string got, want;
  } cases[] = {
      {ctl.GetPTOstatus("AP", "CF"), "Approved again"},  // the last matching row
      {ctl.GetPTOstatus("AP", "PN"), "Approval pending"},
      {ctl.GetPTOstatus("RE", ""), "Requested"},
      {ctl.GetPTOstatus("DE", "CF"), ""},
      {ctl.GetPTOReason("S", "DAY"), "Day"},
      {ctl.GetPTOReason("B", "L"), "Lunch"},
      {ctl.GetPTOReason("B", "DAY"), ""},
      {ctl.GetPTOReason("X", "DAY"), ""},
      {ctl.GetPTOType("B"), "Break"},
      {ctl.GetPTOType("Z"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(ctl.GetUserAvailablePTO("T1"), 40.5);
  EXPECT_EQ(ctl.GetUserAvailablePTO("T2"), 0);
  EXPECT_EQ(ctl.GetUserAvailablePTO("T3"), 0);
  std::vector<std::string> codes;
  ctl.LoadPTOStatus(codes);
  EXPECT_EQ(codes, (std::vector<std::string>{"AP", "DE", "WD", "RE"}));
}

TEST_F(TimeOffTest, RemoveTakesTheFirstMatchWithTildeOrCommaLists) {
  Load({.policies = {"MID,Middle,10,2,0,0", "ROOT,Root,20,3,0,0", "MID,Middle,30,4,0,0"}});
  for (const auto& [columns, values] : std::vector<std::pair<std::string, std::string>>{
           {"BUID,AdvanceDays", "MID,4"}, {"BUID~AdvanceDays", "ROOT~3"}, {"BUID", "NONE"}})
    PTOController::Remove(*ctl.PTOPolicy, columns, values);
  ASSERT_EQ(ctl.PTOPolicy->Count(), 1);
  EXPECT_EQ(ctl.PTOPolicy->Row(1)->RawText(), "MID,Middle,10,2,0,0");
}

TEST_F(TimeOffTest, PolicyChangeSendsOneRowAndReportsTheAnswersVerdict) {
  Load({.policies = {"MID,Middle,10,2,0,0"}});
  const std::string refusal =
      "<WebData><WebTable><Name>MDMErrorResponse</Name><Head>Number,Text</Head><Rows><Row>7,No</Row></Rows>"
      "</WebTable></WebData>";
  const std::string error =
      "<WebData><WebTable><Name>Error</Name><Head>ErrorNumber,ErrorDesc</Head><Rows><Row>5,Bad</Row></Rows>"
      "</WebTable></WebData>";
  struct Case {
    std::string action, answer, sentAs;
    bool accepted;
  } cases[] = {{"-", "", "Put - PTOPolicy", true},
               {"+", "", "Put # PTOPolicy", true},
               {"#", error, "Put # PTOPolicy", false},
               {"", refusal, "Put # PTOPolicy", false}};
  for (const Case& c : cases) {
    sent.clear();
    documents.clear();
    answer = c.answer;
    CalParams params;
    EXPECT_EQ(ctl.UpdatePTOPolicy(params, *ctl.PTOPolicy->Row(1), c.action), c.accepted) << c.action;
    EXPECT_EQ(sent, std::vector<std::string>{c.sentAs});
    QorWebData change;
    change.LoadXMLString(documents.at(0));
    ASSERT_EQ(change.Count(), 1);
    auto table = change.Table(Variant("PTOPolicy"));
    EXPECT_EQ(table->RawHead(), kPolicyHead);
    EXPECT_EQ(table->Count(), 1);
    EXPECT_EQ(table->Row(1)->RawText(), "MID,Middle,10,2,0,0");
  }
  EXPECT_EQ(ctl.PTOPolicy->Count(), 1);  // the window brings the master data into line
}

TEST_F(TimeOffTest, StatusChangesCarryTheTechniciansPartitionAndStopAtABadOne) {
  Load({.users = {TechRow("T3", "MID", "x"), TechRow("T4", "MID", "70000")}});
  auto record = [](std::string uid, std::string status) {
    PTORequest r{};
    r[0] = uid, r[1] = "2026-03-01", r[2] = "09:00", r[9] = status, r[11] = "ok", r[12] = "1";
    return r;
  };
  PTORequests good;
  good.Add("T1", record("T1", "AP"));
  good.Add("T2", record("T2", "DE"));
  ctl.UpdatePTORequest(good);
  EXPECT_EQ(sent, (std::vector<std::string>{"Status T1,3,t1,2026-03-01,09:00,AP,ok,1", "Status T2,4,t2,2026-03-01,09:00,DE,ok,1"}));
  for (const char* bad : {"T3", "T4", "T9"}) {
    sent.clear();
    PTORequests requests;
    requests.Add("T1", record("T1", "AP"));
    requests.Add(bad, record(bad, "AP"));
    requests.Add("T2", record("T2", "AP"));
    EXPECT_THROW(ctl.UpdatePTORequest(requests), Error) << bad;
    EXPECT_EQ(sent.size(), 1u) << bad;
  }
}

TEST_F(TimeOffTest, RefreshReplacesTheTablesUnlessTheAnswerIsAnError) {
  Load({.requests = {"T1,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,"}});
  answer = "<WebData><WebTable><Name>Error</Name><Head>ErrorNumber,ErrorDesc</Head><Rows><Row>5,Bad</Row></Rows>"
           "</WebTable></WebData>";
  EXPECT_EQ(Keys(ctl.RefreshUserPTORequests()), std::vector<std::string>{"T1,2026-03-01,09:00"});
  EXPECT_EQ(sent, std::vector<std::string>{"Get UserPTORequest,UserPTO,PTOPolicy"});
  EXPECT_EQ(checks, std::vector<std::string>{"GetMasterData"});

  QorWebData fresh;
  AddTable(fresh, "UserPTORequest", kRequestHead, {"T2,2026-03-05,08:00,S,2026-03-20,2026-03-20,,,DAY,RE,,,"}, false);
  AddTable(fresh, "UserPTO", "UserUID,AvailablePTO", {"T2,12"}, false);
  AddTable(fresh, "PTOPolicy", kPolicyHead, {"ROOT,Root,10,1,0,0"}, false);
  answer = fresh.XML();
  EXPECT_EQ(Keys(ctl.RefreshUserPTORequests()), std::vector<std::string>{"T2,2026-03-05,08:00"});
  EXPECT_EQ(ctl.GetUserAvailablePTO("T2"), 12);
  EXPECT_EQ(ctl.PTOPolicy->Count(), 1);
  EXPECT_EQ(shared.Enterprise().Table("UserPTORequest")->Count(), 1);  // the master data keeps its own

  // An answer without one of the tables: the message, and nothing listed.
  QorWebData partial;
  AddTable(partial, "UserPTORequest", kRequestHead, {}, false);
  answer = partial.XML();
  EXPECT_EQ(ctl.RefreshUserPTORequests(), nullptr);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().rfind("Error in RefreshUserPTORequests: ", 0), 0u) << Boxes().back();

  answer = fresh.XML();
  ctl.RefreshUserPTOPolicy();
  EXPECT_EQ(sent.back(), "Get PTOPolicy");
  answer = "<WebData></WebData>";
  EXPECT_THROW(ctl.RefreshUserPTOPolicy(), Error);
}

TEST_F(TimeOffTest, WorkingBalanceMovesToTheEndWithOnlyTheHours) {
  Load({.balances = {"T1,40", "T2,8", "T3,1"}});
  ctl.RefreshUserPTO("T1", 32.5);
  ctl.RefreshUserPTO("T9", 1);
  ctl.RefreshUserPTO("", 1);
  EXPECT_EQ(RowTexts(*ctl.UserPTOCopy), (std::vector<std::string>{"T2,8", "T3,1", "T1,32.5"}));
  EXPECT_EQ(RowTexts(*ctl.UserPTO), (std::vector<std::string>{"T1,40", "T2,8", "T3,1"}));
  EXPECT_EQ(ctl.GetUserAvailablePTO("T1"), 32.5);
}

}  // namespace
}  // namespace qor::marrowby::test
