#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Forms/ListView.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Forms/tests/CommonControlsFixture.h"
#include "Platform/Forms/tests/ListViewFixture.h"

namespace qor::forms::test {
namespace {

TEST_F(ListViewTest, SortingByAColumnAsTextKeepsTiesInTheirOrder) {
  struct Case {
    int key;
    int order;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      // "A" and "a", "b" and "B" are equal as text: each pair stays in the order added.
      {0, lvwAscending, {"k2", "k3", "k1", "k4", "k5"}},
      {0, lvwDescending, {"k5", "k1", "k4", "k2", "k3"}},
      // By the first sub-item: "10" < "9" as text; k5 has none, which sorts first.
      {1, lvwAscending, {"k5", "k1", "k4", "k2", "k3"}},
      {1, lvwDescending, {"k2", "k3", "k1", "k4", "k5"}},
      // A sub-item no item has: every text is "", so nothing moves.
      {2, lvwAscending, {"k1", "k2", "k3", "k4", "k5"}},
  };
  for (const auto& c : cases) {
    frmListView f;
    f.Fill({"b|10", "A|9", "a|9", "B|10", "c"});
    f.lvMail.SetSortKey(c.key);
    f.lvMail.SetSortOrder(c.order);
    EXPECT_EQ(Keys(f.lvMail), (std::vector<std::string>{"k1", "k2", "k3", "k4", "k5"})) << "not Sorted yet";
    f.lvMail.SetSorted(true);
    EXPECT_EQ(Keys(f.lvMail), c.keys) << "key " << c.key << " order " << c.order;
    EXPECT_EQ(f.lvMail.ListItems()(1)->Index(), 1);
    EXPECT_EQ(f.lvMail.ListItems()(c.keys[0])->Index(), 1);
  }
}

TEST_F(ListViewTest, LongAndShortTextsSortByEveryCharacterAroundTheSixteenth) {
  frmListView f;
  // k1, k2 and k5 are equal as text; k6 ends in an accented letter, k3 is one; k8 and k9
  // differ only in their 27th character.
  f.Fill({"abcdefghijklmnopX", "ABCDEFGHIJKLMNOPx", "\xC3\x84", "abcdefghijklmnop", "abcdefghijklmnopx",
          "abcdefghijklmnop\xC3\xA9", "abcdefghijklmno", "abcdefghijklmnopqrstuvwxyz1", "abcdefghijklmnopqrstuvwxyz0"});
  f.lvMail.SetSorted(true);
  EXPECT_EQ(Keys(f.lvMail), (std::vector<std::string>{"k7", "k4", "k9", "k8", "k1", "k2", "k5", "k6", "k3"}));
  f.lvMail.SetSortOrder(lvwDescending);
  EXPECT_EQ(Keys(f.lvMail), (std::vector<std::string>{"k3", "k6", "k1", "k2", "k5", "k8", "k9", "k4", "k7"}));
  // Back again: the equal texts keep the order they were added in.
  f.lvMail.SetSortOrder(lvwAscending);
  EXPECT_EQ(Keys(f.lvMail), (std::vector<std::string>{"k7", "k4", "k9", "k8", "k1", "k2", "k5", "k6", "k3"}));
}

TEST_F(ListViewTest, ShortTextsSortAsTheirTextCompareAtTheLettersEdgesInEveryByte) {
  // The characters beside the letters ("@", "[", "`", "{") do not fold; the letters fold in
  // whichever of the first sixteen bytes they stand.
  std::vector<std::string> texts;
  for (const size_t at : {0u, 5u, 7u, 8u, 14u, 15u})
    for (const char c : std::string("@AZ[`az{_Mm"))
      texts.push_back(std::string(at, 'm') + c + std::string(at < 15 ? 1 : 0, 'Q'));
  std::vector<std::string> added;
  for (size_t i = 0; i < texts.size(); ++i) added.push_back(texts[i * 7 % texts.size()]);
  for (const int order : {lvwAscending, lvwDescending}) {
    frmListView f;
    for (const auto& t : added) f.lvMail.ListItems().Add(0, "", t);
    f.lvMail.SetSortOrder(order);
    f.lvMail.SetSorted(true);
    std::vector<std::string> expected = added;
    std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
      const int c = StrComp(a, b, vbTextCompare);
      return order == lvwAscending ? c < 0 : c > 0;
    });
    EXPECT_EQ(ItemTexts(f.lvMail), expected) << order;
  }
}

