// The record dialog as the builder makes it from a screen: its lines and geometry, the
// values shown per action, the write-back through the work-order data and its refusals,
// the type-ahead, the owner switched off while it is open; the lookup lists: entry texts,
// where clause, empty entry, users active today and the processing-code rule.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Dom/Document.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"
#include "Web/Ashgrove/EntryControl/cData.h"
#include "Web/Ashgrove/Screens/cDialogHelper.h"
#include "testing/HeadlessUi.h"
#include "testing/QorTesting.h"

namespace qor::ashgrove::test {
namespace {

using forms::Driver;
using forms::UserInput;

// Builds the markup of a lookup list. Each pair names a column of the master-data table and the
// record column its value is written to: {"Desc", "SlotDesc"} puts the slot's Desc into SlotDesc.
// The where text goes in as it stands.
std::string Lookup(const std::string& table, const std::vector<std::pair<std::string, std::string>>& columns,
                   const std::string& where = "") {
  std::string xml = "<MDTable><MDTableID>" + table + "</MDTableID><MDDisplayColumns>";
  for (const auto& [md, db] : columns)
    xml += "<MDColumn><MDColumnID>" + md + "</MDColumnID><DBColumnID>" + db + "</DBColumnID></MDColumn>";
  return xml + "</MDDisplayColumns>" + where + "</MDTable>";
}

// Builds one field of a screen. The flags are the texts "1" and "0", and md carries the markup
// from Lookup for fields of type TABLE. Nothing is escaped, so the arguments must be plain text.
std::string Field(const std::string& id, const std::string& type, int width, const std::string& editable = "1",
                  const std::string& required = "1", const std::string& md = "") {
  return "<Field><FieldID>" + id + "</FieldID><FieldType>" + type + "</FieldType><FieldWidth>" +
         std::to_string(width) + "</FieldWidth><FieldEditable>" + editable + "</FieldEditable><FieldRequired>" +
         required + "</FieldRequired>" + md + "</Field>";
}

// Empty fields give an empty Fields element, while "-" leaves the element out. The dialog treats
// the two differently: the first opens without lines, the second does not open.
std::string Screen(const std::string& name, const std::string& type, const std::string& table,
                   const std::string& fields, const std::string& keys = "") {
  return "<Screen><ScreenName>" + name + "</ScreenName><ScreenTable>" + table + "</ScreenTable><ScreenType>" + type +
         "</ScreenType>" + keys + (fields == "-" ? "" : "<Fields>" + fields + "</Fields>") + "</Screen>";
}

// Holds one work order with two comments, the master data behind the lookups and the helper under
// test. Tests build a screen with Config and run it through Open, which notes whether the dialog
// came up and what happened to the owner.
class RecordDialogTest : public qor::test::HeadlessUiTest {
 protected:
  RecordDialogTest() {
    owner.Move(0, 0, 9000, 6000);
    owner.Show();
    md = std::make_shared<QorWebData>();
    auto users = md->AddTable("User", "LoginID,FirstName,LastName,ActivationDate,DeActivationDate");
    // With today set to 2026-12-18, ann (no dates) and dee (both dates today) are active, so both
    // limits are inclusive and an empty one is open. bob starts a day later and cy ended a day
    // earlier.
    for (const char* r : {"ann,Ann,Lee,,", "bob,Bob,Roe,2026-12-19,", "cy,Cy,Fox,,2026-12-17", "dee,Dee,Ng,2026-12-18,2026-12-18"})
      users->AddRowQuick(std::string(r));
    auto slots = md->AddTable("TimeSlot", "Code,Desc,Kind");
    for (const char* r : {"AM,Morning,A", "PM,Afternoon,A", "EV,Evening,B"}) slots->AddRowQuick(std::string(r));
    auto codes = md->AddTable("ProcessingCode",
                              "ProcessingCode,ProcessingCodeDesc,ProcessingType,JobType,JobClass,ActivationDate,"
                              "DeactivationDate");
    // One entry is offered per code, and the best-scoring row gives its text. Against the J1 and
    // C1 that Open passes by default, a matching job type scores 2 and a matching class one more.
    // An empty deactivation date excludes a row here, unlike in the user list, where it means no
    // end.
    for (const char* r : {
             "P2,Any type,T,,,2026-01-01,2027-01-01",         // offered: empty type and class
             "P1,Bare,T,,,2026-01-01,2027-01-01",             // score 0
             "P1,Type only,T,J1,,2026-01-01,2027-01-01",      // score 2
             "P1,Type and class,T,J1,C1,2026-01-01,2027-01-01",  // score 3: its text wins
             "P3,Other type,T,J2,,2026-01-01,2027-01-01",     // type J2: left out
             "P4,No end,T,,,2026-01-01,",                     // empty deactivation: left out
             "P5,No start,T,,,,2027-01-01",                   // empty activation: offered
             "P6,Other processing,X,,,2026-01-01,2027-01-01",  // other processing type
             "P0,First equal,T,J1,,2026-01-01,2027-01-01",    // equal scores: the first row wins
             "P0,Second equal,T,J1,,2026-01-01,2027-01-01",
         })
      codes->AddRowQuick(std::string(r));
    QorWebData set;
    set.AddTable("WorkOrder", "Priority,Notes,FSRLoginID,Status")->AddRowQuick(std::string("2,Long note,cy,OPEN"));
    auto comments = set.AddTable("WorkComment", "CommentText,TimeSlot,SlotDesc,CodeType");
    comments->AddRowQuick(std::string("Gate,AM,Morning,"));
    comments->AddRowQuick(std::string("Dog,PM,Afternoon,"));
    set.AddTable("ProcessingCodes", "Code,CodeType");
    // The data is filled from the XML text of set, which goes away with the constructor. Tests
    // must therefore fetch their tables from data.
    data.Initialize(set.XML(), md);
    auto trans = std::make_shared<QorTranslator>();
    helper.Initialize(data, md, trans);
    // A fixed day keeps the date rules of the lookups independent of the clock.
    helper.SetToday("2026-12-18");
  }
  // The handlers registered by Open refer to the fixture and to locals of the tests, so they must
  // not outlast the test.
  ~RecordDialogTest() override { Driver::Reset(); }

