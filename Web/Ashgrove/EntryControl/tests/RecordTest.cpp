// The request record as hosts bind it: 83 fields in their order, a new record empty.
#include <gtest/gtest.h>

#include "Web/Ashgrove/EntryControl/AshgroveRequests.h"

namespace qor::ashgrove {
namespace {

// Checks the record's field table against a few known one-based positions, and that Filled lists
// the fields that were set in declaration order.
TEST(RecordTest, TheRecordKeepsItsFieldsInTheHostsOrder) {
  const auto& fields = AshgroveRequests::Fields;
  EXPECT_TRUE(fields.InDeclarationOrder());
  const std::pair<int, const char*> places[] = {{1, "TableNames"},       {8, "RequestName"}, {10, "WorkOrderUID"},
                                                {37, "ResultXML"},       {44, "PlantArea"},  {71, "MatchWorkOrderUID"},
                                                {77, "ReturnError"},     {83, "PersistWS"}};
  for (auto& [order, name] : places) EXPECT_EQ(fields.Order(name), order) << name;
  cParams p;
  EXPECT_TRUE(fields.Filled(p).empty());
  // This is field 71 and is set first, through its text; RequestName is field 8 and still comes
  // first in the result.
  fields.SetText(p, "MatchWorkOrderUID", "7005");
  p.RequestName = "WorkOrder";
  const auto filled = fields.Filled(p);
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[0].first, "RequestName");
  EXPECT_EQ(filled[1].second, "7005");
}

}  // namespace
}  // namespace qor::ashgrove