TEST_F(ListViewTest, ManyItemsSortAsAStableSortOfTheirTextsWithTheirIndexesInTurn) {
  // Thousands of items: texts that share bytes in every place, equal ones in other letter cases,
  // empty ones, accented ones and long ones alike in their first sixteen bytes; every order and
  // key, sorted afresh and turned round, against a stable sort of the texts.
  const std::string parts[] = {"", "a", "B", "ab", "Ab", "\xC3\xA9", "WO-3000", "wo-3001", "zz", "0"};
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    std::string t = parts[i % 10] + parts[i * 7 % 10] + parts[i * 13 % 9];
    if (i % 5 == 1) t = std::string(static_cast<size_t>(1 + i % 19), "qQ"[i % 2]) + parts[i % 10];
    if (i % 11 == 0) t = "abcdefghijklmnop" + parts[i % 7] + parts[i % 3];
    if (i % 17 == 0) t += std::to_string(i % 5);
    texts.push_back(t);
  }
  for (const int key : {0, 1}) {
    for (const int order : {lvwAscending, lvwDescending}) {
      frmListView f;
      for (const auto& t : texts) {
        auto item = f.lvMail.ListItems().Add(0, "", key == 0 ? t : "x");
        item->SetSubItems(1, key == 1 ? t : "x");
        item->SetTag(Variant(static_cast<int32_t>(f.lvMail.ListItems().Count() - 1)));
      }
      f.lvMail.SetSortKey(key);
      f.lvMail.SetSortOrder(order);
      f.lvMail.SetSorted(true);
      for (const int now : {order, order == lvwAscending ? lvwDescending : lvwAscending}) {
        f.lvMail.SetSortOrder(now);
        // Turned round, the runs of equal texts keep the order the sort before left them in.
        const std::vector<size_t> expected = StableTextOrder(texts, now);
        std::vector<size_t> got;
        bool numbered = true;
        for (int i = 1; i <= f.lvMail.ListItems().Count(); ++i) {
          const auto item = f.lvMail.ListItems()(i);
          got.push_back(static_cast<size_t>(CLng(item->Tag())));
          numbered = numbered && item->Index() == i;
        }
        ASSERT_EQ(got, expected) << "key " << key << " order " << now;
        EXPECT_TRUE(numbered);
      }
      // Items kept past a Clear of the sorted list (lying scattered) are every one let go.
      std::vector<std::shared_ptr<ListItem>> kept;
      for (int i = 1; i <= f.lvMail.ListItems().Count(); i += 97) kept.push_back(f.lvMail.ListItems()(i));
      f.lvMail.SetSelectedItem(kept.back());
      f.lvMail.ListItems().Clear();
      for (const auto& item : kept) {
        EXPECT_EQ(item->Index(), 0);
        EXPECT_EQ(item->Owner(), nullptr);
        EXPECT_FALSE(item->Selected());
      }
    }
  }
}

TEST_F(ListViewTest, AnItemAddedWhileSortedGoesAfterItsEqualsAndEditsDoNotSortAgain) {
  frmListView f;
  f.lvMail.SetSorted(true);
  f.Fill({"m", "c", "x"});
  f.lvMail.ListItems().Add(0, "k4", "M");
  EXPECT_EQ(ItemTexts(f.lvMail), (std::vector<std::string>{"c", "m", "M", "x"}));
  f.lvMail.ListItems()("k2")->SetText("z");
  EXPECT_EQ(ItemTexts(f.lvMail), (std::vector<std::string>{"z", "m", "M", "x"}));
  // Changing the order sorts again.
  f.lvMail.SetSortOrder(lvwDescending);
  EXPECT_EQ(ItemTexts(f.lvMail), (std::vector<std::string>{"z", "x", "m", "M"}));
}

