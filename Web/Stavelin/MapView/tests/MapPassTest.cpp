#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Surface.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapCtl.h"

namespace qor::stavelin::test {
namespace {

std::shared_ptr<Workorder> PassJob(const std::string& id, double lat, double lon) {
  return MakeOrder({{"WorkOrderUID", id},
                    {"WorkOrderID", "WO-" + id},
                    {"JobType", "INS"},
                    {"JobStatus", "AS"},
                    {"ScheduleDate", "2025-03-18"},
                    {"EstSTDateTime", "600"},
                    {"Latitude", std::to_string(lat)},
                    {"Longitude", std::to_string(lon)}});
}

// A map on its own shown form, over the day's technicians and pool.
struct ShownMap {
  ShownMap(const std::string& name, const std::shared_ptr<MapControl>& data) : host("frm" + name, "Form"), mapper(data) {
    host.Move(0, 0, 9000, 7000);
    host.Show();
    view.Move(0, 0, 8800, 6800);
    std::shared_ptr<Translate> none;
    view.InitMap(mapper, true, std::make_shared<QorWebData>(), nullptr, none);
  }
  forms::Form host;
  MapCtl view{host, "MapCtl1"};
  std::shared_ptr<MapControl> mapper;
};

// The picture box's pixels equal, pixel for pixel, with the number that differ in the message.
void ExpectSameMapPixels(const gfx::Surface& a, const gfx::Surface& b, const char* what) {
  ASSERT_EQ(a.Width(), b.Width()) << what;
  ASSERT_EQ(a.Height(), b.Height()) << what;
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differ += a.Pixel(x, y) != b.Pixel(x, y);
  EXPECT_EQ(differ, 0) << what;
}

int DrawnMapPixels(const gfx::Surface& s) {
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) n += (s.Pixel(x, y) & 0xFFFFFF) != gfx::RGB(255, 255, 255);
  return n;
}

// A map behind another view keeps its passes and draws them when it is shown: the picture is
// then the one a map drawn all along shows, though the day and the view changed in between,
// and a clear in between drops what waited.
TEST(MapPassTest, AHiddenMapDrawsItsPassesWhenShownAsTheyWereWhenMade) {
  std::shared_ptr<FSR> pool = MakeTech(0, "UNA", "Pool", "");
  std::shared_ptr<FSR> tech = MakeTech(1, "amara", "Amara", "Okafor", 41.5f, -70.5f);
  std::shared_ptr<FSR> other = MakeTech(2, "jonas", "Jonas", "Feld", 41.45f, -70.55f);
  pool->InsertTime(PassJob("1", 41.42, -70.42), 600);
  BuildRoute(*tech, {PassJob("2", 41.55, -70.58), PassJob("4", 41.47, -70.44)});
  BuildRoute(*other, {PassJob("3", 41.40, -70.60)});
  auto fsrs = std::make_shared<FSRList>();
  fsrs->Add(tech);
  fsrs->Add(other);
  auto data = std::make_shared<MapControl>();
  data->Initialize(pool, fsrs);

  ShownMap shown("shown", data), hidden("hidden", data);
  hidden.view.SetVisible(false);
  // The same calls on both: passes over the whole day, one with a technician chosen, at two
  // zoom levels; the hidden one waits with each.
  for (ShownMap* m : {&shown, &hidden}) {
    m->view.SetZoomLevel(7);
    m->view.Refresh();
    m->view.AddSelectedFSR(tech);
    m->view.CenterMap();
  }
  EXPECT_EQ(shown.view.picMap.WaitingPasses(), 0u);
  EXPECT_EQ(hidden.view.picMap.WaitingPasses(), 2u);
  // The day and the view change before the hidden map is shown: its passes draw what they
  // would have drawn when they were made.
  pool->InsertTime(PassJob("5", 41.52, -70.47), 610);
  for (ShownMap* m : {&shown, &hidden}) {
    m->view.ClearSelectedFSRs();
    m->view.SetZoomLevel(8);
  }
  EXPECT_EQ(hidden.view.picMap.WaitingPasses(), 0u) << "a new zoom clears the picture, and drops what waits";
  for (ShownMap* m : {&shown, &hidden}) {
    m->view.SetZoomLevel(7);
    m->view.CenterMap();
    m->view.AddSelectedFSR(other);
    m->view.CenterMap();
  }
  EXPECT_EQ(hidden.view.picMap.WaitingPasses(), 2u);
  pool->InsertTime(PassJob("6", 41.44, -70.52), 620);
  // Shown behind the other view's size: the waiting passes are drawn before the resize.
  for (ShownMap* m : {&shown, &hidden}) m->view.Move(0, 0, 8000, 6000);
  EXPECT_EQ(hidden.view.picMap.WaitingPasses(), 0u) << "a resize draws what waits first";
  for (ShownMap* m : {&shown, &hidden}) m->view.CenterMap();
  hidden.view.SetVisible(true);
  const gfx::Surface a = forms::Render(shown.view.picMap), b = forms::Render(hidden.view.picMap);
  EXPECT_GT(DrawnMapPixels(a), 200) << "the jobs, trucks and routes are drawn";
  ExpectSameMapPixels(a, b, "shown after passes made behind");

  // A pass left waiting is drawn by the next paint or picture taken of the box.
  hidden.view.SetVisible(false);
  for (ShownMap* m : {&shown, &hidden}) m->view.Refresh();
  EXPECT_EQ(hidden.view.picMap.WaitingPasses(), 1u);
  ExpectSameMapPixels(forms::Render(shown.view.picMap), forms::Render(hidden.view.picMap), "rendered while hidden");
  EXPECT_EQ(hidden.view.picMap.WaitingPasses(), 0u);
}

}  // namespace
}  // namespace qor::stavelin::test
