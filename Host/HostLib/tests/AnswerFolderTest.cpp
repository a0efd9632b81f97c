#include "Host/HostLib/StandIns/AnswerFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

const std::string kAnswers = std::string(QOR_FIXTURES) + "/answers";
const std::string kDay = std::string(QOR_SAMPLES) + "/day";

// The values of a column of a single-table answer, joined by ",".
std::string Column(const std::string& xml, const std::string& column) {
  QorWebTable table;
  table.LoadXMLString(xml);
  std::string out;
  for (int32_t i = 1; i <= table.Count(); ++i) {
    out += (i > 1 ? "," : "") + table.Row(i)->Field(Variant(column));
  }
  return out;
}

TEST(AnswerFolderTest, WorkOrderListsMatchTheRequestsFields) {
  const AnswerFolder folder(kAnswers);
  struct Case {
    const char* what;
    RequestFields request;
    const char* ids;
  };
  const Case cases[] = {
      {"technician orders of the day under A (X's cyclic parents end the walk)",
       {{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-18"},
        {"FilterJobStatus", "1|AS|IP|CP|JC|XO|ND"}, {"FilterFsrBUID", "A"}}, "W1,W2"},
      {"unassigned over two days under B",
       {{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-19"}, {"FilterJobStatus", "1|UN"},
        {"FilterBUID", "B"}}, "W3"},
      {"unscheduled ordered by the 18th",
       {{"StartSchedDate", "9999-01-01"}, {"EndSchedDate", "9999-01-01"}, {"EndOrderDate", "2025-03-18"},
        {"FilterJobStatus", "1|UN"}}, "W5"},
      {"due by the 19th and scheduled after it",
       {{"StartSchedDate", "8888-01-01"}, {"EndSchedDate", "8888-01-01"}, {"EndDueDate", "2025-03-19"},
        {"FilterJobStatus", "1|UN|AS"}}, "W7"},
      {"at most MaxCount rows",
       {{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-19"}, {"FilterJobStatus", "1|UN"},
        {"MaxCount", "1"}}, "W3"},
      {"one technician's orders", {{"FsrUserUID", "12"}}, "W2"},
      {"job types and every business unit",
       {{"FilterJobType", "DISC|REP"}, {"FilterBUID", "#"}, {"WorkDate", "2025-03-18"}}, "W2,W8,W9"},
      {"a field the table has no column for restricts nothing", {{"FilterSkill", "X"}},
       "W1,W2,W3,W4,W5,W6,W7,W8,W9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = folder.Find("GetWorkOrders", c.request);
    EXPECT_EQ(a.File, "GetWorkOrders.xml");
    EXPECT_EQ(Column(a.Xml, "WorkOrderID"), c.ids);
    EXPECT_EQ(a.Tables, 1);
    EXPECT_EQ(a.Rows, static_cast<int32_t>(std::count(c.ids, c.ids + std::strlen(c.ids), ',') + 1));
  }
}

TEST(AnswerFolderTest, MasterDataTablesByNameAndBusinessUnit) {
  const AnswerFolder folder(kAnswers);
  // Named tables once each, in the list's order; names the folder lacks are left out.
  Answer a = folder.Find("GetMasterData", {{"BUID", "#"}, {"TableNames", "Reason,Nope,RoutingArea,Reason"}});
  QorWebData data;
  data.LoadXMLString(a.Xml);
  ASSERT_EQ(data.Count(), 2);
  EXPECT_EQ(data.Table(Variant(1))->Name(), "Reason");
  EXPECT_EQ(data.Table(Variant(2))->Count(), 4);  // "#": every business unit
  EXPECT_EQ(a.Rows, 5);
  // A business unit keeps its own rows and those of the units below it.
  a = folder.Find("GetMasterData", {{"BUID", "B"}, {"TableNames", "RoutingArea"}});
  data.LoadXMLString(a.Xml);
  EXPECT_EQ(a.Rows, 2);
  EXPECT_EQ(data.Table(Variant(1))->Row(2)->Field(Variant("RoutingAreaCode")), "RC");
  // The business units bring their tree along.
  a = folder.Find("GetMasterData", {{"BUID", "#"}, {"TableNames", "BusinessUnit,Reason"}});
  data.LoadXMLString(a.Xml);
  ASSERT_EQ(data.Count(), 2);
  EXPECT_EQ(data.Table(Variant(1))->Name(), "OriginalBusinessUnit");
}

TEST(AnswerFolderTest, FilesByKindAndLanguageAndAnswersLeftAsTheyStand) {
  const AnswerFolder folder(kAnswers);
  EXPECT_EQ(folder.Find("GetTranslationTable", {{"LanguageID", "ES"}}).File, "GetTranslationTable-ES.xml");
  EXPECT_EQ(Column(folder.Find("GetTranslationTable", {{"LanguageID", "ES"}}).Xml, "PhraseText"), "Aceptar");
  EXPECT_EQ(folder.Find("GetTranslationTable", {{"LanguageID", "FR"}}).File, "GetTranslationTable.xml");
  const Answer profiles = folder.Find("GetProfiles", {{"ProfileName", "Default"}});
  EXPECT_NE(profiles.Xml.find("<WebProfiles><WebProfile><ProfileID>Default"), std::string::npos);
  const Answer none = folder.Find("PutAssignment", {{"WorkOrderID", "W1"}});
  EXPECT_EQ(none.File, "");
  EXPECT_EQ(none.Xml, "");
  EXPECT_EQ(folder.CurrentTime(), "");
  EXPECT_NE(AnswerFolder(kDay).CurrentTime().find("2025-03-18 10:30"), std::string::npos);
}

TEST(AnswerFolderTest, UnreadableAnswersAndFoldersRaise) {
  const AnswerFolder folder(kAnswers);
  EXPECT_LT(test::ErrorOf([&] { folder.Find("GetBroken", {}); }), 0);  // the parser's own code
  // An external entity is never loaded: the field stays empty.
  EXPECT_EQ(Column(folder.Find("GetEntity", {}).Xml, "a"), "");
  EXPECT_EQ(test::ErrorOf([] { AnswerFolder("/nonexistent/answers"); }), err::PathNotFound);
}

// The sample day holds the six lists the board asks for, each answered on its own.
TEST(AnswerFolderTest, TheSampleDayAnswersEveryListOfTheBoard) {
  const AnswerFolder day(kDay);
  const RequestFields technicians = {{"Initial", "True"}, {"GetSchedules", "True"}, {"FilterPrivilege", "1|MCA"},
                                     {"WorkDate", "2025-03-18"}};
  EXPECT_EQ(day.Find("GetUsers", technicians).Rows, 40);
  struct List {
    const char* what;
    RequestFields request;
    int32_t rows;
  };
  const List lists[] = {
      {"technician orders",
       {{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-18"},
        {"FilterJobStatus", "1|AS|IP|CP|JC|XO|ND"}, {"FilterFsrBUID", "PV"}}, 218},
      {"unassigned", {{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-19"}, {"FilterJobStatus", "1|UN"}}, 70},
      {"unscheduled", {{"StartSchedDate", "9999-01-01"}, {"EndSchedDate", "9999-01-01"},
                       {"EndOrderDate", "2025-03-18"}, {"FilterJobStatus", "1|UN"}}, 45},
      {"due", {{"StartSchedDate", "8888-01-01"}, {"EndSchedDate", "8888-01-01"}, {"EndDueDate", "2025-03-19"},
               {"FilterJobStatus", "1|UN|AS"}}, 20},
      {"other technicians", {{"StartSchedDate", "2025-03-19"}, {"EndSchedDate", "2025-03-19"},
                             {"FilterJobStatus", "1|AS|IP|CP|ND"}}, 32},
      {"cancelled with an error", {{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-19"},
                                   {"FilterJobStatus", "1|XO"}}, 10},
  };
  for (const List& l : lists) {
    EXPECT_EQ(day.Find("GetWorkOrders", l.request).Rows, l.rows) << l.what;
  }
}

// The close-out's answers: one order's ten detail tables, and the close-out master data of the
// unit the billing system names ("SMS" asked for under "#").
TEST(AnswerFolderTest, TheSampleDayAnswersTheCloseOut) {
  const AnswerFolder day(kDay);
  const Answer one = day.Find("GetAllInformation", {{"FilterWorkOrder", "1|700003"}});
  EXPECT_EQ(one.Tables, 10);
  QorWebData information;
  information.LoadXMLString(one.Xml);
  int32_t rows = 0;
  for (const auto& table : information.NewEnum()) {
    for (int32_t i = 1; i <= table->Count(); ++i)
      EXPECT_EQ(table->Row(i)->Field(Variant("WorkOrderUID")), "700003") << table->Name();
    rows += table->Count();
  }
  EXPECT_EQ(rows, one.Rows);
  EXPECT_EQ(rows, 28);  // WO-0003's rows in the ten tables
  EXPECT_LT(rows, day.Find("GetAllInformation", {}).Rows);

  QorWebData sms;
  sms.LoadXMLString(day.Find("GetMasterData", {{"BUID", "#"}, {"TableNames", "SMS"}}).Xml);
  EXPECT_EQ(sms.Count(), 1);
  EXPECT_EQ(sms.Table(Variant("SMS"))->Row(1)->Field(Variant("BUID")), "PVN");
  struct Unit {
    const char* buid;
    int32_t options;
  };
  for (const Unit& u : {Unit{"PVN", 8}, Unit{"PVS", 3}}) {
    QorWebData master;
    master.LoadXMLString(day.Find("GetMasterData", {{"BUID", u.buid}, {"TableNames", "MCAOption,SignalLocation"}}).Xml);
    EXPECT_EQ(master.Table(Variant("MCAOption"))->Count(), u.options) << u.buid;
    EXPECT_EQ(master.Table(Variant("SignalLocation"))->Count(), 3) << u.buid;
  }
}

}  // namespace
}  // namespace qor::host