TEST_F(ListViewTest, CodeChangesTheSelectionAndChecksWithoutEvents) {
  frmListView f;
  f.lvMail.SetCheckboxes(true);
  f.Fill({"a", "b", "c"});
  Log log;
  Record(f.lvMail, log);
  f.lvMail.ItemClick.Connect([&](ListItem& i) { log.push_back("ItemClick " + i.Text()); });
  f.lvMail.ItemCheck.Connect([&](ListItem& i) { log.push_back("ItemCheck " + i.Text()); });
  auto& items = f.lvMail.ListItems();
  items(2)->SetSelected(true);
  EXPECT_EQ(f.lvMail.SelectedItem(), items(2));
  // Single selection: selecting another deselects the first.
  f.lvMail.SetSelectedItem(items(3));
  EXPECT_FALSE(items(2)->Selected());
  EXPECT_TRUE(items(3)->Selected());
  items(1)->SetChecked(true);
  EXPECT_TRUE(log.empty());
  // With MultiSelect both stay; SelectedItem is the one selected last.
  f.lvMail.SetMultiSelect(true);
  items(1)->SetSelected(true);
  EXPECT_TRUE(items(3)->Selected());
  EXPECT_EQ(f.lvMail.SelectedItem(), items(1));
  // Removing the current item leaves the other one current.
  items.Remove(1);
  EXPECT_EQ(f.lvMail.SelectedItem()->Text(), "c");
  f.lvMail.SetSelectedItem(nullptr);
  EXPECT_EQ(f.lvMail.SelectedItem(), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(ListViewTest, APersonsClicksRaiseItemClickItemCheckAndColumnClick) {
  frmListView f;
  f.lvMail.SetCheckboxes(true);
  f.Fill({"a|1", "b|2", "c|3"});
  f.Show();
  Log log;
  Record(f.lvMail, log);
  f.lvMail.ItemClick.Connect([&](ListItem& i) { log.push_back("ItemClick " + i.Text()); });
  f.lvMail.ItemCheck.Connect(
      [&](ListItem& i) { log.push_back("ItemCheck " + i.Text() + (i.Checked() ? " on" : " off")); });
  f.lvMail.ColumnClick.Connect([&](ColumnHeader& c) { log.push_back("ColumnClick " + c.Key()); });
  auto& items = f.lvMail.ListItems();

  gfx::Rect row = f.lvMail.ItemRect(*items(2));
  row.Left += 40;  // past the check box
  ASSERT_TRUE(ClickPart(f.lvMail, row));
  EXPECT_EQ(log, (Log{"lvMail.MouseDown1", "lvMail.MouseUp1", "ItemClick b", "lvMail.Click"}));
  EXPECT_EQ(f.lvMail.SelectedItem(), items(2));

  log.clear();
  ASSERT_TRUE(ClickPart(f.lvMail, f.lvMail.CheckBoxRect(*items(3))));
  EXPECT_EQ(log, (Log{"lvMail.MouseDown1", "lvMail.MouseUp1", "ItemCheck c on"}));
  EXPECT_EQ(f.lvMail.SelectedItem(), items(2)) << "a check box click leaves the selection";

  log.clear();
  ASSERT_TRUE(ClickPart(f.lvMail, f.lvMail.HeaderRect(*f.lvMail.ColumnHeaders()(2))));
  EXPECT_EQ(log, (Log{"lvMail.MouseDown1", "lvMail.MouseUp1", "ColumnClick Subject", "lvMail.Click"}));
  EXPECT_EQ(ItemTexts(f.lvMail), (std::vector<std::string>{"a", "b", "c"})) << "the list does not sort itself";

  // Multiple selection: Ctrl adds, Shift extends from the last plain or Ctrl click.
  f.lvMail.SetMultiSelect(true);
  ASSERT_TRUE(ClickPart(f.lvMail, row, vbCtrlMask));
  EXPECT_FALSE(items(2)->Selected());
  gfx::Rect first = f.lvMail.ItemRect(*items(1));
  first.Left += 40;
  ASSERT_TRUE(ClickPart(f.lvMail, first));
  gfx::Rect third = f.lvMail.ItemRect(*items(3));
  third.Left += 40;
  ASSERT_TRUE(ClickPart(f.lvMail, third, vbShiftMask));
  EXPECT_TRUE(items(1)->Selected() && items(2)->Selected() && items(3)->Selected());
  // With the anchor gone, Shift selects only the row clicked.
  items.Remove(1);
  gfx::Rect second = f.lvMail.ItemRect(*items(2));
  second.Left += 40;
  ASSERT_TRUE(ClickPart(f.lvMail, second, vbShiftMask));
  EXPECT_FALSE(items(1)->Selected());
  EXPECT_TRUE(items(2)->Selected());
}

TEST_F(ListViewTest, TheCollectionsRaiseThePlatformsErrors) {
  frmListView f;
  f.Fill({"a", "b"});
  auto& items = f.lvMail.ListItems();
  struct Case {
    const char* what;
    std::function<void()> call;
    int number;
  };
  const Case cases[] = {
      {"duplicate key", [&] { items.Add(0, "k1", "again"); }, 35602},
      {"missing key", [&] { items("nope"); }, 35601},
      {"position 0", [&] { items(0); }, 35600},
      {"position past the end", [&] { items.Remove(3); }, 35600},
      {"add past the end", [&] { items.Add(4, "", "x"); }, 35600},
      {"sub-item past the columns", [&] { items(1)->SetSubItems(3, "x"); }, 380},
      {"sub-item 0", [&] { items(1)->SubItems(0); }, 380},
      {"sort order", [&] { f.lvMail.SetSortOrder(2); }, 380},
      {"column width", [&] { f.lvMail.ColumnHeaders()(1)->SetWidth(-1); }, 380},
      {"column key", [&] { f.lvMail.ColumnHeaders().Add(0, "From"); }, 35602},
      {"key taken by another item", [&] { items(2)->SetKey("k1"); }, 35602},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.number) << c.what;
  EXPECT_EQ(items.Count(), 2);
  EXPECT_EQ(items(2)->Key(), "k2");
  // Keys are compared in their exact letter case.
  EXPECT_FALSE(items.Exists("K1"));
  EXPECT_NO_THROW(items.Add(0, "K1", "c"));
}

TEST_F(ListViewTest, KeysFindTheirItemsThroughInsertsRemovalsAndNewKeys) {
  frmListView f;
  f.Fill({"a", "b", "c"});
  auto& items = f.lvMail.ListItems();
  items.Add(2, "k4", "d");  // between a and b
  EXPECT_EQ(items("k4")->Index(), 2);
  EXPECT_EQ(items("k2")->Index(), 3);
  EXPECT_EQ(items("k3")->Index(), 4);
  items.Remove("k1");
  EXPECT_EQ(items("k4")->Index(), 1);
  EXPECT_FALSE(items.Exists("k1"));
  items.Add(0, "k1", "again");  // the removed item's key is free again
  EXPECT_EQ(items("k1")->Index(), 4);
  items("k2")->SetKey("two");
  EXPECT_FALSE(items.Exists("k2"));
  EXPECT_EQ(items("two")->Text(), "b");
  items("two")->SetKey("");
  EXPECT_FALSE(items.Exists("two"));
  EXPECT_EQ(ErrorOf([&] { items(2)->SetKey("k3"); }), 35602);
  auto kept = items("k3");
  items.Clear();
  EXPECT_FALSE(items.Exists("k3"));
  EXPECT_EQ(kept->Index(), 0);
  EXPECT_NO_THROW(items.Add(0, "k3", "new"));
}

TEST_F(ListViewTest, FindItemHitTestAndScrolling) {
  frmListView f;
  std::vector<std::string> rows;
  for (int i = 1; i <= 40; ++i) rows.push_back("Item " + std::to_string(i) + "|sub " + std::to_string(i));
  f.Fill(rows);
  auto& l = f.lvMail;
  l.ListItems()(7)->SetTag("seven");
  struct Case {
    const char* text;
    int where, start, match;
    const char* found;  // key, "" for none
  };
  const Case cases[] = {
      {"item 3", lvwText, 1, lvwWhole, "k3"},
      {"item 3", lvwText, 1, lvwPartial, "k3"},
      {"item 3", lvwText, 4, lvwPartial, "k30"},
      {"Item", lvwText, 1, lvwWhole, ""},
      {"SUB 12", lvwSubItem, 1, lvwWhole, "k12"},
      {"seven", lvwTag, 1, lvwWhole, "k7"},
  };
  for (const auto& c : cases) {
    auto item = l.FindItem(c.text, c.where, c.start, c.match);
    EXPECT_EQ(item ? item->Key() : "", c.found) << c.text << " from " << c.start;
  }
  EXPECT_EQ(ErrorOf([&] { l.FindItem("x", lvwText, 41); }), 35600);

  EXPECT_EQ(l.GetFirstVisible()->Key(), "k1");
  l.ListItems()(30)->EnsureVisible();
  const auto first = l.GetFirstVisible();
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->Index(), 1);
  EXPECT_FALSE(l.ItemRect(*l.ListItems()(30)).IsEmpty());
  EXPECT_TRUE(l.ItemRect(*l.ListItems()(1)).IsEmpty());
  // HitTest answers the item on the row at a point, nothing on the header.
  const gfx::Rect r = l.ItemRect(*l.ListItems()(30));
  EXPECT_EQ(l.HitTest(200, static_cast<float>((r.Top + 2) * kTwipsPerPixel))->Key(), "k30");
  EXPECT_EQ(l.HitTest(200, 45), nullptr);
}

TEST_F(ListViewTest, ColumnsSizeThemselvesToTheirContents) {
  frmListView f;
  f.Fill({"a|short", "bb|a much longer subject line", "c|x"});
  auto& l = f.lvMail;
  const int widest = l.Font().TextWidth("a much longer subject line");
  // The automatic width through the window's message, as the Parts send it.
  EXPECT_EQ(Window::SendMessage(l.hWnd(), LVM_SETCOLUMNWIDTH, 1, static_cast<LParam>(LVSCW_AUTOSIZE)), 1);
  const double subject = l.ColumnHeaders()(2)->Width();
  EXPECT_GT(subject, widest * 15);
  EXPECT_LT(subject, (widest + 30) * 15);
  EXPECT_EQ(Window::SendMessage(l.hWnd(), LVM_GETCOLUMNWIDTH, 1), static_cast<LResult>(subject / 15));
  // A short column sized to its header keeps room for the caption; the last one sized
  // so takes the rest of the list.
  l.AutoSizeColumn(1, true);
  EXPECT_GT(l.ColumnHeaders()(1)->Width(), l.Font().TextWidth("From") * 15);
  l.AutoSizeColumn(3, true);
  EXPECT_EQ(l.HeaderRect(*l.ColumnHeaders()(3)).Right, l.PixelWidth() - 2);
  EXPECT_EQ(ErrorOf([&] { l.AutoSizeColumn(4); }), 35600);
  EXPECT_EQ(Window::SendMessage(l.hWnd(), LVM_SETCOLUMNWIDTH, 7, 100), 0);
}

TEST_F(ListViewTest, AllColumnsSizedAtOnceTakeTheWidthsEachTakesAlone) {
  for (const bool header : {false, true}) {
    SCOPED_TRACE(header);
    frmListView f;
    f.Fill({"a much longer sender|x", "b|a longer subject|hidden text", "c"});
    auto& l = f.lvMail;
    l.ListItems()(2)->ListSubItems()(1)->SetBold(true);
    for (int c = 1; c <= 3; ++c) l.AutoSizeColumn(c, header);
    std::vector<double> alone;
    for (int c = 1; c <= 3; ++c) alone.push_back(l.ColumnHeaders()(c)->Width());
    for (int c = 1; c <= 3; ++c) l.ColumnHeaders()(c)->SetWidth(300);
    l.AutoSizeColumns(header);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(l.ColumnHeaders()(c)->Width(), alone[c - 1]) << c;
  }
}

TEST_F(ListViewTest, ItemsAndSubItemsACallerKeepsOutliveTheListsClear) {
  frmListView f;
  f.Fill({"a|first", "b|second"});
  auto& items = f.lvMail.ListItems();
  auto kept = items(2);
  auto keptSub = items(1)->ListSubItems()(1);
  // A sub-item refused for its key takes no place.
  EXPECT_EQ(ErrorOf([&] { items(1)->ListSubItems().Add(0, "k", "x"); items(1)->ListSubItems().Add(0, "k", "y"); }),
            35602);
  EXPECT_EQ(items(1)->ListSubItems().Count(), 2);
  items.Clear();
  f.Fill({"c|third"});
  EXPECT_EQ(kept->Owner(), nullptr);
  EXPECT_EQ(kept->Text(), "b");
  EXPECT_EQ(kept->ListSubItems()(1)->Text(), "second");
  EXPECT_EQ(keptSub->Text(), "first");
  EXPECT_EQ(items(1)->SubItems(1), "third");
}

TEST_F(ListViewTest, SubItemsSetByTextActAsSubItemsWhenAskedForBeforeOrAfter) {
  // The same steps on an item whose sub-items were asked for first and on one whose were not.
  for (const bool askedFirst : {false, true}) {
    SCOPED_TRACE(askedFirst);
    frmListView f;
    auto& l = f.lvMail;
    auto item = l.ListItems().Add(0, "k1", "a");
    auto& subs = item->ListSubItems();
    if (askedFirst) {
      EXPECT_EQ(subs.Items().size(), 0u);
    }
    item->SetSubItems(2, "w");  // makes sub-item 1 empty
    item->SetSubItems(2, "y");
    EXPECT_EQ(subs.Count(), 2);
    EXPECT_TRUE(subs.Exists(2));
    EXPECT_FALSE(subs.Exists(3));
    EXPECT_FALSE(subs.Exists("k"));
    EXPECT_EQ(item->SubItems(1), "");
    EXPECT_EQ(l.FindItem("Y", lvwSubItem), item);
    item->SetSubItemsForeColor(gfx::vbBlue);
    auto second = subs(2);
    EXPECT_EQ(second->Text(), "y");
    EXPECT_EQ(second->Index(), 2);
    EXPECT_EQ(subs(1)->ForeColor(), gfx::vbBlue);
    EXPECT_EQ(second->ForeColor(), gfx::vbBlue);
    EXPECT_EQ(item->ForeColor(), l.ForeColor());
    // The sub-item handed out is the one the item keeps from then on.
    item->SetSubItems(2, "z");
    EXPECT_EQ(second->Text(), "z");
    EXPECT_EQ(subs(2), second);
    second->SetBold(true);
    EXPECT_TRUE(subs.Items()[1]->Bold());
    std::vector<std::string> texts;
    for (const auto& sub : subs) texts.push_back(sub->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"", "z"}));
    subs.Remove(1);
    EXPECT_EQ(item->SubItems(1), "z");
    EXPECT_EQ(second->Index(), 1);
    subs.Clear();
    EXPECT_EQ(second->Index(), 0);
    item->SetSubItems(1, "again");
    EXPECT_EQ(subs(1)->Text(), "again");
    EXPECT_EQ(second->Text(), "z");
  }
}

