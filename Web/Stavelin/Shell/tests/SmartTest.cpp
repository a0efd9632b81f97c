// Smart assignment on the sample day: the gaps of a route of known shape (a break inside, a
// not-done order, the shift's end), their detours, and the switch and the boards' selections
// that narrow and give back the technician and pool boards.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/DispatchActions/AssignmentRules.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Mail/frmNewMessage.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/Depot.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using WO = std::shared_ptr<Workorder>;

class SmartTest : public BoardTest {
 protected:
  static Date Day() { return DateSerial(2025, 3, 18); }
  void SetUp() override {
    BoardTest::SetUp();
    AnswerSampleDay();
    board->ResetControl();
    ASSERT_TRUE(board->IsStarted());
    for (const char* rule : {"RuleUnavailable", "RulePastTime", "RuleTimeSlot", "RuleRoutingArea", "RuleSkills",
                             "RuleInsert", "RuleMaxJobs", "RuleMaxTravel", "RuleCompleteShift", "RuleCompleteSlot",
                             "RuleShift"})
      board->Config()->ConfigRow()->SetField(Variant(rule), "0");
    board->GantScheds1().SetCurrentMinute(630);
    tech = board->FSRs()->FindUID(10403);
    BuildRoute();
  }
  // A pool order placed at a minute with a duration and a position (0, 0: none).
  WO Pooled(const char* id, double lat, double lon, int duration = 60) {
    WO wo = board->FindWorkOrder(id, "VCN");
    wo->InitRouteEntity(Day(), 0, 1439, duration, wo->StartMin(), 0, lat, lon);
    return wo;
  }
  // Shift 480..1020: depot 480; A 540-600; break 660-690; B 720-780; N (not done) 800-830;
  // C 900-960.
  void BuildRoute() {
    for (RouteEntityRef e = tech->First(); e;) {
      RouteEntityRef next = e->RouteNext();
      tech->Remove(e);
      e = next;
    }
    tech->InitRoute(480, 1020, Day());
    depot = std::make_shared<Depot>();
    depot->InitRouteEntity(Day(), 0, 0, 0, 480, 0, 41.60, -70.40);
    a = Place("WO-0220", 540, 41.62, -70.42);
    auto pause = std::make_shared<Break>();
    pause->InitRouteEntity(Day(), 660, 690, 30, 660, 0, 0, 0);
    tech->InsertTime(pause, 660);
    b = Place("WO-0221", 720, 41.64, -70.40);
    WO n = Place("WO-0222", 800, 41.65, -70.41, 30);
    n->SetJOBSTATUS("ND");
    Place("WO-0223", 900, 41.66, -70.42);
    // The start depot stands before the orders (an insertion by time keeps depots last).
    tech->InsertBefore(depot, tech->First());
  }
  WO Place(const char* id, int minute, double lat, double lon, int duration = 60) {
    WO wo = Pooled(id, lat, lon, duration);
    board->Pool()->WORemove(wo->UniqueID());
    tech->InsertTime(wo, minute);
    return wo;
  }
  // The gaps of the technician for an order, by start minute.
  std::vector<int32_t> GapsFor(const WO& order) {
    auto orders = std::make_shared<WorkOrders>();
    orders->Add(order);
    bool prepare = true;
    board->SmartAssignForOrders(orders, prepare);
    std::vector<int32_t> starts;
    for (const auto& gap : *tech->SmartGaps()) starts.push_back(gap->StartTime());
    return starts;
  }
  std::shared_ptr<FSR> tech;
  std::shared_ptr<Depot> depot;
  WO a, b;
};

