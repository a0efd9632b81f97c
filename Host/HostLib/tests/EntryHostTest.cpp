#include "Host/HostLib/Controls/EntryHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "Host/HostLib/Controls/RunControl.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/TextFile.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

class EntryHostTest : public qor::test::HeadlessUiTest {
 protected:
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
  }
  void TearDown() override { com::Module::SetSearchPath(saved_); }
  std::vector<std::string> saved_;
  const std::string folder_ = std::string(QOR_SAMPLES) + "/entry";
};

// The host answers each request once its handler has returned: the template's answer selects
// the first tab, which the start-up builds after it asked for the template.
TEST_F(EntryHostTest, TheHostAnswersLaterAndTheControlStartsOnce) {
  EntryHost host(folder_);
  // While a request's handler runs, its answer is not there yet (it is posted).
  std::vector<size_t> pendingAtRequest;
  host.Host().Intercept = [&](const LoggedRequest&, kit::RequestRecord&) {
    pendingAtRequest.push_back(EventLoop::Current().PendingCount());
    return false;
  };
  EntryHost::Start(host.Host());
  // An answer given inside the handler would have found no tab and shown the error dialog,
  // which fails here without a driver.
  EXPECT_TRUE(host.Entry().IsStarted());
  EXPECT_EQ(pendingAtRequest.size(), 2u);
  EXPECT_EQ(host.Log().Events(), (std::vector<std::string>{"PostRequest", "ScreenConfiguration", "PostRequest"}));
  EXPECT_EQ(FieldValue(host.Log().Entries()[2].Fields, "RequestName"), "EmptyWorkOrder");
  EXPECT_EQ(host.Log().Entries()[2].AnswerFile, "EmptyWorkOrder.xml");
  EXPECT_TRUE(host.Log().Entries()[0].AnswerError.empty());
  EXPECT_TRUE(EntryHost::Open(host.Host(), "7005"));
  EXPECT_FALSE(EntryHost::Open(host.Host(), "1"));
}

TEST_F(EntryHostTest, TheSpanishSessionShowsSpanishCaptions) {
  EntryHost host(folder_);
  EntryHost::Start(host.Host(), "SP");
  std::string status, frame;
  for (forms::Control* c : host.Entry().Window().AllControls()) {
    if (c->Name() == "lblStatus") status = dynamic_cast<forms::Label&>(*c).Caption();
    if (c->Name() == "fraWS") frame = dynamic_cast<forms::Frame&>(*c).Caption();
  }
  EXPECT_EQ(status, "Nueva orden de trabajo");
  EXPECT_EQ(frame, "Lugar de trabajo");
}

TEST_F(EntryHostTest, TheCommandWritesThePicturesAndTheLog) {
  qor::test::TempFolder out;
  std::ostringstream said, failed;
  EXPECT_EQ(RunControl(EntryHost::Kind(), folder_, out.path().string(), said, failed), 0) << failed.str();
  for (const char* file : {"entry.png", "entry-typed.png", "entry-view.png", "search.png", "entry-edit.png",
                           "entry-record.png", "entry-comments.png", "dialog-error.png", "entry-tasks.png",
                           "entry-submitted.png", "requests.log"}) {
    EXPECT_TRUE(std::filesystem::exists(out / file)) << file;
  }
  EXPECT_NE(said.str().find("entry: started"), std::string::npos);
  const std::string log = TextFile::ReadAllText(out / "requests.log");
  EXPECT_NE(log.find("RequestName: MasterData"), std::string::npos);
  EXPECT_NE(log.find("WorkorderUID: 7005"), std::string::npos);
  // The record dialogs' values went out with the stored order: the technician picked by
  // typing, the comment's date cut to its sixteen characters, the task completed from T12.
  for (const char* sent : {"FSRLoginID: hadeyemi", ",2026-12-17 09:30,aokafor,Customer asked for a morning visit<",
                           ",T120,Replace drop cable,T,A<"})
    EXPECT_NE(log.find(sent), std::string::npos) << sent;
}

// The stored orders a search finds, by its filters.
TEST_F(EntryHostTest, TheSearchIsAnsweredByItsFilters) {
  EntryHost host(folder_);
  struct Case {
    RequestFields fields;
    std::vector<std::string> found;  // their ids without "WO-26"
  };
  const Case cases[] = {
      {{{"StartDueDate", "2026-12-22"}, {"EndDueDate", "2026-12-22"}}, {"7005", "7015", "7025"}},
      {{{"StartDueDate", "2026-12-24"}, {"FilterJobType", "1|INS|out"}}, {"7007", "7008", "7028", "7029"}},
      {{{"FilterJobType", "0|INS"}, {"FilterJobClass", "1|PLT"}, {"EndDueDate", "2026-12-20"}},
       {"7003", "7011", "7023"}},
      {{{"FilterWorkSite", "1|NODE-101"}}, {"7001", "7021"}},
      {{{"MatchWorkOrderID", " wo-267012 "}}, {"7012"}},
      {{{"MatchWorkOrderID", "WO-1"}}, {}},
  };
  for (const Case& c : cases) {
    auto list = EntryHost::WorkOrderList(host.Host(), c.fields);
    std::vector<std::string> found;
    for (int32_t i = 1; i <= list->Count(); ++i) found.push_back(list->Row(i)->Field(Variant("WorkorderID")).substr(5));
    EXPECT_EQ(found, c.found) << c.fields.front().Name;
  }
  EXPECT_EQ(EntryHost::WorkOrderList(host.Host(), {})->Count(), 30);
}

