#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/App.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/Mail/MailPrintout.h"
#include "Web/Stavelin/Mail/Messages.h"
#include "Web/Stavelin/Mail/frmChooseRecipients.h"
#include "Web/Stavelin/Mail/frmMessages.h"
#include "Web/Stavelin/Mail/frmNewMessage.h"
#include "Web/Stavelin/Mail/tests/MailTesting.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kMasterData =
    "<WebData><WebTable><Name>MessageImportance</Name><Head>Code,Desc</Head><Rows><Row>1,High</Row>"
    "<Row>2,Normal</Row><Row>3,Low</Row></Rows></WebTable>"
    "<WebTable><Name>BusinessUnit</Name><Head>BUID,BusinessUnitDesc</Head><Rows><Row>PVN,Port Velden North</Row>"
    "</Rows></WebTable><WebTable><Name>MessagingDistributionList</Name><Head>Code,Desc</Head><Rows>"
    "<Row>crew,All crews</Row><Row>Night,Night shift</Row></Rows></WebTable></WebData>";

// A mail store with two technicians and the importance, unit and list tables, as a board
// hands them over; its events are recorded.
class MailWindowTest : public qor::test::HeadlessUiTest {
 protected:
  MailWindowTest() : HeadlessUiTest(Date{DateSerial(2026, 3, 9).serial + 10.5 / 24}) {}
  void SetUp() override {
    masterData->LoadXMLString(kMasterData);
    for (const char* login : {"t2", "t1"}) {
      auto users = std::make_shared<QorWebTable>();
      users->LoadXMLString(std::string("<WebTable><Name>FSR</Name><Head>UserUID,LoginID,FirstName,LastName</Head>"
                                       "<Rows><Row>") + (login[1] == '1' ? "1," : "2,") + login + ",Ann," + (login[1] == '1' ? "Tech" : "Bee") +
                           "</Row></Rows></WebTable>");
      auto fsr = std::make_shared<FSR>();
      fsr->InitFSRFromWebData(users->Row(1), nullptr);
      techs->Add(fsr);
    }
    store.GetMasterData.Connect([this](const std::string&, const std::string&, std::shared_ptr<QorWebData>& data) {
      data = masterData;
    });
    store.ReadMessage.Connect([this](std::string& id) { events.push_back("read " + id); });
    store.RemoveMessage.Connect([this](std::string& id) { events.push_back("remove " + id); });
    store.SendMessage.Connect([this](const std::string& to, const std::string& subject, const std::string& body,
                                     int16_t importance, bool ack) {
      events.push_back("send " + to + "|" + subject + "|" + std::to_string(importance) + (ack ? "|ack" : ""));
      lastBody = body;
    });
    std::shared_ptr<FMConfiguration> noSettings;
    std::shared_ptr<Translate> noPhrases;
    store.InitFSRs(techs, noSettings, noPhrases);
  }
  void TearDown() override { forms::App::SetNonModalAllowed(true); }
  void Add(const std::vector<Mail>& rows) {
    auto table = std::make_shared<QorWebTable>();
    table->LoadXMLString(MailXml(rows));
    for (int32_t i = 1; i <= table->Count(); ++i) store.AddMessageRow(table->Row(i));
    store.InitializeMessage();
    store.CheckMail();
  }
  frmMessages& Open(bool newMailFirst = false) {
    int16_t first = newMailFirst ? -1 : 0;
    store.ShowMessages(nullptr, first);
    return *store.MailForm();
  }
  void Click(frmMessages& w, const char* key) {
    ASSERT_TRUE(ClickPart(w.tbMain, w.tbMain.ButtonRect(*w.tbMain.Buttons().Item(key)))) << key;
  }

  std::shared_ptr<QorWebData> masterData = std::make_shared<QorWebData>();
  std::shared_ptr<FSRList> techs = std::make_shared<FSRList>();
  Messages store;
  Names events;
  std::string lastBody;
};

