/*
 * Checks how ParseDefinition turns a "key=value|key=value" text into the values its getters
 * return. The first test runs a table of texts through one WOSSplitDefinition object and compares
 * the result and seven getters after every parse. The second fills the remaining keys in one text,
 * then parses a short one to show that the earlier values are gone.
 */
#include "Web/Stavelin/CloseOutConfig/WOSSplitDefinition.h"

#include <gtest/gtest.h>

#include "Platform/Runtime/Strings.h"

namespace qor::stavelin {
namespace {

// Keeps a missing list apart from an empty one: no Display key gives "none", while "Display="
// gives "[]".
std::string Listed(const std::optional<std::vector<std::string>>& list) {
  return list ? "[" + Join(*list, ";") + "]" : "none";
}

TEST(WOSSplitDefinitionTest, ReadsTheDefinitionTexts) {
  struct Case {
    const char* text;
    bool accepted;
    const char* size;
    const char* where;
    const char* display;  // DisplayFields as [a;b] or none
    int32_t type;
    bool required;
    const char* category;
  };
  // Keys match in any case but not with a blank before the "=", so "Size =30" sets nothing.
  // Required needs exactly "1": "1 ", "-1" and "01" leave it false. A repeated key takes the later
  // value, as Size=4 then Size=5 gives "5".
  const Case cases[] = {
      {"", true, "", "", "none", 0, false, ""},
      {"|||", true, "", "", "none", 0, false, ""},
      {"size=30|REQUIRED=1|Category=Regular", true, "30", "", "none", 0, true, "Regular"},
      {"Size =30|Required=1 |Category= Combo", true, "", "", "none", 0, false, " Combo"},
      {"Where=Survey:SurveyName=x|Display=A:B", true, "", "Survey:SurveyName", "[A;B]", 0, false, ""},
      {"Display=|Type=listinfo", true, "", "", "[]", 1, false, ""},
      {"Display=A::B|Type=List|Type=Grid", true, "", "", "[A;;B]", 2, false, ""},
      {"Type=Dialog|Required=-1", true, "", "", "none", 3, false, ""},
      {"Type=Board|Required=01", true, "", "", "none", 0, false, ""},
      {"Size=8|Application=MOBILE|Category=Regular", false, "8", "", "none", 0, false, ""},
      {"Application=fm|Size=8", false, "", "", "none", 0, false, ""},
      {"Application=XFMCP|Size=8", true, "8", "", "none", 0, false, ""},
      {"noequals|Size=4|Size=5", true, "5", "", "none", 0, false, ""},
  };
  // Shared by the rows on purpose: a value left over from the row before would fail the next one.
  WOSSplitDefinition d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(d.ParseDefinition(c.text), c.accepted);
    EXPECT_EQ(d.Size(), c.size);
    EXPECT_EQ(d.WhereClause(), c.where);
    EXPECT_EQ(Listed(d.DisplayFields()), c.display);
    EXPECT_EQ(d.ScreenType(), c.type);
    EXPECT_EQ(d.Required(), c.required);
    EXPECT_EQ(d.fldCat(), c.category);
  }
}

TEST(WOSSplitDefinitionTest, EveryKeyHasItsResultAndAParseStartsCleared) {
  WOSSplitDefinition d;
  ASSERT_TRUE(d.ParseDefinition(
      "MasterTable=Reason|Table=WorkOrder|Key=ReasonCode|KeyFields=OutletNum:EquipmentID|DBDisplay=A:B|"
      "DBField=Code|Order=6.5|Screen=S|ListScreen=JobDetail|JobStatus=CP/XO|Encrypt=1"));
  EXPECT_EQ(d.MasterTable(), "Reason");
  EXPECT_EQ(d.Table(), "WorkOrder");
  EXPECT_EQ(d.KeyField(), "ReasonCode");
  EXPECT_EQ(d.ScreenKeyFields(), "OutletNum:EquipmentID");
  EXPECT_EQ(Listed(d.DBDisplayFields()), "[A;B]");
  EXPECT_EQ(d.DBField(), "Code");
  EXPECT_EQ(d.ScreenOrder(), "6.5");
  EXPECT_EQ(d.ScreenName(), "S");
  EXPECT_EQ(d.ListScreen(), "JobDetail");
  EXPECT_EQ(d.JOBSTATUS(), "CP/XO");
  EXPECT_TRUE(d.Encrypt());
  ASSERT_TRUE(d.ParseDefinition("Encrypt=true"));
  EXPECT_FALSE(d.Encrypt());
  EXPECT_EQ(d.MasterTable(), "");
  EXPECT_EQ(Listed(d.DBDisplayFields()), "none");
}

}  // namespace
}  // namespace qor::stavelin
