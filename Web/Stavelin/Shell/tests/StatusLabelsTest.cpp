#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using StatusLabelsTest = BoardTest;

// A click on a label, through the input routing, from each state.
TEST_F(StatusLabelsTest, ClicksWalkEachSwitchThroughItsStates) {
  board->ResetControl();  // with the rules-off privilege
  struct Case {
    StateLabel& (Stavelin::*label)() const;
    int from, to;
  };
  const Case cases[] = {
      {&Stavelin::stlRefresh, 0, 2},       {&Stavelin::stlRefresh, 2, 0},       {&Stavelin::stlRefresh, 1, 1},
      {&Stavelin::stlRules, 0, 2},         {&Stavelin::stlRules, 2, 0},         {&Stavelin::stlRules, 1, 0},
      {&Stavelin::stlOptimize, 0, 2},      {&Stavelin::stlOptimize, 2, 0},      {&Stavelin::stlOptimize, 1, 0},
      {&Stavelin::stlStatusDisplay, 0, 1}, {&Stavelin::stlStatusDisplay, 1, 2}, {&Stavelin::stlStatusDisplay, 2, 0},
  };
  for (const Case& c : cases) {
    StateLabel& label = (board.get()->*c.label)();
    SCOPED_TRACE(label.Name() + " from " + std::to_string(c.from));
    label.SetCurrentState(c.from);
    ASSERT_TRUE(forms::UserInput::Click(label));
    EXPECT_EQ(label.CurrentState(), c.to);
  }
}

TEST_F(StatusLabelsTest, StatusDisplayDrivesTheTechnicianBoard) {
  board->ResetControl();
  std::vector<int> modes;
  for (int i = 0; i < 3; ++i) {
    forms::UserInput::Click(board->stlStatusDisplay());
    modes.push_back(board->GantScheds1().FSRDisplay());
  }
  EXPECT_EQ(modes, (std::vector<int>{1, 2, 0}));
  // A state the walk does not know is left alone.
  board->stlStatusDisplay().SetCurrentState(5);
  forms::UserInput::Click(board->stlStatusDisplay());
  EXPECT_EQ(board->stlStatusDisplay().CurrentState(), 5);
  EXPECT_EQ(board->GantScheds1().FSRDisplay(), 0);
}

TEST_F(StatusLabelsTest, RulesStayOnWithoutThePrivilege) {
  struct Case {
    const char* privileges;
    int state;
    size_t told;
  };
  for (const Case& c : {Case{"FMP", 0, 1}, Case{"FMP|XRULESOFF", 0, 1}, Case{"FMP|RULESOFF", 2, 0}}) {
    SCOPED_TRACE(c.privileges);
    host->Answer("GetSessionInfo", SessionXml(c.privileges));
    board->ResetControl();
    host->log.clear();
    forms::UserInput::Click(board->stlRules());
    EXPECT_EQ(board->stlRules().CurrentState(), c.state);
    size_t told = 0;
    for (const auto& r : host->Of("Status")) told += r.status == "Do not have privilege for rules off";
    EXPECT_EQ(told, c.told);
  }
}

TEST_F(StatusLabelsTest, FilterLabelsFollowTheFilterNotTheirClick) {
  board->ResetControl();
  forms::UserInput::Click(board->stlTechFiltered());  // "All Techs Shown"
  EXPECT_TRUE(board->Filter()->TechFiltering());
  forms::UserInput::Click(board->stlUnaFiltered());
  EXPECT_TRUE(board->Filter()->PoolFiltering());
  board->Filter()->ForceRefilter();
  EXPECT_EQ(board->stlTechFiltered().CurrentState(), 2);
  EXPECT_EQ(board->stlUnaFiltered().CurrentState(), 2);
}

TEST_F(StatusLabelsTest, EnablingGoesToAllSeven) {
  const std::vector<StateLabel*> labels = {&board->stlOptimize(),      &board->stlRefresh(),
                                           &board->stlRules(),         &board->stlSmartAssign(),
                                           &board->stlStatusDisplay(), &board->stlTechFiltered(),
                                           &board->stlUnaFiltered()};
  for (bool on : {false, true, false}) {
    board->EnableStatusLabels(on);
    for (auto* label : labels) EXPECT_EQ(label->Enabled(), on) << label->Name();
  }
}

}  // namespace
}  // namespace qor::stavelin::test