TEST_F(MailWindowTest, ListShowsMarksAndSortsByTheDateValueAndImportance) {
  Add({Mail("A").When("2026-03-09 09:00:00").Importance("3"),
       Mail("B").When("2026-03-10 08:00:00").Importance("1").Recipient("#Dispatch"),
       Mail("C").Status("R").When("2026-03-09 11:00:00").Importance("").SenderName(""),
       Mail("D").Status("r").When("2026-02-28 23:00:00").Importance("2"),
       Mail("E").When("2026-03-09 10:00:00").Error("WO-FAIL").Subject("Failed %0%").ErrorParams("WO7")});
  frmMessages& w = Open();
  auto& list = w.lvMail;
  // Newest first by the date value (as text "2/28/2026" would sort after "3/10/2026").
  EXPECT_EQ(Column(list, frmMessages::kSubject - 1), (Names{"Hello", "Hello", "Failed WO7", "Hello", "Hello"}));
  EXPECT_EQ(Column(list, 0), (Names{"High", "Low", "Low", "Low", "Normal"}));
  EXPECT_EQ(Column(list, frmMessages::kTo - 1), (Names{"Dispatcher", "K Brandt", "K Brandt", "K Brandt", "K Brandt"}));
  EXPECT_EQ(Column(list, frmMessages::kFrom - 1), (Names{"Ann Tech", "t1", "Ann Tech", "Ann Tech", "Ann Tech"}));
  EXPECT_EQ(Column(list, frmMessages::kImportanceCode - 1), (Names{"1", "3", "3", "3", "2"}));
  auto item = [&](int i) { return list.ListItems().Item(i); };
  EXPECT_TRUE(item(1)->Bold());
  EXPECT_EQ(item(1)->ForeColor(), 255u);
  EXPECT_EQ(item(1)->SmallIcon().Position(), frmMessages::kIconUrgent);
  EXPECT_FALSE(item(2)->Bold());
  EXPECT_EQ(item(2)->SmallIcon().Position(), frmMessages::kIconRead);
  EXPECT_EQ(item(4)->SmallIcon().Position(), frmMessages::kIconUnread);
  EXPECT_TRUE(item(5)->Bold()) << "a lower-case r is unread in the list";
  // The newest is shown, not marked read.
  EXPECT_EQ(w.CurrentMessageID(), "B");
  EXPECT_EQ(w.txtSender.Text(), "Ann Tech (t1)");
  EXPECT_TRUE(events.empty());

  // Clicks: unread B is read once and turns black; the "r" row raises nothing.
  ASSERT_TRUE(ClickRow(list, 1));
  ASSERT_TRUE(ClickRow(list, 1));
  EXPECT_EQ(item(1)->ForeColor(), 0u);
  EXPECT_FALSE(item(1)->Bold());
  ASSERT_TRUE(ClickRow(list, 5));
  EXPECT_EQ(events, (Names{"read B"}));
  EXPECT_EQ(item(5)->SmallIcon().Position(), frmMessages::kIconRead);

  // Column clicks: Received flips to oldest first; Importance sorts by code.
  ASSERT_TRUE(ClickPart(list, list.HeaderRect(*list.ColumnHeaders().Item(frmMessages::kReceived))));
  EXPECT_EQ(Column(list, frmMessages::kImportanceCode - 1), (Names{"2", "3", "3", "3", "1"}));
  ASSERT_TRUE(ClickPart(list, list.HeaderRect(*list.ColumnHeaders().Item(frmMessages::kImportance))));
  EXPECT_EQ(Column(list, frmMessages::kImportanceCode - 1), (Names{"1", "2", "3", "3", "3"}));

  // Opened with new mail first, the lowest code is shown first.
  w.Hide();
  Open(true);
  EXPECT_EQ(list.ListItems().Item(1)->SubItems(frmMessages::kImportanceCode - 1), "1");
  const std::string file = std::string(QOR_OUTPUT) + "/mail-window.png";
  forms::Render(w).WriteToPng(file);
  w.Hide();
}

