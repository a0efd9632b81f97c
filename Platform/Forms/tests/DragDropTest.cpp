#include <gtest/gtest.h>

#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Forms/DragFeedback.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Forms/tests/Probe.h"

namespace qor::forms::test {
namespace {

// A board that starts a drag by code from its MouseMove, and a list that accepts
// "FMWorkOrder" data, both logging the session's events.
class frmBoard : public Form {
 public:
  frmBoard() : Form("frmBoard") {
    SetClientSize(9000, 6000);
    format = Clipboard::RegisterFormat("FMWorkOrder");
    chart.MouseMove.Connect([this](int button, int, float, float) {
      if (button == vbLeftButton && startByCode) chart.OLEDrag();
    });
    chart.OLEStartDrag.Connect([this](DataObject& data, int32_t& allowed) {
      log.push_back("chart.OLEStartDrag");
      data.SetData(Variant(std::string("WO-1")), format);
      allowed = sourceAllows;
    });
    chart.OLEGiveFeedback.Connect([this](int32_t& effect, bool&) { log.push_back("chart.Feedback" + std::to_string(effect)); });
    chart.OLECompleteDrag.Connect([this](int32_t& effect) { log.push_back("chart.Complete" + std::to_string(effect)); });
    for (Probe* t : {&pool, &grid}) {
      t->SetOLEDropMode(vbOLEDropManual);
      const std::string n = t->Name();
      t->OLEDragOver.Connect([this, n](DataObject& data, int32_t& effect, int, int, float, float, int state) {
        log.push_back(n + ".Over" + std::to_string(state) + ":" + std::to_string(effect));
        effect = data.GetFormat(format) ? targetSets : vbDropEffectNone;
      });
      t->OLEDragDrop.Connect([this, n](DataObject& data, int32_t& effect, int, int, float x, float) {
        log.push_back(n + ".Drop" + std::to_string(effect) + ":" + data.GetData(format).AsString() + "@" +
                      std::to_string(static_cast<int>(x)));
      });
    }
  }
  Probe chart{*this, "chart", 0, 0, 3000, 3000};
  Probe pool{*this, "pool", 3000, 0, 3000, 3000};
  Probe grid{*this, "grid", 6000, 0, 3000, 3000};
  int format = 0;
  bool startByCode = true;
  int32_t sourceAllows = vbDropEffectMove;
  int32_t targetSets = vbDropEffectMove;
  Log log;
};

class DragDropTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    f.Show();
  }
  frmBoard f;
};

TEST_F(DragDropTest, ADragStartedByCodeDropsWithTheEffectTheTargetChose) {
  auto result = UserInput::Drag(f.chart, 150, 150, f.pool, 600, 300);
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.effect, vbDropEffectMove);
  EXPECT_EQ(f.log, (Log{"chart.OLEStartDrag", "pool.Over0:2", "chart.Feedback2", "pool.Over2:2", "chart.Feedback2",
                        "pool.Drop2:WO-1@600", "chart.Complete2"}));
  EXPECT_FALSE(UserInput::Dragging());
}

TEST_F(DragDropTest, SessionOutcomesFollowTheEffectsOfSourceAndTarget) {
  struct Case {
    const char* what;
    int32_t sourceAllows;
    int32_t targetSets;
    int dropMode;
    Log log;
    int32_t effect;
  };
  const Case cases[] = {
      {"target refuses: no drop, a leave", vbDropEffectMove, vbDropEffectNone, vbOLEDropManual,
       {"chart.OLEStartDrag", "pool.Over0:2", "chart.Feedback0", "pool.Over2:2", "chart.Feedback0", "pool.Over1:0",
        "chart.Complete0"},
       0},
      {"target asks for copy the source does not allow", vbDropEffectMove, vbDropEffectCopy, vbOLEDropManual,
       {"chart.OLEStartDrag", "pool.Over0:2", "chart.Feedback0", "pool.Over2:2", "chart.Feedback0", "pool.Over1:0",
        "chart.Complete0"},
       0},
      {"copy allowed and chosen", vbDropEffectCopy | vbDropEffectMove, vbDropEffectCopy, vbOLEDropManual,
       {"chart.OLEStartDrag", "pool.Over0:2", "chart.Feedback1", "pool.Over2:2", "chart.Feedback1",
        "pool.Drop1:WO-1@600", "chart.Complete1"},
       1},
      {"target takes no drops", vbDropEffectMove, vbDropEffectMove, vbOLEDropNone,
       {"chart.OLEStartDrag", "chart.Feedback0", "chart.Complete0"}, 0},
      {"source allows nothing: the drag ends at once", vbDropEffectNone, vbDropEffectMove, vbOLEDropManual,
       {"chart.OLEStartDrag", "chart.Complete0"}, 0},
  };
  for (const Case& c : cases) {
    f.log.clear();
    f.sourceAllows = c.sourceAllows;
    f.targetSets = c.targetSets;
    f.pool.SetOLEDropMode(c.dropMode);
    auto result = UserInput::Drag(f.chart, 150, 150, f.pool, 600, 300);
    EXPECT_EQ(f.log, c.log) << c.what;
    EXPECT_EQ(result.effect, c.effect) << c.what;
  }
}

