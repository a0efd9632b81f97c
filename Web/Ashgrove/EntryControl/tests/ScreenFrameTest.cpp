// The screen frame: tabs of the "Tab" and "TabList" screens in document order, a list screen's
// items tagged with their rows, a record screen's grid with its underlined blue captions and
// the master texts of the special fields, the views placed under the tabs, the buttons' states
// and a screen name holding a quote.
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Dom/Document.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"
#include "Web/Ashgrove/EntryControl/cData.h"
#include "Web/Ashgrove/EntryControl/tests/DetailHost.h"
#include "Web/Ashgrove/Screens/cFrame.h"
#include "testing/HeadlessUi.h"
#include "testing/QorTesting.h"

namespace qor::ashgrove::test {
namespace {

// Drives cFrame on a form with in-memory tables and reads the result back from the controls. The
// fixture's constructor fills the master data, the order's own tables and the phrases; a test then
// calls Load with screens built by Screen, which initializes the frame, and asks for a list or a
// grid by screen name. The controls belong to one host and keep their state between calls, so a
// later step sees what an earlier one left. Several checks rest on that, setting a button
// beforehand to show that a call changed it or left it alone.
std::string Screen(const std::string& name, const std::string& type, const std::string& table,
                   const std::vector<std::string>& ids) {
  // The ids keep their order, which becomes the order of columns or rows. Text goes in unescaped:
  // a quote is legal in element content, but an ampersand or a less-than sign would break the
  // document.
  std::string fields;
  for (const std::string& id : ids) fields += "<Field><FieldID>" + id + "</FieldID></Field>";
  return "<Screen><ScreenName>" + name + "</ScreenName><ScreenTable>" + table + "</ScreenTable><ScreenType>" + type +
         "</ScreenType><Fields>" + fields + "</Fields></Screen>";
}

// Holds the host form and the data that the frame reads. Load must run before a view is asked for,
// since the constructor leaves the frame uninitialized.
class ScreenFrameTest : public qor::test::HeadlessUiTest {
 protected:
  ScreenFrameTest() {
    form.Move(0, 0, 12000, 9000);
    // The expected positions of the list and the grid follow from this rectangle.
    tsCommon.Move(300, 600, 9000, 5000);
    form.Show();
    auto md = std::make_shared<QorWebData>();
    md->AddTable("User", "LoginID,FirstName,LastName")->AddRowQuick(std::string("cy,Cy,Fox"));
    md->AddTable("WorkOrderKey1", "Code,Desc")->AddRowQuick(std::string("K1,Key one"));
    // Key2 knows K9 while the order below holds K2, which gives the grid test a code without a
    // master row.
    md->AddTable("WorkOrderKey2", "Code,Desc")->AddRowQuick(std::string("K9,Other"));
    auto slots = md->AddTable("TimeSlot", "Code,TimeSlotStart,TimeSlotEnd");
    slots->AddRowQuick(std::string("AM,08:00,12:00"));
    QorWebData set;
    // The trailing comma leaves Priority empty.
    set.AddTable("WorkOrder", "FSRLoginID,Key1,Key2,TimeSlotCode,Priority")
        ->AddRowQuick(std::string("cy,K1,K2,AM,"));
    auto comments = set.AddTable("WorkComment", "CommentText,Author,CodeType");
    comments->AddRowQuick(std::string("Gate,ann,"));
    comments->AddRowQuick(std::string("Dog,bob,"));
    set.AddTable("ProcessingCodes", "Code,CodeType");
    data.Initialize(set.XML(), md);
    QorWebTable trans;
    // "Value", "Delete" and "Details" have no phrase here, so the tests can see a code shown in
    // place of its text.
    trans.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
    for (const char* r : {"Comments,Comment list", "CommentText,Comment", "Field,Field name", "Add,Add it",
                          "Author,Written by"})
      trans.AddRowQuick(std::string(r));
    translator = std::make_shared<QorTranslator>();
    translator->InitializeFromWD(trans);
  }
  void Load(const std::string& screens) {
    const dom::Document doc = dom::Document::Parse("<AGVScreens>" + screens + "</AGVScreens>");
    config = ScreenConfig(doc, doc.DocumentElement());
    tsCommon.Click.Connect([this] { ++tabClicks; });
    frame.Initialize(data, controls, translator, config);
  }
  bool Enabled(bool add, bool edit, bool del) {
    return cmdAdd.Enabled() == add && cmdEdit.Enabled() == edit && cmdDelete.Enabled() == del;
  }

