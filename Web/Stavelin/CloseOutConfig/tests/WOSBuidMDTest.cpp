#include "Web/Stavelin/CloseOutConfig/WOSBuidMD.h"

#include <gtest/gtest.h>

namespace qor::stavelin {
namespace {

TEST(WOSBuidMDTest, KeysWithoutLetterCaseAndTheFirstPrerequisiteOfACode) {
  auto master = std::make_shared<QorWebData>();
  auto codes = master->AddTable("ProcessingCode", "ProcessingType,processingCode,PreRequisite");
  codes->AddRow(Variant("EQ,A1,T~100"));
  codes->AddRow(Variant("EQ,A1,T~200"));
  codes->AddRow(Variant("T,12,"));
  WOSBuidMD cache;
  cache.AddBuid("pvN", master);
  EXPECT_THROW(cache.AddBuid("PVN", master), Error);
  EXPECT_EQ(cache.Count(), 1);
  const auto entry = cache.item(Variant("PVN"));
  EXPECT_EQ(entry->BUID(), "pvN");
  EXPECT_FALSE(entry->MCAFlag());
  EXPECT_EQ(entry->ProcTableColl().Item("eq~a1"), "T~100");
  EXPECT_EQ(entry->ProcTableColl().Count(), 2);

  // A number is a key's text, never a position.
  cache.AddBuid("12", std::make_shared<QorWebData>());  // no prerequisites table: none
  EXPECT_TRUE(cache.Exists(Variant(12)));
  EXPECT_FALSE(cache.Exists(Variant(2)));
  EXPECT_EQ(cache.item(Variant(12))->ProcTableColl().Count(), 0);
  EXPECT_THROW(cache.item(Variant(1)), Error);

  auto fields = std::make_shared<WOSFieldList>();
  cache.UpdateBuid("nobody", nullptr, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fields);
  cache.UpdateBuid("PVN", nullptr, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fields);
  EXPECT_TRUE(entry->MCAFlag());
  EXPECT_EQ(entry->MasterFieldList(), fields);
  EXPECT_FALSE(cache.item(Variant("12"))->MCAFlag());
}

}  // namespace
}  // namespace qor::stavelin
