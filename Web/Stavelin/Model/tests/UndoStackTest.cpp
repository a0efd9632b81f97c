#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/tests/ModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

// Records the stack's events as "Name(args)" in order.
class UndoStackTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    stack.UpdateWorkOrder.Connect([this](const WorkorderRef& w) { log.push_back("Update(" + Tagged(w) + ")"); });
    stack.AddedWorkOrder.Connect([this](const WorkorderRef& a, const WorkorderRef& b) {
      log.push_back("Added(" + Tagged(a) + "," + Tagged(b) + ")");
    });
    stack.CommitWorkOrder.Connect([this](const WorkorderRef& w) {
      log.push_back("Commit(" + Tagged(w) + ")");
      if (failOn == w) throw Error(err::InvalidProcedureCall);
    });
    stack.Cleared.Connect([this] { log.push_back("Cleared"); });
    stack.ClearedOne.Connect([this](const std::string& id) { log.push_back("ClearedOne(" + id + ")"); });
    stack.BookRequest.Connect([this](const WorkorderRef& w, const std::string& sign, const WorkorderRef& s) {
      log.push_back("Book(" + Tagged(w) + "," + sign + "," + Tagged(s) + ")");
    });
  }
  static std::string Tagged(const WorkorderRef& w) { return w->UniqueID() + (w->Tag().IsString() ? w->Tag().AsString() : ""); }
  // An order and its earlier state (a clone), the clone tagged "'".
  std::pair<WorkorderRef, WorkorderRef> Change(int row, const char* date = nullptr) {
    auto order = SampleOrder(row);
    auto state = order->CloneWorkorder();
    state->SetTagObject(Variant("'"));
    if (date) order->Reschedule(CDate(Variant(date)), order->StartMin());
    return {state, order};
  }

  UndoStack stack;
  std::vector<std::string> log;
  WorkorderRef failOn;
};

TEST_F(UndoStackTest, AddingTwiceKeepsTheFirstEarlierState) {
  auto [state1, order] = Change(1);
  auto state2 = order->CloneWorkorder();
  stack.AddWorkOrder(state1, order);
  stack.AddWorkOrder(state2, order);
  EXPECT_EQ(stack.Size(), 1);
  stack.Reset("558201");
  EXPECT_EQ(log, (std::vector<std::string>{"Added(558201',558201)", "Added(558201,558201)", "Update(558201')",
                                           "ClearedOne(558201)", "Cleared"}));
  EXPECT_EQ(stack.Size(), 0);
}

TEST_F(UndoStackTest, CommitBooksChangedDatesInTheOrderOfTheLatestChange) {
  auto a = Change(1);  // date unchanged
  auto b = Change(2, "2025-03-19");
  auto c = Change(8, "2025-03-19");
  c.first->Reschedule(DateSerial(9999, 1, 1), 0);  // had no date
  stack.AddWorkOrder(a.first, a.second);
  stack.AddWorkOrder(b.first, b.second);
  stack.AddWorkOrder(c.first, c.second);
  stack.AddWorkOrder(a.first->CloneWorkorder(), a.second);  // a's latest change is now last
  log.clear();
  stack.Commit(true, "", "");
  EXPECT_EQ(log, (std::vector<std::string>{"Book(558202,*,558202')", "Commit(558202)", "Book(558208,+,558208')",
                                           "Commit(558208)", "Commit(558201)", "Cleared"}));
  log.clear();
  stack.AddWorkOrder(b.first, b.second);
  log.clear();
  stack.Commit(false, "", "558202");
  EXPECT_EQ(log, (std::vector<std::string>{"Commit(558202)", "ClearedOne(558202)", "Cleared"}));
}

TEST_F(UndoStackTest, OneOrderAndOrdersNotPending) {
  auto a = Change(1);
  auto b = Change(2);
  stack.AddWorkOrder(a.first, a.second);
  stack.AddWorkOrder(b.first, b.second);
  log.clear();
  stack.Reset("nothing");
  stack.Commit(true, "", "nothing");
  EXPECT_EQ(log, (std::vector<std::string>{"ClearedOne(nothing)", "ClearedOne(nothing)"}));
  log.clear();
  stack.Commit(true, "", "558201");
  EXPECT_EQ(log, (std::vector<std::string>{"Commit(558201)", "ClearedOne(558201)"}));
  EXPECT_EQ(stack.Size(), 1);
  log.clear();
  stack.Clear("");
  stack.Clear("");
  EXPECT_EQ(log, (std::vector<std::string>{"Cleared", "Cleared"}));
}

TEST_F(UndoStackTest, AFailingCommitLeavesOnlyTheOrdersNotYetCommitted) {
  auto a = Change(1);
  auto b = Change(2);
  auto c = Change(4);
  stack.AddWorkOrder(a.first, a.second);
  stack.AddWorkOrder(b.first, b.second);
  stack.AddWorkOrder(c.first, c.second);
  failOn = b.second;
  log.clear();
  EXPECT_EQ(qor::test::ErrorOf([&] { stack.Commit(false, "", ""); }), err::InvalidProcedureCall);
  EXPECT_EQ(log, (std::vector<std::string>{"Commit(558201)", "Commit(558202)"}));
  // a was sent and is gone; b failed in its handler and c was never reached: both stay.
  EXPECT_EQ(stack.Size(), 2);
  failOn = nullptr;
  log.clear();
  stack.Commit(false, "", "");
  EXPECT_EQ(log, (std::vector<std::string>{"Commit(558202)", "Commit(558204)", "Cleared"}));
}

}  // namespace
}  // namespace qor::stavelin::test
