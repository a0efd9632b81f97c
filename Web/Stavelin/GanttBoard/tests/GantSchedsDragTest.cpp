#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Forms/DragFeedback.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin::test {
namespace {

using forms::InputRouter;
using forms::vbLeftButton;
using Log = std::vector<std::string>;

std::string OrderList(const std::shared_ptr<WorkOrders>& orders) {
  std::string s;
  for (const auto& wo : *orders) s += (s.empty() ? "" : ",") + wo->WorkOrderID();
  return s;
}

std::string Uid(const std::shared_ptr<FSR>& fsr) { return fsr ? fsr->UniqueID() : "none"; }

// Both boards over the sample day, a pixel a minute from 08:00, in the interactive mode: a
// drag runs on the routed input the script posts, as a person's would.
class GantSchedsDragTest : public GanttDayTest {
 protected:
  void SetUp() override {
    GanttDayTest::SetUp();
    forms::Driver::SetInteractive(true);
    board.InitGantSched(day.fsrs);
    board.SetFSRDisplay(0);
    std::shared_ptr<QorWebData> none;
    pool_board.InitGantUNA(day.pool, none, 2, "", false, day.fsrs);
    for (GantScheds* b : {&board, &pool_board}) {
      b->SetPrivilegeList("AS|UN|");
      b->SetTwipsPerMinute(15);
      b->SetStartMinute(480);
    }
    host.Show();
    const std::string name[] = {"board", "pool"};
    int i = 0;
    for (GantScheds* b : {&board, &pool_board}) {
      const std::string n = name[i++];
      b->WODragStart.Connect([this, n](std::shared_ptr<WorkOrders>& o) { log.push_back(n + " WODragStart " + OrderList(o)); });
      // The person's course runs once the drag is under way.
      b->OLEStartDrag.Connect([this](forms::DataObject&, int32_t&) { Play(); });
      b->WODragOver.Connect([this, n](std::shared_ptr<WorkOrders>& o, std::shared_ptr<FSR>& f, int16_t m, bool& accept,
                                      RouteEntityRef&) {
        Note(n + " WODragOver " + OrderList(o) + " " + Uid(f) + " " + std::to_string(m));
        accept = accepts;
        dropped = o;
      });
      b->WODragDrop.Connect([this, n](std::shared_ptr<WorkOrders>& o, std::shared_ptr<FSR>& f, int16_t m) {
        log.push_back(n + " WODragDrop " + OrderList(o) + " " + Uid(f) + " " + std::to_string(m));
        dropped = o;
      });
      b->WODragComplete.Connect([this, n](std::shared_ptr<WorkOrders>& o, bool d) {
        log.push_back(n + " WODragComplete " + OrderList(o) + " " + std::to_string(d));
      });
      b->PoolDragOver.Connect([this, n](std::shared_ptr<WorkOrders>& o, bool&) { Note(n + " PoolDragOver " + OrderList(o)); });
      b->PoolDragDrop.Connect([this, n](std::shared_ptr<WorkOrders>& o) {
        log.push_back(n + " PoolDragDrop " + OrderList(o));
        dropped = o;
      });
      b->FSRDragStart.Connect([this, n](std::shared_ptr<FSR>& f) { log.push_back(n + " FSRDragStart " + Uid(f)); });
      b->FSRDragOver.Connect([this, n](std::shared_ptr<FSR>& f, std::shared_ptr<FSR>& t, bool&) {
        Note(n + " FSRDragOver " + Uid(f) + " " + Uid(t));
      });
      b->FSRDragDrop.Connect([this, n](std::shared_ptr<FSR>& f, std::shared_ptr<FSR>& t) {
        log.push_back(n + " FSRDragDrop " + Uid(f) + " " + Uid(t));
        droppedFSR = f;
      });
    }
  }
  void TearDown() override {
    forms::Driver::SetInteractive(false);
    GanttDayTest::TearDown();
  }
  // A repeated over-event is noted once.
  void Note(const std::string& line) {
    if (log.empty() || log.back() != line) log.push_back(line);
  }
  // Form pixels of a point of a board: a minute's x on the chart (or x pixels into the list)
  // and a row's middle.
  int PX(GantScheds& b, int32_t minute) { return InputRouter::OriginX(b) + b.Geometry().MinuteX(minute); }
  int PY(GantScheds& b, int row) { return InputRouter::OriginY(b) + b.Geometry().RowTop(row) + 10; }
  // Posts the script's steps: moves and the release run inside the drag's loop.
  void Play() {
    for (auto& step : script) EventLoop::Current().Post(step);
    script.clear();
  }
  void MoveTo(int x, int y) {
    script.push_back([this, x, y] { InputRouter::MouseMove(host, vbLeftButton, 0, x, y); });
  }
  void ReleaseAt(int x, int y) {
    script.push_back([this, x, y] { InputRouter::MouseUp(host, vbLeftButton, 0, x, y); });
  }
  void Then(std::function<void()> f) { script.push_back(std::move(f)); }
  // A press on a chart and a move of two pixels; the drag timer's tick starts the drag.
  void PressAndPull(int x, int y) {
    InputRouter::MouseDown(host, vbLeftButton, 0, x, y);
    InputRouter::MouseMove(host, vbLeftButton, 0, x + 2, y);
    EventLoop::Current().AdvanceTime(50);
  }
  std::string Shot(const std::string& name) {
    const std::string dir = std::getenv("QOR_KEEP_SNAPSHOTS") ? std::getenv("QOR_KEEP_SNAPSHOTS") : QOR_OUTPUT;
    const std::string file = dir + "/" + name + ".png";
    forms::Snapshot(host, file);
    return file;
  }
  // The order of the pool board's row, and the order a technician row's route has first.
  std::shared_ptr<Workorder> PoolOrder(int row) { return std::dynamic_pointer_cast<Workorder>(pool_board.Rows()[row].Entity); }
  // The first technician row with an open order on the first lane from 08:30 to 14:00.
  std::shared_ptr<Workorder> OpenOrder(int& row) {
    for (row = 0; row < static_cast<int>(board.Rows().size()); ++row)
      for (RouteEntityRef e = board.Rows()[row].Tech->First(); e; e = e->RouteNext())
        if (auto wo = std::dynamic_pointer_cast<Workorder>(e); wo && e->EntityID() == reWorkOrder &&
            wo->Scheduling() == 0 && wo->StartMin() >= 510 && wo->StartMin() <= 840 && wo->Duration() >= 20)
          return wo;
    return nullptr;
  }

