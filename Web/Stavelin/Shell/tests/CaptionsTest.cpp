#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using CaptionsTest = BoardTest;

struct LabelCaption {
  StateLabel& (Stavelin::*label)() const;
  int state;
  const char* code;
  const char* text;
};
const LabelCaption kLabels[] = {
    {&Stavelin::stlOptimize, 0, "SV-Ctl-stlOptimize1", "Optimize Route"},
    {&Stavelin::stlOptimize, 2, "SV-Ctl-stlOptimize2", "No Optimization"},
    {&Stavelin::stlRefresh, 0, "SV-Ctl-stlRefresh1", "Refresh Automatic"},
    {&Stavelin::stlRefresh, 1, "SV-Ctl-stlRefresh2", "Refresh Disabled"},
    {&Stavelin::stlRefresh, 2, "SV-Ctl-stlRefresh3", "Refresh Manual"},
    {&Stavelin::stlRules, 0, "SV-Ctl-stlRules1", "Rules Enabled"},
    {&Stavelin::stlRules, 2, "SV-Ctl-stlRules2", "Rules Disabled"},
    {&Stavelin::stlSmartAssign, 0, "SV-Ctl-stlSmartAssign1", "Normal Assign"},
    {&Stavelin::stlSmartAssign, 2, "SV-Ctl-stlSmartAssign2", "Smart Assign"},
    {&Stavelin::stlStatusDisplay, 0, "SV-Ctl-stlStatusDisplay1", "Jobs and Statuses"},
    {&Stavelin::stlStatusDisplay, 1, "SV-Ctl-stlStatusDisplay2", "Hide Statuses"},
    {&Stavelin::stlStatusDisplay, 2, "SV-Ctl-stlStatusDisplay3", "Hide Jobs"},
    {&Stavelin::stlTechFiltered, 0, "SV-Ctl-stlTechFiltered1", "All Techs Shown"},
    {&Stavelin::stlTechFiltered, 2, "SV-Ctl-stlTechFiltered2", "Techs Filtered"},
    {&Stavelin::stlUnaFiltered, 0, "SV-Ctl-stlUnaFiltered1", "All Pool Jobs Shown"},
    {&Stavelin::stlUnaFiltered, 2, "SV-Ctl-stlUnaFiltered2", "Pool Jobs are Filtered"},
};
struct ButtonTip {
  const char* key;
  const char* code;
  const char* text;
};
const ButtonTip kButtons[] = {
    {"Select", "SV-Ctl-tbMain1", "Select and Reload"},
    {"Filter", "SV-Ctl-tbMain2", "Filtering"},
    {"Config", "SV-Ctl-tbMain3", "Configuration"},
    {"Refresh", "SV-Ctl-tbMain5", "Refresh Display"},
    {"Profile", "SV-Ctl-tbMain6", "Save Settings to Profile"},
    {"Reset", "SV-Ctl-tbMain8", "Reset Pending Changes"},
    {"Commit", "SV-Ctl-tbMain9", "Commit Pending Changes"},
    {"ZoomIn", "SV-Ctl-tbMain11", "Zoom In"},
    {"ZoomOut", "SV-Ctl-tbMain12", "Zoom Out"},
    {"Center", "SV-Ctl-tbMain13", "Center to Now"},
    {"Mail", "SV-Ctl-tbMain15", "Open Crewpost"},
    {"Gantt", "SV-Ctl-tbMain17", "Gantt Display Mode"},
    {"Map", "SV-Ctl-tbMain18", "Map Display Mode"},
    {"Help", "SV-Ctl-tbMain20", "About Stavelin"},
    {"GotoTech", "SV-Ctl-tbMain21", "Go To Technician"},
    {"GoToWO", "SV-Ctl-tbMain22", "Go To Workorder"},
};