  // Declared before the references below: members are initialized in declaration order, and those
  // bind to controls inside host.
  DetailHost host;
  forms::Form& form = host.form;
  forms::TabStrip& tsCommon = host.tsCommon;
  forms::ListView& lvCommon = host.lvCommon;
  forms::FlexGrid& fgCommon = host.fgCommon;
  forms::Frame& fraMisc = host.fraMisc;
  forms::CommandButton &cmdAdd = host.cmdAdd, &cmdEdit = host.cmdEdit, &cmdDelete = host.cmdDelete;
  DetailControls& controls = host.controls;
  cData data;
  std::shared_ptr<QorTranslator> translator;
  ScreenConfig config;
  cFrame frame;
  int tabClicks = 0;
};

TEST_F(ScreenFrameTest, TabsInDocumentOrderWithTheirKeysCaptionsAndTags) {
  // The "Dlg" and "Grid" screens get no tab, so "Comments", third in the document, becomes the
  // second tab. A tab's key is the screen name, its caption the translated name and its tag the
  // screen type.
  Load(Screen("Details", "Tab", "WorkOrder", {"Priority"}) + Screen("CommentAdd", "Dlg", "WorkComment", {}) +
       Screen("Comments", "TabList", "WorkComment", {"CommentText"}) + Screen("Other", "Grid", "X", {}));
  struct Tab {
    const char* key;
    const char* caption;
    const char* tag;
  };
  const Tab expected[] = {{"Details", "Details", "Tab"}, {"Comments", "Comment list", "TabList"}};
  ASSERT_EQ(tsCommon.Tabs().Count(), 2);
  for (int i = 1; i <= 2; ++i) {
    auto tab = tsCommon.Tabs().Item(i);
    EXPECT_EQ(tab->Key(), expected[i - 1].key);
    EXPECT_EQ(tab->Caption(), expected[i - 1].caption);
    EXPECT_EQ(CStr(tab->Tag()), expected[i - 1].tag);
  }
  // The first tab is selected without a click.
  EXPECT_TRUE(tsCommon.Tabs().Item(1)->Selected());
  EXPECT_EQ(cmdAdd.Caption(), "Add it");
  EXPECT_EQ(cmdDelete.Caption(), "Delete");  // a missing phrase shows its code
}

TEST_F(ScreenFrameTest, AListScreenTagsItsItemsWithTheirRows) {
  // "Say " equals the quoted name up to its quote. A lookup that stopped at the quote would land
  // there and list CommentText instead of Author.
  Load(Screen("Details", "Tab", "WorkOrder", {"Priority"}) +
       Screen("Comments", "TabList", "WorkComment", {"CommentText", "Author"}) +
       Screen("Shifted", "TabList", "WorkComment", {"Missing", "Author"}) +
       Screen("Say \"hi\"", "TabList", "WorkComment", {"Author"}) +
       Screen("Say ", "TabList", "WorkComment", {"CommentText"}));
  struct Case {
    const char* name;
    std::vector<std::string> texts;  // item text | sub-item 1
    std::vector<std::string> headers;
  };
  const Case cases[] = {
      {"Comments", {"Gate|ann", "Dog|bob"}, {"Comment", "Written by"}},
      {"Shifted", {"ann|", "bob|"}, {"Missing", "Written by"}},  // the values move one column left
      {"Say \"hi\"", {"ann|", "bob|"}, {"Written by"}},          // a quote finds its own screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Switched on first, so that the check after the call shows AddToList switching it off.
    cmdEdit.SetEnabled(true);
    EXPECT_TRUE(frame.AddToList(c.name));
    std::vector<std::string> texts, headers;
    for (int i = 1; i <= lvCommon.ListItems().Count(); ++i) {
      auto item = lvCommon.ListItems().Item(i);
      // The sub-item is read only when a second column exists. With one column the text ends at
      // the bar, as in "ann|".
      texts.push_back(item->Text() + "|" + (lvCommon.ColumnHeaders().Count() > 1 ? item->SubItems(1) : ""));
      // The tag is the one-based row in the screen's table, which leads from an item back to its
      // data.
      EXPECT_EQ(CLng(item->Tag()), i);
    }
    for (int i = 1; i <= lvCommon.ColumnHeaders().Count(); ++i) headers.push_back(lvCommon.ColumnHeaders()(i)->Text());
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(headers, c.headers);
    // The frame's tag holds the name of the screen on show.
    EXPECT_EQ(fraMisc.Tag(), c.name);
    EXPECT_TRUE(lvCommon.Visible());
    EXPECT_FALSE(fgCommon.Visible());
    EXPECT_TRUE(Enabled(true, false, false));
  }
  // Under the tabs.
  EXPECT_EQ(lvCommon.Left(), 360);
  // With the tabs at 300, 600 and 9000 by 5000, the list is inset by 60 at the left, right and
  // bottom: 300 + 60 = 360, 9000 - 120 = 8880, and 5600 - 60 - 1050 = 4490 for the height.
  EXPECT_EQ(lvCommon.Top(), 1050);
  EXPECT_EQ(lvCommon.Width(), 8880);
  EXPECT_EQ(lvCommon.Height(), 4490);
  // An empty name or one no screen has changes nothing.
  for (const char* name : {"", "Nowhere", "Say"}) {
    // "Say" fails because the screen's name ends in a blank: names must match exactly.
    EXPECT_FALSE(frame.AddToList(name)) << name;
    EXPECT_EQ(fraMisc.Tag(), "Say \"hi\"");
  }
}

TEST_F(ScreenFrameTest, ARecordScreenLinksItsCaptionsAndShowsTheMasterTexts) {
  Load(Screen("Details", "Tab", "WorkOrder", {"FSRLoginID", "key1", "KEY2", "TimeSlotCode", "Priority", "Nope"}));
  EXPECT_TRUE(frame.AddToFlexGrid("Details"));
  // The heading row and six fields; a field the table lacks still gets its row.
  ASSERT_EQ(fgCommon.Rows(), 7);
  EXPECT_EQ(fgCommon.TextMatrix(0, 0), "Field name");
  EXPECT_EQ(fgCommon.TextMatrix(0, 1), "Value");
  struct Row {
    const char* caption;
    const char* value;
  };
  // A value is a blank, the code, then the master columns after it joined with " - ". The leading
  // blank stays when there is no value, so an empty field and an unknown one both read " ".
  const Row rows[] = {{"FSRLoginID", " cy - Cy - Fox"}, {"key1", " K1 - Key one"},  // letter case ignored
                      {"KEY2", " K2"},                                              // no master row: bare
                      {"TimeSlotCode", " AM - 08:00 - 12:00"}, {"Priority", " "},   // empty: a blank
                      {"Nope", " "}};
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    // No phrase exists for these ids, so the caption is the id in the configuration's letter case,
    // even where the column was found under another.
    EXPECT_EQ(fgCommon.TextMatrix(i, 0), rows[i - 1].caption);
    EXPECT_EQ(fgCommon.TextMatrix(i, 1), rows[i - 1].value);
    // The Cell properties read the current cell, so row and column are set first.
    fgCommon.SetRow(i);
    fgCommon.SetCol(0);
    EXPECT_TRUE(fgCommon.CellFontUnderline());
    EXPECT_EQ(fgCommon.CellForeColor(), gfx::RGB(0, 0, 255));
    EXPECT_EQ(fgCommon.CellFontSize(), 8);
  }
  EXPECT_EQ(fgCommon.ColWidth(0), 4500);
  EXPECT_EQ(fgCommon.ColWidth(1), 4500);
  EXPECT_EQ(fgCommon.Top(), 1050);
  EXPECT_TRUE(fgCommon.Visible());
  EXPECT_FALSE(lvCommon.Visible());
  EXPECT_TRUE(Enabled(false, false, false));
  // A name no screen has: the heading row alone, nothing else changed.
  cmdAdd.SetEnabled(true);
  // Add was switched on just above, a state that showing a record screen would have undone. The
  // failed call still cuts the grid down to its heading.
  EXPECT_FALSE(frame.AddToFlexGrid("Nowhere"));
  EXPECT_EQ(fgCommon.Rows(), 1);
  EXPECT_TRUE(Enabled(true, false, false));
  EXPECT_EQ(fraMisc.Tag(), "Details");
}

TEST_F(ScreenFrameTest, AConfigurationWithoutTabsFails) {
  // A lone "Dlg" screen makes no tab, so Initialize fails inside Load with error 5. The lambda
  // delays Load until ErrorOf can catch the error.
  EXPECT_EQ(qor::test::ErrorOf([&] { Load(Screen("CommentAdd", "Dlg", "WorkComment", {})); }), 5);
}

}  // namespace
}  // namespace qor::ashgrove::test
