#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/Form.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using FilterTest = BoardTest;

TEST_F(FilterTest, FilterChangeRebuildsTheShownListAndTheBoards) {
  board->ResetControl();
  for (int i = 1; i <= 2; ++i) {
    auto tech = std::make_shared<FSR>();
    tech->InitFSR(i, "tech" + std::to_string(i), "Ann", "Tech" + std::to_string(i), "PV", "08:00", "17:00",
                  "2026-03-09", "", "", "", "", "", "", "", "", "", 0, 0, "", "", "");
    board->FSRs()->Add(tech);
  }
  std::shared_ptr<FSR> pool = board->Pool();
  std::shared_ptr<FSRList> all = board->FSRs();
  bool full = true;
  std::shared_ptr<QorWebData> none;
  std::shared_ptr<Translate> xlat = board->Translator();
  board->Filter()->Initialize(pool, all, full, none, none, xlat, false);

  board->Filter()->ForceRefilter();  // a change by the dispatcher: flag no
  auto shown = board->ShownFSRs();
  ASSERT_TRUE(shown);
  EXPECT_NE(shown, board->FSRs());  // always a new list
  ASSERT_EQ(shown->Count(), 2);
  EXPECT_EQ(shown->item(1), board->FSRs()->item(1));  // the same technicians
  EXPECT_EQ(board->GantScheds1().Rows().size(), 2u);
  EXPECT_EQ(board->stlTechFiltered().CurrentState(), 0);
  EXPECT_EQ(board->stlUnaFiltered().CurrentState(), 0);

  // With the flag yes (a reload's filter set-up) only the list and the labels follow.
  std::shared_ptr<FSRList> empty;
  board->GantScheds1().InitGantSched(empty);
  bool reloading = true;
  board->Filter()->FilterChanged.Raise(reloading);
  EXPECT_NE(board->ShownFSRs(), shown);
  EXPECT_TRUE(board->GantScheds1().Rows().empty());
}

TEST_F(FilterTest, SelectionRequestsAreRelayed) {
  board->ResetControl();
  host->log.clear();
  int shown = 0;
  forms::Driver::OnForm("frmError", [&](forms::Form& f) {
    ++shown;
    f.Hide();
  });
  host->Answer("PutMasterData", TableXml("Error", "ErrorNumber,ErrorDescription", {"12,Locked"}));
  board->Selector()->PutMasterData.Raise("PVN", "<WebData/>", "Update", "3");
  auto put = host->Of("PutMasterData");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].params.BUID, "PVN");
  EXPECT_EQ(put[0].params.WebDataXML, "<WebData/>");
  EXPECT_EQ(put[0].params.Action, "Update");
  EXPECT_EQ(put[0].params.Version, "3");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(board->LastErrorNumber(), 12);

  int before = board->FullReloads();
  board->Selector()->SettingsChanged.Raise();  // always a full reload
  EXPECT_EQ(board->FullReloads(), before + 1);
}

}  // namespace
}  // namespace qor::stavelin::test