TEST_F(CaptionsTest, EmptyTranslationTableGivesEveryDefault) {
  host->Answer("GetTranslationTable", TableXml("TranslationTable", "PhraseCode,PhraseText", {}));
  board->ResetControl();
  for (const auto& l : kLabels) EXPECT_EQ(((*board).*l.label)().Caption(l.state), l.text) << l.code;
  for (const auto& b : kButtons) EXPECT_EQ(board->tbMain().Buttons().Item(b.key)->ToolTipText(), b.text) << b.key;
  EXPECT_EQ(board->tbMain().Buttons().Item("Menu1")->ToolTipText(), "");
  EXPECT_EQ(board->picMail().ToolTipText(), "You Have Mail");
  EXPECT_EQ(board->picMailPic().ToolTipText(), "You Have Mail");
  EXPECT_EQ(board->picResponse().ToolTipText(), "Transaction Responses");
  EXPECT_EQ(board->picRespPic().ToolTipText(), "Transaction Responses");
}

TEST_F(CaptionsTest, TranslatedTextsAndTheMissingPhraseMarker) {
  std::vector<std::string> rows;
  for (const auto& l : kLabels) rows.push_back(std::string(l.code) + ",ES " + l.text);
  for (const auto& b : kButtons) rows.push_back(std::string(b.code) + ",ES " + b.text);
  rows.push_back("SV-Ctl-HighImportanceMail,Correo importante");
  rows[0] = "SV-Ctl-stlOptimize1,";  // held with an empty text
  host->Answer("GetTranslationTable", TableXml("TranslationTable", "PhraseCode,PhraseText", rows));
  board->SetHighImportanceMail(true);
  board->ResetControl();
  EXPECT_EQ(board->stlOptimize().Caption(0), "###UNKNOWN-SV-Ctl-stlOptimize1###");
  for (size_t i = 1; i < std::size(kLabels); ++i)
    EXPECT_EQ(((*board).*kLabels[i].label)().Caption(kLabels[i].state), std::string("ES ") + kLabels[i].text);
  for (const auto& b : kButtons)
    EXPECT_EQ(board->tbMain().Buttons().Item(b.key)->ToolTipText(), std::string("ES ") + b.text);
  EXPECT_EQ(board->picMail().ToolTipText(), "Correo importante");
  EXPECT_EQ(board->picMailPic().ToolTipText(), "Correo importante");
}

TEST_F(CaptionsTest, DoEnableSwitchesEveryPartButTheMailPicture) {
  board->ResetControl();
  std::vector<forms::Control*> parts = {&board->tbMain(),        &board->MapCtl1(),          &board->GantScheds1(),
                                        &board->PoolScheds1(),   &board->ScrollSide1(),      &board->ScrollSide2(),
                                        &board->TimeLine1(),     &board->stlOptimize(),      &board->stlRefresh(),
                                        &board->stlRules(),      &board->stlSmartAssign(),   &board->stlStatusDisplay(),
                                        &board->stlTechFiltered(), &board->stlUnaFiltered(), &board->picMail(),
                                        &board->picStretch(),    &board->picRespPic(),       &board->picResponse()};
  board->GantScheds1().SetEnabled(false);  // off before the pair
  board->picMailPic().SetEnabled(false);
  bool off = false, on = true;
  board->DoEnable(off);
  for (auto* part : parts) EXPECT_FALSE(part->Enabled()) << part->Name();
  board->picMailPic().SetEnabled(true);
  board->DoEnable(on);
  for (auto* part : parts) EXPECT_TRUE(part->Enabled()) << part->Name();
  board->DoEnable(off);
  EXPECT_TRUE(board->picMailPic().Enabled());  // never switched
}

TEST_F(CaptionsTest, ControlStates) {
  struct Case {
    int state;
    bool toolbar, boards;
  };
  for (const Case& c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false}}) {
    SCOPED_TRACE(c.state);
    board->UpdateControlStates(c.state);
    EXPECT_EQ(board->tbMain().Enabled(), c.toolbar);
    EXPECT_EQ(board->GantScheds1().Enabled(), c.boards);
    EXPECT_EQ(board->PoolScheds1().Enabled(), c.boards);
    EXPECT_EQ(board->stlRules().Enabled(), c.boards);
  }
}

}  // namespace
}  // namespace qor::stavelin::test
