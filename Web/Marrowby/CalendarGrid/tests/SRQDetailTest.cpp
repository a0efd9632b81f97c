// The grid's start against the host stand-in: one master-data request, a commit handed over
// once (also with the unload flag, never twice), a refused update keeping the controller, the
// controller hand-over, and the member list's rows and columns for technicians and units.
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/CalendarGrid/MemberTag.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby::test {
namespace {

using ::testing::ElementsAre;

class SRQDetailTest : public GridTest {};

TEST_F(SRQDetailTest, OneRequestThenEachCommitHandedOverOnce) {
  Data({{"User", {UserRow("T3", "MID", "t3", "Tia", "Three", "TECH")}}});
  Start();
  EXPECT_THAT(events, ElementsAre("GetMasterData"));
  EXPECT_EQ(requests[0].BUID, "");
  EXPECT_NE(CStr(requests[0].TableNames).find("Shift"), std::string::npos);
  EXPECT_EQ(requests[0].FieldList, globals.BuildMasterFieldList());
  ASSERT_TRUE(controller && timeOff && cache);
  EXPECT_EQ(grid.Controller(), controller);
  EXPECT_EQ(grid.TimeOffController(), timeOff);

  // A commit: the update and no request; the grid rebuilds from the document handed back.
  const std::shared_ptr<QIMController> first = controller;
  auto update = std::make_shared<CalParams>();
  update->Action = "commit";
  grid.PutMasterData(update);
  EXPECT_TRUE(grid.HasPendingUpdate());
  std::shared_ptr<QorWebData> phrases;
  std::string units = "MID";
  grid.InitControl(cache, controller, timeOff, units, nullptr, 0, phrases, record);
  EXPECT_THAT(events, ElementsAre("GetMasterData", "PutMasterData"));
  EXPECT_EQ(requests[1].Action, "commit");
  EXPECT_FALSE(grid.HasPendingUpdate());
  EXPECT_NE(controller, first);
  EXPECT_EQ(controller->BUIDListFilter(), "ROOT|MID");  // the previous controller's list

  // With the unload flag the call ends after the update, clears the flag and keeps the
  // controller; the next start asks for master data, it does not send the update again.
  const std::shared_ptr<QIMController> second = controller;
  grid.PutMasterData(std::make_shared<CalParams>());
  grid.SetmbUnloadMe(true);
  grid.InitControl(cache, controller, timeOff, units, nullptr, 0, phrases, record);
  EXPECT_FALSE(grid.mbUnloadMe());
  EXPECT_EQ(controller, second);
  grid.InitControl(cache, controller, timeOff, units, nullptr, 0, phrases, record);
  EXPECT_THAT(events, ElementsAre("GetMasterData", "PutMasterData", "PutMasterData", "GetMasterData"));
}

TEST_F(SRQDetailTest, ARefusedUpdateKeepsTheControllerAndItsChanges) {
  Start();
  const std::shared_ptr<QIMController> before = controller;
  MasterDataController& store = controller->Enterprise();
  auto shifts = store.Table("Shift");
  auto row = shifts->AddRow(Variant("N1,Night,22:00,06:00,,"));
  row->SetTag(Variant("N1"));
  store.AddToUndoStack(*shifts, row);
  const int32_t pending = store.GetCommitTableCount();
  ASSERT_EQ(pending, 1);
  acceptUpdate = false;
  grid.PutMasterData(std::make_shared<CalParams>());
  std::shared_ptr<QorWebData> phrases;
  std::string units = "ROOT|MID";
  grid.InitControl(cache, controller, timeOff, units, nullptr, 0, phrases, record);
  EXPECT_THAT(events, ElementsAre("GetMasterData", "PutMasterData"));
  EXPECT_EQ(controller, before);
  EXPECT_EQ(grid.Controller(), before);
  EXPECT_EQ(controller->Enterprise().GetCommitTableCount(), pending);
  EXPECT_FALSE(grid.HasPendingUpdate());
}

TEST_F(SRQDetailTest, TheControllerTakesThePreviousUnitListOrTheGivenOne) {
  struct Case {
    const char* previous;  // nullptr: no previous controller
    const char* expected;
  };
  for (const Case& c : {Case{nullptr, "MID"}, Case{"ROOT|MID", "ROOT|MID"}, Case{"", ""}}) {
    SCOPED_TRACE(c.previous ? c.previous : "none");
    controller.reset();
    if (c.previous) {
      controller = std::make_shared<QIMController>(globals);
      controller->BUIDListFilter() = c.previous;
    }
    std::shared_ptr<QorWebData> phrases;
    std::string units = "MID";
    grid.InitControl(cache, controller, timeOff, units, nullptr, 1, phrases, record);
    EXPECT_EQ(controller->BUIDListFilter(), c.expected);
  }
}

TEST_F(SRQDetailTest, TechniciansListedByTheirDatesUnitsByTheSelection) {
  Data({{"User",
         {UserRow("TA", "MID", "edge", "Eva", "Edge", "TECH", "2026-03-14", "2026-03-08"),
          UserRow("TB", "MID", "late", "Lou", "Late", "TECH", "2026-03-15"),
          UserRow("TC", "MID", "gone", "Gus", "Gone", "TECH", "2020-01-01", "2026-03-07"),
          UserRow("TD", "ROOT", "open", "Ola", "Open", "TECH", "2020-01-01", "")}}});
  Start();
  // t1 works 2026-03-03 to 03-28; t2 has no deactivation and is not listed.
  EXPECT_THAT(Listed(), ElementsAre("t1", "edge"));
  ASSERT_EQ(grid.grFSR.Columns(), 7);
  std::vector<std::string> headers, cells;
  for (int c = 1; c <= 7; ++c) {
    headers.push_back(grid.grFSR.ColumnHeader(c));
    cells.push_back(grid.grFSR.CellText(2, c));
  }
  EXPECT_THAT(headers, ElementsAre("LoginID", "BUID", "FirstName", "LastName", "Role", "Key1", "Key2"));
  EXPECT_THAT(cells, ElementsAre("edge", "Middle unit", "Eva", "Edge", "TECH-desc", "Key one", "Key two"));

  struct Case {
    const char* units;
    std::vector<std::string> listed;
  };
  for (const Case& c : {Case{"ROOT|MID", {"Root unit", "Middle unit"}}, Case{"MID", {"Middle unit"}},
                        Case{"mid", {}}, Case{"", {}}}) {
    SCOPED_TRACE(c.units);
    grid.SetMember(1);
    grid.SetBUID(c.units);
    grid.RefreshControl(false);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(grid.grFSR.Columns(), 2);
  }
  grid.SetBUID("MID");
  grid.RefreshControl(false);
  EXPECT_EQ(grid.grFSR.CellText(1, 2), "Root unit");
}

TEST_F(SRQDetailTest, SortKeysFollowTheSelectedVisibleColumnsInDisplayOrder) {
  Data({{"User",
         {UserRow("TA", "MID", "b", "Ann", "Zed", "TECH"), UserRow("TB", "ROOT", "c", "Ann", "Abe", "TECH"),
          UserRow("TC", "MID", "a", "Bob", "Kay", "TECH")}}});
  Start();
  EXPECT_THAT(Listed(), ElementsAre("t1", "b", "c", "a"));
  forms::ListGrid& list = grid.grFSR;
  // No column selected: the keys are cleared and the order stays.
  list.SortObject().SetSortColumn(1, 1);
  grid.mnuFSRList_Click(0);
  EXPECT_EQ(list.SortObject().Count(), 0);
  EXPECT_THAT(Listed(), ElementsAre("t1", "b", "c", "a"));
  // First name then last name, descending; the last name column shown first.
  list.SetColumnOrder(4, 1);
  list.SetColumnSelected(3, true);
  list.SetColumnSelected(4, true);
  grid.mnuFSRList_Click(1);
  ASSERT_EQ(list.SortObject().Count(), 2);
  EXPECT_EQ(list.SortObject().SortColumn(1), 4);
  EXPECT_EQ(list.SortObject().SortColumn(2), 3);
  EXPECT_EQ(list.SortObject().SortOrder(1), 2);
  EXPECT_THAT(Listed(), ElementsAre("b", "t1", "a", "c"));
  // Hiding a selected column takes it out of the next keys; Show All brings it back.
  list.SetColumnSelected(3, false);
  grid.mnuFSRList_Click(2);
  EXPECT_FALSE(list.ColumnVisible(4));
  grid.mnuFSRList_Click(0);
  EXPECT_EQ(list.SortObject().Count(), 0);
  grid.mnuFSRList_Click(4);
  EXPECT_TRUE(list.ColumnVisible(4));
}

TEST_F(SRQDetailTest, TheSelectedMemberFollowsTheListAndNeedsARow) {
  Data({{"User", {UserRow("TA", "MID", "b", "Ann", "Zed", "TECH")}}});
  Start();
  grid.grFSR.SetSelectedRow(2);
  ASSERT_TRUE(grid.SelectedUser());
  EXPECT_EQ(grid.SelectedUser()->UID, "TA");
  auto stranger = std::make_shared<Scheduler>();
  stranger->UID = "NOPE";
  grid.SetSelectedUser(stranger);
  EXPECT_EQ(grid.SelectedUser(), nullptr);
  EXPECT_TRUE(grid.grFSR.IsSelected(2));
  // Going to a listed member selects its row alone.
  grid.grFSR.SetSelectedRow(1);
  ASSERT_EQ(grid.grFSR.SelectedRowCount(), 2);
  auto ta = MemberTag::Of(grid.grFSR.RowTag(2));
  grid.SetSelectedUser(ta);
  EXPECT_EQ(grid.grFSR.SelectedRowCount(), 1);
  EXPECT_TRUE(grid.grFSR.IsSelected(2));
  EXPECT_EQ(grid.SelectedUser(), ta);
  // A refill selects the same row again, or row 1 when the list became shorter.
  grid.SetgrFSRSelectedRow(5);
  grid.grFSR.SetSelectedRow(0);
  grid.RefreshControl(false);
  EXPECT_EQ(grid.grFSR.SelectedRow(), 1);
  grid.SetgrFSRSelectedRow(0);
  grid.grFSR.SetSelectedRow(0);
  grid.RefreshControl(false);
  EXPECT_EQ(grid.grFSR.SelectedRow(), 0);
}

}  // namespace
}  // namespace qor::marrowby::test
