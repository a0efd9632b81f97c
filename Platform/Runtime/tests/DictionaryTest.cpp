#include "Platform/Runtime/Dictionary.h"

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

using Names = Dictionary<std::string, int>;
using Keys = std::vector<std::string>;

using qor::test::ErrorOf;

TEST(DictionaryTest, CompareModeDecidesWhetherCaseMatters) {
  struct Case { CompareMethod mode; const char* second; bool same; };
  const Case cases[] = {
      {vbBinaryCompare, "A1", false},
      {vbBinaryCompare, "a1", true},
      {vbTextCompare, "A1", true},
      {vbTextCompare, "\xC3\xA0" "1", false},  // à1 is another key
  };
  for (const auto& c : cases) {
    Names d(c.mode);
    d.Add("a1", 1);
    EXPECT_EQ(d.Exists(c.second), c.same) << c.second;
    EXPECT_EQ(ErrorOf([&] { d.Add(c.second, 2); }), c.same ? err::KeyAlreadyAssociated : 0) << c.second;
    EXPECT_EQ(d.Count(), c.same ? 1 : 2) << c.second;
    EXPECT_EQ(d.Keys().front(), "a1");  // the key keeps the case it was added with
  }
  Names accents(vbTextCompare);
  accents.Add("\xC3\x89t\xC3\xA9", 1);  // Été
  EXPECT_EQ(accents.Item("\xC3\xA9T\xC3\x89"), 1);
}

TEST(DictionaryTest, CompareModeIsFixedOnceAPairIsHeld) {
  Names d;
  d.SetCompareMode(vbTextCompare);
  d.Add("x", 1);
  EXPECT_EQ(ErrorOf([&] { d.SetCompareMode(vbBinaryCompare); }), err::InvalidProcedureCall);
  EXPECT_EQ(d.CompareMode(), vbTextCompare);
  d.RemoveAll();
  d.SetCompareMode(vbBinaryCompare);
  EXPECT_EQ(d.CompareMode(), vbBinaryCompare);
  EXPECT_EQ(ErrorOf([&] { d.SetCompareMode(static_cast<CompareMethod>(2)); }), err::InvalidProcedureCall);
}

TEST(DictionaryTest, ItemReadAddsAndItemSetUpdatesOrAdds) {
  Dictionary<> d;  // text keys, Variant items
  EXPECT_TRUE(d.Item("missing").IsEmpty());
  EXPECT_TRUE(d.Exists("missing"));  // reading a missing key adds it, as the platform does
  d.SetItem("k", Variant(int32_t{5}));
  d.SetItem("missing", Variant("v"));
  EXPECT_EQ(d.Keys(), (Keys{"missing", "k"}));
  EXPECT_EQ(d.Item("k").AsLong(), 5);
  EXPECT_EQ(d.Item("missing").AsString(), "v");
  EXPECT_EQ(d.Find("absent"), nullptr);
  EXPECT_FALSE(d.Exists("absent"));  // Find adds nothing
  ASSERT_NE(d.Find("k"), nullptr);
  EXPECT_EQ(d.Find("k")->AsLong(), 5);
}

TEST(DictionaryTest, FailuresRaiseTheRuntimeNumbersAndChangeNothing) {
  struct Case { const char* name; std::function<void(Names&)> call; int error; };
  const Case cases[] = {
      {"duplicate add", [](Names& d) { d.Add("b", 9); }, err::KeyAlreadyAssociated},
      {"remove missing", [](Names& d) { d.Remove("z"); }, err::ElementNotFound},
      {"remove other case", [](Names& d) { d.Remove("B"); }, err::ElementNotFound},
      {"rename missing", [](Names& d) { d.SetKey("z", "y"); }, err::ElementNotFound},
      {"rename onto a held key", [](Names& d) { d.SetKey("a", "c"); }, err::KeyAlreadyAssociated},
  };
  for (const auto& k : cases) {
    Names d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    EXPECT_EQ(ErrorOf([&] { k.call(d); }), k.error) << k.name;
    EXPECT_EQ(d.Keys(), (Keys{"a", "b", "c"})) << k.name;
    EXPECT_EQ(d.Items(), (std::vector<int>{1, 2, 3})) << k.name;
  }
  try {
    Names d;
    d.Remove("z");
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Element not found");
  }
}

TEST(DictionaryTest, InsertionOrderRemoveReAddAndRename) {
  Names d;
  for (const char* k : {"Sun", "Mon", "Tue", "Wed"}) d.Add(k, static_cast<int>(d.Count()));
  d.Remove("Mon");
  d.Add("Mon", 7);  // a re-added key goes to the end
  d.SetKey("Tue", "TUE");  // a renamed key keeps its place
  EXPECT_EQ(d.Keys(), (Keys{"Sun", "TUE", "Wed", "Mon"}));
  EXPECT_EQ(d.Items(), (std::vector<int>{0, 2, 3, 7}));
  EXPECT_FALSE(d.Exists("Tue"));
  EXPECT_EQ(d.Item("TUE"), 2);

  Names text(vbTextCompare);
  text.Add("abc", 1);
  text.SetKey("ABC", "aBc");  // the same key in another case is a rename, not a clash
  EXPECT_EQ(text.Keys(), (Keys{"aBc"}));
  d.RemoveAll();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_TRUE(d.Keys().empty());
}

