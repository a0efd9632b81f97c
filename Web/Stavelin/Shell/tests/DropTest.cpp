// The assignment rules and the drops on the sample day: each rule as a table of cases, the
// distances, and drops on a technician, on the pool and of a whole route as pending changes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/DispatchActions/AssignmentRules.h"
#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using WO = std::shared_ptr<Workorder>;

class DropTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AnswerSampleDay();
    // The sample's dispatcher may assign and unassign; the available-slot search as the case wants.
    std::string session = host->answers["GetSessionInfo"](SVParams{});
    session.replace(session.find("|AS|UN"), 6, slotsPrivilege ? "|EXTAVLSCHD|AS|UN" : "|AS|UN");
    host->Answer("GetSessionInfo", session);
    board->ResetControl();
    ASSERT_TRUE(board->IsStarted());
    board->GantScheds1().SetCurrentMinute(630);
    for (const char* rule : {"RuleUnavailable", "RulePastTime", "RuleTimeSlot", "RuleRoutingArea", "RuleSkills",
                             "RuleInsert", "RuleMaxJobs", "RuleMaxTravel", "RuleCompleteShift", "RuleCompleteSlot",
                             "RuleShift"})
      Set(rule, "0");
    host->log.clear();
  }
  void Set(const char* column, const std::string& value) { board->Config()->ConfigRow()->SetField(Variant(column), value); }
  bool slotsPrivilege = true;
  WO Order(const char* id) { return board->FindWorkOrder(id, "VCN"); }
  std::shared_ptr<FSR> Tech(int32_t uid) { return board->FSRs()->FindUID(uid); }
  std::vector<std::string> Statuses() {
    std::vector<std::string> texts;
    for (const auto& r : host->log)
      if (r.name == "Status") texts.push_back(r.status);
    return texts;
  }
};

// One rule switched on at a time (or none), a start minute, a leading text; the answer and
// the one message.
TEST_F(DropTest, EachRuleRefusesWithItsOwnText) {
  struct Case {
    const char* name;
    const char* rule;  // switched on ("" none)
    const char* order;
    int32_t tech;      // 0: the pool
    int32_t minute;
    const char* leading;
    bool silent;
    bool rulesOff;
    bool allowed;
    const char* message;
  } cases[] = {
      {"a fixed order with rules off", "", "WO-0001", 10402, 700, "", false, true, false,
       "*** Rule Violation: Cannot move completed jobs"},
      {"rules off allow the rest", "RulePastTime", "WO-0003", 10402, 100, "", false, true, true, ""},
      {"the pool allows an open order", "RulePastTime", "WO-0003", 0, -1, "", false, false, true, ""},
      {"the past", "RulePastTime", "WO-0003", 10402, 600, "", false, false, false,
       "*** Rule Violation: Cannot assign to the past"},
      {"the past with a leading text", "RulePastTime", "WO-0003", 10402, 600, "(note)", false, false, false,
       "(note) *** Rule Violation:  -- Cannot assign to the past"},
      {"silent", "RulePastTime", "WO-0003", 10402, 600, "", true, false, false, ""},
      {"the slot's end is inside", "RuleTimeSlot", "WO-0003", 10402, 720, "", false, false, true, ""},
      {"after the slot", "RuleTimeSlot", "WO-0003", 10402, 721, "", false, false, false,
       "*** Rule Violation: Job WO-0003 at 158 Beacon Road must start within its time slot..."},
      {"no start minute passes the shift", "RuleShift", "WO-0003", 10402, -1, "", false, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (*c.rule) Set(c.rule, "-1");
    board->stlRules().SetCurrentState(c.rulesOff ? 2 : 0);
    WO wo = Order(c.order);
    ASSERT_TRUE(wo);
    auto tech = c.tech ? Tech(c.tech) : nullptr;
    EXPECT_EQ(board->ApplyRules(wo, tech.get(), c.minute, c.leading, c.silent), c.allowed);
    const auto texts = Statuses();
    if (*c.message) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], c.message);
    } else {
      EXPECT_TRUE(texts.empty()) << texts[0];
    }
  }
}