// A dispatcher's run through the input routing: start, search, open, edit, submit, confirm;
// the form is a new work order again and the log holds each request with its fields.
TEST_F(EntryHostTest, ADispatcherSearchesOpensEditsAndSubmits) {
  EntryHost host(folder_);
  ScriptedActions::Load(folder_ + "/actions.txt").Apply();
  EntryHost::Start(host.Host());
  qor::test::TempFolder out;
  std::ostringstream said;
  forms::UserControl& window = host.Entry().Window();
  EntryHost::Play(host.Host(), folder_ + "/steps.txt", out.path().string(), said);
  EXPECT_NE(said.str().find("search.png"), std::string::npos);
  std::vector<std::string> names;
  for (const LoggedRequest& r : host.Log().Entries()) {
    const std::string& name = FieldValue(r.Fields, "RequestName");
    if (!name.empty()) names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"MasterData", "EmptyWorkOrder", "WorkOrderList", "WorkOrderList",
                                             "WorkOrder", "NewWorkOrder"}));
  auto request = [&](const std::string& name, size_t nth = 0) -> const LoggedRequest& {
    for (const LoggedRequest& r : host.Log().Entries()) {
      if (FieldValue(r.Fields, "RequestName") == name && nth-- == 0) return r;
    }
    static const LoggedRequest none{};
    ADD_FAILURE() << name;
    return none;
  };
  EXPECT_EQ(FieldValue(request("WorkOrderList", 1).Fields, "FilterJobType"), "1|INS");
  EXPECT_EQ(request("WorkOrderList", 1).AnswerRows, 5);
  EXPECT_EQ(FieldValue(request("WorkOrder").Fields, "MatchWorkOrderUID"), "7008");
  const RequestFields& stored = request("NewWorkOrder").Fields;
  EXPECT_EQ(FieldValue(stored, "WorkOrderID"), "WO-267008");
  EXPECT_EQ(FieldValue(stored, "JobPoints"), "15");
  EXPECT_EQ(FieldValue(stored, "RelatedWorkOrders"), "WO-267001");
  EXPECT_EQ(FieldValue(stored, "PlantArea"), "HUB-108");
  EXPECT_EQ(request("NewWorkOrder").AnswerFile, "(WOId text)");
  ASSERT_FALSE(forms::Driver::Boxes().empty());
  EXPECT_EQ(forms::Driver::Boxes().back().prompt, "WO-268001 submitted!");
  std::map<std::string, std::string> shown;
  for (forms::Control* c : window.AllControls()) {
    if (auto* l = dynamic_cast<forms::Label*>(c)) shown[c->Name()] = l->Caption();
    if (auto* t = dynamic_cast<forms::TextBox*>(c)) shown[c->Name()] = t->Text();
  }
  EXPECT_EQ(shown["lblStatus"], "New Work Order");
  EXPECT_EQ(shown["txtRelatedWO"], "");
  EXPECT_EQ(shown["txtJobPoints"], "");
}

// The entry host's own step: an order the folder does not store is refused with its number,
// and so is a host step the entry host does not take.
TEST_F(EntryHostTest, AnOrderTheFolderLacksAndAForeignHostStepAreRefused) {
  EntryHost host(folder_);
  EntryHost::Start(host.Host());
  qor::test::TempFolder out;
  std::ostringstream said;
  for (const char* script : {"open 9999\n", "message PLYData.xml\n"}) {
    std::ofstream(out.path() / "play.txt") << script;
    const std::string play = (out.path() / "play.txt").string();
    std::string why;
    EXPECT_EQ(qor::test::ErrorOf([&] { EntryHost::Play(host.Host(), play, out.path().string(), said); }, &why),
              err::InvalidProcedureCall)
        << script;
    const bool open = std::string(script).rfind("open", 0) == 0;
    EXPECT_NE(why.find(open ? "No stored work order 9999" : "line 1: the entry host takes no message"), std::string::npos)
        << why;
  }
}

}  // namespace
}  // namespace qor::host