TEST(DictionaryTest, WalkVisitsEveryPairPresentAtTheStartOnce) {
  Names d;
  for (int i = 0; i < 5; ++i) d.Add("k" + std::to_string(i), i);
  Keys seen;
  for (const auto& [key, item] : d) {
    seen.push_back(key);
    if (key == "k0") d.Remove("k3");  // removed ahead of the walk: still visited
    if (d.Exists(key)) d.Remove(key);
    d.SetItem("new" + key, item);  // added during the walk: not visited
  }
  EXPECT_EQ(seen, (Keys{"k0", "k1", "k2", "k3", "k4"}));
  EXPECT_EQ(d.Keys(), (Keys{"newk0", "newk1", "newk2", "newk3", "newk4"}));
}

TEST(DictionaryTest, AWalkSeesWritesMadeThroughItemBeforeItBegan) {
  Names d;
  d.Add("a", 1);
  d.Add("b", 2);
  int& kept = d.Item("b");
  auto items = [&] {
    std::vector<int> seen;
    for (const auto& [key, item] : d) seen.push_back(item);
    return seen;
  };
  EXPECT_EQ(items(), (std::vector<int>{1, 2}));
  kept = 20;  // written after one walk: the next walk sees it
  EXPECT_EQ(items(), (std::vector<int>{1, 20}));
  int& added = d.Item("c");  // a read of a missing key adds it and lends it too
  added = 3;
  EXPECT_EQ(items(), (std::vector<int>{1, 20, 3}));
}

TEST(DictionaryTest, ManyRemovalsKeepOrderAndLookups) {
  Names d;
  for (int i = 0; i < 1000; ++i) d.Add(std::to_string(i), i);
  for (int i = 0; i < 1000; ++i) {
    if (i % 10 != 0) d.Remove(std::to_string(i));
  }
  ASSERT_EQ(d.Count(), 100);
  std::vector<int> expected;
  for (int i = 0; i < 1000; i += 10) expected.push_back(i);
  EXPECT_EQ(d.Items(), expected);
  for (int i = 0; i < 1000; i += 10) ASSERT_EQ(d.Item(std::to_string(i)), i);
  EXPECT_FALSE(d.Exists("11"));
}

// Small dictionaries compare their keys in turn and index them once they grow: lookups,
// clashes, renames and removals answer the same at every size, across the growth too.
TEST(DictionaryTest, LookupsAnswerAlikeAtEverySize) {
  for (const int size : {1, 7, 8, 9, 12, 40}) {
    SCOPED_TRACE(size);
    Dictionary<int16_t, int> d;
    Names text(vbTextCompare);
    for (int i = 0; i < size; ++i) {
      d.Add(static_cast<int16_t>(i), i);
      text.Add("Key" + std::to_string(i), i);
    }
    d.Remove(0);  // a hole before the others
    d.Add(static_cast<int16_t>(size), size);  // may grow past the unindexed slots
    d.SetKey(static_cast<int16_t>(size), static_cast<int16_t>(-1));
    EXPECT_FALSE(d.Exists(0));
    EXPECT_FALSE(d.Exists(static_cast<int16_t>(size)));
    ASSERT_EQ(d.Count(), size);
    EXPECT_EQ(d.Item(-1), size);
    for (int i = 1; i < size; ++i) ASSERT_EQ(d.Item(static_cast<int16_t>(i)), i);
    const auto held = static_cast<int16_t>(size > 1 ? size - 1 : -1);
    EXPECT_EQ(ErrorOf([&] { d.Add(held, 0); }), err::KeyAlreadyAssociated);
    EXPECT_EQ(ErrorOf([&] { d.SetKey(-1, static_cast<int16_t>(size > 1 ? 1 : -1)); }),
              size > 1 ? err::KeyAlreadyAssociated : 0);
    EXPECT_TRUE(text.Exists("KEY" + std::to_string(size - 1)));
    EXPECT_FALSE(text.Exists("Key" + std::to_string(size)));
    d.RemoveAll();
    d.Add(5, 5);
    EXPECT_EQ(d.Keys(), (std::vector<int16_t>{5}));
  }
}

// Room made ahead (before the pairs, between them, past the unindexed slots or not) changes
// no order, lookup or failure.
TEST(DictionaryTest, ReservingChangesNothingAReaderSees) {
  for (const size_t room : {size_t{0}, size_t{3}, size_t{8}, size_t{9}, size_t{40}}) {
    for (const CompareMethod mode : {vbBinaryCompare, vbTextCompare}) {
      SCOPED_TRACE(std::to_string(room) + (mode == vbTextCompare ? " text" : " binary"));
      Names reserved(mode), plain(mode);
      reserved.Reserve(room);
      for (int i = 0; i < 12; ++i) {
        if (i == 5) reserved.Reserve(room + 5);
        for (Names* d : {&reserved, &plain}) d->Add("Key" + std::to_string(i), i);
      }
      EXPECT_EQ(reserved.Keys(), plain.Keys());
      for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(reserved.Item("Key" + std::to_string(i)), i);
        EXPECT_EQ(reserved.Exists("KEY" + std::to_string(i)), mode == vbTextCompare);
      }
      EXPECT_EQ(ErrorOf([&] { reserved.Add("Key3", 0); }), err::KeyAlreadyAssociated);
      EXPECT_EQ(reserved.Count(), 12);
    }
  }
}