// The job limit counts an order moved inside its own route once; a limit of 0 refuses all.
TEST_F(DropTest, TheJobLimitCountsAnOrderOnItsOwnRouteOnce) {
  Set("RuleMaxJobs", "-1");
  WO own = Order("WO-0003");
  auto tech = Tech(own->FsrUserUID());
  Set("MaxJobs", std::to_string(tech->WOCount()));
  EXPECT_TRUE(board->ApplyRules(own, tech.get(), 700, "", true));
  EXPECT_FALSE(board->ApplyRules(Order("WO-0219"), tech.get(), 700, "", true));
  Set("MaxJobs", "0");
  EXPECT_FALSE(board->ApplyRules(own, tech.get(), 700, "", false));
  EXPECT_EQ(Statuses().back(), "*** Rule Violation: Only a maximum of 0 jobs allowed per route...");
}

TEST(GreatCircleMilesTest, IdenticalAndOppositePointsAreExact) {
  EXPECT_EQ(AssignmentRules::GreatCircleMiles(41.61, -70.44, 41.61, -70.44), 0.0);
  const double opposite = AssignmentRules::GreatCircleMiles(10, 20, -10, -160);
  EXPECT_FALSE(std::isnan(opposite));
  EXPECT_NEAR(opposite, 3958.75 * 3.14159265, 1.0);
  EXPECT_NEAR(AssignmentRules::GreatCircleMiles(0, 0, 0, 1), 69.09, 0.02);
}

// An order without coordinates gives no distance and passes the travel limit.
TEST_F(DropTest, ASideWithoutCoordinatesHasNoDistanceAndPassesTheTravelLimit) {
  WO a = Order("WO-0003"), b = Order("WO-0004");
  double kms = -7;
  EXPECT_GT(board->EntityDistance(*a, *b, kms), 0);
  EXPECT_NEAR(kms / board->EntityDistance(*a, *b, kms), 1.609344, 1e-9);
  a->InitRouteEntity(a->SchedDate(), a->SlotStart(), a->SlotEnd(), a->Duration(), a->StartMin(), 0, 0, 0);
  kms = -7;
  EXPECT_EQ(board->EntityDistance(*a, *b, kms), -1);
  EXPECT_EQ(kms, -7);
  Set("RuleMaxTravel", "-1");
  Set("MaxTravel", "1");
  EXPECT_TRUE(board->ApplyRules(a, Tech(10402).get(), 700, "", true));
}

// With route optimisation on, the drop re-orders the technician's route: the order leaves the
// minute it was dropped at, and every order whose start moved is pending with an undo copy.
TEST_F(DropTest, ADropWithOptimisationOnReTimesTheRoute) {
  WO wo = Order("WO-0219");
  auto tech = Tech(10402);
  auto orders = std::make_shared<WorkOrders>();
  orders->Add(wo->CloneWorkorder());
  board->GantScheds1().WODragDrop.Raise(orders, tech, int16_t{700});
  EXPECT_TRUE(tech->WOExists(wo->UniqueID()));
  EXPECT_NE(wo->StartMin(), 700);
  int pending = 0;
  for (RouteEntityRef e = tech->First(); e; e = e->RouteNext())
    if (auto order = std::dynamic_pointer_cast<Workorder>(e); order && order->Pending()) ++pending;
  EXPECT_GT(pending, 1);
  EXPECT_EQ(board->PendingChanges()->Size(), pending);
}

// A pool order dropped on a technician: placed at the minute, pending, one undo entry, the
// status text with the queue; the pool drop and a reset put things back.
TEST_F(DropTest, DropsAreRecordedAsPendingChanges) {
  board->stlOptimize().SetCurrentState(2);  // route optimisation off: the order keeps the minute
  WO wo = Order("WO-0219");
  auto tech = Tech(10402);
  auto orders = std::make_shared<WorkOrders>();
  orders->Add(wo->CloneWorkorder());  // the drag's data: a copy naming the order
  board->GantScheds1().WODragDrop.Raise(orders, tech, int16_t{700});
  EXPECT_TRUE(tech->WOExists(wo->UniqueID()));
  EXPECT_FALSE(board->Pool()->WOExists(wo->UniqueID()));
  EXPECT_TRUE(wo->Pending());
  EXPECT_EQ(wo->StartMin(), 700);
  EXPECT_EQ(board->PendingChanges()->Size(), 1);
  EXPECT_EQ(board->LastAssigned(), tech);
  const auto texts = Statuses();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "Just dropped WO WO-0219 onto Tech " + tech->FirstName() + " " + tech->LastName() +
                          " at 11:40 (Queue = 1)");

  // Into the pool again: a second change of the same order keeps its first copy.
  host->log.clear();
  auto back = std::make_shared<WorkOrders>();
  back->Add(wo);
  board->PoolScheds1().PoolDragDrop.Raise(back);
  EXPECT_TRUE(board->Pool()->WOExists(wo->UniqueID()));
  EXPECT_EQ(wo->FsrUserUID(), 0);
  EXPECT_EQ(board->PendingChanges()->Size(), 1);
  EXPECT_EQ(Statuses().back(), "Just dropped WO WO-0219 into Pool");
}