  // Loads a configuration of screens and answers its first.
  dom::Node Config(const std::string& screens) {
    // The document is kept in a member so that it outlives this call along with the node returned.
    // The next Config replaces it, so a node from an earlier call should not be used after that.
    doc = dom::Document::Parse("<AGVScreens>" + screens + "</AGVScreens>");
    return doc.DocumentElement().FirstChild();
  }
  // Opens the dialog of screen; person acts in it (nothing registered: Close).
  void Open(const dom::Node& screen, const std::string& table, int32_t action, int32_t row,
            std::function<void(frmDialog&)> person, const std::string& fieldId = "", const std::string& value = "",
            const std::string& jobType = "J1", const std::string& jobClass = "C1") {
    // Cleared before each run: a screen that is refused never reaches the handler, and shown then
    // stays false.
    shown = false;
    Driver::OnForm<frmDialog>("frmDialog", [&, person](frmDialog& f) {
      shown = true;
      // Sampled inside the handler, because by the time GenerateScreen returns the owner is on
      // again.
      ownerOffWhileOpen = !ownerOn;
      if (person) person(f);
      // An accepted OK has already closed the window. After a refusal, or when person did nothing,
      // it is still up and has to be cancelled here for GenerateScreen to return.
      if (f.Visible()) UserInput::Click(f.cmdCancel);
    });
    helper.GenerateScreen(screen, table, action, row, fieldId, value, jobType, jobClass,
                          DialogOwner{&owner, [this](bool on) { ownerOn = on; }});
  }
  static std::vector<std::string> Entries(forms::ComboBox& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
    return out;
  }
  // Turns a number of characters into a width, using the font of the label at index 0, which is
  // there even when no lines are loaded. At a font size of 8, ten characters would make 10 * 8 *
  // 15 = 1200.
  float Chars(double n) { return static_cast<float>(n * helper.Dialog().lblLabel(0).Font().Size() * 15); }

