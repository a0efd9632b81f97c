/*
 * Renders the route diagram into a small picture box and checks single pixels of the result. The
 * fixture fixes the picture at 200 by 100 pixels, so the expected positions can be worked out by
 * hand from latitude and longitude. One test follows the lines with and without a highlighted job,
 * the other looks for the truck's colour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/MapView/ShowRoute.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "testing/QorFixtures.h"

namespace qor::stavelin::test {
namespace {

std::shared_ptr<Workorder> Placed(const std::string& id, double lat, double lon, int32_t start) {
  return MakeOrder({{"WorkOrderUID", id},
                    {"WorkOrderID", "WO-" + id},
                    {"JobType", "INS"},
                    {"JobStatus", "AS"},
                    {"ScheduleDate", "2025-03-18"},
                    {"EstSTDateTime", std::to_string(start)},
                    {"TimeSlotStart", "480"},
                    {"TimeSlotEnd", "1020"},
                    {"Latitude", std::to_string(lat)},
                    {"Longitude", std::to_string(lon)}});
}

// A picture of 200 x 100 pixels, drawn in pixels.
class ShowRouteTest : public NeighbourTest {
 protected:
  // Sizes are in twips, 15 to the pixel: 3000 by 1500 gives 200 by 100. Without a border the whole
  // area belongs to the drawing, and the form is larger so that nothing is cut off.
  ShowRouteTest() {
    pic.Move(0, 0, 3000, 1500);
    pic.SetBorderStyle(0);
    pic.SetScaleMode(gfx::vbPixels);
    form.Move(0, 0, 3300, 2400);
  }
  // The shot shows the whole form, so the picture's origin is added to reach a pixel given in the
  // picture's own coordinates.
  gfx::Color At(const gfx::Surface& s, int x, int y) {
    return s.Pixel(forms::InputRouter::OriginX(pic) + x, forms::InputRouter::OriginY(pic) + y);
  }
  int Count(const gfx::Surface& s, gfx::Color c) {
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) n += At(s, x, y) == c;
    return n;
  }

  // The form must be declared before the picture box, which is constructed with it; members are
  // initialised in the order of declaration.
  forms::Form form{"frmRoute", "frmRoute"};
  forms::PictureBox pic{form, "pic"};
  std::shared_ptr<FSRList> techs = std::make_shared<FSRList>();
};

TEST_F(ShowRouteTest, TheHighlightGoesIntoTheLineAtItsMinuteAndTheChainCloses) {
  // A at (20, 70), B at (180, 70), the job at (100, 30): one degree is 80 pixels.
  auto tech = MakeTech(1, "amara", "Amara", "Okafor");
  BuildRoute(*tech, {Placed("1", 1, 1, 540), Placed("2", 1, 3, 600)});
  // The job is not part of the route. Its own start of 0 plays no role in the cases, which pass
  // the minute separately.
  auto job = Placed("3", 1.5, 2, 0);
  const gfx::Color black = gfx::RGB(0, 0, 0), paper = gfx::RGB(255, 255, 192);
  struct Case {
    bool highlight;
    int16_t minute;
    bool viaJob;  // the line from A runs to the job
  };
  // Minute 560 falls between A at 540 and B at 600, giving A, job, B and back to A. Minute 500
  // comes before A, giving job, A, B and back to the job. Both close to the same triangle, so the
  // same pixels are expected.
  for (const Case& c : {Case{true, 560, true}, Case{true, 500, true}, Case{false, 560, false}}) {
    SCOPED_TRACE(std::to_string(c.minute) + (c.highlight ? " highlighted" : ""));
    ShowRoute diagram;
    diagram.Initialize(techs, tech, &pic, c.highlight ? RouteEntityRef(job) : nullptr, c.minute, 2);
    const gfx::Surface shot = forms::Render(form);
    if (c.minute == 560 && c.highlight) shot.WriteToPng(std::string(QOR_OUTPUT) + "/route-diagram.png");
    EXPECT_EQ(At(shot, 2, 2), paper);
    // A to B: the line between them, or the chain closing back to A (without the job the
    // two lie on the middle line).
    EXPECT_EQ(At(shot, 100, c.highlight ? 70 : 50), black);
    if (c.viaJob) {
      // These are the midpoints of the two sides that meet at the job: (20, 70) to (100, 30) gives
      // (60, 50), and (100, 30) to (180, 70) gives (140, 50).
      EXPECT_EQ(At(shot, 60, 50), black);
      EXPECT_EQ(At(shot, 140, 50), black);
    } else {
      EXPECT_EQ(At(shot, 60, 30), paper);
    }
    // The job's circle in its colour.
    EXPECT_EQ(At(shot, 100, 30) == EntityColors().GetDisplayColor(job->DisplayClass()), c.highlight);
  }
}

TEST_F(ShowRouteTest, TheTruckStandsAtTheLastPositionWhenTheTechnicianHasOne) {
  const gfx::Color green = gfx::RGB(0, 192, 0);
  for (bool known : {true, false}) {
    SCOPED_TRACE(known ? "known" : "unknown");
    // A position of 0, 0 counts as none. The known one lies within the area spanned by the orders
    // and the job, so it does not stretch the map.
    auto tech = MakeTech(1, "amara", "Amara", "Okafor", known ? 1.2f : 0.f, known ? 2.f : 0.f);
    BuildRoute(*tech, {Placed("1", 1, 1, 540), Placed("2", 1, 3, 600)});
    ShowRoute diagram;
    diagram.Initialize(techs, tech, &pic, Placed("3", 1.5, 2, 0), 560, 2);
    const gfx::Surface shot = forms::Render(form);
    // The truck is recognised by its colour alone: more than 20 green pixels when the position is
    // known, at most 20 when it is not.
    EXPECT_EQ(Count(shot, green) > 20, known);
  }
}

}  // namespace
}  // namespace qor::stavelin::test
