// The screen configuration: validated only against the shipped AGVSchemas.xml; screens and
// fields found by their values.
#include "Platform/Dom/DomErrors.h"
#include "Web/Ashgrove/EntryControl/cConfigFiles.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

// Replaces the first occurrence. If find is not in the text, std::string::replace throws
// out_of_range, so a sample that no longer holds the pattern fails the test instead of passing
// unchanged.
std::string Replaced(std::string text, const std::string& find, const std::string& by) {
  text.replace(text.find(find), find.size(), by);
  return text;
}

TEST(ConfigTest, OnlyTheShippedSchemaValidatesAndABadTextKeepsWhatWasHeld) {
  cConfigFiles config(AshgroveDataFolder());
  bool ok = false;
  // A good configuration is loaded first, so that the check of Loaded after the failing cases can
  // show that it was kept.
  config.Initialize(Sample("ScreenConfig.xml"), ok);
  ASSERT_TRUE(ok);
  const std::string good = Sample("ScreenConfig.xml");
  struct Case {
    std::string text;
    int32_t error;
  };
  // Each case spoils the good text in one place. Another file name, a web address and a path out
  // of the folder all count as an unavailable schema; a missing element and a width that is no
  // number are found by validating.
  const Case cases[] = {
      {Replaced(good, "x-schema:AGVSchemas.xml", "x-schema:Other.xml"), dom::err::SchemaUnavailable},
      {Replaced(good, "x-schema:AGVSchemas.xml", "x-schema:http://example.invalid/AGVSchemas.xml"),
       dom::err::SchemaUnavailable},
      {Replaced(good, "x-schema:AGVSchemas.xml", "x-schema:../AGVSchemas.xml"), dom::err::SchemaUnavailable},
      {Replaced(good, "<ScreenTable>WorkComment</ScreenTable>", ""), dom::err::ContentInvalid},
      {Replaced(good, "<FieldWidth>20</FieldWidth>", "<FieldWidth>wide</FieldWidth>"), dom::err::ValueInvalid},
      {good.substr(0, good.size() / 2), 0},  // not well formed: the parser's number
  };
  for (const Case& c : cases) {
    std::string source;
    const int32_t number = qor::test::ErrorOf([&] { config.Initialize(c.text, ok); }, nullptr, &source);
    // An expected 0 marks the case whose number is left open; it must still be an error, which the
    // next check ensures.
    if (c.error) {
      EXPECT_EQ(number, c.error);
    }
    EXPECT_NE(number, 0);
    EXPECT_EQ(source, "cConfigFiles.LoadConfigurations()");
    EXPECT_FALSE(ok);
  }
  EXPECT_TRUE(config.Screens().Loaded());
  // No schema file in the folder.
  cConfigFiles elsewhere{std::string(QOR_SAMPLES)};
  EXPECT_EQ(qor::test::ErrorOf([&] { elsewhere.Initialize(good, ok); }), dom::err::SchemaUnavailable);
}

TEST(ConfigTest, ScreensAndFieldsAreFoundByTheirValues) {
  cConfigFiles config(AshgroveDataFolder());
  bool ok = false;
  // A name with a quote and a bracket is a value like any other, never part of a query.
  config.Initialize(Replaced(Sample("ScreenConfig.xml"), "<ScreenName>TaskList</ScreenName>",
                             "<ScreenName>Task\"]List</ScreenName>"),
                    ok);
  const ScreenConfig& s = config.Screens();
  EXPECT_FALSE(s.FindScreen("Task\"]List").IsNull());
  // Nothing is found under the old name, since the screen was renamed in the text before loading.
  EXPECT_TRUE(s.FindScreen("TaskList").IsNull());
  EXPECT_EQ(ScreenConfig::Value(s.FindScreen("CommentEdit"), "ScreenType"), "Dlg");
  EXPECT_EQ(s.ScreensOfTable("WorkComment").size(), 3u);
  const dom::Node field = ScreenConfig::FindField(s.FindScreen("WorkOrderGrid"), "Key1");
  // The lookup goes from screen to field to the field's MDTable element, and reads a value at the
  // end of that path.
  EXPECT_EQ(ScreenConfig::Value(ScreenConfig::Child(field, "MDTable"), "MDTableID"), "WorkOrderKey1");
  // Field names are compared with case: "Key1" exists, "key1" gives a null node.
  EXPECT_TRUE(ScreenConfig::FindField(s.FindScreen("WorkOrderGrid"), "key1").IsNull());
}

}  // namespace
}  // namespace qor::ashgrove::test