TEST_F(MailWindowTest, ReplyForwardAndNewHandTheComposeWindowTheirTexts) {
  Add({Mail("A").Subject("Hello").Body("line one\nline two").Importance("2")});
  frmMessages& w = Open();
  EXPECT_EQ(w.txtMessage.Text(), "line one\r\nline two");
  struct Case {
    const char* key;
    std::string subject, recipients, bodyStart;
    int16_t importance;
  };
  const Case cases[] = {
      {"Reply", "RE:Hello", "t1", "\r\n---------\r\nFrom: Ann Tech (t1)\r\nSubject: Hello\r\n", 2},
      {"Forward", "FWD: Hello", "", "\r\nOriginal Message:\r\n-----------------\r\n\r\nFrom: Ann Tech (t1)\r\n", 2},
      {"New", "", "", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string subject, recipients, body, title;
    int importance = 0;
    forms::Driver::OnForm<frmNewMessage>("frmNewMessage", [&](frmNewMessage& f) {
      subject = f.txtSubject.Text();
      recipients = f.txtTo.Text();
      body = f.txtMessage.Text();
      importance = f.cbMailImportance.ListIndex() + 1;
      title = f.Caption();
      forms::UserInput::Click(f.Command2);  // Cancel: nothing is sent
    });
    Click(w, c.key);
    EXPECT_EQ(subject, c.subject);
    EXPECT_EQ(recipients, c.recipients);
    EXPECT_EQ(body.substr(0, c.bodyStart.size()), c.bodyStart);
    EXPECT_EQ(importance, c.importance);
    EXPECT_EQ(title, c.recipients.empty() ? "New Message" : "New Message For " + c.recipients);
  }
  EXPECT_TRUE(events.empty());
  w.Hide();
}

TEST_F(MailWindowTest, ComposeValidatesAndHandsBackValuesOnlyOnSend) {
  std::string subject = "Keep", recipients, body = "b";
  int16_t importance = 3;
  bool sent = true;
  // Send with no recipient, then with no subject: the window stays open with a message each.
  forms::Driver::QueueMsgBox(forms::vbOK);
  forms::Driver::QueueMsgBox(forms::vbOK);
  forms::Driver::OnForm<frmNewMessage>("frmNewMessage", [](frmNewMessage& f) {
    forms::UserInput::Click(f.Command1);
    f.txtTo.SetText("t1;\r\n*crew");
    f.txtSubject.SetText("");
    forms::UserInput::Click(f.Command1);
    EXPECT_TRUE(f.Visible());
    f.txtSubject.SetText("Tab\there");
    f.cbMailImportance.SetListIndex(0);
    f.chkAck.SetValue(forms::vbUnchecked);
    forms::Render(f).WriteToPng(std::string(QOR_OUTPUT) + "/mail-compose.png");
    forms::UserInput::Click(f.Command1);
  });
  store.NewMessage(subject, recipients, body, importance, nullptr, sent);
  const auto& boxes = forms::Driver::Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].prompt, "Please enter the Receipient's name");
  EXPECT_EQ(boxes[1].prompt, "Please enter the message subject");
  EXPECT_TRUE(sent);
  EXPECT_EQ(recipients, "t1;*crew");
  EXPECT_EQ(subject, "Tab here");
  EXPECT_EQ(importance, 1);
  EXPECT_EQ(events, (Names{"send t1;*crew|Tab here|1"}));

  // Cancel leaves every value as it was.
  events.clear();
  forms::Driver::OnForm<frmNewMessage>("frmNewMessage", [](frmNewMessage& f) {
    f.txtTo.SetText("t2");
    f.txtSubject.SetText("Other");
    forms::UserInput::Click(f.Command2);
  });
  store.NewMessage(subject, recipients, body, importance, nullptr, sent);
  EXPECT_FALSE(sent);
  EXPECT_EQ(recipients, "t1;*crew");
  EXPECT_EQ(subject, "Tab here");
  EXPECT_TRUE(events.empty());
}

