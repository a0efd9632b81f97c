#include "Platform/Runtime/Collection.h"

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

using Texts = Collection<std::string>;

std::vector<std::string> Contents(const Texts& c) {
  std::vector<std::string> out;
  for (const auto& s : c) out.push_back(s);
  return out;
}

// "A" (key "ka"), "B" (key "KB"), "C" (no key).
Texts Abc() {
  Texts c;
  c.Add("A", "ka");
  c.Add("B", "KB");
  c.Add("C");
  return c;
}

using qor::test::ErrorOf;

TEST(CollectionTest, KeysIgnoreLetterCaseAndPositionsStartAtOne) {
  Texts c = Abc();
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(1), "A");
  EXPECT_EQ(c.Item(3), "C");
  EXPECT_EQ(c.Item("KA"), "A");
  EXPECT_EQ(c.Item(std::string("kb")), "B");
  EXPECT_TRUE(c.Exists("Ka"));
  EXPECT_FALSE(c.Exists("C"));
  EXPECT_TRUE(c.Exists(3));
  EXPECT_FALSE(c.Exists(0));
  EXPECT_FALSE(c.Exists(4));

  Texts accents;
  accents.Add("x", "\xC3\x89t\xC3\xA9");  // Été
  EXPECT_EQ(accents.Item("\xC3\xA9T\xC3\x89"), "x");  // éTÉ
  c.Item("kb") = "B2";
  EXPECT_EQ(c.Item(2), "B2");
}

TEST(CollectionTest, AddBeforeAndAfterByPositionOrKey) {
  struct Case { const char* name; std::function<void(Texts&)> add; std::vector<std::string> order; };
  const Case cases[] = {
      {"before 1", [](Texts& c) { c.Add("N", "kn", 1); }, {"N", "A", "B", "C"}},
      {"before key", [](Texts& c) { c.Add("N", "kn", "KB"); }, {"A", "N", "B", "C"}},
      {"after key", [](Texts& c) { c.Add("N", std::nullopt, std::nullopt, "ka"); }, {"A", "N", "B", "C"}},
      {"after last", [](Texts& c) { c.Add("N", "kn", std::nullopt, 3); }, {"A", "B", "C", "N"}},
      {"before last", [](Texts& c) { c.Add("N", std::nullopt, 3); }, {"A", "B", "N", "C"}},
  };
  for (const auto& k : cases) {
    Texts c = Abc();
    k.add(c);
    EXPECT_EQ(Contents(c), k.order) << k.name;
    // Keys still find their items after the shift.
    EXPECT_EQ(c.Item("ka"), "A") << k.name;
    EXPECT_EQ(c.Item("kb"), "B") << k.name;
    if (c.Exists("kn")) {
      EXPECT_EQ(c.Item("kn"), "N") << k.name;
    }
  }
}

TEST(CollectionTest, FailuresRaiseThePlatformNumbersAndChangeNothing) {
  struct Case { const char* name; std::function<void(Texts&)> call; int error; };
  const Case cases[] = {
      {"duplicate key", [](Texts& c) { c.Add("X", "KA"); }, err::KeyAlreadyAssociated},
      {"missing key", [](Texts& c) { c.Item("zz"); }, err::InvalidProcedureCall},
      {"position 0", [](Texts& c) { c.Item(0); }, err::SubscriptOutOfRange},
      {"position past end", [](Texts& c) { c.Item(4); }, err::SubscriptOutOfRange},
      {"negative position", [](Texts& c) { c.Item(-1); }, err::SubscriptOutOfRange},
      {"remove missing key", [](Texts& c) { c.Remove("zz"); }, err::InvalidProcedureCall},
      {"remove position past end", [](Texts& c) { c.Remove(4); }, err::SubscriptOutOfRange},
      {"before missing key", [](Texts& c) { c.Add("X", "kx", "zz"); }, err::InvalidProcedureCall},
      {"after missing position", [](Texts& c) { c.Add("X", "kx", std::nullopt, 9); }, err::InvalidProcedureCall},
      {"before and after", [](Texts& c) { c.Add("X", "kx", 1, 2); }, err::InvalidProcedureCall},
  };
  for (const auto& k : cases) {
    Texts c = Abc();
    EXPECT_EQ(ErrorOf([&] { k.call(c); }), k.error) << k.name;
    EXPECT_EQ(Contents(c), (std::vector<std::string>{"A", "B", "C"})) << k.name;
    EXPECT_FALSE(c.Exists("kx")) << k.name;
  }
  Texts empty;
  EXPECT_EQ(ErrorOf([&] { empty.Item(1); }), err::SubscriptOutOfRange);
  const Texts& emptyConst = empty;  // reading a never-filled collection through const raises too
  EXPECT_EQ(ErrorOf([&] { emptyConst.Item(1); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { emptyConst.Item("k"); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { empty.Add("X", std::nullopt, 1); }), err::InvalidProcedureCall);
}

TEST(CollectionTest, RemoveKeepsKeysInStep) {
  Texts c = Abc();
  c.Remove("KA");
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(c.Item("kb"), "B");
  EXPECT_EQ(c.Item(1), "B");
  c.Add("A2", "ka");  // a removed key is free again
  c.Remove(1);
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"C", "A2"}));
  EXPECT_EQ(c.Item("ka"), "A2");
  EXPECT_FALSE(c.Exists("kb"));
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_FALSE(c.Exists("ka"));
}