TEST_F(DragDropTest, MovingAcrossTargetsLeavesOneAndEntersTheNext) {
  f.chart.SetOLEDragMode(vbOLEDragAutomatic);  // the grid's way: no code starts it
  f.startByCode = false;
  std::vector<UserInput::DragPoint> path{{&f.pool, 300, 300}, {&f.pool, 450, 300}, {&f.grid, 900, 900}};
  auto result = UserInput::Drag(f.chart, 150, 150, path, vbCtrlMask);
  EXPECT_TRUE(result.started);
  EXPECT_EQ(f.log, (Log{"chart.OLEStartDrag", "pool.Over0:2", "chart.Feedback2", "pool.Over2:2", "chart.Feedback2",
                        "pool.Over2:2", "chart.Feedback2", "pool.Over1:2", "grid.Over0:2", "chart.Feedback2",
                        "grid.Over2:2", "chart.Feedback2", "grid.Drop2:WO-1@900", "chart.Complete2"}));
}

TEST_F(DragDropTest, WithoutASessionTheSourceKeepsThePlainMouseEvents) {
  f.startByCode = false;
  Log mouse;
  f.chart.MouseUp.Connect([&](int b, int, float x, float) { mouse.push_back("up" + std::to_string(b) + "@" + std::to_string(int(x))); });
  f.chart.Click.Connect([&] { mouse.push_back("click"); });
  auto result = UserInput::Drag(f.chart, 150, 150, f.pool, 600, 300);
  EXPECT_FALSE(result.started);
  EXPECT_TRUE(f.log.empty());
  // Released over the pool: the source hears it in its own coordinates, outside it, so no Click.
  EXPECT_EQ(mouse, (Log{"up1@3600"}));
}

TEST_F(DragDropTest, OLEDragOutsideAPersonsDragEndsAtOnceOnNoTarget) {
  f.chart.OLEDrag();
  EXPECT_EQ(f.log, (Log{"chart.OLEStartDrag", "chart.Complete0"}));
}

TEST_F(DragDropTest, DataObjectFormatsAndLateRendering) {
  DataObject data;
  data.SetSource(&f.chart);
  const int fsr = Clipboard::RegisterFormat("FMFsr");
  EXPECT_EQ(Clipboard::RegisterFormat("fmfsr"), fsr);  // the same name, any case, the same number
  EXPECT_GE(fsr, 0xC000);
  EXPECT_NE(fsr, f.format);
  EXPECT_EQ(Clipboard::FormatName(fsr), "FMFsr");
  data.SetData(Variant(std::string("T1")), fsr);
  data.SetData({}, f.format);  // declared, rendered when asked for
  int rendered = 0;
  f.chart.OLESetData.Connect([&](DataObject& d, int& format) {
    ++rendered;
    d.SetData(Variant(std::string("late")), format);
  });
  EXPECT_TRUE(data.GetFormat(f.format));
  EXPECT_EQ(data.GetData(f.format).AsString(), "late");
  EXPECT_EQ(data.GetData(f.format).AsString(), "late");
  EXPECT_EQ(rendered, 1);
  EXPECT_EQ(data.Formats(), (std::vector<int>{fsr, f.format}));
  try {
    data.GetData(vbCFText);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 461);
  }
  data.Clear();
  EXPECT_FALSE(data.GetFormat(fsr));
  EXPECT_THROW(data.SetData(Variant(1), 0), Error);
}


