#pragma once
// The fixture of the board's tests: a manual clock and a fresh event loop per case, a board
// created as a host creates it, and a scripted host answering its start-up requests.

#include <gtest/gtest.h>

#include <memory>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/EventLoop.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Runtime/QorTimer.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/Shell/Stavelin.h"
#include "Web/Stavelin/Shell/tests/FakeHost.h"

namespace qor::stavelin::test {

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManual(Date{DateSerial(2026, 3, 9).serial + 10.5 / 24});
    forms::Driver::Reset();
    forms::Screen::Reset();
    forms::UserInput::Reset();
    loop = std::make_unique<EventLoop>();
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
    loop.reset();
    forms::Driver::Reset();
    forms::UserInput::Reset();
    Clock::UseSystem();
  }
  // Every start-up request answered from the fixtures.
  void AnswerAll(const std::string& fmConfigRows = {}) {
    host->Answer("GetSessionInfo", SessionXml());
    host->Answer("GetMasterData", MasterDataAnswer(Fixture("masterdata.xml"), fmConfigRows));
    host->Answer("GetTranslationTable", Fixture("translation-es.xml"));
    host->Answer("GetProfiles", Fixture("profiles.xml"));
    AnswerEmptyDay(*host);
  }

  std::unique_ptr<EventLoop> loop;
  std::unique_ptr<Stavelin> board;
  std::unique_ptr<FakeHost> host;
};

}  // namespace qor::stavelin::test
