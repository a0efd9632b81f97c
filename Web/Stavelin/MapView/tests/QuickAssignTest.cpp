/*
 * Drives the quick assign window through simulated mouse input and checks the technician and start
 * minute it hands back. The fixture holds the technicians, the order, the settings and the start
 * minute; each opening passes them to QuickAssign and runs a callback that plays the user. The
 * settings outlive a window, so within one test a sort chosen in the first opening shapes the
 * second. The tests cover sorting, choosing by button and by double click, and the endings that
 * choose nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/MapView/frmQuickAssign.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "testing/QorFixtures.h"

namespace qor::stavelin::test {
namespace {

using Rows = std::vector<std::string>;

class QuickAssignTest : public NeighbourTest {
 protected:
  // Member initialisers run before this body, so techs is already a live list here although it is
  // declared further down.
  QuickAssignTest() {
    // Amara with three gaps, Jonas with one whose distance is unknown.
    auto amara = MakeTech(1, "amara", "Amara", "Okafor"), jonas = MakeTech(2, "jonas", "Jonas", "Feld");
    amara->SmartGaps()->Add(510, 570, 12.5, 20.12, 60, nullptr, nullptr);
    amara->SmartGaps()->Add(660, 720, 0, 0, 60, nullptr, nullptr);
    amara->SmartGaps()->Add(780, 840, 3.25, 5.23, 60, nullptr, nullptr);
    // A distance of -1 stands for unknown: the grid shows it as N/A, while the 0 of Amara's 660
    // gap is shown as +0.
    jonas->SmartGaps()->Add(600, 660, -1, -1, 60, nullptr, nullptr);
    techs->Add(amara);
    techs->Add(jonas);
  }
  // Each row as "login start-finish miles kms".
  static Rows Shown(frmQuickAssign& f) {
    Rows rows;
    // Grid rows and columns count from 1. Column 1 is the login, 4 and 5 the start and finish, 6
    // and 7 the miles and kilometres.
    for (int r = 1; r <= f.grList.Rows(); ++r)
      rows.push_back(f.grList.CellText(r, 1) + " " + f.grList.CellText(r, 4) + "-" + f.grList.CellText(r, 5) + " " +
                     f.grList.CellText(r, 6) + " " + f.grList.CellText(r, 7));
    return rows;
  }
  // A press and release (or a double click) in the middle of a part of the grid, through the
  // window's routing.
  static void ClickPart(forms::ListGrid& g, const gfx::Rect& r, bool twice = false) {
    // The rectangle is relative to the grid while the router takes window coordinates, so the
    // grid's origin is added to the centre: edges 10 and 50 give the origin plus 30.
    const int x = forms::InputRouter::OriginX(g) + (r.Left + r.Right) / 2;
    const int y = forms::InputRouter::OriginY(g) + (r.Top + r.Bottom) / 2;
    forms::InputRouter::MouseDown(g.TopLevel(), forms::vbLeftButton, 0, x, y);
    forms::InputRouter::MouseUp(g.TopLevel(), forms::vbLeftButton, 0, x, y);
    if (twice) {
      // A double click follows a complete first click and ends with a release of its own: down,
      // up, double click, up.
      forms::InputRouter::DoubleClick(g.TopLevel(), forms::vbLeftButton, 0, x, y);
      forms::InputRouter::MouseUp(g.TopLevel(), forms::vbLeftButton, 0, x, y);
    }
  }
  static void ClickHeader(frmQuickAssign& f, int column) { ClickPart(f.grList, f.grList.HeaderRect(column)); }
  // The callback has to be registered before the call, because QuickAssign returns only when the
  // window is done with and its result depends on what the callback pressed.
  std::shared_ptr<FSR> Open(const std::function<void(frmQuickAssign&)>& person) {
    forms::Driver::OnForm<frmQuickAssign>("frmQuickAssign", person);
    return frmQuickAssign::QuickAssign(techs, order, start, translator, settings, nullptr);
  }

  std::shared_ptr<FSRList> techs = std::make_shared<FSRList>();
  std::shared_ptr<Workorder> order = MakeOrder({{"WorkOrderUID", "7"}, {"WorkOrderID", "WO-7"}});
  std::shared_ptr<kit::Translate> translator;
  std::shared_ptr<QorWebData> settings = std::make_shared<QorWebData>();
  // No minute of a day is -1, so a value still at -1 after a call proves that QuickAssign did not
  // write to it. Tests set it back before an opening that should choose nothing.
  int32_t start = -1;
};

TEST_F(QuickAssignTest, RowsPerGapSortedByMilesAndHeaderClicksKeptInTheSettings) {
  Rows opened, byLogin, byLoginDown;
  std::vector<std::string> previews;
  auto chosen = Open([&](frmQuickAssign& f) {
    opened = Shown(f);
    EXPECT_EQ(f.grList.SelectedRow(), 1);
    const auto preview = f.PreviewRoute.Connect([&](std::shared_ptr<FSR>& tech, int32_t& minute) {
      previews.push_back(tech->LoginID() + "@" + std::to_string(minute));
    });
    // The first click on a header sorts ascending and the second turns it round. Amara's three
    // rows keep their order among themselves, so descending by login gives Jonas, then 11:00,
    // 13:00 and 08:30, which puts the 08:30 row fourth.
    ClickHeader(f, 1);
    byLogin = Shown(f);
    EXPECT_EQ(f.grList.ColumnSortOrder(1), forms::ecgSortAscending);
    ClickHeader(f, 1);
    byLoginDown = Shown(f);
    EXPECT_EQ(f.grList.ColumnSortOrder(1), forms::ecgSortDescending);
    // Jonas's row is first now; choosing Amara's 08:30 row hands back 510.
    f.grList.SetSelectedRow(4);
    forms::Render(f).WriteToPng(std::string(QOR_OUTPUT) + "/quick-assign.png");
    forms::UserInput::Click(f.cmdAssign);
  });
  // "N/A" sorts as 0, as +0 does (the rows keep their order); unknown settings sort by Miles ascending.
  EXPECT_EQ(opened, (Rows{"amara 11:00-12:00 +0 +0", "jonas 10:00-11:00 N/A N/A", "amara 13:00-14:00 +3.25 +5.23",
                          "amara 08:30-09:30 +12.50 +20.12"}));
  EXPECT_EQ(byLogin.front().substr(0, 5), "amara");
  EXPECT_EQ(byLoginDown.front().substr(0, 5), "jonas");
  EXPECT_EQ(byLoginDown.back(), "amara 08:30-09:30 +12.50 +20.12");
  // Selecting row 4 raises the preview with that row's gap start, 8 * 60 + 30 = 510. Only the last
  // preview is compared, so earlier ones do not matter.
  EXPECT_EQ(previews.back(), "amara@510");
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->LoginID(), "amara");
  EXPECT_EQ(start, 510);
  // The sort is stored as text in the first row of the QuickAssign table: column 1, and 2 for
  // descending.
  auto row = settings->Table(Variant("QuickAssign"))->Row(1);
  EXPECT_EQ(row->Field(Variant("SortColumn")), "1");
  EXPECT_EQ(row->Field(Variant("SortOrder")), "2");

  // The saved order is used on the next opening; the first click on a header still sorts it
  // ascending. Cancel hands back nothing and leaves the start alone.
  Rows reopened;
  start = -1;
  chosen = Open([&](frmQuickAssign& f) {
    reopened = Shown(f);
    // The stored sort orders the rows but leaves the header unmarked, which is why the next click
    // on a header counts as its first.
    EXPECT_EQ(f.grList.ColumnSortOrder(1), forms::ecgSortNone);
    ClickHeader(f, 6);
    EXPECT_EQ(Shown(f).back(), "amara 08:30-09:30 +12.50 +20.12");
    forms::UserInput::Click(f.cmdCancel);
  });
  EXPECT_EQ(reopened.front().substr(0, 5), "jonas");
  EXPECT_EQ(chosen, nullptr);
  EXPECT_EQ(start, -1);
  // Cancel drops the choice but not the sort: Miles ascending is now stored. The count of 1 shows
  // that the existing row was overwritten and no second one added.
  row = settings->Table(Variant("QuickAssign"))->Row(1);
  EXPECT_EQ(settings->Table(Variant("QuickAssign"))->Count(), 1);
  EXPECT_EQ(row->Field(Variant("SortColumn")), "6");
  EXPECT_EQ(row->Field(Variant("SortOrder")), "1");
}

TEST_F(QuickAssignTest, ADoubleClickChoosesAndAClosedWindowOrAnEmptyListHandsBackNone) {
  auto chosen = Open([&](frmQuickAssign& f) {
    // No sort is stored yet in this test, so the rows are by Miles and row 1 is Amara's 11:00 gap,
    // minute 660. Any cell of the row will do; this one is in column 2.
    ClickPart(f.grList, f.grList.CellRect(1, 2), true);
  });
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(start, 660);
  start = -1;
  chosen = Open([](frmQuickAssign& f) { forms::UserInput::CloseForm(f); });
  EXPECT_EQ(chosen, nullptr);
  EXPECT_EQ(start, -1);

  techs = std::make_shared<FSRList>();
  // The box count is taken first so that only the increase is checked, and the OK is queued before
  // the call so that the message box finds its answer waiting.
  const size_t boxes = forms::Driver::Boxes().size();
  forms::Driver::QueueMsgBox(forms::vbOK);
  EXPECT_EQ(frmQuickAssign::QuickAssign(techs, order, start, translator, settings, nullptr), nullptr);
  ASSERT_EQ(forms::Driver::Boxes().size(), boxes + 1);
  EXPECT_EQ(forms::Driver::Boxes().back().prompt, "No Techs are eligible for Quick Assign");
  EXPECT_EQ(forms::Driver::Boxes().back().title, "Quick Assign");
  EXPECT_EQ(start, -1);
}

}  // namespace
}  // namespace qor::stavelin::test