// A drag started from the routed input runs the platform's loop: the person's moves,
// release and Escape reach the session, not the controls under the pointer.
class DragLoopTest : public DragDropTest {
 protected:
  void SetUp() override {
    DragDropTest::SetUp();
    Driver::SetInteractive(true);
    f.chart.OLEStartDrag.Connect([this](DataObject& data, int32_t&) { own = data.Own(); });
    f.pool.MouseMove.Connect([this](int, int, float, float) { f.log.push_back("pool.MouseMove"); });
  }
  void TearDown() override {
    Driver::SetInteractive(false);
    DragDropTest::TearDown();
  }
  // Pixels of the form at (x, y) pixels of a control.
  int X(Control& c, int x) { return InputRouter::OriginX(c) + x; }
  int Y(Control& c, int y) { return InputRouter::OriginY(c) + y; }
  // Presses on the chart and moves, which starts the session; the posted steps run in it.
  void Start() {
    InputRouter::MouseDown(f, vbLeftButton, 0, X(f.chart, 10), Y(f.chart, 10));
    InputRouter::MouseMove(f, vbLeftButton, 0, X(f.chart, 30), Y(f.chart, 10));
  }
  EventLoop& loop = EventLoop::Current();
  bool own = false;
};

TEST_F(DragLoopTest, MovesAndTheReleaseComeFromTheRoutedInput) {
  int waitsInSession = 0;
  loop.Post([&] {
    waitsInSession = Driver::PersonWaits();
    InputRouter::MouseMove(f, vbLeftButton, 0, X(f.pool, 20), Y(f.pool, 20));
  });
  loop.Post([&] { InputRouter::MouseMove(f, vbLeftButton, 0, X(f.grid, 40), Y(f.grid, 20)); });
  loop.Post([&] { InputRouter::MouseUp(f, vbLeftButton, 0, X(f.grid, 40), Y(f.grid, 20)); });
  Start();
  EXPECT_EQ(f.log, (Log{"chart.OLEStartDrag", "pool.Over0:2", "chart.Feedback2", "pool.Over2:2", "chart.Feedback2",
                        "pool.Over1:2", "grid.Over0:2", "chart.Feedback2", "grid.Over2:2", "chart.Feedback2",
                        "grid.Drop2:WO-1@600", "chart.Complete2"}));
  EXPECT_TRUE(own);
  EXPECT_FALSE(UserInput::Dragging());
  EXPECT_EQ(waitsInSession, 1) << "the session's loop waits for the person";
  EXPECT_EQ(Driver::PersonWaits(), 0);
  EXPECT_EQ(InputRouter::Capture(), nullptr);
  // After the session the mouse reaches the controls again.
  InputRouter::MouseMove(f, 0, 0, X(f.pool, 5), Y(f.pool, 5));
  EXPECT_EQ(f.log.back(), "pool.MouseMove");
}

TEST_F(DragLoopTest, EscapeCancelsAndOverNoTargetNothingIsOffered) {
  loop.Post([&] { InputRouter::MouseMove(f, vbLeftButton, 0, X(f.pool, 20), Y(f.pool, 20)); });
  loop.Post([&] { InputRouter::MouseMove(f, vbLeftButton, 0, X(f.chart, 20), Y(f.chart, 20)); });
  loop.Post([&] { InputRouter::MouseMove(f, vbLeftButton, 0, X(f.pool, 30), Y(f.pool, 20)); });
  loop.Post([&] { InputRouter::KeyDown(f, vbKeyEscape, 0); });
  Start();
  EXPECT_EQ(f.log, (Log{"chart.OLEStartDrag", "pool.Over0:2", "chart.Feedback2", "pool.Over2:2", "chart.Feedback2",
                        "pool.Over1:2", "chart.Feedback0", "pool.Over0:2", "chart.Feedback2", "pool.Over2:2",
                        "chart.Feedback2", "pool.Over1:0", "chart.Complete0"}));
  EXPECT_FALSE(UserInput::Dragging());
  EXPECT_FALSE(InputRouter::KeyUp(f, vbKeyEscape, 0) && InputRouter::IsKeyDown(vbKeyEscape));
}

