#include "Host/HostLib/Common/RequestLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

TEST(RequestLogTest, KeepsTheOrderAndWritesOneBlockPerEntry) {
  RequestLog log;
  log.Add(7, "GetSessionInfo", {}).AnswerFile = "GetSessionInfo.xml";
  log.Entry(0).AnswerTables = 1;
  log.Entry(0).AnswerRows = 1;
  log.Add(16, "Status", {{"Status", "Receiving Technicians..."}});
  LoggedRequest& profiles = log.Add(17, "GetProfiles", {{"ProfileName", "Default"}});
  profiles.AnswerFile = "GetProfiles.xml";
  profiles.AnswerAsItStands = true;
  LoggedRequest& put = log.Add(6, "PutAssignment", {{"WorkOrderID", "WO-1"}, {"WebDataXML", "<a>\r\n</a>"}});
  put.AnswerError = "error 53: File not found";
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"GetSessionInfo", "GetProfiles", "PutAssignment"}));
  EXPECT_EQ(log.Events(true).size(), 4u);
  EXPECT_EQ(log.Entries()[3].Sequence, 4);
  const std::string text =
      "1 GetSessionInfo (7)\n"
      "    answer: GetSessionInfo.xml, 1 table, 1 row\n"
      "2 Status (16)\n"
      "    Status: Receiving Technicians...\n"
      "3 GetProfiles (17)\n"
      "    ProfileName: Default\n"
      "    answer: GetProfiles.xml, as it stands\n"
      "4 PutAssignment (6)\n"
      "    WorkOrderID: WO-1\n"
      "    WebDataXML: <a>\\n</a>\n"
      "    answer: error 53: File not found\n";
  EXPECT_EQ(log.Text(), text);

  qor::test::TempFolder folder;
  log.WriteFile(folder / "requests.log");
  std::ifstream in(folder / "requests.log");
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), text);
  EXPECT_EQ(qor::test::ErrorOf([&] { log.WriteFile(folder / "no/such/folder.log"); }), err::PathFileAccessError);
  log.Clear();
  EXPECT_EQ(log.Text(), "");
}

TEST(RequestLogTest, CardNumbersAndHoldersAreMasked) {
  QorWebData document;
  auto payments = document.AddTable("Payments", "PaymentType,PaymentIDNumber,PaymentCardHolder,PaymentAmount");
  payments->AddRow(Variant("4,4111111111111111,Rosa Halloran,10.50"));
  RequestLog log;
  log.Add(12, "PutJobComplete", {{"PayXML", payments->XML()}, {"PaymentCardNumber", "4111"}, {"CommXML", "<Head>x"}});
  const std::string text = log.Text();
  EXPECT_EQ(text.find("4111"), std::string::npos) << text;
  EXPECT_EQ(text.find("Halloran"), std::string::npos) << text;
  EXPECT_NE(text.find("<Row>4,XXXXXXXXXXXXXXXX,XXXXXXXXXXXXX,10.50</Row>"), std::string::npos) << text;
  EXPECT_NE(text.find("    PaymentCardNumber: XXXX\n"), std::string::npos) << text;
  // A value that reads as no table stays as it is.
  EXPECT_NE(text.find("    CommXML: <Head>x\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace qor::host
