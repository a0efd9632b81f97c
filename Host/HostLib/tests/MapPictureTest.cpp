#include <gtest/gtest.h>

#include "Host/HostLib/StandIns/MapPicture.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Runtime/Error.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

using qor::test::ErrorOf;

TEST(MapPictureTest, DrawsThePixelsAskedForAndRefusesSizesItCannot) {
  MapRequest r{41.5, -70.4, 0.3, 0.2, 320, 180};
  const gfx::Picture p = gfx::Picture::FromBytes(MapPicture::Draw(r));
  EXPECT_EQ(p.WidthPixels(), 320);
  EXPECT_EQ(p.HeightPixels(), 180);
  struct Case {
    const char* what;
    MapRequest r;
  };
  const Case bad[] = {
      {"no pixels", {41.5, -70.4, 0.3, 0.2, 0, 180}},
      {"too wide", {41.5, -70.4, 0.3, 0.2, MapPicture::kMaxSide + 1, 180}},
      {"no extent", {41.5, -70.4, 0, 0.2, 320, 180}},
  };
  for (const Case& c : bad) EXPECT_EQ(ErrorOf([&] { MapPicture::Draw(c.r); }), err::InvalidPropertyValue) << c.what;
}

}  // namespace
}  // namespace qor::host
