#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Web/Marrowby/MasterData/tests/MasterDataTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

TEST_F(StoreTest, FindAndSearch) {
  // Find answers the first match in table order, nothing for none.
  EXPECT_EQ(store.Find("UserShift", "Pattern", "P1", Variant("ignored"))->Field(Variant("UID")), "U1");
  EXPECT_EQ(store.Find("UserShift", "Pattern", "P7"), nullptr);
  // Searches answer one result set, empty when nothing matches.
  auto found = store.Search("UserShift", "UID", "U1");
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found.Item(1)->Count(), 2);
  EXPECT_EQ(store.Search("UserShift", "UID", "U7").Item(1)->Count(), 0);
  auto clause = store.SearchwClause("UserShift", "UID,EffectiveDate", "U1,2026-02-01");
  ASSERT_EQ(clause.Item(1)->Count(), 1);
  EXPECT_EQ(clause.Item(1)->Row(1)->Field(Variant("Pattern")), "P3");
  EXPECT_EQ(store.SearchwClause("UserShift", "UID,Pattern", "U2,P3", qorwdsoEqual, qorwOR).Item(1)->Count(), 2);
}

TEST_F(StoreTest, EveryHolderOfATableCountsTheRowsOthersChange) {
  auto held = store.Table("Shift");
  EXPECT_EQ(store.Table("Shift"), held);
  store.Add("Shift", "S4,Early,06:00,14:00,");
  std::string columns = "Code", values = "S1";
  store.Remove("Shift", columns, values);
  EXPECT_EQ(held->Count(), 3);
  EXPECT_EQ(held->Row(3)->Field(Variant("Code")), "S4");
  // A table put in the name's place, or a new document, gives a view of its own.
  doc->RemoveTable(Variant("Shift"));
  doc->AddTable("Shift", "Code,Desc");
  EXPECT_NE(store.Table("Shift"), held);
  EXPECT_EQ(store.Table("Shift")->Count(), 0);
  auto copy = store.Table("Shift_Copy");
  auto reloaded = std::make_shared<QorWebData>();
  reloaded->LoadXMLString(doc->XML());
  store.LoadMasterData(reloaded);
  EXPECT_NE(store.Table("Shift_Copy"), copy);
}

TEST_F(StoreTest, AMissingTableFailsAndChangesNothing) {
  std::string columns = "UID~EffectiveDate", values = "U1~2026-01-01";
  const std::vector<std::function<void()>> calls = {
      [&] { store.Table("Nope"); },
      [&] { store.Find("Nope", "UID", "U1"); },
      [&] { store.Search("Nope", "UID", "U1"); },
      [&] { store.SearchwClause("Nope", "UID", "U1"); },
      [&] { store.Add("Nope", "U1"); },
      [&] { store.Remove("Nope", columns, values); },
  };
  for (const auto& call : calls) EXPECT_EQ(ErrorOf(call), qorwderrDataInvalidTable);
  EXPECT_EQ(columns, "UID~EffectiveDate");  // failed before the key texts were touched
  EXPECT_EQ(store.GetCommitTableCount(), 0);
  // A row of the wrong field count is not added and enters no index.
  EXPECT_EQ(ErrorOf([&] { store.Add("UserShift", "U5,2026-01-01"); }), qorwderrTableInvalidValues);
  EXPECT_EQ(store.Table("UserShift")->Count(), 3);
  EXPECT_EQ(store.FindUserShift("U5").Count(), 0);
}

