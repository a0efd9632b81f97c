#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Forms/DragFeedback.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/GanttBoard/DragImage.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin::test {
namespace {

std::shared_ptr<WorkOrders> Orders(std::initializer_list<std::shared_ptr<Workorder>> list) {
  auto orders = std::make_shared<WorkOrders>();
  for (const auto& wo : list) orders->Add(wo);
  return orders;
}

class DragImageTest : public NeighbourTest {
 protected:
  void TearDown() override {
    image.Unload();
    NeighbourTest::TearDown();
  }
  EntityColors colors;
  DragImage image{colors};
};

TEST_F(DragImageTest, OrdersMakeAStaircaseOfBarsAtTheChartsOwnScale) {
  // 31.25 twips a minute: a 30-minute order is 62.5 pixels, not 60 as a rounded scale gives.
  image.Initialize(20, 31.25F);
  image.Load(Orders({Job("1", "INS", 540, 30), Job("2", "REP", 600, 90)}), 0, 0);
  const gfx::Picture& p = image.Picture();
  ASSERT_FALSE(p.IsEmpty());
  EXPECT_EQ(p.WidthPixels(), 188);  // the longest bar: 90 x 31.25 / 15 = 187.5
  EXPECT_EQ(p.HeightPixels(), 2 * 18);
  uint32_t c = 0;
  EXPECT_TRUE(p.PixelAt(0, 0, c));
  EXPECT_EQ(c & 0xFFFFFF, 0U);  // framed black
  EXPECT_TRUE(p.PixelAt(61, 9, c));
  EXPECT_FALSE(p.PixelAt(70, 9, c));  // the first row ends with its order
  EXPECT_TRUE(p.PixelAt(150, 27, c));
  // One order alone looks as a collection of one.
  const gfx::Picture first = [&] {
    image.Unload();
    image.Load(Orders({Job("1", "INS", 540, 30)}), 0, 0);
    return image.Picture();
  }();
  EXPECT_EQ(first.WidthPixels(), 63);
  EXPECT_EQ(first.HeightPixels(), 18);
}

TEST_F(DragImageTest, TheGrabOffsetsAreKeptAndTravelInTheRegionalForm) {
  RegionalSettings comma = RegionalSettings::UnitedStates();
  comma.decimalSeparator = ",";
  ScopedRegionalSettings scope(comma);
  image.Initialize(20, 30);
  const auto orders = Orders({Job("1", "INS", 540, 30)});
  image.Load(orders, 22.5F, 7.5F);
  EXPECT_EQ(image.Tag(), std::string("22,5") + '\0' + "7,5");
  // A board that takes the image over keeps the offsets given as 1, takes the others.
  DragImage other{colors};
  other.Load(orders, 1, 1);
  EXPECT_FLOAT_EQ(other.OffsetX(), 22.5F);
  EXPECT_FLOAT_EQ(other.OffsetY(), 7.5F);
  other.Load(orders, 0, 0);  // x 0 is taken, y 0 keeps
  EXPECT_FLOAT_EQ(other.OffsetX(), 0);
  EXPECT_FLOAT_EQ(other.OffsetY(), 7.5F);
  EXPECT_FLOAT_EQ(other.RelativeX(100), 100);
  other.Load(orders, 40, 3);
  EXPECT_FLOAT_EQ(other.RelativeX(100), 60);
  EXPECT_FLOAT_EQ(other.RelativeX(10), 0);
  image.Unload();
  EXPECT_FALSE(other.Loaded());
  EXPECT_FLOAT_EQ(other.RelativeX(100), 100);
}

TEST_F(DragImageTest, ATechnicianShowsItsIconAtFullSizeAndItsText) {
  gfx::Surface s(24, 24, gfx::RGB(200, 30, 30));
  const gfx::Picture icon = gfx::Picture::FromSurface(s);
  image.Initialize(20, 30);
  image.Load(MakeTech(4, "kai", "Kai", "Berg"), 0, 18, "Berg, Kai", icon);
  const gfx::Picture& p = image.Picture();
  EXPECT_EQ(p.HeightPixels(), 28);  // the icon and two pixels either side
  uint32_t c = 0;
  ASSERT_TRUE(p.PixelAt(2 + 23, 2 + 23, c));
  EXPECT_EQ(c & 0xFFFFFF, gfx::RGB(200, 30, 30));  // the icon's last pixel
  EXPECT_TRUE(p.PixelAt(p.WidthPixels() - 1, 0, c));
  EXPECT_EQ(c & 0xFFFFFF, 0xFFFFFFU);  // a white strip
  EXPECT_GT(p.WidthPixels(), 2 + 24 + 2 + 30);
}

}  // namespace
}  // namespace qor::stavelin::test
