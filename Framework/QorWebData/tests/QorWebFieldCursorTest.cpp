#include "Framework/QorWebData/QorWebFieldCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/tests/WebDataTesting.h"

namespace qor {
namespace {

using testing::RaisedBy;

// Every row reads through the cursor as the row object reads it by position, plain or
// quoted, short or long, a row split over several text nodes and one without text included,
// one at a time or all in turn; the cursor keeps no field of the row before.
TEST(QorWebFieldCursorTest, ReadsEachRowAsItsRowObject) {
  QorWebTable t;
  t.LoadXMLString(
      "<WebTable><Name>T</Name><Head>Code,Desc,Qty</Head><Rows>"
      "<Row>A1,Van,3</Row>"
      "<Row>B2,\"Van, blue\",\"say \"\"hi\"\"\"</Row>"
      "<Row>C3</Row>"
      "<Row></Row>"
      "<Row>D4,x,5,extra</Row>"
      "<Row>E5,<![CDATA[two]]> parts,7</Row>"
      "<Row>F6,a\r\nb,8</Row>"
      "</Rows></WebTable>");
  QorWebFieldCursor cursor(t);
  ASSERT_EQ(cursor.Count(), 7);
  EXPECT_EQ(cursor.FieldCount(), 0u);
  EXPECT_EQ(cursor.Field(0), "");
  for (int32_t i = 1; i <= cursor.Count(); ++i) {
    cursor.Read(i);
    const std::vector<std::string> expected = t.Row(i)->Fields();
    ASSERT_EQ(cursor.FieldCount(), expected.size()) << "row " << i;
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(cursor.Field(k), expected[k]) << "row " << i << " field " << k;
    EXPECT_EQ(cursor.Field(expected.size()), "") << "past the last field of row " << i;
  }
  // Every row read in turn reads the same.
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 1; i <= cursor.Count(); ++i) rows.push_back(t.Row(i)->Fields());
  std::vector<int32_t> visited;
  cursor.ReadEach([&](int32_t i) {
    visited.push_back(i);
    const std::vector<std::string>& expected = rows[static_cast<size_t>(i - 1)];
    ASSERT_EQ(cursor.FieldCount(), expected.size()) << "row " << i;
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(cursor.Field(k), expected[k]) << "row " << i << " field " << k;
  });
  EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(cursor.FieldCount(), 0u);
  cursor.Read(2);
  EXPECT_EQ(cursor.Field(1), "Van, blue");
  EXPECT_EQ(cursor.Field(2), "say \"hi\"");
  cursor.Read(3);
  EXPECT_EQ(cursor.FieldCount(), 1u);
  EXPECT_EQ(cursor.Field(1), "");
}

// A position outside the rows raises the table's error, and a row changed since the table was
// loaded reads as it is now.
TEST(QorWebFieldCursorTest, FollowsTheTableAndRefusesMissingRows) {
  QorWebTable t;
  t.InitializeNew("T", "a,b");
  t.AddRowQuick("1,2");
  QorWebFieldCursor cursor(t);
  for (int32_t index : {0, 2, -1}) EXPECT_EQ(RaisedBy([&] { cursor.Read(index); }).number, qorwderrTableInvalidRow);
  t.Row(1)->SetField(Variant("b"), "x,y");
  t.AddRowQuick("3,4");
  ASSERT_EQ(cursor.Count(), 2);
  cursor.Read(1);
  EXPECT_EQ(cursor.Field(1), "x,y");
  cursor.Read(2);
  EXPECT_EQ(cursor.Field(0), "3");
}

}  // namespace
}  // namespace qor