// The session's start changes nothing a person sees, yet the move that started it is handled:
// a live screen's listener hears of the turn inside the session, not only once it ends (a
// page that waits for each message's turn would otherwise wait for the next repaint of
// anything). Nothing else is raised for it: the targets hear of the pointer when it moves.
TEST_F(DragLoopTest, TheSessionsStartIsToldInItsOwnTurn) {
  struct Counter : LiveScreen::Listener {
    int notices = 0;
    void ScreenChanged(const LiveScreen::Notice&) override { ++notices; }
  } counter;
  LiveScreen::Attach(&counter);
  loop.DoEvents();  // the first notice tells every window
  const int before = counter.notices;
  int inSession = -1;
  Log whenWaiting;
  // Posted twice: the session's own turn runs first.
  loop.Post([&] {
    loop.Post([&] {
      inSession = counter.notices - before;
      whenWaiting = f.log;
      InputRouter::KeyDown(f, vbKeyEscape, 0);
    });
  });
  Start();
  LiveScreen::Attach(nullptr);
  EXPECT_EQ(inSession, 1);
  EXPECT_EQ(whenWaiting, (Log{"chart.OLEStartDrag"}));
  EXPECT_EQ(f.log.back(), "chart.Complete0");
}

TEST_F(DragLoopTest, OutsideTheInteractiveModeACodeDragEndsAtOnce) {
  Driver::SetInteractive(false);
  Start();
  EXPECT_EQ(f.log, (Log{"chart.OLEStartDrag", "chart.Complete0"}));
}

// The drag's picture: drawn half-transparent with its hot spot at the pointer, in the
// window's snapshot, moved with the pointer, gone over no window of ours.
TEST_F(DragLoopTest, TheFeedbackPictureFollowsThePointerOnThePaintPath) {
  gfx::Surface red(20, 10, gfx::RGB(255, 0, 0));
  for (int x = 10; x < 20; ++x)
    for (int y = 5; y < 10; ++y) red.SetPixel(x, y, gfx::RGB(0, 255, 0));  // outside the shape
  const gfx::Picture picture = gfx::Picture::FromSurface(red, gfx::RGB(0, 255, 0));
  gfx::Color seen = 0, outside = 0, before = 0;
  gfx::Rect area;
  f.pool.SetBackColor(gfx::RGB(255, 255, 255));
  f.chart.OLEStartDrag.Connect([&](DataObject&, int32_t&) { DragFeedback::Show(picture, {4, 2}); });
  loop.Post([&] {
    const int px = X(f.pool, 40), py = Y(f.pool, 30);
    before = Render(f).Pixel(px - 4, py - 2);
    InputRouter::MouseMove(f, vbLeftButton, 0, px, py);
    area = DragFeedback::Area();
    const gfx::Surface s = Render(f);
    seen = s.Pixel(px - 4, py - 2);       // the picture's top-left corner
    outside = s.Pixel(px + 10, py + 6);   // a transparent pixel of it
  });
  loop.Post([&] { InputRouter::MouseUp(f, vbLeftButton, 0, X(f.pool, 40), Y(f.pool, 30)); });
  Start();
  EXPECT_EQ(area, (gfx::Rect{X(f.pool, 36), Y(f.pool, 28), X(f.pool, 56), Y(f.pool, 38)}));
  EXPECT_EQ(before, gfx::RGB(255, 255, 255));
  EXPECT_NEAR(static_cast<int>(seen & 0xFF), 255, 1);
  EXPECT_NEAR(static_cast<int>((seen >> 8) & 0xFF), 128, 2);  // half the red over white
  EXPECT_EQ(outside, gfx::RGB(255, 255, 255));
  EXPECT_TRUE(DragFeedback::Visible());
  InputRouter::PointerOutside();
  EXPECT_FALSE(DragFeedback::Visible());
  EXPECT_TRUE(DragFeedback::Area().IsEmpty());
  EXPECT_EQ(Render(f).Pixel(X(f.pool, 36), Y(f.pool, 28)), gfx::RGB(255, 255, 255));
  DragFeedback::Hide();
}

}  // namespace
}  // namespace qor::forms::test
