// Answers: plain text by its tag, web messages by their names, error answers, the regional
// formats and the master-data updates.
#include "Framework/QorWebData/QorWebRow.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

class AnswersTest : public EntryTest {
 protected:
  static std::string Regional(const std::string& rows) {
    return "<WebData><WebTable><Name>RegionalFormats</Name><Head>Languagecode,DateFormat,TimeFormat</Head><Rows>" +
           rows + "</Rows></WebTable></WebData>";
  }
};

// The same text is delivered twice and told apart only by its tag. Tagged "WOId" it brings up a
// message box and loads no configuration; tagged "woid" it is loaded, so the tag is compared with
// case.
TEST_F(AnswersTest, PlainTextIsTheConfigurationUnlessItsTagIsWOId) {
  Translate();
  forms::Driver::QueueMsgBox(forms::vbOK);  // the submit's confirmation
  Deliver(Variant(Sample("ScreenConfig.xml")), Variant("WOId"));
  EXPECT_FALSE(C().ConfigFiles().Screens().Loaded());
  ASSERT_EQ(forms::Driver::Boxes().size(), 1u);
  Deliver(Variant(Sample("ScreenConfig.xml")), Variant("woid"));
  EXPECT_TRUE(C().ConfigFiles().Screens().Loaded());
  // A message of another name is ignored; a data type that is no number fails the call.
  Deliver(MessageOf("SomethingElse", ""));
  Variant config(Sample("ScreenConfig.xml"));
  // The data type is the second argument, "x" here; its failure leaves ReceiveMessage instead of
  // ending in a dialog.
  EXPECT_EQ(qor::test::ErrorOf([&] { control->ReceiveMessage(config, Variant("x"), Variant()); }), err::TypeMismatch);
}

TEST_F(AnswersTest, AnAnswerWithoutItsChildShowsTheMessagesOwnNumberAndDescription) {
  Start();
  RecordDialogs();
  const std::string values = " Number=\"-2147220990\" Description=\"Work order locked\"";
  for (const char* name : {"AGVWOResponse", "AGVWOListResponse", "AGVEmptyWOResponse"}) {
    auto m = std::make_shared<QorWebMessage>();
    m->LoadXMLString(std::string("<WebMessage wmName=\"") + name + "\" wmVersion=\"1\"" + values + "/>");
    Deliver(Variant(m));
  }
  // One dialog for each of the three names, all alike: the number comes through with its sign, and
  // the location is the controller's method whichever answer failed.
  EXPECT_EQ(dialogs, std::vector<std::string>(3, "-2147220990|Work order locked|cAGVController.ReceiveMessage"));
  // The list answer failed too, so it must not count as a list result.
  EXPECT_FALSE(C().Navigate().WOListResult());
}