TEST_F(ListViewTest, SubItemTextsKeepTheirBytesThroughEditsThatGrowShrinkAndComeBack) {
  // Rows enough for several groups of items; each row's texts change in their own way while
  // columns come and the sub-items are cleared and set again: no row's text may reach another's.
  frmListView f;
  auto& l = f.lvMail;
  const std::vector<std::string> steps = {"", "short", std::string(40, 'L'), "mid-length text!", "", "x",
                                          std::string(300, 'M'), "back to short"};
  auto text = [&](int row, size_t step, int sub) {
    return steps[(static_cast<size_t>(row) + step) % steps.size()] + "/" + std::to_string(row) + "." +
           std::to_string(sub);
  };
  constexpr int kRows = 300;
  for (int r = 1; r <= kRows; ++r) l.ListItems().Add(0, "", "row" + std::to_string(r));
  for (size_t step = 0; step < steps.size(); ++step) {
    if (step == 3) l.ColumnHeaders().Add(0, "More", "More", 900);  // a third sub-item, past the room first made
    if (step == 5)
      for (int r = 1; r <= kRows; r += 3) l.ListItems()(r)->ListSubItems().Clear();
    const int subs = step >= 3 ? 3 : 2;
    for (int r = 1; r <= kRows; ++r)
      for (int s = r % 2 ? 1 : subs; s >= 1 && s <= subs; s += r % 2 ? 1 : -1)
        l.ListItems()(r)->SetSubItems(s, text(r, step, s));
    for (int r = 1; r <= kRows; ++r)
      for (int s = 1; s <= subs; ++s) ASSERT_EQ(l.ListItems()(r)->SubItems(s), text(r, step, s)) << step << " " << r;
  }
  EXPECT_EQ(l.FindItem(text(7, steps.size() - 1, 3), lvwSubItem), l.ListItems()(7));
}