TEST_F(StoreTest, AddAndRemoveKeepTheMemberIndexes) {
  // The indexes are built from the loaded document too.
  EXPECT_EQ(store.FindUserShift("U1").Count(), 2);
  EXPECT_EQ(store.FindBUShift("B1").Count(), 1);
  EXPECT_EQ(store.FindUserBreakException("U1").Count(), 1);
  EXPECT_EQ(store.FindUserRoutArea("U1").Count(), 0);  // a table the document lacks

  store.Add("UserShift", "U1,2026-03-01,P1,0");
  auto rows = store.FindUserShift("U1");
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows.Item(3)->Field(Variant("EffectiveDate")), "2026-03-01");

  // Key values with "~": both texts change; the row leaves the table and its index.
  std::string columns = "UID~EffectiveDate", values = "U1~2026-02-01";
  store.Remove("UserShift", columns, values);
  EXPECT_EQ(columns, "UID,EffectiveDate");
  EXPECT_EQ(values, "U1,2026-02-01");
  EXPECT_EQ(store.Table("UserShift")->Count(), 3);
  rows = store.FindUserShift("U1");
  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Item(1)->Field(Variant("EffectiveDate")), "2026-01-01");
  EXPECT_EQ(rows.Item(2)->Field(Variant("EffectiveDate")), "2026-03-01");

  // Columns with "~" but values without: nothing is replaced, and the search fails on the column.
  columns = "UID~EffectiveDate";
  values = "U2";
  EXPECT_EQ(ErrorOf([&] { store.Remove("UserShift", columns, values); }), qorwderrTableInvalidColumn);
  EXPECT_EQ(columns, "UID~EffectiveDate");
  EXPECT_EQ(store.Table("UserShift")->Count(), 3);
}

TEST_F(StoreTest, FindUserAfterALoad) {
  EXPECT_EQ(store.FindUser("U2")->Field(Variant("LoginID")), "bob");
  EXPECT_EQ(store.FindUser("U9"), nullptr);
  // A new load replaces the indexes.
  auto other = std::make_shared<QorWebData>();
  AddTable(*other, "User", "UID,LoginID,ActivationDate,DeactivationDate", {"U9,zed,2020-01-01,"});
  store.LoadMasterData(other);
  EXPECT_EQ(store.FindUser("U2"), nullptr);
  EXPECT_EQ(store.FindUser("U9")->Field(Variant("LoginID")), "zed");
  EXPECT_EQ(store.FindUserShift("U1").Count(), 0);
}

TEST_F(StoreTest, RefreshUndoStackRecordsChangesAndDeletions) {
  auto table = store.Table("UserShift");
  // A key that matches no row records nothing.
  std::string columns = "UID~EffectiveDate", values = "U7~2026-01-01";
  store.RefreshUndoStack(*table, columns, values, "");
  EXPECT_EQ(store.GetCommitTableCount(), 0);
  EXPECT_EQ(columns, "UID,EffectiveDate");
  // A change: the found row carries the key with commas.
  columns = "UID~EffectiveDate";
  values = "U1~2026-01-01";
  store.RefreshUndoStack(*table, columns, values, "U1,2026-01-01,P1,2");
  EXPECT_EQ(values, "U1,2026-01-01");
  EXPECT_EQ(store.GetCommitTableCount(), 1);
  // No row recorded for RemoveFromUndoStack without a row; a second table makes a second buffer.
  store.RemoveFromUndoStack(*table, nullptr);
  EXPECT_EQ(store.GetCommitTableCount(), 1);
  auto shift = store.Table("Shift");
  auto row = shift->Row(1);
  row->SetTag(Variant("S1"));
  store.AddToUndoStack(*shift, row);
  EXPECT_EQ(store.GetCommitTableCount(), 2);
}

TEST_F(StoreTest, CodeIndiciesKeepsOneListPerName) {
  auto groups = store.CodeIndicies("QuotaGroup");
  EXPECT_EQ(store.CodeIndicies("QuotaGroup"), groups);
  EXPECT_EQ(groups->Count(), 2);
  EXPECT_EQ(groups->Index("G2"), 2);
  // A table the document lacks gives the kept empty list, the same one every time.
  auto sources = store.CodeIndicies("QuotaSource");
  ASSERT_NE(sources, nullptr);
  EXPECT_EQ(sources->Count(), 0);
  EXPECT_EQ(sources->TableName, "QuotaSource");
  EXPECT_EQ(store.CodeIndicies("QuotaSource"), sources);
}

}  // namespace
}  // namespace qor::marrowby::test
