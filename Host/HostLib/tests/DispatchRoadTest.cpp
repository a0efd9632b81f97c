// The dispatcher's pending changes on the sample day, played as a person plays them on the
// live page (each step through the input routing to the window in front): an undone drop puts
// the order back where it stood in the pool, and a drop on the route of a technician at work
// on an order leaves that order where it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Host/HostLib/Common/RequestField.h"
#include "Host/HostLib/Controls/Board.h"
#include "Host/HostLib/Controls/StavelinHost.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Com/Module.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/UserControl.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"

namespace qor::host {
namespace {

class DispatchRoadTest : public qor::test::HeadlessUiTest {
 protected:
  DispatchRoadTest() : HeadlessUiTest(qor::test::HeadlessUi::SystemClock{}) {}
  void SetUp() override {
    saved_ = com::Module::SearchPath();
    com::Module::SetSearchPath({QOR_PLUGINS});
    Start();
  }
  void TearDown() override { com::Module::SetSearchPath(saved_); }

  // A board of its own on the day at 10:30, the selection as the profile has it, the first
  // mail poll run.
  void Start() {
    host_.reset();
    start_.Withdraw();
    start_ = ScriptedActions::Parse("clock 2025-03-18 10:30\nwhen frmSelect\n  click cmdOK\nwait 5000\n");
    start_.Apply();
    host_ = std::make_unique<StavelinHost>(std::string(QOR_SAMPLES) + "/day");
    Window().Move(0, 0, kBoardWidthPx * 15, kBoardHeightPx * 15);
    host_->Board().ResetControl();
    start_.PressKeys(Window());
    ASSERT_TRUE(host_->Board().IsStarted());
  }

  // Plays the steps as the live page does; each must succeed.
  void Play(const std::string& steps) {
    const size_t before = host_->Log().Entries().size();
    played_ = ScriptedActions::Parse(steps);
    played_.Apply();
    const ScriptTargets::Locator locate = [this](const std::string& what, const std::string& key, int32_t minute) {
      return StavelinHost::Kind().Locate(host_->Host(), what, key, minute);
    };
    played_.Play(Window(), locate, [](int) {}, [](int, forms::Control&) {});
    ASSERT_TRUE(played_.Failures().empty()) << played_.Failures().front();
    from_ = before;
  }
  forms::Control& Window() { return host_->Board().Window(); }
  // The pool's list, left of the pool's chart.
  forms::ListGrid& PoolList() {
    for (forms::Control* board : Window().AllControls())
      if (board->Name() == "PoolScheds1")
        for (forms::Control* c : board->AllControls())
          if (auto* grid = dynamic_cast<forms::ListGrid*>(c)) return *grid;
    throw std::runtime_error("no pool list");
  }
  // The pool's rows as its list shows them: the work-order column.
  std::vector<std::string> PoolRows() {
    forms::ListGrid& grid = PoolList();
    std::vector<std::string> rows;
    for (int r = 1; r <= grid.Rows(); ++r) rows.push_back(grid.CellText(r, 2));
    return rows;
  }
  // A field of each request of the event since the last play began.
  std::vector<std::string> Sent(const std::string& event, const std::string& field) const {
    std::vector<std::string> values;
    const auto& entries = host_->Log().Entries();
    for (size_t i = from_; i < entries.size(); ++i)
      if (entries[i].Event == event) values.push_back(FieldValue(entries[i].Fields, field));
    return values;
  }

  std::vector<std::string> saved_;
  ScriptedActions start_, played_;
  std::unique_ptr<StavelinHost> host_;
  size_t from_ = 0;
};

// The pool's sixth order dropped on a route (optimisation on: his other orders re-timed and
// pending too) and undone: by Reset, by its own menu, and with another drop undone by Reset.
TEST_F(DispatchRoadTest, AnUndoneDropPutsTheOrderBackWhereItStoodInThePool) {
  struct Case {
    std::string drops, undo;
  };
  const std::string sixth = "wheel order WO-0219 -1\ndrag order WO-0224 to route jmoreno 13:30\n";
  const Case cases[] = {
      {sixth, "click button Reset\n"},
      {sixth, "rclick order WO-0224\nchoose Undo Pending Assignments\n"},
      {"drag order WO-0222 to route jmoreno 13:00\n" + sixth, "click button Reset\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drops + c.undo);
    if (&c != cases) Start();
    const std::vector<std::string> before = PoolRows();
    ASSERT_GE(before.size(), 6u);
    ASSERT_EQ(before[5], "WO-0224");
    Play(c.drops);
    ASSERT_NE(PoolRows(), before);
    Play(c.undo);
    EXPECT_EQ(PoolRows(), before);
  }
}

// The pool's first lines as the day opens: the line where the board finds each order is the
// list's line that shows it (its id and its customer), and a press there drags that order.
// Two customers share a last name, a line apart from the third: Rosa Quintero's WO-0220 and
// Dmitri Quintero's WO-0222.
TEST_F(DispatchRoadTest, ThePoolsLineShowsTheOrderAPressThereDrags) {
  struct Line {
    int row;
    std::string id, lastName;
  };
  const Line lines[] = {
      {1, "WO-0219", "O'Rourke"}, {2, "WO-0220", "Quintero"}, {3, "WO-0221", "Okonkwo"}, {4, "WO-0222", "Quintero"}};
  forms::ListGrid& list = PoolList();
  for (const Line& l : lines) {
    SCOPED_TRACE(l.id);
    const auto at = host_->Board().Locate("order", l.id, 0);
    ASSERT_TRUE(at);
    const int row = list.RowAtPixel(at->Y - forms::InputRouter::OriginY(list));
    EXPECT_EQ(row, l.row);
    EXPECT_EQ(list.CellText(row, 2), l.id);
    EXPECT_EQ(list.CellText(row, 9), l.lastName);
    // The drop is refused or taken; either way the board names the order it carries.
    Play("drag pixel " + std::to_string(at->X) + " " + std::to_string(at->Y) + " to route jmoreno 13:30\n");
    const std::vector<std::string> said = Sent("Status", "Status");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front().rfind("(Distance between WO " + l.id + " and ", 0), 0u) << said.front();
    Play("click button Reset\n");
  }
}

// WO-0035 is in progress (09:50, 45 minutes) though Ilse Nguyen's statuses name no order; a
// drop on her route re-times her other orders from the present, after it, and it is not sent.
TEST_F(DispatchRoadTest, ADropOnARouteLeavesTheOrderInProgressWhereItIs) {
  Play("drag order WO-0222 to route inguyen 13:30\nclick button Commit\n");
  const std::vector<std::string> ids = Sent("PutAssignment", "WorkOrderID");
  const std::vector<std::string> starts = Sent("PutAssignment", "EstSTDateTime");
  ASSERT_EQ(ids.size(), starts.size());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "WO-0222"), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "WO-0035"), ids.end());
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_GE(starts[i], "2025-03-18 10:35") << ids[i];
}

}  // namespace
}  // namespace qor::host
