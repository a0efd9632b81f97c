#include "Web/Stavelin/GanttBoard/RouteStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin::test {
namespace {

using RouteStackTest = GanttDayTest;

// The painter asks a route's stack what the board answers entity by entity: for every entity
// of each route, Covers and OnTop agree with GetStackedJobs and NothingStackedOnTop, and the
// count with CoveredCount.
TEST_F(RouteStackTest, EachEntityStacksAsTheBoardSays) {
  auto job = [](const std::string& id, int32_t start, int32_t duration, const std::string& status = "AS") {
    return RouteEntityRef(Job(id, "INS", start, duration, status));
  };
  auto brk = [](int32_t start, int32_t duration) {
    auto b = std::make_shared<Break>();
    b->InitRouteEntity(DateSerial(2025, 3, 18), start, start + duration, duration, start, 0, 0, 0);
    return RouteEntityRef(b);
  };
  struct Case {
    const char* what;
    std::vector<RouteEntityRef> entities;
  };
  const Case cases[] = {
      {"alone", {job("1", 600, 60)}},
      {"an order over a break inside it", {brk(630, 15), job("1", 600, 60)}},
      {"touching ends", {job("1", 660, 40), job("2", 600, 60)}},
      {"three orders under an order, one on top again", {job("1", 600, 20), job("2", 610, 20), job("3", 640, 10),
                                                         job("4", 600, 60), job("5", 650, 30)}},
      {"a finished order on the other lane", {job("1", 600, 60, "JC"), job("2", 610, 20)}},
      {"a short order shown at the minimum length", {job("1", 600, 5), job("2", 603, 40)}},
  };
  board.SetMinDispJobDuration(15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto route = MakeTech(9, "stack", "Stack", "Test");
    for (const auto& e : c.entities) route->InsertAfter(e, route->SortLast());
    RouteStack stack(*route, board.MinDispJobDuration());
    ASSERT_EQ(stack.Entities().size(), c.entities.size());
    for (size_t k = 0; k < c.entities.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(stack.Entities()[k], c.entities[k]);
      int32_t count = -1, boardCount = -1;
      std::shared_ptr<WorkOrders> covered;
      EXPECT_EQ(stack.Covers(k, count), board.GetStackedJobs(c.entities[k], boardCount, covered));
      EXPECT_EQ(count, boardCount);
      EXPECT_EQ(stack.OnTop(k), board.NothingStackedOnTop(c.entities[k]));
    }
  }
}

}  // namespace
}  // namespace qor::stavelin::test
