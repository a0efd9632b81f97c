#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Picker.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "testing/HeadlessUi.h"
#include "testing/QorTesting.h"

namespace qor::kit::test {
namespace {

using forms::UserInput;

class PickerTest : public qor::test::HeadlessUiTest {
 protected:
  PickerTest() {
    form.Move(0, 0, 6000, 5000);
    picker.InitNew();
    picker.Move(120, 120, 3000, 3000);
    picker.SelectionChanged.Connect([this] { ++notices; });
    form.Show();
  }
  // A "Role" table: code, description, second column, filter column.
  std::shared_ptr<QorWebTable> Table(const std::vector<std::string>& rows) {
    auto table = doc.AddTable("Role", "code,desc,note,hidden");
    for (const std::string& r : rows) table->AddRowQuick(r);
    return table;
  }
  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (const auto& item : picker.PickList.ListItems()) tags.push_back(CStr(item->Tag()));
    return tags;
  }
  bool PartsShown() const {
    return picker.PickList.Visible() && picker.chkPicker.Visible() && picker.cmdClear.Visible() &&
           picker.cmdReset.Visible();
  }
  void ClickItem(int position) {
    const gfx::Rect r = picker.PickList.ItemRect(*picker.PickList.ListItems()(position));
    UserInput::ClickAt(picker.PickList, float((r.Left + 4) * 15), float((r.Top + 3) * 15));
  }

