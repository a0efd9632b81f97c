// The saved close-outs: keyed by the order's identifier as text, one entry per order.

#include "Web/Stavelin/CloseOutData/WOSWorkOrderList.h"

#include <gtest/gtest.h>

#include "Platform/Runtime/Error.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

TEST(WOSWorkOrderListTest, EntriesAreFoundByTheIdentifiersText) {
  WOSWorkOrderList list;
  auto tables = std::make_shared<WOSTables>();
  auto fields = std::make_shared<WOSTexts>();
  list.Add(700003, tables, fields);
  list.Add(12, std::make_shared<WOSTables>(), std::make_shared<WOSTexts>());
  EXPECT_EQ(list.Count(), 2);
  // The number 12 is the key "12", never the twelfth entry; 1 is no entry at all.
  EXPECT_TRUE(list.Exists(Variant(12)));
  EXPECT_TRUE(list.Exists(Variant("700003")));
  EXPECT_FALSE(list.Exists(Variant(1)));
  EXPECT_EQ(list.item(Variant(700003))->woColl(), tables);
  EXPECT_EQ(list.item(Variant("700003"))->woFldsChanged(), fields);
  EXPECT_EQ(qor::test::ErrorOf([&] { list.item(Variant(1)); }), err::InvalidProcedureCall);
  EXPECT_EQ(qor::test::ErrorOf([&] { list.Add(12, tables, fields); }), err::KeyAlreadyAssociated);
  list.Remove(Variant(12));
  EXPECT_EQ(qor::test::ErrorOf([&] { list.Remove(Variant(12)); }), err::InvalidProcedureCall);
  EXPECT_EQ(list.NewEnum().Item(1)->WOUID(), 700003);
}

}  // namespace
}  // namespace qor::stavelin::test