  SampleDay day;
  Log log;
  std::vector<std::function<void()>> script;
  bool accepts = true;
  std::shared_ptr<WorkOrders> dropped;
  std::shared_ptr<FSR> droppedFSR;
};

TEST_F(GantSchedsDragTest, AnOrderDraggedFromThePoolOntoATechnicianIsTheModelsOwn) {
  const auto order = PoolOrder(0);
  ASSERT_TRUE(order);
  const auto tech = board.Rows()[3].Tech;
  const std::string id = order->WorkOrderID(), uid = tech->UniqueID();
  gfx::Rect image;
  gfx::Point pointer;
  MoveTo(PX(board, 590), PY(board, 3));
  MoveTo(PX(board, 600), PY(board, 3));
  Then([&] {
    image = forms::DragFeedback::Area();
    pointer = InputRouter::PointerPosition();
    Shot("GanttDrag-overTechnicians");
  });
  ReleaseAt(PX(board, 600), PY(board, 3));
  PressAndPull(PX(pool_board, 500), PY(pool_board, 0));
  EXPECT_EQ(log, (Log{"pool WODragStart " + id, "board WODragOver " + id + " " + uid + " 590",
                      "board WODragOver " + id + " " + uid + " 600", "board WODragDrop " + id + " " + uid + " 600",
                      "pool WODragComplete " + id + " 1"}));
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->item(1), order);  // the pool's object, not a copy made from the data
  // The image's hot spot (a twip in, half the bar down) lay under the pointer.
  EXPECT_EQ(image.Left, pointer.X);
  EXPECT_EQ(image.Top, pointer.Y - 1);
  EXPECT_GT(image.Width(), 20);
  EXPECT_FALSE(forms::DragFeedback::Visible());
  EXPECT_EQ(pool_board.GrabX(), -1);
  EXPECT_FALSE(pool_board.DraggingWOs());
}

TEST_F(GantSchedsDragTest, AnOrderMovesBetweenTechniciansAndBackToThePool) {
  int row = 0;
  const auto order = OpenOrder(row);
  ASSERT_TRUE(order);
  const int other = row == 0 ? 1 : 0;
  const std::string id = order->WorkOrderID(), from = board.Rows()[row].Tech->UniqueID(),
                    to = board.Rows()[other].Tech->UniqueID();
  const int32_t start = order->StartMin() + 5;
  // Technician to technician: grabbed 5 minutes into its bar, dropped with its start 5 minutes
  // left of the pointer.
  MoveTo(PX(board, start + 60), PY(board, other));
  ReleaseAt(PX(board, start + 60), PY(board, other));
  PressAndPull(PX(board, start), PY(board, row) - 4);
  const int32_t barStart = board.Geometry().MinuteAt(board.Geometry().BarBox(row, *order).Left);
  const std::string minute = std::to_string(barStart + 60);
  // The drop on the board the drag came from empties its selection before the drag completes.
  EXPECT_EQ(log, (Log{"board WODragStart " + id, "board WODragOver " + id + " " + to + " " + minute,
                      "board WODragDrop " + id + " " + to + " " + minute, "board WODragComplete  1"}));
  EXPECT_NE(to, from);
  // Back to the pool: the pool asks the host and takes it, with the image over the pool.
  log.clear();
  gfx::Rect image;
  gfx::Point pointer;
  MoveTo(PX(pool_board, 600), PY(pool_board, 1));
  Then([&] {
    image = forms::DragFeedback::Area();
    pointer = InputRouter::PointerPosition();
    Shot("GanttDrag-overPool");
  });
  ReleaseAt(PX(pool_board, 600), PY(pool_board, 1));
  PressAndPull(PX(board, start), PY(board, row) - 4);
  EXPECT_EQ(log, (Log{"board WODragStart " + id, "pool PoolDragOver " + id, "pool PoolDragDrop " + id,
                      "board WODragComplete " + id + " 1"}));
  EXPECT_EQ(dropped->item(1), order);
  EXPECT_LT(image.Left, pointer.X);  // grabbed inside the bar: the image starts left of the pointer
  EXPECT_LT(image.Top, pointer.Y);
}