  QorWebData doc;
  forms::Form form{"frmFilter"};
  Picker picker{form, "lstTechs"};
  int notices = 0;
};

TEST_F(PickerTest, SelectionTextsRoundTrip) {
  auto table = Table({"A,Alpha,,", "B,Bravo,,", "C,Charlie,,"});
  picker.LoadList(*table, 1, 2);
  struct Case {
    const char* set;
    const char* codes;
    const char* descs;
  };
  const Case cases[] = {
      {"", "0", "0"},           {"0", "0", "0"},
      {"1", "1|A|B|C", "1|Alpha|Bravo|Charlie"},
      {"1|b", "1|B", "1|Bravo"}, {"0|A", "0|A", "0|Alpha"},
      {"1|A|C", "1|A|C", "1|Alpha|Charlie"},
      {"1|Z|C", "1|C", "1|Charlie"},  // codes the list lacks are ignored
      {"x|A", "0|A", "0|Alpha"},     // a first element that is no number unchecks
      {"3|B", "0|B", "0|Bravo"},     // as does a number that is no box state
      {"2|A", "2|A", "2|Alpha"},     // greyed
  };
  for (const Case& c : cases) {
    notices = 0;
    picker.Setselected(c.set);
    EXPECT_EQ(picker.selected(), c.codes) << c.set;
    EXPECT_EQ(picker.selectedDesc(), c.descs) << c.set;
    EXPECT_EQ(notices, 0) << "applying a text is quiet: " << c.set;
  }
  // Stored search requests take "1" as a ticked box with nothing chosen.
  picker.SetCheckAloneSelectsAll(false);
  picker.Setselected("1");
  EXPECT_EQ(picker.selected(), "1");
}

TEST_F(PickerTest, LoadListCountsFilteredRowsAndKeepsPositions) {
  auto table = Table({"A,Alpha,one,", "B,Bravo,two,x", "C,Charlie,three,"});
  picker.SetSorted(false);
  picker.LoadList(*table, 1, 2, 3, 4);
  EXPECT_EQ(picker.Count(), 3);  // the skipped row counts
  EXPECT_EQ(Tags(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(picker.PickList.ListItems()(2)->Key(), "_C");
  EXPECT_EQ(picker.PickList.ListItems()(2)->Text(), "Charlie");
  EXPECT_TRUE(PartsShown());
  // The single column is fitted to the widest text.
  const int widest = picker.PickList.Font().TextWidth("Charlie");
  EXPECT_EQ(picker.PickList.ColumnHeaders()(1)->Width(), (widest + 8) * 15);

  auto empty = doc.AddTable("Empty", "code,desc");
  picker.LoadList(*empty, 1, 2);
  EXPECT_EQ(picker.Count(), 0);
  EXPECT_FALSE(picker.PickList.Visible() || picker.chkPicker.Visible() || picker.cmdClear.Visible() ||
               picker.cmdReset.Visible());
  picker.LoadList(*table, 1, 2);
  EXPECT_TRUE(PartsShown());

  // A repeated code keeps its first row; the positions close up.
  auto repeated = doc.AddTable("Twice", "code,desc");
  for (const char* r : {"A,Alpha", "A,Again", "B,Bravo"}) repeated->AddRowQuick(std::string(r));
  picker.LoadList(*repeated, 1, 2);
  EXPECT_EQ(Tags(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(picker.PickList.ListItems()(1)->Text(), "Alpha");
}

TEST_F(PickerTest, ASortedListKeepsEachRowsSecondColumnWithItsItem) {
  auto table = Table({"C,Charlie,three,", "A,Alpha,one,", "B,Bravo,two,"});
  picker.SetDoubleColumn(true);
  picker.LoadList(*table, 1, 2, 3);
  ASSERT_EQ(Tags(), (std::vector<std::string>{"A", "B", "C"}));
  for (const auto& [position, note] : std::vector<std::pair<int, std::string>>{{1, "one"}, {2, "two"}, {3, "three"}})
    EXPECT_EQ(picker.PickList.ListItems()(position)->SubItems(1), note);
  // The board's lists: "1" alone checks the box and selects nothing; the buttons' phrases
  // carry the prefix given.
  picker.SetCheckAloneSelectsAll(false);
  picker.Setselected("1");
  EXPECT_EQ(picker.selected(), "1");
  picker.SetButtons(*test::MakeTranslate({{"Clear", "Leeren"}, {"Picker-Clear", "Borrar"}}), "Picker-");
  EXPECT_EQ(picker.cmdClear.Caption(), "Borrar");
  EXPECT_EQ(picker.cmdReset.Caption(), "Reset");
}

// The selection worked out from a table without loading it must be what loading it and then
// applying the text leaves, for every kind of list: sorted either way or not, "1" alone
// selecting everything or nothing, sorted by a sub-item's column with one column or two.
TEST_F(PickerTest, TheSelectionWorkedOutFromATableIsTheLoadedLists) {
  // Codes repeated (the first row kept), differing only in letter case, empty, a prefix of
  // another; descriptions equal under the text comparison but not byte for byte, and sorting
  // otherwise than their codes.
  // With the filter column, rows marked in it are left out before a repeated code keeps its
  // first row ("B" then sorts by "Zulu").
  auto table = Table({"m,Mike,one,", "B,bravo,two,x", "a,Alpha,,", "A,alpha,,", "B,Zulu,three,", ",Blank,,",
                      "ab,Bravo,,", "c,Charlie,,y", "AB,alpha,,", "x,éclair,,", "y,Eclair,,"});
  struct Setup {
    bool sorted;
    int order;
    int key;
    bool checkAlone;
    bool twoColumns;
  };
  const Setup setups[] = {{true, forms::lvwAscending, 0, true, false},  {true, forms::lvwDescending, 0, true, false},
                          {false, forms::lvwAscending, 0, true, false}, {true, forms::lvwAscending, 0, false, false},
                          {true, forms::lvwAscending, 1, true, false},  {true, forms::lvwAscending, 1, true, true},
                          {true, forms::lvwDescending, 1, true, true},  {true, forms::lvwAscending, 2, true, true}};
  const char* const texts[] = {"",       "0",        "1",         "2",       "x|a",          "0|A|B",    "1|a",
                               "1|AB|m", "1|zz",     "2|B|ab|a",  "1|",      "1|A|a|AB|ab|", "1|C|Y|X|M", "7|m",
                               "1|b|b",  "1||m"};
  auto other = doc.AddTable("Other", "code,desc");
  other->AddRowQuick(std::string("q,Quebec"));
  for (const Setup& setup : setups) {
    picker.SetSorted(setup.sorted);
    picker.PickList.SetSortOrder(setup.order);
    picker.PickList.SetSortKey(setup.key);
    picker.SetCheckAloneSelectsAll(setup.checkAlone);
    picker.SetDoubleColumn(setup.twoColumns);
    picker.LoadList(*other, 1, 2);
    for (const char* text : texts)
      for (const int16_t filter : {0, 4}) {
        const Picker::Listing listing = picker.ListingOf(*table, 1, 2, 3, filter);
        const std::string worked = picker.SelectedIn(listing, text);
        EXPECT_EQ(Tags(), std::vector<std::string>{"q"}) << "the list is left as it is";
        picker.LoadList(*table, 1, 2, 3, filter);
        picker.Setselected(text);
        EXPECT_EQ(worked, picker.selected()) << text << " sorted " << setup.sorted << " order " << setup.order
                                             << " key " << setup.key << " check alone " << setup.checkAlone
                                             << " two columns " << setup.twoColumns << " filter " << filter;
        picker.LoadList(*other, 1, 2);
      }
  }
  // An empty table lists nothing; a row too short for a column read fails as the load fails
  // (the second column is read for the items made, with two columns shown).
  picker.SetCheckAloneSelectsAll(true);
  EXPECT_EQ(picker.SelectedIn(picker.ListingOf(*doc.AddTable("None", "code,desc"), 1, 2), "1|a"), "1");
  auto shortRows = doc.AddTable("Short", "code,desc,note");
  for (const char* r : {"a,Alpha,one", "a,Again", "b,Bravo", "c"}) shortRows->AddRowQuick(std::string(r));
  picker.SetDoubleColumn(true);
  struct Read {
    int16_t second;
    int32_t rows;
    bool fails;
  };
  // A repeated code's row makes no item: its second column is not read.
  for (const Read read : {Read{3, 2, false}, Read{3, 3, true}, Read{0, 3, false}, Read{0, 4, true}}) {
    auto rows = doc.AddTable("Rows" + std::to_string(read.second) + std::to_string(read.rows), "code,desc,note");
    for (int32_t i = 1; i <= read.rows; ++i) rows->AddRowQuick(shortRows->Row(i)->RawText());
    int32_t worked = 0, loaded = 0;
    try {
      (void)picker.ListingOf(*rows, 1, 2, read.second);
    } catch (const Error& e) {
      worked = e.Number();
    }
    try {
      picker.LoadList(*rows, 1, 2, read.second);
    } catch (const Error& e) {
      loaded = e.Number();
    }
    EXPECT_EQ(loaded != 0, read.fails) << read.second << " " << read.rows;
    EXPECT_EQ(worked, loaded) << read.second << " " << read.rows;
  }
}

TEST_F(PickerTest, LoadBUIDShowsEveryNonEmptyText) {
  struct Case {
    const char* text;
    bool shown;
    std::vector<std::string> tags;
  };
  // A user with one business unit still sees it and can pick it; only "" hides the parts.
  const Case cases[] = {{"", false, {}},
                        {"10=North", true, {"10"}},
                        {"10=North|20=South", true, {"10", "20"}},
                        {"10=North|10=Again|20=South", true, {"10", "20"}}};
  for (const Case& c : cases) {
    picker.LoadBUID(c.text);
    EXPECT_EQ(PartsShown(), c.shown) << c.text;
    EXPECT_EQ(Tags(), c.tags) << c.text;
  }
  EXPECT_EQ(picker.PickList.ListItems()(2)->Text(), "South");
  EXPECT_EQ(qor::test::ErrorOf([&] { picker.LoadBUID("10=North|20"); }), 9);
  EXPECT_EQ(Tags(), (std::vector<std::string>{"10"}));
}

TEST_F(PickerTest, UserActionsRaiseSelectionChanged) {
  auto table = Table({"A,Alpha,,", "B,Bravo,,", "C,Charlie,,"});
  picker.LoadList(*table, 1, 2);
  picker.Setselected("0");
  // An item click on an unchecked box checks it: the box's notice and the item's.
  notices = 0;
  ClickItem(2);
  EXPECT_EQ(picker.selected(), "1|B");
  EXPECT_EQ(notices, 3);  // box, item, list
  // Ctrl+A selects every item.
  notices = 0;
  UserInput::PressKey('A', forms::vbCtrlMask, &form);
  EXPECT_EQ(picker.selected(), "1|A|B|C");
  EXPECT_EQ(notices, 1);
  // Clear empties the selection and unchecks the box.
  notices = 0;
  UserInput::Click(picker.cmdClear);
  EXPECT_EQ(picker.selected(), "0");
  EXPECT_EQ(notices, 2);  // box, button
  // Reset applies the last text the host set.
  picker.Setselected("1|C");
  ClickItem(1);
  notices = 0;
  UserInput::Click(picker.cmdReset);
  EXPECT_EQ(picker.selected(), "1|C");
  EXPECT_EQ(notices, 1);
  // Preselect: nothing on an empty list, else the first item alone.
  picker.Preselect(true);
  EXPECT_EQ(picker.selected(), "1|A");
  picker.LoadBUID("");
  picker.Setselected("0");
  picker.Preselect(true);
  EXPECT_EQ(picker.selected(), "0");
}

TEST_F(PickerTest, SpecificSelectionClearAndTheBox) {
  auto table = Table({"WS1,North yard,,", "WS2,South yard,,", "WS3,East yard,,", "WS4,West yard,,"});
  picker.SetSorted(false);
  picker.LoadList(*table, 1, 2);
  struct Case {
    const char* before;
    const char* specific;
    const char* after;
  };
  const Case cases[] = {
      // The current entry (the last selected) and the earlier ones deselected, later ones kept.
      {"1|WS1|WS3|WS4", "ws2 - South yard", "1|WS2|WS3"},
      {"0", "WS1 - North yard", "1|WS1"},
      {"1|WS2", "", "0"},
      {"1|WS2", "ZZ - Nowhere", "1"},
  };
  for (const Case& c : cases) {
    picker.Setselected(c.before);
    notices = 0;
    picker.selectedSpecific(c.specific);
    EXPECT_EQ(picker.selected(), c.after) << c.specific;
    EXPECT_EQ(notices, 0) << c.specific;
  }
  // Reset applies the text given last as a selection text: "code - description" is none.
  picker.selectedSpecific("WS2 - South yard");
  ClickItem(4);
  UserInput::Click(picker.cmdReset);
  EXPECT_EQ(picker.selected(), "0");
  // Clear deselects the current entry only, quietly.
  picker.Setselected("1|WS1|WS3");
  notices = 0;
  picker.Clear();
  EXPECT_EQ(notices, 0);
  const std::string left = picker.selected();
  EXPECT_EQ(std::count(left.begin(), left.end(), '|'), 1) << left;
  // Unticking the box, in code or by a click, leaves nothing selected.
  picker.Setselected("1|WS1|WS3");
  notices = 0;
  UserInput::Click(picker.chkPicker);
  EXPECT_EQ(picker.selected(), "0");
  EXPECT_EQ(notices, 1);
}

TEST_F(PickerTest, ColumnsRatioAndLayout) {
  struct Ratio {
    float set, stored;
  };
  for (const Ratio r : {Ratio{0, 1}, Ratio{-2, 1}, Ratio{1, 1}, Ratio{3, 1}, Ratio{0.4f, 0.4f}}) {
    picker.SetFirstColumnRatio(r.set);
    EXPECT_FLOAT_EQ(picker.FirstColumnRatio(), r.stored) << r.set;
  }
  auto& columns = picker.PickList.ColumnHeaders();
  const double width = picker.Width();
  picker.SetDoubleColumn(true);
  ASSERT_EQ(columns.Count(), 2);
  const double inner = picker.PickList.Width() - 60;
  EXPECT_NEAR(columns(1)->Width(), inner * 0.4, 1);
  EXPECT_NEAR(columns(2)->Width(), inner - columns(1)->Width(), 1);
  EXPECT_EQ(columns(1)->Text(), "Code");
  EXPECT_EQ(columns(2)->Text(), "Desc");
  EXPECT_EQ(picker.Width(), width);
  picker.SetDoubleColumn(false);
  EXPECT_EQ(columns.Count(), 1);

  // Layout: the list between the box and the buttons, the buttons halving the width.
  picker.Move(0, 0, 3001, 3000);
  EXPECT_EQ(picker.PickList.Top(), picker.chkPicker.Height() + 30);
  EXPECT_EQ(picker.PickList.Height(), 3000 - picker.cmdClear.Height() - picker.chkPicker.Height() - 60);
  EXPECT_EQ(picker.cmdClear.Width(), 1500 - 30);
  EXPECT_EQ(picker.cmdReset.Left(), 1500);
  EXPECT_EQ(picker.cmdReset.Width(), 3001 - 1500);
  EXPECT_EQ(columns(1)->Width(), 3001 - 315);
  // Smaller than its fixed parts: the sizes stop at 0.
  picker.Move(0, 0, 20, 100);
  EXPECT_EQ(picker.PickList.Height(), 0);
  EXPECT_EQ(picker.cmdClear.Width(), 0);
  EXPECT_EQ(columns(1)->Width(), 0);
}

TEST_F(PickerTest, StoredPropertiesAndButtons) {
  picker.SetButtons(*MakeTranslate({{"Clear", "Borrar"}, {"Reset", "Restablecer"}}));
  EXPECT_EQ(picker.cmdClear.Caption(), "Borrar");
  EXPECT_EQ(picker.cmdReset.Caption(), "Restablecer");
  EXPECT_EQ(picker.Caption(), "lstTechs");
  EXPECT_TRUE(picker.Save().Names().empty());
  picker.SetCaption("Role");
  picker.SetConfigTable("Role");
  picker.SetConfigID("role");
  picker.SetResourceID(3);
  picker.SetMultiSelect(false);
  picker.SetFirstColumnRatio(0.25f);
  picker.SetDoubleColumn(true);
  picker.Setselected("1|A");
  picker.SetEnabled(false);
  forms::PropertyBag bag = picker.Save();
  EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Enabled", "MultiSelect", "Selected", "Caption",
                                                    "FirstColumnRatio", "DoubleColumn", "ConfigID", "ResourceID",
                                                    "ConfigTable"}));
  Picker loaded(form, "lstLoaded");
  loaded.Load(bag);
  EXPECT_EQ(loaded.selected(), "1");  // the list is still empty: only the box took it
  EXPECT_EQ(loaded.Caption(), "Role");
  EXPECT_FALSE(loaded.Enabled());
  EXPECT_FALSE(loaded.cmdReset.Enabled());
  EXPECT_FALSE(loaded.MultiSelect());
  EXPECT_FLOAT_EQ(loaded.FirstColumnRatio(), 0.25f);
  EXPECT_TRUE(loaded.DoubleColumn());
  EXPECT_EQ(loaded.PickList.ColumnHeaders().Count(), 2);
  EXPECT_EQ(loaded.ConfigID(), "role");
  EXPECT_EQ(loaded.ConfigTable(), "Role");
  EXPECT_EQ(loaded.ResourceID(), 3);
  loaded.LoadBUID("A=Alpha|B=Bravo");
  UserInput::Click(loaded.cmdReset);  // disabled: the click is the form's
  loaded.SetEnabled(true);
  UserInput::Click(loaded.cmdReset);
  EXPECT_EQ(loaded.selected(), "1|A");
}

}  // namespace
}  // namespace qor::kit::test