// An answer whose "Number" is missing or no number still shows why: the host's description,
// or what failed here when the host gives none, under the number of what failed here; the
// call itself does not fail.
TEST_F(AnswersTest, AnAnswerWithoutANumberShowsTheHostsDescription) {
  Start();
  RecordDialogs();
  // What failed: the answer has no web-data child.
  std::string failure;
  // The expected number and text come from provoking the same failure here, which keeps the
  // framework's wording out of the test. The two parts are joined by "|" as RecordDialogs joins
  // them.
  try {
    MessageOf("AGVWOResponse", "").AsObjectOf<QorWebMessage>()->Children(1, qorwmctData).AsObjectOf<QorWebData>();
  } catch (const Error& e) {
    failure = std::to_string(e.Number()) + "|" + e.Description();
  }
  // Stops the test if nothing was thrown: the cases below cut the number off at the "|", which an
  // empty text does not have.
  ASSERT_FALSE(failure.empty());
  struct Case {
    const char* values;
    std::string shown;
  };
  // Number and description fall back separately. "abc" with a description gives the provoked
  // number and the host's text; an empty number without a description gives both provoked parts.
  const Case cases[] = {
      {" Number=\"abc\" Description=\"Work order locked\"",
       failure.substr(0, failure.find('|')) + "|Work order locked"},
      {" Description=\"Work order locked\"", failure.substr(0, failure.find('|')) + "|Work order locked"},
      {" Number=\"\"", failure},
      {"", failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    // Emptied for each case, because the comparison expects exactly one dialog.
    dialogs.clear();
    Variant bad = MessageOf("AGVWOResponse", "", c.values);
    EXPECT_EQ(qor::test::ErrorOf([&] { control->ReceiveMessage(bad, Variant(), Variant()); }), 0);
    EXPECT_EQ(dialogs, std::vector<std::string>{c.shown + "|cAGVController.ReceiveMessage"});
  }
}

TEST_F(AnswersTest, TheLanguagesRowWinsOverEnglishAndThePickersGetTheirFormats) {
  struct Case {
    const char* lang;
    const char* rows;
    const char* date;
    const char* time;
  };
  // The cases run in this order on one control, and the last builds on the third: FR then finds
  // neither its own row nor an English one, so the date becomes empty while "hh:mm AM/PM" is what
  // the third case left.
  const Case cases[] = {
      {"DE", "<Row>EN,MM/dd/yyyy,hh:mm AM/PM</Row><Row>DE,dd.MM.yyyy,HH:mm</Row>", "dd.MM.yyyy", "HH:mm"},
      {"DE", "<Row>DE,dd.MM.yyyy,HH:mm</Row><Row>EN,MM/dd/yyyy,hh:mm AM/PM</Row>", "dd.MM.yyyy", "HH:mm"},
      {"FR", "<Row>EN,MM/dd/yyyy,hh:mm AM/PM</Row><Row>DE,dd.MM.yyyy,HH:mm</Row>", "MM/dd/yyyy", "hh:mm AM/PM"},
      // Neither row: the date format is emptied, the time format is the earlier one.
      {"FR", "<Row>DE,dd.MM.yyyy,HH:mm</Row>", "", "hh:mm AM/PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.rows);
    control->SetRegionalFormatInfo(c.lang);
    Deliver(MessageOf("AGVMDResponse", Regional(c.rows)));
    EXPECT_EQ(control->Context().Regional().DateFormat, c.date);
    EXPECT_EQ(control->Context().Regional().TimeFormat, c.time);
  }
  control->SetRegionalFormatInfo("EN");
  // The row's text is dd\-MM\-yyyy, its backslashes doubled for C++. The pickers get it without
  // them and with AM/PM turned into tt; the due date also carries the time, the schedule date does
  // not.
  Deliver(MessageOf("AGVMDResponse", Regional("<Row>EN,dd\\-MM\\-yyyy,hh:mm AM/PM</Row>")));
  EXPECT_EQ(control->dpDueDate.DateFormat(), 2);
  EXPECT_EQ(control->dpDueDate.CustomFormat(), "dd-MM-yyyy hh:mm tt");
  EXPECT_EQ(control->dpScheduleDate.CustomFormat(), "dd-MM-yyyy");
}

TEST_F(AnswersTest, TwoControlsKeepTheirOwnLanguageAndFormats) {
  Ashgrove other;
  control->SetRegionalFormatInfo("EN");
  other.SetRegionalFormatInfo("SP");
  // Both controls get the same master data, so their formats can differ only through the language
  // each was given. A language shared between them would give both the same formats.
  for (Ashgrove* c : {control.get(), &other}) {
    Variant md = SampleMessage("MasterData.xml");
    c->ReceiveMessage(md, Variant(), Variant());
  }
  EXPECT_EQ(control->Context().Regional().DateFormat, "MM/dd/yyyy");
  EXPECT_EQ(other.Context().Regional().DateFormat, "dd/MM/yyyy");
  EXPECT_EQ(other.dpDueDate.CustomFormat(), "dd/MM/yyyy HH:mm");
  EXPECT_EQ(control->dpDueDate.CustomFormat(), "MM/dd/yyyy hh:mm tt");
}

TEST_F(AnswersTest, AMasterDataUpdateReplacesTheTableAndTellsWhoNeedsIt) {
  Start();
  RecordDialogs();
  auto update = [&](const std::string& table, const std::string& head, const std::string& row) {
    Deliver(MessageOf("AGVMDUpdateResponse",
                      "<WebData><WebTable><Name>" + table + "</Name><Head>" + head + "</Head><Rows><Row>" + row +
                          "</Row></Rows></WebTable></WebData>"));
  };
  update("RoutingArea", "Code,Desc", "Z9,Zone nine");
  // The update carries a single row, so a count of 1 means it took the place of the earlier rows
  // and was not appended to them.
  EXPECT_EQ(C().MasterData()->Table(Variant("RoutingArea"))->Count(), 1);
  EXPECT_EQ(control->lblStatus.Caption(), "New Work Order");
  // Three reactions are told apart: RoutingArea is marked for a later reload, PlantArea is
  // reloaded without leaving a mark, and JobType sets the changed flag and a red status text.
  EXPECT_TRUE(C().Definitions().MarkedForReload("RoutingArea"));
  update("PlantArea", "Code,Desc,Predecessor,PlantAreaType", "X,Y,X,NODE");
  EXPECT_FALSE(C().Definitions().MarkedForReload("PlantArea"));  // reloaded at once
  EXPECT_FALSE(C().MasterDataChangedFlag());
  update("JobType", "JobType,JobTypeDesc,DisplayInAshgrove", "NEW,Brand new,1");
  EXPECT_EQ(control->lblStatus.Caption(), "Job Type table changed; Refresh");
  EXPECT_EQ(control->lblStatus.ForeColor(), gfx::RGB(255, 0, 0));
  EXPECT_TRUE(C().MasterDataChangedFlag());
  // None of the updates so far may have failed, which also leaves the list below with just the
  // failure that follows.
  EXPECT_TRUE(dialogs.empty());
  // A table the master data does not hold fails and is not added.
  Deliver(MessageOf("AGVMDUpdateResponse",
                    "<WebData><WebTable><Name>Nothing</Name><Head>A</Head><Rows></Rows></WebTable></WebData>",
                    " Number=\"9\" Description=\"Unknown table\""));
  EXPECT_FALSE(C().MasterData()->Exists("Nothing"));
  EXPECT_EQ(dialogs, std::vector<std::string>{"9|Unknown table|cAGVController.ReceiveMessage"});
}

}  // namespace
}  // namespace qor::ashgrove::test