TEST(CollectionTest, TryAddAndLookupAgreeWithAddExistsAndItem) {
  Texts c = Abc();
  EXPECT_FALSE(c.TryAdd("X", "KA"));  // held in another letter case: nothing changes
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(c.TryAdd("D", "Kd"));
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(ErrorOf([&] { c.Add("E", "kD"); }), err::KeyAlreadyAssociated);
  c.Remove("ka");  // the keys after a removal still name their items
  EXPECT_TRUE(c.TryAdd("A2", "KA"));
  EXPECT_EQ(c.Item("kd"), "D");
  EXPECT_EQ(c.Item(4), "A2");
  for (const char* key : {"ka", "KB", "kc", "KD", "", "k"}) {
    const std::string* found = c.Lookup(key);
    ASSERT_EQ(found != nullptr, c.Exists(key)) << key;
    if (found) {
      EXPECT_EQ(*found, c.Item(key)) << key;
    }
  }
  const Texts empty;
  EXPECT_EQ(empty.Lookup("ka"), nullptr);
}

TEST(CollectionTest, ReorderKeepsKeysWithTheirItems) {
  Texts c = Abc();
  std::vector<std::string> seen;
  for (const auto& s : c) {
    seen.push_back(s);
    if (seen.size() == 1) c.Reorder({2, 0, 1});  // a walk begun goes on in the old order
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(c.Item("KA"), "A");
  EXPECT_EQ(c.Item("kb"), "B");
  c.Remove("ka");
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(c.Item("kb"), "B");
  // Lists that do not name every position once change nothing.
  for (const std::vector<size_t>& bad : {std::vector<size_t>{0}, {0, 0}, {0, 2}, {1, 0, 2}})
    EXPECT_EQ(ErrorOf([&] { c.Reorder(bad); }), err::InvalidProcedureCall);
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"C", "B"}));
}

TEST(CollectionTest, EnumerationWalksASnapshot) {
  Texts c = Abc();
  std::vector<std::string> seen;
  for (const auto& s : c) {
    seen.push_back(s);
    if (c.Count() > 0) c.Remove(1);  // removing every item while walking
    c.Add(s + "+");                  // and adding new ones
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"A+", "B+", "C+"}));

  Texts empty;
  for (const auto& s : empty) ADD_FAILURE() << s;
}

TEST(CollectionTest, AWalkDoesNotSeeWritesThroughItem) {
  Texts c = Abc();
  auto before = c.begin();
  c.Item(1) = "A1";  // written while a walk shares the items
  std::string& kept = c.Item("kb");
  auto after = c.begin();
  kept = "B2";  // written through a reference handed out before the walk began
  c.Item(3) = "C3";
  std::vector<std::string> first, second;
  for (; before != std::default_sentinel; ++before) first.push_back(*before);
  for (; after != std::default_sentinel; ++after) second.push_back(*after);
  EXPECT_EQ(first, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(second, (std::vector<std::string>{"A1", "B", "C"}));
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"A1", "B2", "C3"}));
}

TEST(CollectionTest, AWalkSeesWritesMadeBeforeItBegan) {
  Texts c = Abc();
  auto early = c.begin();
  std::string& kept = c.Item("kb");
  std::string& last = c.Item(3);  // a second reference leaves the first good
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"A", "B", "C"}));
  kept = "B2";  // after one walk, before the next
  last = "C2";
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"A", "B2", "C2"}));
  kept = "B3";
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"A", "B3", "C2"}));
  std::vector<std::string> seen;
  for (; early != std::default_sentinel; ++early) seen.push_back(*early);
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
}

// An item that counts the copies made of it.
struct CopyCounted {
  static inline int copies = 0;
  CopyCounted() = default;
  CopyCounted(const CopyCounted&) { ++copies; }
  CopyCounted& operator=(const CopyCounted&) { ++copies; return *this; }
  CopyCounted(CopyCounted&&) noexcept = default;
  CopyCounted& operator=(CopyCounted&&) noexcept = default;
};

// Walks share the items; only a walk begun while a reference from Item may still be
// written copies them, and a change ends that.
TEST(CollectionTest, WalksCopyOnlyWhileAnItemIsLent) {
  Collection<CopyCounted> c;
  for (int i = 0; i < 10; ++i) c.Add(CopyCounted{});
  auto walk = [&] {
    CopyCounted::copies = 0;
    for (const CopyCounted& x : c) (void)x;
    return CopyCounted::copies;
  };
  EXPECT_EQ(walk(), 0);
  (void)std::as_const(c).Item(1);
  EXPECT_EQ(walk(), 0);
  (void)c.Item(1);
  EXPECT_EQ(walk(), 10);
  c.Add(CopyCounted{});
  EXPECT_EQ(walk(), 0);
  EXPECT_EQ(walk(), 0);
}

