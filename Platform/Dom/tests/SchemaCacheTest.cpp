// The schema cache: keys, sharing between documents, and which schema locations of outside
// text it loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Dom/XdrSchema.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::dom {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;

const std::string kFixtures = QOR_FIXTURES;

TEST(SchemaCacheTest, KeepsSchemasByNamespaceWithoutRegardToCase) {
  SchemaCache cache(kFixtures);
  EXPECT_EQ(cache.Count(), 0u);
  cache.Add("x-schema:orders.xml", "orders.xml");  // the file is Orders.xml
  EXPECT_EQ(cache.Count(), 1u);
  XdrSchema s = cache.Get("X-SCHEMA:Orders.XML");
  ASSERT_FALSE(s.IsNull());
  EXPECT_FALSE(s.ElementType("Order").IsNull());
  EXPECT_TRUE(s.ElementType("order").IsNull());  // type names keep their case
  EXPECT_TRUE(cache.Get("x-schema:other.xml").IsNull());
  cache.Add("urn:orders", s.SchemaDocument());
  EXPECT_EQ(cache.Namespaces(), (std::vector<std::string>{"x-schema:orders.xml", "urn:orders"}));
  cache.Remove("X-Schema:orders.xml");
  cache.Remove("x-schema:never-added.xml");
  EXPECT_EQ(cache.Count(), 1u);
  // Only ASCII letters compare without case: "\xc3\xa9" and "\xc3\x89" (e and E acute) differ.
  cache.Add("urn:caf\xc3\xa9", s);
  EXPECT_FALSE(cache.Get("URN:CAF\xc3\xa9").IsNull());
  EXPECT_TRUE(cache.Get("urn:caf\xc3\x89").IsNull());
  EXPECT_TRUE(cache.Get("urn:cafe").IsNull());
}

// The same namespace asked again answers what the cache holds now: after each Add and Remove,
// and from each cache its own (the last answer is kept between asks).
TEST(SchemaCacheTest, AnAnswerAskedAgainFollowsTheCache) {
  SchemaCache cache(kFixtures), other(kFixtures);
  const std::string ns = "x-schema:orders.xml";
  EXPECT_TRUE(cache.Get(ns).IsNull());
  cache.Add(ns, "Orders.xml");
  const XdrSchema orders = cache.Get(ns);
  ASSERT_FALSE(orders.IsNull());
  EXPECT_TRUE(other.Get(ns).IsNull());
  EXPECT_TRUE(cache.Get(ns) == orders);
  EXPECT_TRUE(cache.Get("X-SCHEMA:Orders.XML") == orders);
  EXPECT_TRUE(cache.Get("").IsNull());
  EXPECT_TRUE(cache.Get(ns) == orders);
  const XdrSchema replaced = XdrSchema::Compile(Document(orders.SchemaDocument().CloneNode(true)));
  cache.Add("X-Schema:Orders.xml", replaced);
  EXPECT_TRUE(cache.Get(ns) == replaced);
  other.Add(ns, orders);
  EXPECT_TRUE(other.Get(ns) == orders);
  EXPECT_TRUE(cache.Get(ns) == replaced);
  cache.Remove(ns);
  EXPECT_TRUE(cache.Get(ns).IsNull());
  EXPECT_TRUE(other.Get(ns) == orders);
}

TEST(SchemaCacheTest, SharedBetweenDocuments) {
  SchemaCache cache(kFixtures);
  Document a = Document::Parse("<a/>", ParseOptions{false, cache});
  Document b;
  b.SetSchemas(a.Schemas());
  a.Schemas().Add("x-schema:orders.xml", "Orders.xml");
  EXPECT_EQ(b.Schemas().Count(), 1u);
  EXPECT_TRUE(b.Schemas() == cache);
  EXPECT_FALSE(Document().Schemas() == cache);  // a new document has a cache of its own
  EXPECT_TRUE(Document(a.CloneNode(true)).Schemas() == cache);
}

TEST(SchemaCacheTest, LoadsOnlyFilesOfTheSchemaFolder) {
  test::TempFolder tmp;
  fs::create_directories(tmp.path() / "Schemas" / "sub");
  fs::copy_file(kFixtures + "/Orders.xml", tmp / "Schemas/Orders.xml");
  fs::copy_file(kFixtures + "/Orders.xml", tmp / "Schemas/sub/Inner.xml");
  fs::copy_file(kFixtures + "/Orders.xml", tmp / "Secret.xml");
  const std::string folder = tmp / "Schemas";
  struct Case {
    std::string location;
    bool loads;
  } cases[] = {
      {"Orders.xml", true},
      {"orders.xml", true},                                   // letter case ignored
      {folder + "/Orders.xml", true},                         // a full location inside the folder
      {folder + "/../Schemas/Orders.xml", false},             // ".." is never followed
      {[&] { std::string l = folder + "/orders.xml"; for (char& c : l) c = static_cast<char>(std::tolower(c)); return l; }(), true},
      {"./Orders.xml", true},
      {"../Secret.xml", false},
      {tmp / "Secret.xml", false},                            // another folder
      {"sub/Inner.xml", false},                               // a folder inside is another folder
      {folder + "/sub/Inner.xml", false},
      {"sub\\Inner.xml", false},
      {"..\\Secret.xml", false},
      {"http://example.com/Orders.xml", false},               // never fetched
      {"file://" + folder + "/Orders.xml", false},
      {"C:\\Schemas\\Orders.xml", false},
      {"Missing.xml", false},
      {"", false},
      {"sub", false},                                         // a folder, not a file
  };
  for (const Case& c : cases) {
    SchemaCache cache(folder);
    const int32_t number = ErrorOf([&] { cache.Add("x-schema:" + c.location, c.location); });
    EXPECT_EQ(number, c.loads ? 0 : err::SchemaUnavailable) << c.location;
    EXPECT_EQ(cache.Count(), c.loads ? 1u : 0u) << c.location;
  }
  EXPECT_EQ(ErrorOf([&] { SchemaCache().Add("x-schema:Orders.xml", "Orders.xml"); }), err::SchemaUnavailable);
}

TEST(SchemaCacheTest, ResolvesXSchemaNamespacesFromTheFolder) {
  SchemaCache cache(kFixtures);
  EXPECT_FALSE(cache.Resolve("x-schema:orders.xml").IsNull());
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_TRUE(cache.Resolve("urn:not-a-schema").IsNull());
  EXPECT_EQ(ErrorOf([&] { cache.Resolve("x-schema:/etc/passwd"); }), err::SchemaUnavailable);
}

}  // namespace
}  // namespace qor::dom
