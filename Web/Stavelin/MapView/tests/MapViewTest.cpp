/*
 * Checks the map view from its parts up to the whole: the conversion between degrees and twips,
 * the buttons, then the full control on a shown form. The MapViewTest fixture builds a pool, two
 * technicians with a job each and a settings object, and records the image requests and status
 * texts the view sends out. A test calls Init to hand this data to the view. X and Y read the
 * view's current projection, so zoom and centre must be set before a position is turned into
 * twips. Input goes through UserInput, timed behaviour is driven by loop.AdvanceTime, and the
 * drawing tests read back rendered pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/MapView/GraphicButton.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/MapView/MapOrtho.h"
#include "Web/Stavelin/MapView/NavButton.h"
#include "Web/Stavelin/Model/TimeTracks.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin::test {
namespace {

using forms::UserInput;

// Builds a one-row order from text fields. std::to_string writes six decimals, so 41.42 is passed
// on as "41.420000"; a position that needs more digits would be rounded before the map sees it.
std::shared_ptr<Workorder> Job(const std::string& id, double lat, double lon, int32_t start = 600) {
  return MakeOrder({{"WorkOrderUID", id},
                    {"WorkOrderID", "WO-" + id},
                    {"JobType", "INS"},
                    {"JobStatus", "AS"},
                    {"ScheduleDate", "2025-03-18"},
                    {"EstSTDateTime", std::to_string(start)},
                    {"Latitude", std::to_string(lat)},
                    {"Longitude", std::to_string(lon)}});
}

// Compares the forward conversion with fixed positions, then takes each point back to degrees, so
// an error made equally in both directions still shows in the fixed numbers.
TEST(MapOrthoTest, PointsConvertBothWaysAtEveryLevel) {
  MapOrtho p;
  // The known positions of one point at levels 9 and 10.
  struct Known {
    int level;
    double x, y;
  };
  for (const Known& k : {Known{9, 8447.65, 3656.91}, Known{10, 8552.94, 3507.97}}) {
    // The height comes before the width: 10000 high and 15000 wide puts the centre at x 7500, y
    // 5000. The point lies north-east of it, so its x is above 7500 and its y below 5000, as y
    // grows downwards.
    p.SetValues(k.level, 45, -93, 10000, 15000);
    EXPECT_NEAR(p.LocXTwips(45.01, -92.99), k.x, 0.05) << k.level;
    EXPECT_NEAR(p.LocYTwips(45.01, -92.99), k.y, 0.05) << k.level;
    EXPECT_NEAR(p.LatDegs(static_cast<float>(k.x), static_cast<float>(k.y)), 45.01, 1e-4);
    EXPECT_NEAR(p.LngDegs(static_cast<float>(k.x), static_cast<float>(k.y)), -92.99, 1e-4);
  }
  // The span halves with each level through the power of two (1024 is 2^10, 2048 is 2^11), but the
  // factor in front differs between levels 10 and 11, so one level's span can't be had by halving
  // its neighbour's.
  EXPECT_DOUBLE_EQ(MapOrtho::Span(10), 1.8 / 1024);
  EXPECT_DOUBLE_EQ(MapOrtho::Span(11), 1.0 / 2048);
  for (int level = 2; level <= 12; ++level) {
    SCOPED_TRACE(level);
    // Whatever the level, the centre must land in the middle of the picture: half of 9000 across
    // and half of 6000 down.
    p.SetValues(level, 41.5, -70.5, 6000, 9000);
    EXPECT_FLOAT_EQ(p.LocXTwips(41.5, -70.5), 4500);
    EXPECT_FLOAT_EQ(p.LocYTwips(41.5, -70.5), 3000);
    EXPECT_FLOAT_EQ(p.LatDegs(4500, 3000), 41.5f);
    EXPECT_FLOAT_EQ(p.LngDegs(4500, 3000), -70.5f);
    // 57.3 turns radians into degrees. At level 10 this is 0.2 x 1.8 / 1024 x 57.3, about 0.02
    // degrees. The tolerance below grows with d, because low levels cover far more ground.
    const double d = 0.2 * MapOrtho::Span(level) * 57.3;  // a fifth of the view away
    const float x = p.LocXTwips(41.5 + d / 2, -70.5 - d), y = p.LocYTwips(41.5 + d / 2, -70.5 - d);
    EXPECT_NEAR(p.LatDegs(x, y), 41.5 + d / 2, 2e-5 + d * 1e-3);
    EXPECT_NEAR(p.LngDegs(x, y), -70.5 - d, 2e-5 + d * 1e-3);
  }
  // The loop left the projection at level 12, so the view is set again. With a width of 15000 the
  // centre is at x 7500, and the 7750 used below lies 250 twips east of it, half of the 500 asked
  // for.
  p.SetValues(9, 45, -93, 10000, 15000);
  // The width is 1.55 times the offset of the half length, not twice it.
  EXPECT_NEAR(p.SizeDegLng(500), 1.55 * std::fabs(-93 - p.LngDegs(7750, 5000)), 1e-9);
  // The 512 is 2^9 for level 9, which gives 256000 twips here; the same size at another level
  // would use that level's power of two.
  EXPECT_FLOAT_EQ(p.SizeTwips(0.5), 0.5f * 1000 * 512);
  // A zero-sized picture is an error to the caller.
  p.SetValues(9, 45, -93, 0, 0);
  EXPECT_NE(qor::test::ErrorOf([&] { p.LatDegs(10, 10); }), 0);
}

// ScaleToSize returns the highest level in the given range at which the box fits. The fitted level
// is then tried in a second projection, so that the first can be checked for side effects.
TEST(MapOrthoTest, ScaleToSizeJudgesAtTheCornersMidpointAndLeavesTheViewAlone) {
  MapOrtho p;
  p.SetValues(5, 10, 10, 6000, 9000);
  struct Case {
    double lat1, lng1, lat2, lng2;
    int lowest, highest, want;
  };
  // The last case shows which limit wins when the range is empty: from 5 to 3 gives 3, the
  // highest, and not 4, which lowest - 1 would be.
  const Case cases[] = {
      {41.5, -70.5, 41.5, -70.5, 2, 12, 12},  // one point fits at the highest level
      {-60, -120, 60, 120, 2, 12, 1},         // fits at no level in range: lowest - 1
      {41.5, -70.5, 41.5, -70.5, 5, 3, 3},    // highest below lowest
  };
  for (const Case& c : cases) EXPECT_EQ(p.ScaleToSize(c.lat1, c.lng1, c.lat2, c.lng2, c.lowest, c.highest), c.want);
  // Limits far outside the usable levels must not come back as the answer: a box of one degree has
  // to give a level from 3 to 8, neither 20 nor -21.
  const int fitted = p.ScaleToSize(41.0, -71.0, 42.0, -70.0, -20, 20);
  EXPECT_GE(fitted, 3);
  EXPECT_LE(fitted, 8);
  // The view is as it was.
  EXPECT_FLOAT_EQ(p.LocXTwips(10, 10), 4500);
  EXPECT_FLOAT_EQ(p.LocYTwips(10, 10), 3000);
  // Centred on the box's midpoint at the fitted level, both its latitudes must fall within the
  // picture's 6000 twips of height.
  MapOrtho at;
  at.SetValues(fitted, 41.5, -70.5, 6000, 9000);
  for (double lat : {41.0, 42.0}) {
    EXPECT_GE(at.LocYTwips(lat, -71.0), 0);
    EXPECT_LE(at.LocYTwips(lat, -71.0), 6000);
  }
}

// Covers the three button modes, the pictures of a push button and the repeat of an arrow button.
// Time is stepped by hand, so the moments of the repeats are exact to one step of 50 ms.
TEST_F(NeighbourTest, ButtonsClickByTheirModeAndArrowsRepeatWhileHeld) {
  forms::Form host("frmHost", "Form");
  host.Move(0, 0, 6000, 4500);
  host.Show();
  struct Case {
    int mode;
    bool afterOne, afterTwo;
  };
  // Mode 0 springs back after each click, mode 1 changes over with each click, and mode 2 stays
  // selected once clicked. Click is raised once per click in all three, even when mode 2 has
  // nothing left to change.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
    GraphicButton b(host, "b");
    b.Move(0, 0, 600, 300);
    b.SetMode(c.mode);
    int clicks = 0;
    b.Click.Connect([&] { ++clicks; });
    UserInput::Click(b);
    EXPECT_EQ(b.selected(), c.afterOne) << c.mode;
    UserInput::Click(b);
    EXPECT_EQ(b.selected(), c.afterTwo) << c.mode;
    EXPECT_EQ(clicks, 2);
    // Setting the property raises Click too, without comparing old and new value, so a handler
    // that sets the same button again would be entered once more.
    b.Setselected(b.selected());  // the same value still clicks
    EXPECT_EQ(clicks, 3);
  }
  // A push button shows its down picture only while the left button holds it.
  GraphicButton push(host, "push");
  push.Move(0, 0, 600, 300);
  gfx::Surface up(4, 4, gfx::RGB(1, 1, 1)), down(4, 4, gfx::RGB(2, 2, 2));
  push.SetUpPicture(gfx::Picture::FromSurface(up));
  push.SetDownPicture(gfx::Picture::FromSurface(down));
  UserInput::MouseDown(push, forms::vbRightButton, 0, 30, 30);
  // The addresses are compared, not the pixels: Shown returns a reference to one of the button's
  // own two pictures.
  EXPECT_EQ(&push.Shown(), &push.UpPicture());
  UserInput::MouseUp(push, forms::vbRightButton, 0, 30, 30);
  UserInput::MouseDown(push, forms::vbLeftButton, 0, 30, 30);
  EXPECT_EQ(&push.Shown(), &push.DownPicture());
  UserInput::MouseUp(push, forms::vbLeftButton, 0, 30, 30);
  EXPECT_EQ(&push.Shown(), &push.UpPicture());
  EXPECT_FALSE(push.selected());

  NavButton nav(host, "nav");
  nav.SetDirection(2);
  std::vector<int64_t> at;
  int64_t now = 0;
  nav.Click.Connect([&] { at.push_back(now); });
  UserInput::MouseDown(nav, forms::vbLeftButton, 0, 100, 100);
  // now is raised after each step, so a click is noted with the time at which its step began: the
  // 950 stands for a click that came between 950 and 1000 ms.
  for (; now < 1350; now += 50) loop.AdvanceTime(50);
  UserInput::MouseUp(nav, forms::vbLeftButton, 0, 100, 100);
  // The last entry, 1350, comes from letting go of the button, which clicks once itself. A further
  // second then passes to show that the repeat has stopped; a click in it would add another 1350.
  loop.AdvanceTime(1000);
  EXPECT_EQ(at, (std::vector<int64_t>{950, 1050, 1150, 1250, 1350}));
  struct Arrow {
    int direction;
    gfx::Point at;
  };
  // Centred, the arrow would be at (400 - 100) / 2 = 150 on both axes, and each direction moves it
  // by 30 along one or both. 0 is up, 2 right and 6 left, but 1 is down left and 7 down right, so
  // the numbers don't run round the compass in order.
  for (const Arrow& a : {Arrow{0, {150, 120}}, Arrow{1, {120, 180}}, Arrow{2, {180, 150}}, Arrow{6, {120, 150}},
                         Arrow{7, {180, 180}}}) {
    EXPECT_EQ(NavButton::ArrowPosition(a.direction, 400, 400, 100, 100), a.at) << a.direction;
  }
}

// The view is connected but not initialised by the constructor, so a test can change the data or
// the zoom level before it calls Init. The lists are shared pointers, and what a test adds to them
// later reaches the map through the same objects.
class MapViewTest : public NeighbourTest {
 protected:
  MapViewTest() {
    host.Move(0, 0, 9000, 7000);
    host.Show();
    view.Move(0, 0, 8800, 6800);
    pool->InsertTime(poolJob, 600);
    BuildRoute(*tech, {routeJob});
    BuildRoute(*other, {otherJob});
    fsrs->Add(tech);
    fsrs->Add(other);
    map->Initialize(pool, fsrs);
    view.MapImageRequest.Connect([this](double lat, double lng, double w, double h, int32_t pw, int32_t ph,
                                        int32_t projection, int32_t pan, gfx::Picture& picture) {
      // The request is noted before onRequest runs, so one whose handler raises an error is
      // counted as well. The picture is passed by reference: assigning to it is how a handler
      // answers, and leaving it alone means no new picture.
      requests.push_back({lat, lng, w, h, pw, ph, projection, pan});
      if (onRequest) onRequest(picture);
    });
    view.StatusText.Connect([this](const std::string& text) { status = text; });
  }
  // Each call passes the same settings object, so a second Init reads back what the first one, a
  // click or the test itself stored there.
  void Init(bool recenter = true) {
    std::shared_ptr<Translate> none;
    view.InitMap(map, recenter, settings, nullptr, none);
  }
  // Where a position is drawn on the map picture, in twips.
  float X(double lat, double lng) { return view.Projection().LocXTwips(lat, lng); }
  float Y(double lat, double lng) { return view.Projection().LocYTwips(lat, lng); }

  // Filled by position from the signal's arguments, so the order of the fields must stay the same
  // as in the handler's push_back.
  struct Request {
    double lat, lng, w, h;
    int32_t pw, ph, projection, pan;
  };
  // host must stay declared before view: the view is constructed on it, and members are destroyed
  // in reverse order, so the view goes first.
  forms::Form host{"frmHost", "Form"};
  MapCtl view{host, "MapCtl1"};
  std::shared_ptr<FSR> pool = MakeTech(0, "UNA", "Pool", "");
  std::shared_ptr<FSR> tech = MakeTech(1, "amara", "Amara", "Okafor", 41.5f, -70.5f);
  std::shared_ptr<FSR> other = MakeTech(2, "jonas", "Jonas", "Feld", 41.45f, -70.55f);
  std::shared_ptr<Workorder> poolJob = Job("1", 41.42, -70.42);
  std::shared_ptr<Workorder> routeJob = Job("2", 41.55, -70.58);
  std::shared_ptr<Workorder> otherJob = Job("3", 41.40, -70.60);
  std::shared_ptr<FSRList> fsrs = std::make_shared<FSRList>();
  std::shared_ptr<MapControl> map = std::make_shared<MapControl>();
  std::shared_ptr<QorWebData> settings = std::make_shared<QorWebData>();
  std::vector<Request> requests;
  // Empty by default, which is why the handler tests it first; calling an empty std::function
  // throws.
  std::function<void(gfx::Picture&)> onRequest;
  std::string status;
};

// Goes both ways between the settings and the buttons: Init fills in a missing table, a click
// writes to it, and a later Init sets the buttons from what it finds.
TEST_F(MapViewTest, SettingsStartWithTheirDefaultsAndKeepTheButtonsChoices) {
  Init();
  ASSERT_TRUE(settings->Exists("MapConfig"));
  auto row = settings->Table("MapConfig")->Row(1);
  EXPECT_EQ(row->Field("CursorMode"), "0");
  EXPECT_EQ(row->Field("PanLevel"), "0");
  // Overlays 1 to 3 start selected and 4 to 7 don't; the other tests build on this start.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(view.grbOval(i).selected(), i <= 3) << i;
  EXPECT_TRUE(view.GrabMode());
  // The map picture's overlay reads on only from "0".
  for (const char* text : {"True", "1", "0"}) {
    // "0" has to come last in this loop: it stays in the row, and the check after the mode click
    // expects to find it there, unchanged by the saving of CursorMode.
    row->SetField("Overlay7", text);
    Init(false);
    EXPECT_EQ(view.grbOval(7).selected(), std::string(text) == "0") << text;
  }
  UserInput::Click(view.gbMode(1));
  EXPECT_FALSE(view.GrabMode());
  EXPECT_EQ(settings->Table("MapConfig")->Row(1)->Field("CursorMode"), "1");
  EXPECT_EQ(settings->Table("MapConfig")->Row(1)->Field("Overlay7"), "0");
  UserInput::Click(view.gbMode(0));
  EXPECT_TRUE(view.GrabMode());
  // Written straight into the row, with no click, so that only Init can have carried it to the
  // buttons.
  settings->Table("MapConfig")->Row(1)->SetField("CursorMode", "1");
  Init(false);
  EXPECT_FALSE(view.GrabMode());
  EXPECT_TRUE(view.gbMode(1).selected());
  EXPECT_FALSE(view.gbMode(0).selected());
  // Without data the map is empty and disabled; data enables it again.
  std::shared_ptr<MapControl> none;
  view.InitMap(none);
  EXPECT_FALSE(view.Enabled());
  EXPECT_FALSE(view.navEast.Enabled());
  EXPECT_FALSE(view.cmbPan.Enabled());
  Init(false);
  EXPECT_TRUE(view.Enabled());
  EXPECT_TRUE(view.gbMode(3).Enabled());
}

TEST_F(MapViewTest, ZoomLevelsAndSelectionKeepTheirRules) {
  struct Step {
    int set, level, previous;
  };
  // From the level after construction (0): 0 is no change; then clamped to 2..12.
  const Step steps[] = {{0, 0, 0}, {1, 2, 0}, {13, 12, 2}, {12, 12, 2}, {1, 2, 12}, {1, 2, 2}, {-5, 2, 2}, {7, 7, 2}};
  // The new value is compared with the current level before it is clamped. That is why 12 at level
  // 12 leaves the previous level at 2, while 1 at level 2 differs, is clamped back to 2 and still
  // makes 2 the previous level. It also lets the first step stay at 0, below the range.
  for (const Step& s : steps) {
    view.SetZoomLevel(s.set);
    EXPECT_EQ(view.ZoomLevel(), s.level) << s.set;
    EXPECT_EQ(view.PrevZoomLevel(), s.previous) << s.set;
  }
  struct Factor {
    int level;
    double s;
  };
  // The factor goes up in steps: 0.4 for levels 2 and 3, 0.6 for 4 and 6, and 0.8 at 7. Hit areas
  // scale with it, so a change here also moves the edges checked in the hit test.
  for (const Factor& f : {Factor{2, 0.4}, Factor{3, 0.4}, Factor{4, 0.6}, Factor{6, 0.6}, Factor{7, 0.8}}) {
    view.SetZoomLevel(f.level);
    EXPECT_DOUBLE_EQ(view.ZoomSizeFactor(), f.s) << f.level;
  }
  // Adding the same technician twice keeps one entry, and removing one who isn't selected does
  // nothing.
  view.AddSelectedFSR(tech);
  view.AddSelectedFSR(tech);
  view.RemoveSelectedFSR(other);
  EXPECT_EQ(view.SelectedFSRs().size(), 1u);
  EXPECT_TRUE(view.IsSelectedFSR(*tech));
  EXPECT_FALSE(view.IsSelectedFSR(*other));
  auto depotsOnly = MakeTech(3, "kim", "Kim", "Lee", 41.5f, -70.5f);
  BuildRoute(*depotsOnly, {});
  EXPECT_TRUE(MapCtl::RouteHasNoJobs(*depotsOnly));
  EXPECT_FALSE(MapCtl::RouteHasNoJobs(*tech));
}

// A change of view starts a wait of one second, and a further change starts it afresh, so a run of
// quick zooms costs one request.
TEST_F(MapViewTest, ThePictureIsAskedForOnceASecondAfterTheLastChangeAndOnlyWithItsOverlay) {
  Init();
  loop.AdvanceTime(1500);
  EXPECT_TRUE(requests.empty()) << "overlay 7 is off";
  UserInput::Click(view.grbOval(7));
  view.SetZoomLevel(6);
  loop.AdvanceTime(600);
  view.SetZoomLevel(7);
  // By now 1599 ms have passed since level 6 was set but only 999 since level 7. A wait that
  // wasn't started afresh would have asked already.
  loop.AdvanceTime(999);
  EXPECT_TRUE(requests.empty());
  gfx::Surface ground(40, 30, gfx::RGB(0, 128, 0));
  onRequest = [&](gfx::Picture& p) { p = gfx::Picture::FromSurface(ground); };
  loop.AdvanceTime(1);
  ASSERT_EQ(requests.size(), 1u);
  const Request& r = requests[0];
  EXPECT_EQ(r.projection, 7);
  EXPECT_EQ(r.pan, 0);
  EXPECT_DOUBLE_EQ(r.lat, view.CenterLat());
  // A twip is 1/1440 inch, so 15 of them make a pixel at 96 dots per inch; the request carries its
  // picture size in pixels.
  EXPECT_EQ(r.pw, static_cast<int>(std::nearbyint(view.picMap.Width() / 15)));
  EXPECT_GT(r.w, 0);
  EXPECT_GT(r.h, 0);
  EXPECT_EQ(view.MapPicture().WidthPixels(), 40);
  EXPECT_EQ(view.picMapContainer.Width(), view.picMap.Width());
  // A request asked for inside a request is dropped; a failed one does not stop the next.
  onRequest = [&](gfx::Picture&) { view.RequestMapImage(); };
  // Called directly, the request goes out at once, without the one-second wait. The count rises by
  // one only, since the call made by the handler is refused while the outer one is busy.
  view.RequestMapImage();
  EXPECT_EQ(requests.size(), 2u);
  onRequest = [&](gfx::Picture&) { Raise(err::Overflow); };
  // The error reaches the caller, yet the busy mark must be cleared on the way out; if it stayed
  // set, each later request would be dropped as a nested one.
  EXPECT_EQ(qor::test::ErrorOf([&] { view.RequestMapImage(); }), err::Overflow);
  EXPECT_FALSE(view.RequestBusy());
  onRequest = nullptr;
  view.RequestMapImage();
  // Four in all: the timed one, the one with a nested call, the one that failed and this one.
  EXPECT_EQ(requests.size(), 4u);
  EXPECT_EQ(view.MapPicture().WidthPixels(), 40) << "no new picture keeps the last";
}

TEST_F(MapViewTest, TheScaleBarShowsFeetOrMilesAndMetresOrKilometres) {
  Init();
  // A centre a single-precision position holds exactly: a bar of no length measures 0.
  auto idle = MakeTech(4, "ida", "Ida", "Noor", 41.5f, -70.5f);
  BuildRoute(*idle, {});
  view.CenterOnFSR(idle);
  struct Case {
    int level, width;
    const char *miles, *kms;  // the unit texts ("" for no number)
    bool number;
  };
  const Case cases[] = {{12, 0, " ft", " m", false}, {12, 1000, " ft", " m", true}, {2, 1000, " mi", " km", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.width));
    view.SetZoomLevel(c.level);
    // The bar's length is set by hand and Refresh then works out the texts for it, so the zoom
    // level has to be set before.
    view.shScale.Move(view.shScale.Left(), view.shScale.Top(), c.width, view.shScale.Height());
    view.Refresh();
    const std::string mi = view.ScaleMilesText(), km = view.ScaleKmsText();
    // The sizes are unsigned: with a text shorter than its unit the subtraction below would wrap
    // round and substr would throw, so the test stops here instead.
    ASSERT_GE(mi.size(), std::strlen(c.miles));
    EXPECT_EQ(mi.substr(mi.size() - std::strlen(c.miles)), c.miles);
    EXPECT_EQ(km.substr(km.size() - std::strlen(c.kms)), c.kms);
    if (!c.number) {
      EXPECT_EQ(mi, c.miles);
      EXPECT_EQ(km, c.kms);
      continue;
    }
    // The same length both ways: miles (or feet) times 1.609 in kilometres (or metres).
    const double miles = std::stod(mi) / (std::string(c.miles) == " ft" ? 5280 : 1);
    const double kms = std::stod(km) / (std::string(c.kms) == " m" ? 1000 : 1);
    EXPECT_NEAR(kms, miles * 1.609, 0.002 + kms * 0.02);
  }
}

TEST_F(MapViewTest, NavigationAndZoomMoveTheView) {
  Init();
  view.SetZoomLevel(9);
  view.CenterMap();
  // Three steps east, each of SizeDegLng(500) of the then current view.
  for (int i = 0; i < 3; ++i) {
    // Step and start are read before the click, because the click moves the view and with it the
    // projection they come from.
    const double step = view.Projection().SizeDegLng(500), from = view.VisibleCenterLong();
    const double lat = view.VisibleCenterLat();
    // No time passes between press and release, so this is the single click that letting go
    // raises, not a repeat.
    UserInput::MouseDown(view.navEast, forms::vbLeftButton, 0, 100, 100);
    UserInput::MouseUp(view.navEast, forms::vbLeftButton, 0, 100, 100);
    EXPECT_NEAR(view.CenterLong(), from + step, 1e-6);
    EXPECT_NEAR(view.CenterLat(), lat, 1e-6);
    view.CenterMap();
    view.SetZoomLevel(9);
  }
  // This is 9, the level set at the end of the loop. ZoomComplete must arrive at another one, or
  // the two clicks on gbMode(2) couldn't be told apart: the first goes back to 9, the second
  // returns to the framed level.
  const int before = view.ZoomLevel();
  view.ZoomComplete();
  const int framed = view.ZoomLevel();
  EXPECT_NE(framed, before);
  EXPECT_NEAR(view.CenterLat(), (map->MinLat + map->MaxLat) / 2, 1e-9);
  UserInput::Click(view.gbMode(2));
  EXPECT_EQ(view.ZoomLevel(), before);
  UserInput::Click(view.gbMode(2));
  EXPECT_EQ(view.ZoomLevel(), framed);
  // One located order: the highest level around it; none located: nothing changes.
  WorkOrders one, unlocated;
  one.Add(routeJob);
  // A position of 0, 0 counts as not located, so this list gives CenterOnWOs nothing to centre on.
  unlocated.Add(Job("9", 0, 0));
  view.CenterOnWOs(one);
  EXPECT_EQ(view.ZoomLevel(), 12);
  EXPECT_NEAR(view.CenterLat(), 41.55, 1e-9);
  view.CenterOnWOs(unlocated);
  EXPECT_EQ(view.ZoomLevel(), 12);
  EXPECT_NEAR(view.CenterLat(), 41.55, 1e-9);
  // A technician without a job is centred on at the same level.
  auto idle = MakeTech(4, "ida", "Ida", "Noor", 41.3f, -70.3f);
  BuildRoute(*idle, {});
  view.CenterOnFSR(idle);
  EXPECT_EQ(view.ZoomLevel(), 12);
  // The tolerance is wider than for the orders because a technician's position is given in single
  // precision, where 41.3 is off by up to about 0.000002.
  EXPECT_NEAR(view.CenterLat(), 41.3, 1e-5);
  view.CenterOnRe(poolJob);
  EXPECT_NEAR(view.CenterLong(), -70.42, 1e-9);
}

TEST_F(MapViewTest, HitsFindWhatLiesOnTopAndTipsDescribeIt) {
  auto idle = MakeTech(4, "ida", "Ida", "Noor", 41.35f, -70.45f);
  BuildRoute(*idle, {});
  fsrs->Add(idle);
  Init();
  view.SetZoomLevel(7);
  view.CenterMap();
  auto track = std::make_shared<TimeTrack>();
  track->SetLatitude(41.48);
  track->SetLongitude(-70.48);
  track->SetTime("07:45");
  track->SetLoginID("amara");
  tech->GPSTracks()->Add(track);
  // A pool job under a selected technician's job: the selected route first, even with
  // overlay 1 off.
  auto stacked = Job("5", 41.55, -70.58, 700);
  // Inserted after Init and still expected to be hit, as is the track point: the hit test reads
  // the shared lists as they are now, not as they were when the view was set up.
  pool->InsertTime(stacked, 700);
  struct Case {
    const char* what;
    double lat, lng;
    bool select;
    RouteEntityRef entity;
    std::shared_ptr<FSR> fsr;
    std::shared_ptr<TimeTrack> track;
  };
  // Each case expects at most one of order, technician and track point. Together they fix the
  // precedence: a selected technician's route, then the pool, then the other routes, and a depot
  // before the technician who stands at it.
  const Case cases[] = {
      {"pool job", 41.42, -70.42, false, poolJob, nullptr, nullptr},
      {"stacked, none selected: the pool", 41.55, -70.58, false, stacked, nullptr, nullptr},
      {"stacked, selected: its route", 41.55, -70.58, true, routeJob, nullptr, nullptr},
      {"technician without jobs", 41.35, -70.45, false, nullptr, idle, nullptr},
      {"technician at its start depot: the depot", 41.45, -70.55, false, other->First(), nullptr, nullptr},
      {"track point of an unselected technician, overlay 5 off", 41.48, -70.48, false, nullptr, nullptr, nullptr},
      {"track point of a selected one", 41.48, -70.48, true, nullptr, nullptr, track},
      {"empty map", 41.2, -70.9, false, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first keeps a selection from one case from deciding the next.
    view.ClearSelectedFSRs();
    if (c.select) view.AddSelectedFSR(tech);
    const MapCtl::Hit hit = view.GetEntityOrRoute(X(c.lat, c.lng), Y(c.lat, c.lng));
    EXPECT_EQ(hit.entity, c.entity);
    EXPECT_EQ(hit.fsr, c.fsr);
    EXPECT_EQ(hit.track, c.track);
  }
  // The edge of a job's square hits (half size 0.8 x 100 twips at level 7).
  view.ClearSelectedFSRs();
  const float ox = X(41.42, -70.42), oy = Y(41.42, -70.42);
  const float half = static_cast<float>(std::nearbyint(view.ZoomSizeFactor() * 100));
  // The edge itself counts: 0.8 x 100 gives 80 twips, so 80 to the right of the centre hits and 81
  // misses.
  EXPECT_EQ(view.GetEntityOrRoute(ox + half, oy).entity, poolJob);
  EXPECT_TRUE(view.GetEntityOrRoute(ox + half + 1, oy).Empty());
  // Tips: the technician's route text, the point's phrase with its time and login.
  view.SetTip({nullptr, idle, nullptr});
  EXPECT_EQ(view.ToolTips().ToolTipText(view.picMap.hWnd()), idle->LongDesc());
  view.SetTip({nullptr, nullptr, track});
  EXPECT_EQ(view.ToolTips().ToolTipText(view.picMap.hWnd()), "###UNKNOWN-Map-GPSTip### 07:45 amara");
  // The track type alone chooses the phrase; the time and the login after it stay the same. The
  // tip is a finished text, so it has to be set again to show the change.
  track->SetTrackType(1);
  view.SetTip({nullptr, nullptr, track});
  EXPECT_EQ(view.ToolTips().ToolTipText(view.picMap.hWnd()), "###UNKNOWN-Map-GISTip### 07:45 amara");
  view.SetTip({});
  EXPECT_EQ(view.ToolTips().ToolTipText(view.picMap.hWnd()), "");
  // Hovering through the input routing sets the tip.
  UserInput::MouseMove(view.picMap, 0, 0, ox, oy);
  EXPECT_EQ(view.ToolTips().ToolTipText(view.picMap.hWnd()), poolJob->LongDesc());
}

TEST_F(MapViewTest, ThePointerTellsItsPositionDragsThePictureAndZoomsToABand) {
  Init();
  view.SetZoomLevel(9);
  view.CenterMap();
  // The position under the pointer (positions on whole pixels) as status text.
  auto onPixel = [](double twips) { return static_cast<float>(std::floor(twips / 15) * 15); };
  const float cx = onPixel(view.picMap.Width() / 2.0), cy = onPixel(view.picMap.Height() / 2.0);
  UserInput::MouseMove(view.picMap, 0, 0, cx, cy);
  char expect[128];
  std::snprintf(expect, sizeof expect, "Lat: %.6f, Long: %.6f", view.Projection().LatDegs(cx, cy),
                view.Projection().LngDegs(cx, cy));
  EXPECT_EQ(status, expect);
  // Grab mode with the larger pan range: the picture never uncovers its container.
  view.cmbPan.SetListIndex(1);
  view.Refresh();
  const double w = view.picMap.Width(), h = view.picMap.Height();
  EXPECT_DOUBLE_EQ(w, 2 * view.picMapContainer.Width());
  UserInput::MouseDown(view.picMap, forms::vbLeftButton, 0, cx, cy);
  // The pull is far longer than the picture, so the limit must stop it. At twice the container's
  // width, the picture's left edge may lie anywhere from minus one container width to 0.
  UserInput::MouseMove(view.picMap, forms::vbLeftButton, 0, cx + 50000, cy + 50000);
  EXPECT_LE(view.picMap.Left(), 0);
  EXPECT_LE(view.picMap.Top(), 0);
  EXPECT_GE(view.picMap.Left() + w, view.picMapContainer.Width());
  EXPECT_GE(view.picMap.Top() + h, view.picMapContainer.Height());
  UserInput::MouseUp(view.picMap, forms::vbLeftButton, 0, cx, cy);
  // Zoom mode: a band of 10 twips or less zooms nothing; a larger one zooms and is gone.
  view.cmbPan.SetListIndex(0);
  view.CenterMap();
  UserInput::Click(view.gbMode(1));
  const int level = view.ZoomLevel();
  const float x0 = onPixel(view.picMap.Width() / 2.0), y0 = onPixel(view.picMap.Height() / 2.0);
  UserInput::MouseMove(view.picMap, 0, 0, x0, y0);
  UserInput::MouseDown(view.picMap, forms::vbLeftButton, 0, x0, y0);
  // This band is 405 high but has no width; one side of 10 twips or less is enough to make the
  // release zoom nothing.
  UserInput::MouseMove(view.picMap, forms::vbLeftButton, 0, x0, y0 + 405);
  UserInput::MouseUp(view.picMap, forms::vbLeftButton, 0, x0, y0 + 405);
  EXPECT_EQ(view.ZoomLevel(), level);
  EXPECT_FALSE(view.picMap.Band());
  UserInput::MouseMove(view.picMap, 0, 0, x0, y0);
  UserInput::MouseDown(view.picMap, forms::vbLeftButton, 0, x0, y0);
  UserInput::MouseMove(view.picMap, forms::vbLeftButton, 0, x0 + 600, y0 + 400);
  EXPECT_TRUE(view.picMap.Band());
  EXPECT_NE(status.find(" ---> "), std::string::npos);
  UserInput::MouseMove(view.picMap, forms::vbLeftButton, 0, x0 + 700, y0 + 500);
  EXPECT_TRUE(view.picMap.Band()) << "moved, not erased";
  UserInput::MouseUp(view.picMap, forms::vbLeftButton, 0, x0 + 700, y0 + 500);
  EXPECT_FALSE(view.picMap.Band());
  EXPECT_GT(view.ZoomLevel(), level);
  // A double click in zoom mode changes nothing.
  const double lat = view.CenterLat();
  UserInput::DblClickAt(view.picMap, x0 + 300, y0 + 300);
  EXPECT_DOUBLE_EQ(view.CenterLat(), lat);
}

TEST_F(MapViewTest, TheMapAndTheButtonPanelAreFramedByTheirBorders) {
  Init();
  const gfx::Surface shot = forms::Render(view);
  // Saves the picture for viewing only when the variable is set; the checks below don't depend on
  // it.
  if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) forms::Snapshot(view, std::string(keep) + "/MapBorders.png");
  // TranslateColor turns the system colour into a plain one, and the mask drops the top byte on
  // both sides so that just red, green and blue are compared.
  const gfx::Color border = 0xFFFFFF & gfx::TranslateColor(gfx::vbButtonShadow);
  const double midX = view.fraMap.Left() + view.fraMap.Width() / 2;
  const double midY = view.fraMap.Top() + view.fraMap.Height() / 2;
  const double mapRight = view.fraMap.Left() + view.fraMap.Width();
  const struct {
    const char* what;
    double x, y;  // twips of the view
  } edges[] = {
      {"left of the map", view.fraMap.Left() - 15, midY},
      {"above the map", midX, view.fraMap.Top() - 15},
      {"below the map", midX, view.fraMap.Top() + view.fraMap.Height()},
      {"between the map and the panel", mapRight + 15, midY},
      {"above the panel", view.fraOvals.Left() + view.fraOvals.Width() / 2, 15},
      {"right of the panel", view.Width() - 45, midY},
  };
  for (const auto& e : edges)
    EXPECT_EQ(0xFFFFFF & shot.Pixel(static_cast<int>(e.x / 15), static_cast<int>(e.y / 15)), border) << e.what;
  // The panel's inside and the map's are not the border.
  EXPECT_NE(0xFFFFFF & shot.Pixel(static_cast<int>((mapRight + 90) / 15), static_cast<int>(midY / 15)), border);

  // Where the borders lie: half a border outside the map frame, the panel's sharing the map's
  // right edge, the panel a border inside its own; at two sizes.
  struct Box {
    double left, top, width, height;
  };
  // From 8800 to 6000 wide, the map gives up the whole 2800 (7180 to 4380) and the panel keeps its
  // 1500. The two borders overlap by 15: the map's ends at 15 + 7225 = 7240 and the panel's begins
  // at 7225.
  const struct {
    double width, height;
    Box map, main, buttons, ovals;
  } sizes[] = {
      {8800, 6800, {30, 30, 7180, 6660}, {15, 15, 7225, 6705}, {7225, 15, 1560, 6705}, {7255, 45, 1500, 6645}},
      {6000, 4500, {30, 30, 4380, 4360}, {15, 15, 4425, 4405}, {4425, 15, 1560, 4405}, {4455, 45, 1500, 4345}},
  };
  auto expectAt = [](const forms::Control& c, const Box& b) {
    EXPECT_TRUE(c.Visible()) << c.Name();
    EXPECT_DOUBLE_EQ(c.Left(), b.left) << c.Name();
    EXPECT_DOUBLE_EQ(c.Top(), b.top) << c.Name();
    EXPECT_DOUBLE_EQ(c.Width(), b.width) << c.Name();
    EXPECT_DOUBLE_EQ(c.Height(), b.height) << c.Name();
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.width);
    // Move alone must lay out the children again; nothing else is called before the positions are
    // read.
    view.Move(0, 0, size.width, size.height);
    expectAt(view.fraMap, size.map);
    expectAt(view.shpMain, size.main);
    expectAt(view.shpButtons, size.buttons);
    expectAt(view.fraOvals, size.ovals);
  }
}

TEST_F(MapViewTest, TheDrawingShowsJobsTechniciansAndTheSelectedRouteOnTop) {
  Init();
  view.SetZoomLevel(7);
  view.CenterMap();
  view.AddSelectedFSR(tech);
  view.Refresh();
  const gfx::Surface shot = forms::Render(view);
  if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) forms::Snapshot(view, std::string(keep) + "/MapCtl.png");
  // The view's picture pixel of a position.
  auto at = [&](double lat, double lng) {
    // Adds the offsets of the frame, the container and the picture to the position, since the
    // rendered pixels count from the view's own corner, then divides by 15 for pixels.
    return 0xFFFFFF & shot.Pixel(static_cast<int>((view.picMapContainer.Left() + view.fraMap.Left() + view.picMap.Left() +
                                        X(lat, lng)) / 15),
                      static_cast<int>((view.picMapContainer.Top() + view.fraMap.Top() + view.picMap.Top() +
                                        Y(lat, lng)) / 15));
  };
  // With overlay 7 off there is no map image behind the symbols, so a pixel that isn't white has
  // been drawn on.
  const gfx::Color white = gfx::RGB(255, 255, 255);
  EXPECT_NE(at(41.42, -70.42), white) << "pool job";
  EXPECT_NE(at(41.55, -70.58), white) << "route job";
  EXPECT_NE(at(41.40, -70.60), white) << "other technician's job";
  EXPECT_NE(at(41.5, -70.5), white) << "selected technician";
  EXPECT_EQ(at(41.2, -70.9), white) << "empty map";
  // With every overlay off only the selected technician is drawn.
  for (int i = 1; i <= 3; ++i) UserInput::Click(view.grbOval(i));
  view.Refresh();
  const gfx::Surface bare = forms::Render(view);
  // A second reader is needed because the first is bound to the earlier picture; both work out the
  // place from where the view stands when they are called.
  auto bareAt = [&](double lat, double lng) {
    return 0xFFFFFF & bare.Pixel(static_cast<int>((view.picMapContainer.Left() + view.fraMap.Left() + view.picMap.Left() +
                                        X(lat, lng)) / 15),
                      static_cast<int>((view.picMapContainer.Top() + view.fraMap.Top() + view.picMap.Top() +
                                        Y(lat, lng)) / 15));
  };
  EXPECT_EQ(bareAt(41.42, -70.42), white);
  EXPECT_EQ(bareAt(41.40, -70.60), white);
  EXPECT_NE(bareAt(41.55, -70.58), white);
}

}  // namespace
}  // namespace qor::stavelin::test