TEST_F(MailWindowTest, ChooserListsTechniciansFirstAndAddsEntriesWithoutBlanks) {
  std::string recipients = "t9;";
  bool chosen = false;
  Names rows, texts;
  forms::Driver::OnForm<frmChooseRecipients>("frmChooseRecipients", [&](frmChooseRecipients& f) {
    for (int r = 1; r <= f.grUsers.Rows(); ++r) rows.push_back(f.grUsers.CellText(r, 2));
    f.grUsers.SetSelectedRow(0);
    f.grUsers.SetSelectedRow(1);
    f.grUsers.SetSelectedRow(4);
    forms::UserInput::Click(f.Command1);
    texts.push_back(f.txtRecipients.Text());
    forms::UserInput::Click(f.Command1);  // the same entries again: nothing removes doubles
    texts.push_back(f.txtRecipients.Text());
    const std::string snapshot = std::string(QOR_OUTPUT) + "/mail-chooser.png";
    forms::Render(f).WriteToPng(snapshot);
    forms::UserInput::Click(f.Command2);
  });
  frmChooseRecipients::ChooseRecipients(techs, masterData, recipients, nullptr, chosen);
  // Technicians first, then units and lists by character code (upper case first).
  EXPECT_EQ(rows, (Names{"t1", "t2", "Night", "PVN", "crew"}));
  EXPECT_EQ(texts[0], "t9;t1;@PVN");
  EXPECT_EQ(texts[1], "t9;t1;@PVN;t1;@PVN");
  EXPECT_TRUE(chosen);
  EXPECT_EQ(recipients, "t9;t1;@PVN;t1;@PVN");

  // Cancel keeps the text.
  forms::Driver::OnForm<frmChooseRecipients>("frmChooseRecipients", [](frmChooseRecipients& f) {
    f.txtRecipients.SetText("changed");
    forms::UserInput::Click(f.Command3);
  });
  frmChooseRecipients::ChooseRecipients(techs, masterData, recipients, nullptr, chosen);
  EXPECT_FALSE(chosen);
  EXPECT_EQ(recipients, "t9;t1;@PVN;t1;@PVN");
}

TEST_F(MailWindowTest, RemovingShowsTheNextAndTheBoardsOwnMessagesStayLocal) {
  Add({Mail("M1").When("2026-03-09 09:00:00"), Mail("MGW-2").When("2026-03-09 08:00:00"),
       Mail("mgw-3").When("2026-03-09 07:00:00")});
  frmMessages& w = Open();
  ASSERT_TRUE(ClickRow(w.lvMail, 1));
  forms::UserInput::PressKey('X', 0, &w);
  EXPECT_EQ(w.CurrentMessageID(), "MGW-2");
  Click(w, "Remove");
  EXPECT_EQ(w.CurrentMessageID(), "mgw-3");
  Click(w, "Remove");  // the only row: the pane is cleared and the buttons are off
  EXPECT_EQ(events, (Names{"read M1", "remove M1", "read mgw-3", "remove mgw-3"}));
  EXPECT_EQ(w.txtSubject.Text(), "");
  EXPECT_FALSE(w.tbMain.Buttons().Item("Reply")->Enabled());
  EXPECT_EQ(store.MessageTable()->Count(), 0);
  w.Hide();
}

TEST_F(MailWindowTest, AnEmptyMailboxShowsAnEmptyDetailPane) {
  Add({});
  frmMessages& w = Open();
  EXPECT_EQ(w.lvMail.ListItems().Count(), 0);
  for (const forms::TextBox* box : {&w.txtSender, &w.txtDate, &w.txtSubject, &w.txtImportance, &w.txtImportanceCode, &w.txtMessage})
    EXPECT_EQ(box->Text(), "") << box->Name();
  EXPECT_FALSE(w.tbMain.Buttons().Item("Reply")->Enabled());
  w.Hide();
}

TEST_F(MailWindowTest, TheSplitterKeepsBothPanesInsideTheWindow) {
  Add({Mail("M1")});
  frmMessages& w = Open();
  const double H = w.ScaleHeight(), toolbar = w.tbMain.Height();
  EXPECT_DOUBLE_EQ(w.lvMail.Top(), toolbar);
  EXPECT_NEAR(w.lvMail.Height(), H * 0.25, 15);
  EXPECT_NEAR(w.picStretch.Top(), w.lvMail.Top() + w.lvMail.Height(), 1);
  // The person drags the splitter 1500 twips down.
  const float y = 30;
  ASSERT_TRUE(forms::UserInput::MouseDown(w.picStretch, 1, 0, 100, y));
  ASSERT_TRUE(forms::UserInput::MouseMove(w.picStretch, 1, 0, 100, y + 1500));
  ASSERT_TRUE(forms::UserInput::MouseUp(w.picStretch, 1, 0, 100, y + 1500));
  EXPECT_GT(w.SplitRatio(), 0.4f);
  EXPECT_NEAR(w.picAddress.Top(), w.picStretch.Top() + 60, 1);
  EXPECT_NEAR(w.txtMessage.Top() + w.txtMessage.Height(), H, 15);
  // Proposals at 0, at the limit, or leaving no room for the detail pane change nothing.
  const float ratio = w.SplitRatio();
  for (double top : {0.0, H - 60 - toolbar, H - 1000, toolbar / 2}) {
    w.SetSplitterTop(static_cast<float>(top));
    EXPECT_FLOAT_EQ(w.SplitRatio(), ratio) << top;
  }
  EXPECT_LE(w.picAddress.Top() + w.picAddress.Height(), H);
  // A move without the button held (no press on the splitter) does nothing.
  ASSERT_TRUE(forms::UserInput::MouseMove(w.picStretch, 0, 0, 100, -1000));
  EXPECT_FLOAT_EQ(w.SplitRatio(), ratio);
  w.Hide();
}