TEST_F(ListViewTest, SubItemTextsSetAtOnceActAsSetOneByOne) {
  for (const bool askedFirst : {false, true}) {
    SCOPED_TRACE(askedFirst);
    frmListView f;
    auto item = f.lvMail.ListItems().Add(0, "k1", "a");
    item->SetSubItems(1, "old");
    if (askedFirst) {
      EXPECT_EQ(item->ListSubItems().Items().size(), 1u);
    }
    item->SetSubItemTexts({"new", "made"});
    EXPECT_EQ(item->SubItems(1), "new");
    EXPECT_EQ(item->ListSubItems()(2)->Text(), "made");
    // A text past the last column changes none.
    EXPECT_EQ(ErrorOf([&] { item->SetSubItemTexts({"x", "y", "z"}); }), 380);
    EXPECT_EQ(item->SubItems(1), "new");
    item->SetSubItemTexts({"only"});
    EXPECT_EQ(item->SubItems(1), "only");
    EXPECT_EQ(item->SubItems(2), "made");
    // Cleared and set again: one text longer than the room it had, one shorter.
    item->ListSubItems().Clear();
    item->SetSubItemTexts({"a text longer than any before", "m"});
    EXPECT_EQ(item->SubItems(1), "a text longer than any before");
    EXPECT_EQ(item->SubItems(2), "m");
  }
}