namespace qor::host {
namespace {

// The work-site windows played from sites.txt: each change leaves as a one-row table and
// comes back as its whole table with the change applied, the refused code as an error; the
// chooser's choice lands in the entry form.
TEST_F(EntryHostTest, TheWorkSiteWindowsSendChangesAndTheChooserFillsTheForm) {
  EntryHost host(folder_);
  EntryHost::Start(host.Host());
  for (int answer : {forms::vbYes, forms::vbYes, forms::vbYes, forms::vbNo}) forms::Driver::QueueMsgBox(answer);
  qor::test::TempFolder out;
  std::ostringstream said;
  forms::UserControl& window = host.Entry().Window();
  EntryHost::Play(host.Host(), folder_ + "/sites.txt", out.path().string(), said);
  for (const char* picture : {"defs-worksites.png", "defs-plantareas.png", "defs-types.png", "chooser.png"})
    EXPECT_NE(said.str().find(picture), std::string::npos) << picture;
  struct Change {
    std::string table, action, row;
    int32_t answerRows;
  };
  std::vector<Change> changes;
  for (const LoggedRequest& r : host.Log().Entries()) {
    if (FieldValue(r.Fields, "RequestName") != "PutMasterData") continue;
    QorWebTable sent;
    sent.LoadXMLString(FieldValue(r.Fields, "WebDataXML"));
    EXPECT_EQ(FieldValue(r.Fields, "Buid"), "#");
    changes.push_back({sent.Name(), FieldValue(r.Fields, "Action"), sent.Row(1)->Field(Variant(1)), r.AnswerRows});
  }
  const std::vector<Change> expected = {{"PlantArea", "*", "NODE-106", 24},
                                        {"PlantAreaType", "+", "VAULT", 9},
                                        {"PlantAreaType", "+", "REFUSED", 0},
                                        {"WorkSite", "+", "DROP-301", 21}};
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].table, expected[i].table) << i;
    EXPECT_EQ(changes[i].action, expected[i].action) << i;
    EXPECT_EQ(changes[i].row, expected[i].row) << i;
    EXPECT_EQ(changes[i].answerRows, expected[i].answerRows) << i;
  }
  // Deleting "#", "HE" and a type in use asked and was refused: nothing else was sent.
  std::map<std::string, std::string> shown;
  for (forms::Control* c : window.AllControls()) {
    if (auto* t = dynamic_cast<forms::TextBox*>(c)) shown[c->Name()] = t->Text();
  }
  EXPECT_EQ(shown["txtStreetAddress"], "10 Harbour Road");  // NODE-101's work site, chosen
}

}  // namespace
}  // namespace qor::host

namespace qor::host {
namespace {

// An installed control: the plug-in copied to a folder of its own with the schema beside it,
// away from the build and source trees. The configuration is checked against that schema and
// no other: with it the control starts, with a stricter one of the same name beside it the
// same configuration is refused, and without any the configuration is refused too.
TEST_F(EntryHostTest, AnInstalledControlChecksItsConfigurationAgainstTheSchemaBesideIt) {
  const std::string shipped = TextFile::ReadAllText(std::string(QOR_PLUGINS) + "/AGVSchemas.xml");
  // A schema whose screen types are whole numbers: the sample's "Tab" fails it.
  std::string strict = shipped;
  const std::string type = "<ElementType name=\"ScreenType\" content=\"textOnly\"/>";
  ASSERT_NE(strict.find(type), std::string::npos);
  strict.replace(strict.find(type), type.size(), "<ElementType name=\"ScreenType\" content=\"textOnly\" dt:type=\"int\"/>");
  struct Case {
    const char* name;
    const std::string* schema;  // nullptr: none beside the plug-in
    bool started;
  };
  const Case cases[] = {
      {"shipped schema", &shipped, true}, {"stricter schema", &strict, false}, {"no schema", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qor::test::TempFolder installed;
    std::filesystem::copy_file(std::string(QOR_PLUGINS) + "/Ashgrove.so", installed / "Ashgrove.so");
    if (c.schema) TextFile::WriteAllText(installed / "AGVSchemas.xml", *c.schema);
    com::Module::SetSearchPath({installed.path().string()});
    std::vector<std::string> errors;
    forms::Driver::OnForm("frmError", [&errors](forms::Form& f) {
      for (forms::Control* ctl : f.AllControls())
        if (ctl->Name() == "lblErrLoc") errors.push_back(dynamic_cast<forms::Label&>(*ctl).Caption());
      forms::Unload(f);
    });
    EntryHost host(folder_);
    EXPECT_EQ(com::Module::Find("Ashgrove"), installed / "Ashgrove.so");
    EntryHost::Start(host.Host());
    EXPECT_EQ(host.Entry().IsStarted(), c.started);
    EXPECT_EQ(errors.size(), c.started ? 0u : 1u);
    if (!c.started && !errors.empty()) {
      EXPECT_EQ(errors[0], "cAGVController.ReceiveMessage");
    }
  }
}

}  // namespace
}  // namespace qor::host
