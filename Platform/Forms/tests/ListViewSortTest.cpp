#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/ListView.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Forms/tests/CommonControlsFixture.h"
#include "Platform/Forms/tests/ListViewFixture.h"

namespace qor::forms::test {
namespace {

TEST_F(ListViewTest, SortingAgainAfterAnyChangeSortsTheTextsAsTheyNowStand) {
  // A list sorted once, then changed in one way, sorted again in the same order and in the
  // other: each time as a stable sort of what the list now holds, in the order it now stands.
  struct Case {
    const char* what;
    int key;
    std::function<void(ListView&)> change;
  };
  auto c = [](ListView& l) { return l.FindItem("c"); };
  const Case cases[] = {
      {"the item's text", 0, [&](ListView& l) { c(l)->SetText("z"); }},
      {"a sub-item's text", 1, [&](ListView& l) { c(l)->SetSubItems(1, "8"); }},
      {"the sub-item's own text", 1, [&](ListView& l) { c(l)->ListSubItems()(1)->SetText("8"); }},
      {"the sub-items' texts at once", 1, [&](ListView& l) { c(l)->SetSubItemTexts({"8", "0"}); }},
      {"a sub-item removed", 1, [&](ListView& l) { c(l)->ListSubItems().Remove(1); }},
      {"the sub-items cleared", 1, [&](ListView& l) { c(l)->ListSubItems().Clear(); }},
      {"a sub-item put first", 1, [&](ListView& l) { c(l)->ListSubItems().Add(1, "", "8"); }},
      {"an item added", 1, [&](ListView& l) { l.ListItems().Add(0, "", "e"); }},
      {"an item removed", 1, [&](ListView& l) { l.ListItems().Remove(1); }},
      {"a key given", 1, [&](ListView& l) { c(l)->SetKey("kc"); }},
  };
  for (const auto& test : cases) {
    for (const int order : {lvwAscending, lvwDescending}) {
      SCOPED_TRACE(std::string(test.what) + (order == lvwAscending ? ", the same order" : ", the other order"));
      frmListView f;
      auto& l = f.lvMail;
      for (const char* row : {"a|3|9", "b|1|0", "c|2|5", "d|1|7"}) {
        const auto parts = Split(row, "|");
        l.ListItems().Add(0, "", parts[0])->SetSubItemTexts({parts[1], parts[2]});
      }
      l.SetSortKey(test.key);
      l.SetSorted(true);
      test.change(l);
      std::vector<std::string> expected = ItemTexts(l);
      auto keyOf = [&](const std::string& text) { return test.key == 0 ? text : l.FindItem(text)->SubItems(1); };
      std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
        const int compared = StrComp(keyOf(a), keyOf(b), vbTextCompare);
        return order == lvwAscending ? compared < 0 : compared > 0;
      });
      if (order == lvwAscending) l.SetSorted(false);
      l.SetSortOrder(order);
      l.SetSorted(true);
      EXPECT_EQ(ItemTexts(l), expected);
      for (int i = 1; i <= l.ListItems().Count(); ++i) EXPECT_EQ(l.ListItems()(i)->Index(), i);
      if (std::string(test.what) == "a key given") {
        EXPECT_EQ(l.ListItems()("kc")->Text(), "c");
      }
    }
  }
}

TEST_F(ListViewTest, ItemsAddedRemovedAndPutBetweenSortSizeAndClearAsTheListNowHoldsThem) {
  // Groups of items made, some removed and others put between them, before and after a Clear:
  // every sort, column width and Clear takes the items the list holds, each once.
  frmListView f;
  auto& l = f.lvMail;
  auto add = [&](int n, int at) {
    for (int i = 0; i < n; ++i) l.ListItems().Add(at, "", "t" + std::to_string(i * 37 % n) + "x" + std::to_string(n));
  };
  for (const bool removes : {false, true, false}) {
    SCOPED_TRACE(removes);
    l.ListItems().Clear();
    add(300, 0);
    if (removes)
      for (int i = 0; i < 40; ++i) l.ListItems().Remove(1 + i * 5);
    add(60, 0);
    add(20, 7);
    l.ListItems().Add(0, "", "the widest text of them all");
    std::vector<std::string> expected = ItemTexts(l);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return StrComp(a, b, vbTextCompare) < 0; });
    l.SetSortOrder(lvwAscending);
    l.SetSorted(true);
    EXPECT_EQ(ItemTexts(l), expected);
    l.SetSorted(false);
    l.AutoSizeColumn(1);
    const auto width = l.ColumnHeaders()(1)->Width();
    frmListView alone;
    alone.lvMail.ListItems().Add(0, "", "the widest text of them all");
    alone.lvMail.AutoSizeColumn(1);
    EXPECT_EQ(width, alone.lvMail.ColumnHeaders()(1)->Width());
  }
  std::vector<std::shared_ptr<ListItem>> kept(l.ListItems().begin(), l.ListItems().end());
  l.ListItems().Clear();
  for (const auto& item : kept) ASSERT_EQ(item->Owner(), nullptr);
}

TEST_F(ListViewTest, ShortTextsDifferingInFewOrManyBytesSortAsAStableSortOfThem) {
  // Thousands of short texts that differ in a few of their bytes or in many, with equal ones
  // among them: sorted, turned round and back, against a stable sort of the texts.
  auto spread = [](int places, int i) {
    std::string t = "abcdefghijklmnop";
    for (int p = 0; p < places; ++p) t[static_cast<size_t>(p * 5 % 16)] = static_cast<char>('0' + (i * (p + 3)) % 7);
    return t;
  };
  struct Case {
    const char* what;
    std::function<std::string(int)> text;
  };
  const Case cases[] = {
      {"ids differing in their last digits", [](int i) { return "WO-3" + std::to_string(10000 + i * 7919 % 1500); }},
      {"letters in either case and lengths", [](int i) { return std::string(1 + i % 5, "aB"[i % 2]) + "xYz"[i % 3]; }},
      {"six bytes differing", [&](int i) { return spread(6, i); }},
      {"seven bytes differing", [&](int i) { return spread(7, i); }},
      {"texts alike but for the zero bytes they end in", [](int i) { return "Zero" + std::string(i * 7 % 4, '\0'); }},
      {"all alike", [](int) { return std::string("same"); }},
  };
  for (const auto& c : cases) {
    for (const int order : {lvwAscending, lvwDescending}) {
      SCOPED_TRACE(std::string(c.what) + (order == lvwAscending ? ", ascending" : ", descending"));
      frmListView f;
      std::vector<std::string> texts;
      for (int i = 0; i < 3000; ++i) {
        texts.push_back(c.text(i));
        f.lvMail.ListItems().Add(0, "", texts.back())->SetTag(Variant(static_cast<int32_t>(i)));
      }
      f.lvMail.SetSortOrder(order);
      f.lvMail.SetSorted(true);
      for (const int now : {order, order == lvwAscending ? lvwDescending : lvwAscending, order}) {
        f.lvMail.SetSortOrder(now);
        const std::vector<size_t> expected = StableTextOrder(texts, now);
        // Turned round, the runs of equal texts keep the order of the sort before: the first
        // sort's order, each run in its places' order.
        std::vector<size_t> got;
        for (const auto& item : f.lvMail.ListItems()) got.push_back(static_cast<size_t>(CLng(item->Tag())));
        ASSERT_EQ(got, expected) << (now == lvwAscending ? "ascending" : "descending");
      }
    }
  }
}

}  // namespace
}  // namespace qor::forms::test