// A technician's route handed over: the movable orders move as pending changes, the fixed stay.
TEST_F(DropTest, ARouteHandedOverMovesItsMovableOrders) {
  auto from = Tech(10401), to = Tech(10402);
  WO fixed = Order("WO-0001"), open = Order("WO-0003");
  board->GantScheds1().FSRDragDrop.Raise(from, to);
  EXPECT_TRUE(from->WOExists(fixed->UniqueID()));
  EXPECT_GT(board->PendingChanges()->Size(), 0);
  EXPECT_EQ(to->WOExists(open->UniqueID()), open->Pending());
  EXPECT_EQ(Statuses().back(), "Just reassigned route for Tech " + from->FirstName() + " " + from->LastName() + " (" +
                                   from->LoginID() + ") onto Tech " + to->FirstName() + " " + to->LastName() + " (" +
                                   to->LoginID() + ")");
}

// Without capacity support and the slots privilege, an order of another day dropped on a
// technician asks for its time slot and priority: OK places it with them, Cancel leaves it.
TEST_F(DropTest, AnOrderOfAnotherDayAsksForItsTimeSlotFirst) {
  slotsPrivilege = false;
  SetUp();
  // The settings' option texts: "0" is yes.
  Set("CapacitySupport", "-1");
  Set("PoolResched", "0");
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    WO wo = Order("WO-0220");
    wo->Reschedule(DateSerial(2025, 3, 21), 600);
    std::string caption;
    forms::Driver::OnForm<frmTimeSlotPriority>("frmTimeSlotPriority", [&](frmTimeSlotPriority& d) {
      caption = d.Caption();
      forms::UserInput::Click(d.txtPriority);
      d.txtPriority.SetText("");
      forms::UserInput::Type("4x", &d);
      d.cmbTimeSlots.SetListIndex(1);
      // Kept in the build tree for a look.
      if (ok) forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/stavelin-timeslot.png");
      forms::UserInput::Click(ok ? d.cmdOK : d.cmdCancel);
    });
    auto tech = Tech(10403);
    auto orders = std::make_shared<WorkOrders>();
    orders->Add(wo);
    board->GantScheds1().WODragDrop.Raise(orders, tech, int16_t{780});
    EXPECT_EQ(caption, "Work Order WO-0220");
    EXPECT_EQ(tech->WOExists(wo->UniqueID()), ok);
    if (ok) forms::Render(*board).WriteToPng(std::string(QOR_OUTPUT) + "/stavelin-after-drop.png");
    EXPECT_EQ(wo->Pending(), ok);
    if (ok) {
      EXPECT_EQ(wo->TimeSlotCode(), "PM");
      EXPECT_EQ(wo->Priority(), 4);
      EXPECT_EQ(FormatPicture(wo->SchedDate(), "yyyy-MM-dd"), "2025-03-18");
    }
  }
}

TEST(ReasonCodeTest, AnExactJobTypeWinsOverAllTypesButNotTheOtherWayRound) {
  auto doc = std::make_shared<QorWebData>();
  QorWebData& data = *doc;
  data.LoadXMLString("<WebData><WebTable><Name>Reason</Name><Head>Reason,ReasonDesc,JobStatus,JobType</Head><Rows>"
                     "<Row>R1,Customer away,UN,</Row><Row>R2,Customer away,UN,INS</Row><Row>R3, Padded ,UN,</Row>"
                     "<Row>R4,Customer away,AS,INS</Row></Rows></WebTable></WebData>");
  EXPECT_EQ(frmTimeSlotPriority::LookupReasonCode("UN", "INS", "Customer away", &data), "R2");
  EXPECT_EQ(frmTimeSlotPriority::LookupReasonCode("UN", "FIB", "Customer away", &data), "R1");
  // Both sides compare trimmed.
  EXPECT_EQ(frmTimeSlotPriority::LookupReasonCode("UN", "INS", " Padded ", &data), "R3");
  EXPECT_EQ(frmTimeSlotPriority::LookupReasonCode("UN", " INS ", "Customer away ", &data), "R2");
  EXPECT_EQ(frmTimeSlotPriority::LookupReasonCode("UN", "INS", "Nothing", nullptr), "");
}

}  // namespace
}  // namespace qor::stavelin::test