TEST(CollectionTest, CopiesAreIndependent) {
  const Texts original = Abc();
  Texts copy = original;
  copy.Remove("ka");
  copy.Add("D", "kd", 1);
  EXPECT_EQ(Contents(original), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(original.Item("kb"), "B");
  EXPECT_FALSE(original.Exists("kd"));
  EXPECT_EQ(Contents(copy), (std::vector<std::string>{"D", "B", "C"}));
  EXPECT_EQ(copy.Item("kb"), "B");
  Texts assigned;
  assigned = copy;
  copy.Remove("kb");
  EXPECT_EQ(assigned.Item("KB"), "B");
  EXPECT_EQ(assigned.Item("KD"), "D");
}

TEST(CollectionTest, ObjectItemsAreShared) {
  Collection<std::shared_ptr<int>> c;
  auto one = std::make_shared<int>(1);
  c.Add(one, "one");
  *c.Item("ONE") = 5;
  EXPECT_EQ(*one, 5);
  for (const auto& p : c) EXPECT_EQ(p.get(), one.get());
}

TEST(CollectionTest, ManyKeysStayFindable) {
  Collection<int> c;
  for (int i = 0; i < 2000; ++i) c.Add(i, "Key" + std::to_string(i));
  for (int i = 0; i < 2000; i += 2) c.Remove("KEY" + std::to_string(i));
  ASSERT_EQ(c.Count(), 1000);
  for (int i = 1; i < 2000; i += 2) ASSERT_EQ(c.Item("key" + std::to_string(i)), i);
  EXPECT_EQ(c.Item(1), 1);
  EXPECT_EQ(c.Item(1000), 1999);
}

TEST(CollectionTest, ReserveKeepsItemsKeysAndWalks) {
  Texts c = Abc();
  auto walk = c.begin();
  c.Reserve(1000);
  c.Reserve(0);  // less than held: nothing is dropped
  EXPECT_EQ(Contents(c), (std::vector<std::string>{"A", "B", "C"}));
  for (int i = 0; i < 1500; ++i) c.Add("x" + std::to_string(i), "k" + std::to_string(i));
  c.Add("first", "KF", 1);
  EXPECT_EQ(c.Item("kb"), "B");
  EXPECT_EQ(c.Item("K1499"), "x1499");
  EXPECT_EQ(c.Item(1), "first");
  EXPECT_EQ(c.Count(), 1504);
  EXPECT_EQ(ErrorOf([&] { c.Add("dup", "kA"); }), 457);
  // The walk begun before still sees the items as they were.
  std::vector<std::string> seen;
  for (; walk != std::default_sentinel; ++walk) seen.push_back(*walk);
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
}

// A folded key is FoldCase's form of the text, whatever the text holds: ASCII only (around the
// letters' ends too), upper-case ASCII before or after letters beyond ASCII, final sigma, bytes
// that are no UTF-8. A text already folded is used as it is, not copied.
TEST(CollectionTest, FoldedKeysAreFoldCaseForms) {
  const std::string keys[] = {"",
                              "abc-123",
                              "ABC",
                              "@[`{AZaz",
                              "az{Z",
                              "Mixed~Case~2026-12-20",
                              "\xc3\x84rger",              // Ärger
                              "\xc3\xa4rger",              // ärger
                              "AB\xc3\x89",                // ABÉ: ASCII to fold, then more
                              "\xc3\x89" "AB",             // ÉAB
                              "x\xce\xa3\xce\x8a\xcf\x82",  // xΣΊς
                              "Stra\xc3\x9f" "E",          // StraßE
                              "A\xff\xfe" "B",             // no UTF-8
                              "\x80Z"};
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const detail::FoldedKey folded(key);
    EXPECT_EQ(folded.view(), FoldCase(key));
    EXPECT_EQ(folded.str(), FoldCase(key));
    EXPECT_EQ(folded.view().data() == key.data(), IsFolded(key));
  }
  // Found in any letter case, within ASCII and beyond it.
  Collection<int> c;
  for (size_t i = 0; i < std::size(keys); ++i)
    if (i != 7) c.Add(static_cast<int>(i), keys[i]);  // ärger is Ärger's key
  EXPECT_EQ(c.Item("\xc3\xa4RGER"), 6);
  EXPECT_EQ(c.Item("ab\xc3\xa9"), 8);
  EXPECT_EQ(c.Item("@[`{azAZ"), 3);
  EXPECT_EQ(c.Item("mIXED~cASE~2026-12-20"), 5);
  EXPECT_EQ(c.Item("AZ{z"), 4);
  EXPECT_EQ(c.Item("a\xff\xfe" "b"), 12);
  EXPECT_EQ(ErrorOf([&] { c.Add(0, "Abc-123"); }), 457);
  EXPECT_FALSE(c.Lookup("@[`{az"));
}

}  // namespace
}  // namespace qor