TEST_F(ListViewTest, AColumnOfManyTextsTakesTheWidthItsWidestTakesAlone) {
  // Texts repeated in many rows are measured once: none may take another's width, whatever
  // its length, weight or count of distinct texts.
  struct Row {
    std::string text;
    bool bold;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
  };
  std::vector<Row> ids, sameButBold, lastByte;
  for (int i = 0; i < 900; ++i) ids.push_back({"n" + std::to_string(100000 + i), false});
  ids.push_back({"n1000WW", false});
  for (int i = 0; i < 300; ++i) sameButBold.push_back({"mmmm", false});
  sameButBold.push_back({"mmmm", true});
  for (size_t n = 1; n <= 17; ++n)
    for (const char last : {'i', 'W', 'i'}) lastByte.push_back({std::string(n - 1, 'l') + last, false});
  const Case cases[] = {{"distinct ids past the room kept", ids},
                        {"one of many equal texts bold", sameButBold},
                        {"texts differing in their last byte", lastByte}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frmListView many, alone;
    const Row* widest = &c.rows[0];
    for (const Row& row : c.rows) {
      auto item = many.lvMail.ListItems().Add(0, "", row.text);
      item->SetBold(row.bold);
      item->SetSubItems(1, row.text);
      if (row.bold) item->ListSubItems()(1)->SetBold(true);  // the others stay plain cells
      gfx::Font font = many.lvMail.Font();
      font.SetBold(row.bold);
      gfx::Font before = many.lvMail.Font();
      before.SetBold(widest->bold);
      if (font.TextWidth(row.text) > before.TextWidth(widest->text)) widest = &row;
    }
    auto item = alone.lvMail.ListItems().Add(0, "", widest->text);
    item->SetBold(widest->bold);
    item->SetSubItems(1, widest->text);
    item->ListSubItems()(1)->SetBold(widest->bold);
    many.lvMail.AutoSizeColumns();
    alone.lvMail.AutoSizeColumns();
    for (int col = 1; col <= 2; ++col)
      EXPECT_EQ(many.lvMail.ColumnHeaders()(col)->Width(), alone.lvMail.ColumnHeaders()(col)->Width()) << col;
  }
}

TEST_F(ListViewTest, TagsHoldAnyValue) {
  frmListView f;
  f.Fill({"a", "b"});
  auto& items = f.lvMail.ListItems();
  items(1)->SetTag(int32_t{42});
  items(2)->SetTag(Variant(ObjectRef(std::make_shared<Object>())));
  EXPECT_EQ(items(1)->Tag().AsLong(), 42);
  EXPECT_TRUE(items(2)->Tag().IsObject());
  EXPECT_EQ(f.lvMail.FindItem("42", lvwTag)->Key(), "k1");
  EXPECT_EQ(f.lvMail.FindItem("Object", lvwTag), nullptr);
  // A sub-item's tag and tool tip, set or not, next to others that have none.
  auto& subs = items(1)->ListSubItems();
  subs.Add(0, "", "x", "tip");
  subs.Add();
  subs(2)->SetTag(int32_t{7});
  EXPECT_EQ(subs(1)->ToolTipText(), "tip");
  EXPECT_TRUE(subs(1)->Tag().IsEmpty());
  EXPECT_EQ(subs(2)->Tag().AsLong(), 7);
  EXPECT_EQ(subs(2)->ToolTipText(), "");
}

}  // namespace
}  // namespace qor::forms::test