// Gaps start at each entity's end (never a not-done order's) and end at the next one's start
// or the shift's end; an order as long as the gap fits; the past and the slot clip them.
TEST_F(SmartTest, TheGapsOfARouteAndWhatClipsThem) {
  struct Case {
    const char* name;
    bool rulesOn;
    const char* rule;  // switched on ("" none)
    int duration;
    std::vector<int32_t> starts;
  } cases[] = {
      {"rules off", false, "", 60, {480, 600, 960}},
      {"a longer order", false, "", 61, {}},
      {"a short order fits every gap but the not-done order's", false, "", 20, {480, 600, 690, 780, 960}},
      {"the past starts at the current minute", true, "RulePastTime", 60, {960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->stlRules().SetCurrentState(c.rulesOn ? 0 : 2);
    if (*c.rule) board->Config()->ConfigRow()->SetField(Variant(c.rule), "-1");
    WO order = Pooled("WO-0219", 41.63, -70.41, c.duration);
    EXPECT_EQ(GapsFor(order), c.starts);
    EXPECT_EQ(board->FSRs()->FindUID(10403) != nullptr, true);
  }
}

// A gap ending at a break ends at the break's start; its detour is measured to the first
// entity after the break. The smallest detour is kept; an order without a position gives
// detours that are unknown and never the smallest.
TEST_F(SmartTest, DetoursAreMeasuredPastBreaksAndUnknownWithoutAPosition) {
  board->stlRules().SetCurrentState(2);
  WO order = Pooled("WO-0219", 41.63, -70.41);
  ASSERT_EQ(GapsFor(order), (std::vector<int32_t>{480, 600, 960}));
  auto gap = tech->SmartGaps()->item("600");
  EXPECT_EQ(gap->EndTime(), 660);
  EXPECT_EQ(gap->StartRe(), a);
  EXPECT_EQ(gap->EndRe(), b);
  double kms = 0;
  const double detour = board->EntityDistance(*a, *order, kms) + board->EntityDistance(*order, *b, kms) -
                        board->EntityDistance(*a, *b, kms);
  EXPECT_NEAR(gap->Miles(), std::round(detour * 100) / 100, 1e-9);
  EXPECT_NEAR(gap->Kms(), std::round(detour * 1.609344 * 100) / 100, 1e-9);
  double least = gap->Miles();
  for (const auto& g : *tech->SmartGaps()) least = std::min(least, g->Miles());
  EXPECT_EQ(tech->MinSmartDistMiles(), least);
  EXPECT_GE(least, 0);

  WO nowhere = Pooled("WO-0219", 0, 0);
  ASSERT_EQ(GapsFor(nowhere).size(), 3u);
  for (const auto& g : *tech->SmartGaps()) EXPECT_EQ(g->Miles(), -1);
  EXPECT_EQ(tech->MinSmartDistMiles(), -1);
  EXPECT_EQ(tech->MinSmartDistKms(), -1);
}

// The switch narrows the pool to what fits the selected technician and gives it back; one
// selected pool order narrows the technician board, two give back the filtered technicians;
// a technician selected during a pool drag changes nothing.
TEST_F(SmartTest, TheSwitchAndTheSelectionsNarrowAndGiveBackTheBoards) {
  board->stlRules().SetCurrentState(2);
  const int all = board->Filter()->AllFsrs()->Count();
  auto poolShown = [&] {
    int n = 0;
    for (RouteEntityRef e = board->Pool()->SortFirst(); e; e = e->SortNext()) ++n;
    return n;
  };
  const int pool = poolShown();
  board->GantScheds1().SetSelectedFSR(tech);
  board->stlSmartAssign().Click.Raise();
  EXPECT_EQ(board->stlSmartAssign().CurrentState(), 2);
  const int fitting = poolShown();
  EXPECT_LT(fitting, pool) << "the long orders fit none of the gaps";
  EXPECT_GT(fitting, 0);

  auto one = std::make_shared<WorkOrders>();
  one->Add(Pooled("WO-0219", 41.63, -70.41));
  board->PoolScheds1().WOSelected.Raise(one);
  const int narrowed = board->ShownFSRs()->Count();
  EXPECT_LT(narrowed, all);
  EXPECT_TRUE(board->ShownFSRs()->Exists(Variant(tech->UniqueID())));
  auto two = std::make_shared<WorkOrders>();
  two->Add(one->item(1));
  two->Add(board->FindWorkOrder("WO-0224", "VCN"));
  board->PoolScheds1().WOSelected.Raise(two);
  EXPECT_EQ(board->ShownFSRs()->Count(), all);

  board->PoolScheds1().WODragStart.Raise(one);
  EXPECT_EQ(board->ShownFSRs()->Count(), narrowed);
  std::shared_ptr<FSR> none;
  board->GantScheds1().FSRSelected.Raise(none);
  EXPECT_EQ(poolShown(), fitting) << "a pool drag is under way";
  board->PoolScheds1().WODragComplete.Raise(one, true);
  EXPECT_EQ(board->ShownFSRs()->Count(), all);
  EXPECT_FALSE(board->PoolDragging());

  board->stlSmartAssign().Click.Raise();
  EXPECT_EQ(board->stlSmartAssign().CurrentState(), 0);
  EXPECT_EQ(poolShown(), pool);
}

// The optimizer starting a route asks from which minute: the current one while the rules keep
// orders out of the past, none otherwise.
TEST_F(SmartTest, TheOptimizerPlansFromTheCurrentMinuteWhileThePastIsRuledOut) {
  struct Case {
    const char* name;
    bool rulesOn;
    const char* pastTime;
    bool restrict_;
    int32_t minute;
  } cases[] = {{"the past ruled out", true, "-1", true, 630},
               {"rules off", false, "-1", false, 7},
               {"the past allowed", true, "0", false, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->stlRules().SetCurrentState(c.rulesOn ? 0 : 2);
    board->Config()->ConfigRow()->SetField(Variant("RulePastTime"), c.pastTime);
    bool restrict_ = false;
    int32_t minute = 7;
    board->RouteOptimizer()->Optimizing.Raise(restrict_, minute);
    EXPECT_EQ(restrict_, c.restrict_);
    EXPECT_EQ(minute, c.minute);
  }
}

// Either board's message request opens the compose window with its recipients and subject.
TEST_F(SmartTest, TheBoardsMessageRequestOpensTheComposeWindow) {
  for (GantScheds* scheds : {&board->GantScheds1(), &board->PoolScheds1()}) {
    std::string to, subject;
    forms::Driver::OnForm<frmNewMessage>("frmNewMessage", [&](frmNewMessage& d) {
      to = d.txtTo.Text();
      subject = d.txtSubject.Text();
      forms::UserInput::CloseForm(d);
    });
    scheds->FSRSendMessage.Raise("jmoreno", "Parts for WO-0003");
    EXPECT_EQ(to, "jmoreno");
    EXPECT_EQ(subject, "Parts for WO-0003");
    EXPECT_TRUE(host->Of("SendMessage").empty()) << "closed unsent";
  }
}

}  // namespace
}  // namespace qor::stavelin::test