  // Must stay ahead of loose, which is constructed on it; members are destroyed in reverse order,
  // so the combo goes before its form.
  forms::Form owner{"frmOwner"};
  std::shared_ptr<QorWebData> md;
  cData data;
  cDialogHelper helper;
  forms::ComboBox loose{owner, "cmbLoose"};
  dom::Document doc{dom::Node()};
  bool shown = false, ownerOn = true, ownerOffWhileOpen = false;
};

TEST_F(RecordDialogTest, GeometryOfTheLines) {
  struct Case {
    const char* name;
    std::string screen;
    bool shown;
    float width, height, buttonsTop;
  };
  // The expected sizes follow from the first line's top of 300: without any lines the buttons sit
  // at 300 + 600 = 900 and the height is 300 + 1400 = 1700.
  const Case cases[] = {
      {"empty Dlg", Screen("S", "Dlg", "WorkComment", ""), true, 5000, 1700, 900},
      {"other type", Screen("S", "List", "WorkComment", Field("A", "TEXT", 5)), true, 5000, 1700, 900},
      {"Dlg without Fields", Screen("S", "Dlg", "WorkComment", "-"), false, 0, 0, 0},
      {"Tab field missing", Screen("S", "Tab", "WorkOrder", Field("Priority", "TEXT", 2)), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float w = 0, h = 0, top = 0;
    // The field id "Nothing", passed at the end of this call, is in none of the screens. That
    // stops the Tab screen, which shows a single named field, but not the Dlg screens.
    Open(Config(c.screen), "WorkComment", 1, 1, [&](frmDialog& f) {
      w = f.Width();
      h = f.Height();
      top = f.cmdOK.Top();
    }, "Nothing");
    EXPECT_EQ(shown, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(top, c.buttonsTop);
  }
  // Tall and narrow text fields, two captions of different widths.
  const std::string fields = Field("Notes", "TEXT", 250) + Field("LongerCaption", "TEXT", 10);
  Open(Config(Screen("S", "Dlg", "WorkOrder", fields)), "WorkOrder", 1, 1, [&](frmDialog& f) {
    forms::TextBox& tall = f.txtText(1);
    forms::TextBox& narrow = f.txtText(2);
    EXPECT_EQ(tall.Height(), 800);
    // A wide field is shown at 30 characters and made taller, yet still accepts its full 250. The
    // field of 10 keeps its own width and the height of one line.
    EXPECT_EQ(tall.Width(), Chars(30));
    EXPECT_EQ(tall.MaxLength(), 250);
    EXPECT_EQ(narrow.Height(), 315);
    EXPECT_EQ(narrow.Width(), Chars(10));
    EXPECT_EQ(tall.Top(), 300);
    EXPECT_EQ(narrow.Top(), 900);  // 600 below a tall line
    // Each label is as wide as its caption plus three characters. The boxes line up to the right
    // of the widest one: "LongerCaption" has 13, so both start at 16 characters plus 100.
    EXPECT_EQ(f.lblLabel(1).Width(), Chars(5 + 3));
    EXPECT_EQ(f.lblLabel(2).Width(), Chars(13 + 3));
    EXPECT_EQ(tall.Left(), Chars(16) + 100);
    EXPECT_EQ(narrow.Left(), Chars(16) + 100);
    // The tall line takes 600 and the narrow one 300, so the next free top is 300 + 600 + 300 =
    // 1200, and the buttons and the form's height are counted from there.
    EXPECT_EQ(f.cmdOK.Top(), 1200 + 600);
    EXPECT_EQ(f.cmdCancel.Left(), 2200);
    EXPECT_EQ(f.Height(), 1200 + 1400);
    // Widest label plus widest box plus 400, but at least 5000. At a font size of 8 that would be
    // 46 * 120 + 400 = 5920.
    EXPECT_EQ(f.Width(), std::max(5000.0f, Chars(16) + Chars(30) + 400));
    EXPECT_EQ(f.fraDlg.Left(), 60);
    EXPECT_EQ(f.fraDlg.Top(), 0);
    EXPECT_EQ(f.fraDlg.Width(), f.Width() - 200);
    EXPECT_EQ(f.fraDlg.Height(), f.Height() - 420);
    EXPECT_TRUE(tall.MultiLine());
  });
  EXPECT_TRUE(shown);
}

TEST_F(RecordDialogTest, ValuesShownPerActionAndTheOwnerSwitchedOff) {
  const std::string fields = Field("CommentText", "TEXT", 20, "0") +
                             Field("Slot", "TABLE", 2, "1", "1", Lookup("TimeSlot", {{"Code", "TimeSlot"}, {"Desc", "SlotDesc"}}));
  const dom::Node screen = Config(Screen("CommentEdit", "Dlg", "WorkComment", fields));
  struct Case {
    int32_t action, row;
    const char* text;
    const char* combo;
  };
  // Action 0 is a new record: the text is empty and the combo stands on its first entry. Actions 1
  // and 2 show the record at the given row, counted from 1, so row 2 is "Dog" with its afternoon
  // slot.
  for (const Case& c : {Case{0, 0, "", "AM - Morning"}, Case{1, 2, "Dog", "PM - Afternoon"}, Case{2, 1, "Gate", "AM - Morning"}}) {
    SCOPED_TRACE(c.action);
    Open(screen, "WorkComment", c.action, c.row, [&](frmDialog& f) {
      EXPECT_EQ(f.txtText(1).Text(), c.text);
      EXPECT_FALSE(f.txtText(1).Enabled());  // not editable, still shown with its value
      EXPECT_TRUE(f.txtText(1).Visible());
      EXPECT_EQ(f.txtText(1).Tag(), "CommentText");
      // Combos are numbered apart from text boxes: Slot is the screen's second field but its first
      // combo.
      EXPECT_EQ(f.cmbComboBox(2 - 1).Text(), c.combo);
      EXPECT_EQ(f.Caption(), "CommentEdit");
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ownerOffWhileOpen);
    EXPECT_TRUE(ownerOn);
    // Only the controls at index 0 may remain. Copies left behind would meet those of the next
    // Open, since the same helper and dialog serve all three runs.
    EXPECT_FALSE(helper.Dialog().Loaded());  // the copies went with the window
    EXPECT_EQ(helper.Dialog().txtText.Count(), 1);
  }
}

TEST_F(RecordDialogTest, WriteBackAndItsRefusals) {
  // Makes CommentText the key that a new record is checked against, so "Gate", already in the
  // fixture's first comment, is refused.
  const std::string keys = "<KeyFields><KeyField>CommentText</KeyField></KeyFields>";
  // Slot, Other and Status are combos 1, 2 and 3. Slot and Other both aim at the TimeSlot column,
  // and Status aims at CommentText, so the record read at the end shows which of them wins.
  const std::string fields =
      Field("CommentText", "TEXT", 4) +
      Field("Slot", "TABLE", 2, "1", "1", Lookup("TimeSlot", {{"Code", "TimeSlot"}, {"Desc", "SlotDesc"}})) +
      Field("Other", "TABLE", 2, "1", "1", Lookup("TimeSlot", {{"Code", "TimeSlot"}})) +
      Field("Status", "TABLE", 2, "1", "0", Lookup("TimeSlot", {{"Code", "CommentText"}}));
  const dom::Node screen = Config(Screen("CommentAdd", "Dlg", "WorkComment", fields, keys));
  auto comments = data.GetTable("WorkComment");
  struct Case {
    const char* name;
    const char* text;
    std::function<void(frmDialog&)> more;
    const char* error;  // "" accepted
  };
  // The last two cases share "Bell" on purpose: had the refused one left a record behind, the
  // accepted one would fail as a duplicate. Status is not required, so its list begins with an
  // empty entry, and index 0 selects that.
  const Case cases[] = {
      {"too long", "Fence", [](frmDialog& f) { f.txtText(1).SetMaxLength(0); }, "Invalid CommentText"},
      {"duplicate key", "Gate", nullptr, "DuplicateRecord"},
      {"empty text", "", nullptr, "InvalidData"},
      {"combo emptied", "Bell", [](frmDialog& f) { f.cmbComboBox(2).SetText(""); }, "InvalidData"},
      {"Status empty passes", "Bell", [](frmDialog& f) { f.cmbComboBox(3).SetListIndex(0); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t before = comments->Count();
    std::string error;
    bool errorShown = false, closed = false;
    Open(screen, "WorkComment", 0, 0, [&](frmDialog& f) {
      // Runs before the text is set: with the limit of 4 lifted, the box takes all five letters of
      // "Fence" and the check behind OK has to catch them.
      if (c.more) c.more(f);
      f.txtText(1).SetText(c.text);
      UserInput::Click(f.cmdOK);
      // A refusal keeps the window up with its message, so visibility tells the two outcomes
      // apart. The message is read here because Open cancels the window right after.
      closed = !f.Visible();
      if (!closed) {
        error = f.lblErr.Caption();
        errorShown = f.lblErr.Visible();
        EXPECT_EQ(f.lblErr.Top(), f.cmdOK.Top() - 300);
      }
    });
    // Fetched again so that the count comes from the table the data holds now, whatever the write
    // did with the earlier one.
    comments = data.GetTable("WorkComment");
    EXPECT_EQ(closed, std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(errorShown, !std::string(c.error).empty());
    EXPECT_EQ(comments->Count(), before + (closed ? 1 : 0));
  }
  // The accepted record: the first lookup's code and text, the second's code dropped (the
  // first wins), Status never written.
  auto row = comments->Row(comments->Count());
  EXPECT_EQ(row->Field(Variant("CommentText")), "Bell");
  EXPECT_EQ(row->Field(Variant("TimeSlot")), "AM");
  EXPECT_EQ(row->Field(Variant("SlotDesc")), "Morning");
}

TEST_F(RecordDialogTest, TypeAheadCompletesFromTheList) {
  const std::string fields = Field("Pick", "TABLE", 2, "1", "1", Lookup("TimeSlot", {{"Code", "Slot"}}));
  Open(Config(Screen("S", "Dlg", "WorkComment", fields)), "WorkComment", 0, 0, [&](frmDialog& f) {
    EXPECT_EQ(f.cmbComboBox(1).Width(), 1238);  // short entries: the minimum
    // Both combos get the same three entries, in an order where "Alpha" comes before "ABC", so
    // that the first match for "a" and for "ab" differ.
    for (forms::ComboBox* c : {&f.cmbComboBox(1), &loose}) {
      c->Clear();
      for (const char* e : {"Alpha", "ABC", "Abd"}) c->AddItem(e);
    }
    // A combo of its own: the completion runs only when called.
    struct Case {
      const char* before;
      int caret;
      const char* after;
      int caretAfter;
    };
    // Case is ignored and the first match in list order wins: "ab" becomes "ABC" with the caret
    // still after the two typed letters. Without a match the last typed character is taken back,
    // so "Alx" becomes "Al" and is not completed again, and "x" leaves nothing. With the caret at
    // 0 the text stays as it is.
    for (const Case& k : {Case{"ab", 2, "ABC", 2}, Case{"x", 1, "", 0}, Case{"Alx", 3, "Al", 2}, Case{"ab", 0, "ab", 0}}) {
      loose.SetText(k.before);
      loose.SetSelStart(k.caret);
      f.AutoCompleteCombo(loose);
      EXPECT_EQ(loose.Text(), k.after) << k.before;
      EXPECT_EQ(loose.SelStart(), k.caretAfter) << k.before;
    }
    // Typed into the dialog's combo, as a person does.
    forms::ComboBox& c = f.cmbComboBox(1);
    c.SetText("");
    c.SetFocus();
    // The first key alone matches "Alpha", so the second has to move the choice on to "ABC" even
    // though the box has already been completed once.
    UserInput::Type("ab");
    EXPECT_EQ(c.Text(), "ABC");
    EXPECT_EQ(c.SelStart(), 2);
  });
  EXPECT_TRUE(shown);
}

TEST_F(RecordDialogTest, LookupLists) {
  // Keeps the rows whose Kind is "A", which drops EV from the slots.
  const std::string slotWhere = "<MDWhereClause><MDWhereField>Kind</MDWhereField><MDWhereValue>A</MDWhereValue></MDWhereClause>";
  // Names no field: for the ProcessingCode table the value itself is the processing type, so "T"
  // leaves out P6.
  const std::string procWhere = "<MDWhereClause><MDWhereValue>T</MDWhereValue></MDWhereClause>";
  struct Case {
    const char* name;
    std::string lookup;
    const char* required;
    const char* value;
    std::vector<std::string> entries;
    const char* chosen;
  };
  // A value that matches no code falls back to the first entry, which for a field that is not
  // required is the empty one. A missing table or where column gives no rows rather than an error.
  // The processing codes come out sorted by code, with P0 first although it was added last, and
  // nothing is chosen there even though P1 is listed.
  const Case cases[] = {
      {"two columns", Lookup("TimeSlot", {{"Code", "A"}, {"Desc", "B"}}), "1", "PM",
       {"AM - Morning", "PM - Afternoon", "EV - Evening"}, "PM - Afternoon"},
      {"one column, no match", Lookup("TimeSlot", {{"Code", "A"}}), "1", "ZZ", {"AM", "PM", "EV"}, "AM"},
      {"where clause", Lookup("TimeSlot", {{"Code", "A"}}, slotWhere), "1", "", {"AM", "PM"}, "AM"},
      {"not required, no match", Lookup("TimeSlot", {{"Code", "A"}}, slotWhere), "0", "ZZ", {"", "AM", "PM"}, ""},
      {"missing where column",
       Lookup("TimeSlot", {{"Code", "A"}},
              "<MDWhereClause><MDWhereField>Nope</MDWhereField><MDWhereValue>A</MDWhereValue></MDWhereClause>"),
       "1", "", {}, ""},
      {"missing table", Lookup("Nowhere", {{"Code", "A"}}), "0", "", {""}, ""},
      {"users active today", Lookup("User", {{"LoginID", "A"}, {"FirstName", "B"}}), "1", "dee",
       {"ann - Ann", "dee - Dee"}, "dee - Dee"},
      {"processing codes", Lookup("ProcessingCode", {{"Code", "A"}}, procWhere), "1", "P1",
       {"P0 - First equal", "P1 - Type and class", "P2 - Any type", "P5 - No start"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fields = Field("Pick", "TABLE", 2, "1", c.required, c.lookup);
    // The columns A and B do not exist in WorkComment, so the choice in the list rests on the
    // value handed to Open and not on the record.
    Open(Config(Screen("S", "Dlg", "WorkComment", fields)), "WorkComment", 1, 1, [&](frmDialog& f) {
      forms::ComboBox& combo = f.cmbComboBox(1);
      EXPECT_EQ(Entries(combo), c.entries);
      EXPECT_EQ(combo.Text(), c.chosen);
    }, "", c.value);
    EXPECT_TRUE(shown);
  }
  // The width follows the longest entry's characters, never below the minimum.
  const std::string fields = Field("Pick", "TABLE", 2, "1", "1", Lookup("ProcessingCode", {{"Code", "A"}}, procWhere));
  Open(Config(Screen("S", "Dlg", "WorkComment", fields)), "WorkComment", 0, 0, [&](frmDialog& f) {
    // That entry has 19 characters: two for the code, three for the separator and 14 for the
    // description. At a font size of 8 it would need 19 * 120 = 2280, well above the minimum.
    EXPECT_EQ(f.cmbComboBox(1).Width(), std::max(1238.0f, Chars(19)));  // "P1 - Type and class"
  });
}

}  // namespace
}  // namespace qor::ashgrove::test