TEST_F(GantSchedsDragTest, ATechnicianRowDraggedOntoAnother) {
  const auto dragged = board.Rows()[0].Tech, target = board.Rows()[2].Tech;
  const int x = InputRouter::OriginX(board.grFSR) + 40;
  MoveTo(x, PY(board, 1));
  MoveTo(x, PY(board, 2));
  ReleaseAt(x, PY(board, 2));
  InputRouter::MouseDown(host, vbLeftButton, 0, x, PY(board, 0));
  Play();
  InputRouter::MouseMove(host, vbLeftButton, 0, x, PY(board, 0) + 6);  // the list starts the drag
  EXPECT_EQ(log, (Log{"board FSRDragStart " + Uid(dragged), "board FSRDragOver " + Uid(dragged) + " " + Uid(board.Rows()[1].Tech),
                      "board FSRDragOver " + Uid(dragged) + " " + Uid(target),
                      "board FSRDragDrop " + Uid(dragged) + " " + Uid(target)}));
  EXPECT_EQ(droppedFSR, dragged);
}

TEST_F(GantSchedsDragTest, AnOrderDraggedFromThePoolListCarriesItsRowsOrderAlone) {
  const auto order = PoolOrder(1);
  const auto tech = board.Rows()[2].Tech;
  const std::string id = order->WorkOrderID(), uid = tech->UniqueID();
  const int x = InputRouter::OriginX(pool_board.grFSR) + 40;
  MoveTo(PX(board, 660), PY(board, 2));
  ReleaseAt(PX(board, 660), PY(board, 2));
  InputRouter::MouseDown(host, vbLeftButton, 0, x, PY(pool_board, 1));  // selects the row, then drags it
  Play();
  InputRouter::MouseMove(host, vbLeftButton, 0, x, PY(pool_board, 1) + 6);
  // The list's grab is a twip in: the drop minute is the pointer's. The completion reports
  // the pool's selection, the pressed row's order.
  EXPECT_EQ(log, (Log{"pool WODragStart " + id, "board WODragOver " + id + " " + uid + " 660",
                      "board WODragDrop " + id + " " + uid + " 660", "pool WODragComplete " + id + " 1"}));
  EXPECT_EQ(pool_board.SelectedWOs()->Count(), 0);
  EXPECT_EQ(dropped->item(1), order);
  EXPECT_EQ(pool_board.GrabX(), -1);
  EXPECT_FALSE(pool_board.DraggingWOs());
}

TEST_F(GantSchedsDragTest, EscapeCancelsARefusedDropAndForeignDataDoNothing) {
  const auto order = PoolOrder(0);
  const std::string id = order->WorkOrderID();
  accepts = false;  // the host refuses this technician
  MoveTo(PX(board, 600), PY(board, 2));
  Then([&] { EXPECT_FALSE(forms::DragFeedback::Visible()); });
  Then([] { InputRouter::KeyDown(*InputRouter::PointerWindow(), forms::vbKeyEscape, 0); });
  PressAndPull(PX(pool_board, 500), PY(pool_board, 0));
  const std::string uid = board.Rows()[2].Tech->UniqueID();
  EXPECT_EQ(log, (Log{"pool WODragStart " + id, "board WODragOver " + id + " " + uid + " 600",
                      "pool WODragComplete " + id + " 0"}));
  EXPECT_EQ(pool_board.Rows()[0].Entity, order);
  EXPECT_FALSE(forms::UserInput::Dragging());
  // The same order's data made elsewhere: refused over the boards, nothing dropped.
  log.clear();
  forms::DataObject foreign;
  const std::string xml = order->ExportWorkOrder()->XML();
  foreign.SetData(Variant(xml), forms::Clipboard::RegisterFormat(GantScheds::kWorkOrderFormat));
  for (GantScheds* b : {&board, &pool_board}) {
    int32_t effect = forms::vbDropEffectMove;
    b->OLEDragOver.Raise(foreign, effect, vbLeftButton, 0, 3000, 1500, forms::vbOver);
    EXPECT_EQ(effect, forms::vbDropEffectNone);
    b->OLEDragDrop.Raise(foreign, effect, vbLeftButton, 0, 3000, 1500);
    b->grFSR.OLEDragDrop.Raise(foreign, effect, vbLeftButton, 0, 300, 300);
  }
  EXPECT_EQ(log, Log{});
}

}  // namespace
}  // namespace qor::stavelin::test
