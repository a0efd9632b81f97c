#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Gfx/Constants.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/cDisplayCode.h"
#include "Web/Stavelin/Model/tests/ModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

using gfx::Brush;
using gfx::RGB;

TEST(EntityColorsTest, ColoursAndFillsOfTheClasses) {
  EntityColors colors;
  struct Case {
    int16_t cls;
    gfx::Color color;
    Brush::Kind kind;
  };
  const std::vector<Case> cases = {
      {1, RGB(255, 255, 0), Brush::Kind::Solid},   {4, RGB(49, 242, 253), Brush::Kind::Solid},
      {13, RGB(0, 204, 204), Brush::Kind::Solid},  {16, RGB(0, 0, 208), Brush::Kind::Solid},
      {19, 3, Brush::Kind::Hatch},                 {20, 4, Brush::Kind::Hatch},
      {21, RGB(192, 192, 192), Brush::Kind::Hatch}, {22, 0, Brush::Kind::Pattern},
      {25, RGB(192, 192, 255), Brush::Kind::Solid}, {0, RGB(128, 128, 128), Brush::Kind::Solid},
      {26, RGB(128, 128, 128), Brush::Kind::Solid}, {-1, RGB(128, 128, 128), Brush::Kind::Solid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    EXPECT_EQ(colors.GetDisplayColor(c.cls), c.color);
    EXPECT_EQ(colors.GetDisplayPattern(c.cls).GetKind(), c.kind);
  }
  EXPECT_EQ(colors.GetDisplayPattern(19).HatchStyle(), gfx::HS_BDIAGONAL);
  EXPECT_EQ(colors.GetDisplayPattern(19).GetColor(), RGB(0, 0, 0));
  EXPECT_EQ(colors.GetDisplayPattern(20).GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(colors.GetDisplayPattern(21).HatchStyle(), gfx::HS_DIAGCROSS);
  EXPECT_EQ(colors.GetDisplayPattern(1).GetColor(), RGB(255, 255, 0));
  EXPECT_EQ(colors.GetDisplayPattern(0).GetColor(), RGB(128, 128, 128));
  EXPECT_EQ(colors.GetDisplayPattern(22).PatternPicture().WidthPixels(), 97);
  EXPECT_EQ(&colors.GetDisplayPattern(30), &colors.GetDisplayPattern(0));  // one default brush
}

TEST(DisplayCodeTest, CodesFromTheMasterTables) {
  auto master = LoadData("masterdata.xml");
  cDisplayCode codes;
  codes.Initialize(*master);
  EXPECT_EQ(codes.UpdateJobTypeDisplayCode("INS"), "IN");
  EXPECT_EQ(codes.UpdateJobTypeDisplayCode("ins"), "IN");
  EXPECT_EQ(codes.UpdateJobTypeDisplayCode("NEW"), "NEW");
  EXPECT_EQ(codes.UpdateJobTypeDisplayCode(""), "");
  EXPECT_EQ(codes.UpdateIVRCallTypeDisplayCode("CNF"), "C");
  EXPECT_EQ(codes.UpdateIVRCallStatusDisplayCode("BSY"), "B");
  EXPECT_EQ(codes.UpdateIVRCallStatusDisplayCode("OK"), "\u2713");
  EXPECT_EQ(codes.UpdateIVRCallStatusDisplayCode("CNF"), "CNF");
}

TEST(DisplayCodeTest, BreaksEmptyCodesAndRepeatedRows) {
  auto data = std::make_shared<QorWebData>();
  auto jobs = data->AddTable("JobType", "JobType,DisplayCode");
  for (const char* line : {"BRK,XX", "REP,", "INS,I1", "INS,I2", "UPG,U"}) jobs->AddRowQuick(std::string(line));
  auto calls = data->AddTable("IVRCallType", "Code");  // no DisplayCode column: nothing read
  calls->AddRowQuick(std::string("ARR"));
  auto statuses = data->AddTable("IVRCallStatus", "Code,DisplayCode");
  statuses->AddRowQuick(std::string("NA,N"));
  cDisplayCode codes;
  codes.Initialize(*data);
  EXPECT_EQ(codes.UpdateJobTypeDisplayCode("BRK"), "BRK");  // a break's text, even with an entry
  EXPECT_EQ(codes.UpdateJobTypeDisplayCode("REP"), "REP");  // empty display code
  EXPECT_EQ(codes.UpdateJobTypeDisplayCode("INS"), "I1");   // the first row counts
  EXPECT_EQ(codes.UpdateJobTypeDisplayCode("UPG"), "UPG");  // read no further
  EXPECT_EQ(codes.UpdateIVRCallTypeDisplayCode("ARR"), "ARR");
  EXPECT_EQ(codes.UpdateIVRCallStatusDisplayCode("NA"), "N");
  cDisplayCode none;
  QorWebData empty;
  none.Initialize(empty);  // missing tables are passed over
  EXPECT_EQ(none.UpdateJobTypeDisplayCode("INS"), "INS");
}

using CollectionsTest = ModelTest;

TEST_F(CollectionsTest, WorkOrdersAreKeyedByUniqueID) {
  WorkOrders orders;
  auto a = SampleOrder(1);
  EXPECT_EQ(orders.Add(a), a);
  orders.Add(SampleOrder(2));
  EXPECT_EQ(qor::test::ErrorOf([&] { orders.Add(SampleOrder(1)); }), err::KeyAlreadyAssociated);
  EXPECT_EQ(orders.Count(), 2);
  EXPECT_EQ(orders.item("558201"), a);
  EXPECT_EQ(orders.item(2)->UniqueID(), "558202");
  EXPECT_TRUE(orders.Exists("558202"));
  EXPECT_FALSE(orders.Exists("1"));
  EXPECT_FALSE(orders.Exists(0));
  EXPECT_EQ(qor::test::ErrorOf([&] { orders.item("1"); }), err::InvalidProcedureCall);
  orders.Remove("558201");
  EXPECT_EQ(orders.item(1)->UniqueID(), "558202");
  orders.Clear();
  EXPECT_EQ(orders.Count(), 0);
}

}  // namespace
}  // namespace qor::stavelin::test
