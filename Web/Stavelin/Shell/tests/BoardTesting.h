#pragma once
// The fixture of the board's tests: the headless user interface (its clock pinned at 10:30 on
// 2026-03-09), a board created as a host creates it, and a scripted host answering its
// start-up requests.

#include <gtest/gtest.h>

#include <memory>

#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/QorTimer.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/Shell/Stavelin.h"
#include "Web/Stavelin/Shell/tests/FakeHost.h"
#include "testing/HeadlessUi.h"

namespace qor::stavelin::test {

class BoardTest : public qor::test::HeadlessUiTest {
 protected:
  BoardTest() : HeadlessUiTest(Date{DateSerial(2026, 3, 9).serial + 10.5 / 24}) {}
  void SetUp() override {
    board = std::make_unique<Stavelin>("Stavelin1");
    board->Move(0, 0, 1024 * 15, 640 * 15);
    board->InitNew();
    host = std::make_unique<FakeHost>(*board);
    AnswerAll();
    FakeHost::SelectionAnswer(true);
  }
  void TearDown() override {
    board.reset();
    host.reset();
  }
  // Every start-up request answered from the fixtures.
  void AnswerAll(const std::string& fmConfigRows = {}) {
    host->Answer("GetSessionInfo", SessionXml());
    host->Answer("GetMasterData", MasterDataAnswer(Fixture("masterdata.xml"), fmConfigRows));
    host->Answer("GetTranslationTable", Fixture("translation-es.xml"));
    host->Answer("GetProfiles", Fixture("profiles.xml"));
    AnswerEmptyDay(*host);
  }

  // The host stand-in's sample day (Host/samples/day), every work-order list answered with
  // the day's whole work-order file, the clock at 10:30 of that day.
  void AnswerSampleDay() {
    const std::string day = std::string(QOR_SAMPLES) + "/day/";
    auto file = [&](const char* name) { return TextFile::ReadAllText(day + name); };
    Clock::UseManual(Date{DateSerial(2025, 3, 18).serial + 10.5 / 24});
    host->Answer("GetSessionInfo", file("GetSessionInfo.xml"));
    host->Answer("GetMasterData", file("GetMasterData.xml"));
    host->Answer("GetTranslationTable", file("GetTranslationTable-EN.xml"));
    host->Answer("GetProfiles", file("GetProfiles.xml"));
    host->Answer("GetUsers", file("GetUsers.xml"));
    host->Answer("GetWorkOrders", file("GetWorkOrders.xml"));
    host->Fill("GetWorkOrders", [time = file("CurrentTime.xml")](SVParams& p) { p.CurrentTimeXML = time; });
    host->Answer("GetWOMResponses", file("GetWOMResponses.xml"));
  }

  std::unique_ptr<Stavelin> board;
  std::unique_ptr<FakeHost> host;
};

}  // namespace qor::stavelin::test