TEST(DictionaryTest, DictionariesInARoomAnswerAsOthers) {
  // Room for three dictionaries of `reserved` pairs each, or for fewer than asked: the fourth
  // (and a dictionary growing past its reservation) takes the heap; every one answers as a
  // dictionary without room does, through growth, removals and the compaction they bring.
  struct Case { size_t reserved; size_t roomFor; };
  for (const Case c : {Case{3, 3}, Case{8, 3}, Case{9, 2}, Case{40, 3}, Case{1, 0}}) {
    for (const CompareMethod mode : {vbBinaryCompare, vbTextCompare}) {
      SCOPED_TRACE(std::to_string(c.reserved) + " in room for " + std::to_string(c.roomFor) +
                   (mode == vbTextCompare ? " text" : " binary"));
      auto room = std::make_shared<DictionaryRoom>(c.roomFor * Names::RoomFor(c.reserved));
      std::vector<Names> roomed(4, Names(mode));
      Names plain(mode);
      for (Names& d : roomed) d.Reserve(c.reserved, room);
      EXPECT_EQ(room->Used() > 0, c.roomFor > 0);
      EXPECT_LE(room->Used(), room->Size());
      room->Take(room->Size() - room->Used(), 1);  // what is left: a later taker gets nothing
      EXPECT_EQ(room->Take(1, 1), nullptr);
      for (Names* d : {&roomed[0], &roomed[3], &plain}) {
        for (int i = 0; i < 40; ++i) d->Add("Key" + std::to_string(i), i);
        for (int i = 0; i < 40; i += 4) d->Remove("Key" + std::to_string(i));
        d->SetKey("Key1", "One");
        d->Item("Key2") = -2;
        for (int i = 5; i < 40; i += 2) d->Remove((mode == vbTextCompare ? "KEY" : "Key") + std::to_string(i));
        d->Add("late", 99);
      }
      roomed[1].Add("a", 1);
      roomed[2].Add("b", 2);
      for (Names* d : {&roomed[0], &roomed[3]}) {
        EXPECT_EQ(d->Keys(), plain.Keys());
        EXPECT_EQ(d->Items(), plain.Items());
        EXPECT_EQ(d->Count(), plain.Count());
        EXPECT_EQ(d->Item("One"), 1);
        EXPECT_EQ(d->Exists("Key8"), false);
        EXPECT_EQ(ErrorOf([&] { d->Add("late", 0); }), err::KeyAlreadyAssociated);
      }
      // A copy, and a dictionary moved out, outlive the room's other holders.
      Names copied = roomed[0];
      Names moved = std::move(roomed[3]);
      roomed.clear();
      room.reset();
      copied.Add("more", 1);
      moved.Add("more", 1);
      plain.Add("more", 1);
      EXPECT_EQ(copied.Keys(), plain.Keys());
      EXPECT_EQ(moved.Keys(), plain.Keys());
      moved.RemoveAll();
      moved.Add("again", 7);
      EXPECT_EQ(moved.Keys(), Keys{"again"});
    }
  }
  // A dictionary that has its array already keeps it; room changes nothing a reader sees.
  auto room = std::make_shared<DictionaryRoom>(Names::RoomFor(8));
  Names held;
  held.Reserve(2);
  held.Reserve(8, room);
  EXPECT_EQ(room->Used(), 0u);
  Names fresh;
  fresh.Reserve(0, room);
  EXPECT_EQ(room->Used(), 0u);
  fresh.Reserve(8, room);
  EXPECT_GT(room->Used(), 0u);
  for (Names* d : {&held, &fresh}) d->Add("x", 1);
  EXPECT_EQ(fresh.Keys(), held.Keys());
}

TEST(DictionaryTest, NumberAndObjectKeys) {
  Dictionary<int16_t, std::string> positions;
  positions.Add(0, "@");
  positions.Add(2, "B");
  EXPECT_EQ(ErrorOf([&] { positions.Add(2, "again"); }), err::KeyAlreadyAssociated);
  EXPECT_EQ(positions.Item(2), "B");

  struct Member {};
  auto a = std::make_shared<Member>();
  auto b = std::make_shared<Member>();
  Dictionary<std::shared_ptr<Member>, int> byMember;
  byMember.Add(a, 1);
  byMember.Add(b, 2);
  EXPECT_TRUE(byMember.Exists(a));
  EXPECT_FALSE(byMember.Exists(std::make_shared<Member>()));  // identity, not equal contents
  EXPECT_EQ(byMember.Item(b), 2);
}

}  // namespace
}  // namespace qor