TEST_F(MailWindowTest, TheWindowOpensModalWhenTheHostAllowsNoModelessWindow) {
  Add({Mail("M1")});
  forms::App::SetNonModalAllowed(false);
  bool shownModal = false;
  forms::Driver::OnForm<frmMessages>("frmMessages", [&](frmMessages& w) {
    shownModal = true;
    forms::UserInput::CloseForm(w);  // the close box only hides it
  });
  frmMessages& w = Open();
  EXPECT_TRUE(shownModal);
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(store.MailForm().get(), &w) << "closing hides the window, the store keeps it";
}

// The printout of a long message with a word wider than the page: it ends, breaks the word at
// the width and numbers its pages.
TEST_F(MailWindowTest, PrintoutWrapsBreaksOverWideWordsAndEnds) {
  qor::test::TempFolder dir;
  gfx::Printer printer(dir / "mail.pdf");
  printer.SetFontSize(12);
  std::string body;
  for (int i = 0; i < 40; ++i) body += "Paragraph " + std::to_string(i) + ": the crew met at the depot and went on.\r\n\r\n";
  body += std::string(400, 'W') + " tail\r\nlast line";
  MailPrintout out(printer, "Page");
  printer.SetCurrentX(500);
  out.PrintHeading("From:", 1280, "Ann Tech (t1)");
  printer.Print();
  out.PrintText(body, 500, 500, 1000, 1000);
  const int pages = printer.Page();
  printer.NewPage();
  printer.EndDoc();
  EXPECT_GE(pages, 2);
  const std::string png = std::string(QOR_OUTPUT) + "/mail-printout";
  const std::string command = "pdftoppm -r 60 -png -f " + std::to_string(pages) + " -l " + std::to_string(pages) +
                              " -singlefile '" + printer.File() + "' '" + png + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const gfx::Picture page = gfx::Picture::FromFile(png + ".png");
  EXPECT_GT(page.Width(), 0);
}

// The Print button prints the shown message on the default printer; a printer that fails
// shows the error dialog and leaves no document.
TEST_F(MailWindowTest, PrintGoesToTheDefaultPrinterAndAFailingOneIsReported) {
  Add({Mail("M1").Subject("Pole down").Body("Storm damage at the corner.")});
  frmMessages& w = Open();
  qor::test::TempFolder dir;
  gfx::Printer& printer = gfx::Printer::Default();
  const std::string before = printer.File();
  std::vector<std::string> shown;
  forms::Driver::OnForm<frmError>("frmError", [&](frmError& d) {
    shown.push_back(d.lblErrNum.Caption());
    forms::UserInput::Click(d.cmdCont);
  });
  struct Case {
    std::string file;
    bool printed;
  };
  for (const Case& c : {Case{dir / "mail.pdf", true}, Case{dir / "missing/mail.pdf", false}}) {
    SCOPED_TRACE(c.file);
    shown.clear();
    printer.SetFile(c.file);
    Click(w, "Print");
    std::error_code ec;
    EXPECT_EQ(std::filesystem::exists(c.file, ec), c.printed);
    EXPECT_EQ(shown.size(), c.printed ? 0u : 1u);
  }
  printer.SetFile(before);
  w.Hide();
}

}  // namespace
}  // namespace qor::stavelin::test
