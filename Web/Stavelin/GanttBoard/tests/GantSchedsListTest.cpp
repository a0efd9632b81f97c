#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/PopupMenuForm.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Utf8.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/DispatchActions/frmMenuContainer.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/cDisplayCode.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin::test {
namespace {

using forms::InputRouter;

// A person's press and release of a button at pixel (px, py) of a control, through its
// window's routing.
void ClickAt(forms::Control& c, int button, int px, int py, int shift = 0) {
  const int x = InputRouter::OriginX(c) + px, y = InputRouter::OriginY(c) + py;
  InputRouter::MouseDown(c.TopLevel(), button, shift, x, y);
  InputRouter::MouseUp(c.TopLevel(), button, shift, x, y);
}

// The middle of a column's header, and of a row's cell, in the grid's pixels.
void ClickHeader(forms::ListGrid& g, int column, int button = forms::vbLeftButton, int shift = 0) {
  const gfx::Rect r = g.HeaderRect(column);
  ClickAt(g, button, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, shift);
}
void ClickRow(forms::ListGrid& g, int row, int button) {
  const gfx::Rect r = g.CellRect(row, 4);
  ClickAt(g, button, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// The host window with the open popup over it, as the person sees them, written to file.
void SnapshotWithPopup(forms::Form& host, forms::PopupMenuForm& popup, const std::string& file) {
  gfx::Surface shot = forms::Render(host);
  const gfx::Surface menu = forms::Render(popup);
  gfx::DeviceContext dc(shot);
  dc.BitBlt(static_cast<int>(popup.Left() - host.Left()) / forms::kTwipsPerPixel,
            static_cast<int>(popup.Top() - host.Top()) / forms::kTwipsPerPixel, menu.Width(), menu.Height(), menu, 0,
            0);
  shot.WriteToPng(file);
}

// The headers of the grid by column index.
std::vector<std::string> Headers(const forms::ListGrid& g) {
  std::vector<std::string> out;
  for (int k = 1; k <= g.Columns(); ++k) out.push_back(g.ColumnHeader(k));
  return out;
}

// Both boards over the sample day, the way the host starts them: master data, translator,
// menus, then the technician board (twice, as each reload does) and the pool board.
class GantSchedsListTest : public GanttDayTest {
 protected:
  void StartDay(const std::string& privileges = "AS|UN") {
    menus = std::make_shared<WOFSRMenus>();
    for (GantScheds* b : {&board, &pool_board}) {
      b->SetStretchRatio(0.75F);  // room for the columns the tests click
      b->SetXlat(day.xlat);
      b->SetMenus(menus);
      b->SetStartMinute(420);
    }
    board.InitGantSched(day.fsrs, config, 1, false, privileges);
    board.InitGantSched(day.fsrs, config, 1, false, privileges);
    pool_board.ConfigTable = board.ConfigTable;
    std::shared_ptr<QorWebData> none;
    pool_board.InitGantUNA(day.pool, none, 2, privileges);
  }

  SampleDay day;
  std::shared_ptr<QorWebData> config = std::make_shared<QorWebData>();
  std::shared_ptr<WOFSRMenus> menus;
};

TEST_F(GantSchedsListTest, RowHeightsFollowTheBoardAndItsDisplayMode) {
  // A new board's first start keeps the pool's metrics; the next start has its own.
  board.InitGantSched(day.fsrs);
  EXPECT_EQ(board.RowHeight(), 26);
  board.InitGantSched(day.fsrs);
  EXPECT_EQ(board.RowHeight(), 63);
  struct Case {
    GantScheds* b;
    int mode, height, bar, barTop;
  };
  std::shared_ptr<QorWebData> none;
  pool_board.InitGantUNA(day.pool, none, 2);
  const Case cases[] = {{&board, 1, 50, 40, 5}, {&board, 2, 30, 40, 5}, {&board, 3, 30, 40, 5},
                        {&board, 0, 63, 40, 5}, {&pool_board, 0, 26, 20, 3}, {&pool_board, 2, 26, 20, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b->Name() + " mode " + std::to_string(c.mode));
    c.b->SetFSRDisplay(c.mode);
    EXPECT_EQ(c.b->RowHeight(), c.height);
    EXPECT_EQ(c.b->FSRHeight(), c.bar);
    EXPECT_EQ(c.b->BarTop(), c.barTop);
    ASSERT_GT(c.b->grFSR.Rows(), 2);
    EXPECT_EQ(c.b->grFSR.RowHeight(2), c.height);
    // The chart's rows stand level with the list's.
    const GanttGeometry g = c.b->Geometry();
    EXPECT_EQ(g.RowHeight(), c.height);
    EXPECT_EQ(g.RowTop(1), c.b->grFSR.CellRect(2, 1).Top + c.b->grFSR.Top() / forms::kTwipsPerPixel);
  }
}

TEST_F(GantSchedsListTest, EachBoardHasItsColumnSetWithTranslatedHeadersAndSortTypes) {
  StartDay();
  const std::vector<std::string> tech = {"Jeopardy", "Route Jeopardy", "Connection Status", "Login ID",
                                         "First Name", "Last Name", "BUID", "Key 1", "Key 2", "Role", "GPS Unit",
                                         "Phone Number"};
  EXPECT_EQ(Headers(board.grFSR), tech);
  forms::ListGrid& pool = pool_board.grFSR;
  ASSERT_EQ(pool.Columns(), 37);
  struct Col {
    int index;
    const char* header;
    int width, sortType;
  };
  const Col cols[] = {{1, "Jeopardy", 20, 300},   {2, "Work Order ID", 50, 102}, {13, "ZIP", 20, 102},
                      {19, "Sched Date", 40, 200}, {21, "Due Date", 40, 200},     {22, "Partition", 20, 102},
                      {23, "Priority", 20, 100},  {28, "Version", 10, 100},      {32, "IVRCallStatus", 30, 100},
                      {37, "Rework Count", 30, 102}};
  for (const Col& c : cols) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(pool.ColumnHeader(c.index), c.header);
    EXPECT_EQ(pool.ColumnWidth(c.index), c.width);
    EXPECT_EQ(pool.ColumnSortType(c.index), c.sortType);
  }
  EXPECT_TRUE(board.grFSR.ColumnFixedWidth(1));
  EXPECT_FALSE(board.grFSR.ColumnFixedWidth(4));
  // A phrase the table holds wins; one it holds empty shows the translator's marker.
  auto xlat = std::make_shared<Translate>();
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("TranslationTable", "PhraseCode,PhraseText");
  table->AddRowQuick("GS-GridColumnSched3,Benutzer");
  table->AddRowQuick("GS-GridColumnSched4,");
  QorWebData phrases;
  phrases.InsertTable(table);
  xlat->Initialize(phrases);
  board.SetXlat(xlat);
  // The columns are set up again when the board changes kind: pool, then technician again.
  std::shared_ptr<QorWebData> none;
  board.InitGantUNA(day.pool, none, 1);
  EXPECT_EQ(board.grFSR.Columns(), 37);
  board.InitGantSched(day.fsrs, none, 1, true);  // smart mode adds two columns
  ASSERT_EQ(board.grFSR.Columns(), 14);
  EXPECT_EQ(board.grFSR.ColumnHeader(4), "Benutzer");
  EXPECT_EQ(board.grFSR.ColumnHeader(5), "###UNKNOWN-GS-GridColumnSched4###");
  EXPECT_EQ(board.grFSR.ColumnHeader(13), "Kms");
  board.InitGantUNA(day.pool, none, 1);
  EXPECT_EQ(board.grFSR.Columns(), 37);
}

TEST_F(GantSchedsListTest, CellsShowTheTechniciansAndOrdersFields) {
  StartDay();
  forms::ListGrid& tech = board.grFSR;
  ASSERT_EQ(tech.Rows(), 40);
  ASSERT_EQ(tech.RowTag(1).AsObjectOf<FSR>()->LoginID(), "tduarte");
  forms::ListGrid& pool = pool_board.grFSR;
  ASSERT_GT(pool.Rows(), 0);
  const int row = 1;
  auto wo = pool.RowTag(row).AsObjectOf<Workorder>();
  ASSERT_NE(wo, nullptr);
  struct Cell {
    forms::ListGrid* grid;
    int row, column;
    std::string text;
  };
  const std::vector<Cell> cells = {
      {&tech, 1, 4, "tduarte"},      {&tech, 1, 5, "Tomás"},           {&tech, 1, 7, "Port Velden North"},
      {&tech, 1, 8, "Tier 3"},       {&tech, 1, 9, "Bucket truck"},    {&tech, 1, 10, "Service technician"},
      {&tech, 1, 11, "GPS-3300"},    {&tech, 1, 12, "555-0100"},       {&pool, row, 3, wo->JobID()},
      {&pool, row, 4, wo->JobTypeDesc()}, {&pool, row, 10, wo->Address()}, {&pool, row, 19, "3/18/2025"},
      {&pool, row, 21, wo->DueDate()},  {&pool, row, 25, "08:00"},      {&pool, row, 26, "17:00"},
      {&pool, row, 27, std::to_string(wo->Duration())}, {&pool, row, 36, "No"}, {&pool, row, 37, "0"}};
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::to_string(c.column));
    EXPECT_EQ(c.grid->CellText(c.row, c.column), c.text);
  }
  EXPECT_FALSE(wo->DueDate().empty());
  // Icons: the route jeopardy, no proactive mark, the handheld status ("WARN": 2 + 3).
  EXPECT_EQ(tech.CellIcon(1, 3), 5);
  EXPECT_EQ(tech.CellIcon(1, 2), -1);
  EXPECT_GE(tech.CellIcon(1, 1), 0);
  EXPECT_LE(tech.CellIcon(1, 1), 2);
  EXPECT_GE(pool.CellIcon(row, 1), 0);

  // Smart mode: distances zero-padded, "??" where none is known, sorted by kilometres.
  day.fsrs->item(2)->SetMinSmartDistKms(12.5);
  day.fsrs->item(2)->SetMinSmartDistMiles(7.767);
  for (int i = 1; i <= day.fsrs->Count(); ++i)
    if (i != 2) day.fsrs->item(i)->SetMinSmartDistKms(-1);
  board.InitGantSched(day.fsrs, config, 1, true);
  EXPECT_EQ(tech.CellText(1, 4), day.fsrs->item(2)->LoginID());
  EXPECT_EQ(tech.CellText(1, 13), "00000012.5000");
  EXPECT_EQ(tech.CellText(1, 14), "00000007.7670");
  EXPECT_EQ(tech.CellText(2, 13), "??");
  EXPECT_EQ(tech.ColumnWidth(13), 40);
}

// With the host's regional formats the pool's date columns and the information line's work
// date are written in them; a text that is no date stays as it is.
TEST_F(GantSchedsListTest, PoolDatesAndTheWorkDateFollowTheHostsRegionalFormats) {
  StartDay();
  forms::ListGrid& pool = pool_board.grFSR;
  ASSERT_GT(pool.Rows(), 0);
  auto wo = pool.RowTag(1).AsObjectOf<Workorder>();
  ASSERT_NE(wo, nullptr);
  pool_board.WorkDate = "2025-03-18";
  pool_board.SetRegionalFormats("mm-dd-yyyy", "mm-dd-yyyy hh:nn");
  pool_board.Refresh();
  int row = 1;
  while (row < pool.Rows() && pool.RowTag(row).AsObjectOf<Workorder>() != wo) ++row;
  ASSERT_EQ(pool.RowTag(row).AsObjectOf<Workorder>(), wo);
  EXPECT_EQ(pool.CellText(row, 19), "03-18-2025");
  EXPECT_EQ(pool.CellText(row, 20), "03-10-2025 09:37") << wo->OrderDate();
  EXPECT_EQ(pool.CellText(row, 21), "03-18-2025 17:00") << wo->DueDate();
  EXPECT_EQ(pool_board.InfoText(), pool_board.Phrase("frmSelect-WorkDate", "Work Date") + " : 03-18-2025");
  // No formats from the host: the date's default text, the stored texts.
  pool_board.SetRegionalFormats("", " ");
  pool_board.Refresh();
  EXPECT_EQ(pool.CellText(row, 19), "3/18/2025");
  EXPECT_EQ(pool.CellText(row, 20), wo->OrderDate());
  EXPECT_EQ(pool_board.InfoText(), pool_board.Phrase("frmSelect-WorkDate", "Work Date") + " : 2025-03-18");
}

TEST_F(GantSchedsListTest, StackingCountsWhatALaterEntityCovers) {
  // Entities in sort order on one route; each case asks about the last one.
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
    bool covered;
    int32_t count;
    int stacked;
  };
  const Case cases[] = {
      {"alone", {job("1", 600, 60)}, false, 0, 0},
      {"an order over a break inside it", {brk(630, 15), job("1", 600, 60)}, true, 1, 0},
      {"touching ends cover nothing", {job("1", 660, 40), job("2", 600, 60)}, false, 0, 0},
      {"three orders under an order", {job("1", 600, 20), job("2", 610, 20), job("3", 640, 10), job("4", 600, 60)},
       true, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto route = MakeTech(9, "stack", "Stack", "Test");
    for (const auto& e : c.entities) route->InsertAfter(e, route->SortLast());
    int32_t count = -1;
    std::shared_ptr<WorkOrders> stacked;
    EXPECT_EQ(board.GetStackedJobs(route->SortLast(), count, stacked), c.covered);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(stacked ? stacked->Count() : 0, c.stacked);
  }
  // The break inside the order stays on top by its ends; an order whose end meets a later
  // order's start does not.
  auto route = MakeTech(9, "stack", "Stack", "Test");
  auto b = brk(630, 15), first = job("1", 660, 40), second = job("2", 600, 60);
  for (const auto& e : {b, first, second}) route->InsertAfter(e, route->SortLast());
  EXPECT_TRUE(board.NothingStackedOnTop(second));
  EXPECT_FALSE(board.NothingStackedOnTop(first));
}

TEST_F(GantSchedsListTest, DragDataGivesTheOrdersOfItsFirstTable) {
  const int format = forms::Clipboard::RegisterFormat(GantScheds::kWorkOrderFormat);
  const std::string one = Job("41", "INS", 600, 30)->ExportWorkOrder()->XML();
  const std::string two = Job("42", "REP", 660, 30)->ExportWorkOrder()->XML();
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> ids;
  };
  const Case cases[] = {{"one table", one, {"41"}},
                        {"only the first table is read", one + two, {"41"}},
                        {"no table end", "<WebTable><Name>WorkOrder</Name>", {}},
                        {"not a table", "junk</WebTable>", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::DataObject data;
    data.SetData(Variant(c.text), format);
    std::vector<std::string> ids;
    const auto orders = board.WOsFromDragData(data);
    for (const auto& wo : *orders) ids.push_back(wo->UniqueID());
    EXPECT_EQ(ids, c.ids);
  }
  forms::DataObject other;
  other.SetData(Variant(one));  // plain text is no work-order drag
  EXPECT_EQ(board.WOsFromDragData(other)->Count(), 0);
}

TEST_F(GantSchedsListTest, DragDataBytesAreUtf16Text) {
  // The format's bytes as a drag source puts them: UTF-16 little-endian, here with letters
  // outside ASCII (one beyond the 16-bit range) and text after the table's end.
  const std::string text = Job("43", "RÉP€\xF0\x9F\x94\xA7", 600, 30)->ExportWorkOrder()->XML() + "Ünd mehr";
  std::vector<Variant> bytes;
  for (char16_t c : utf8::ToUtf16(text)) {
    bytes.emplace_back(static_cast<uint8_t>(c & 0xFF));
    bytes.emplace_back(static_cast<uint8_t>(c >> 8));
  }
  forms::DataObject data;
  data.SetData(Variant(VariantArray::FromList(std::move(bytes))), forms::Clipboard::RegisterFormat(GantScheds::kWorkOrderFormat));
  const auto orders = board.WOsFromDragData(data);
  ASSERT_EQ(orders->Count(), 1);
  EXPECT_EQ(orders->item(1)->UniqueID(), "43");
  EXPECT_EQ(orders->item(1)->JobType(), "RÉP€\xF0\x9F\x94\xA7");
}

TEST_F(GantSchedsListTest, TheBoardsAnswerTheMenuControllersRequests) {
  StartDay();
  // Bring to front: the order goes last in its route's drawing order (technician board only).
  auto fsr = day.fsrs->item(1);
  auto order = std::dynamic_pointer_cast<Workorder>(fsr->First()->RouteNext());
  ASSERT_NE(order, nullptr);
  ASSERT_NE(fsr->SortLast(), RouteEntityRef(order));
  menus->BringToFront.Raise(order);
  EXPECT_EQ(fsr->SortLast(), RouteEntityRef(order));
  // Stacked jobs: the orders the order covers on its lane, with the board's display codes;
  // the pool board, which also listens, leaves them as the technician board set them.
  auto route = MakeTech(9, "stack", "Stack", "Test");
  auto under = Job("51", "INS", 600, 20, "UN"), top = Job("52", "REP", 590, 60, "UN");
  route->InsertAfter(under, route->SortLast());
  route->InsertAfter(top, route->SortLast());
  std::shared_ptr<WorkOrders> stacked;
  std::shared_ptr<cDisplayCode> codes;
  menus->StackedJobs.Raise(top, stacked, codes);
  ASSERT_NE(stacked, nullptr);
  EXPECT_EQ(stacked->Count(), 1);
  EXPECT_EQ(codes, board.DisplayCode());
  // Master data of a business unit: relayed to the host with the two texts as they came.
  std::vector<std::string> asked;
  for (GantScheds* b : {&board, &pool_board})
    b->GetMasterDataAnyBUID.Connect([&](const std::string& t, const std::string& u, std::shared_ptr<QorWebData>& data) {
      asked.push_back(t + "/" + u);
      data = std::make_shared<QorWebData>();
    });
  std::string buid = "PVN", tables = "CancelRule";
  std::shared_ptr<QorWebData> data;
  menus->GetMasterData.Raise(buid, tables, data);
  EXPECT_EQ(asked, (std::vector<std::string>{"PVN/CancelRule", "PVN/CancelRule"}));
  EXPECT_NE(data, nullptr);
}

TEST_F(GantSchedsListTest, ThePoolSelectionAndTheListRowsKeepInStep) {
  StartDay();
  host.Show();
  forms::ListGrid& g = pool_board.grFSR;
  int raised = 0;
  pool_board.WOSelected.Connect([&](std::shared_ptr<WorkOrders>&) { ++raised; });
  // The person selects rows 2 and 4 (Ctrl adds): the collection holds exactly those.
  ClickRow(g, 2, forms::vbLeftButton);
  const gfx::Rect r = g.CellRect(4, 4);
  ClickAt(g, forms::vbLeftButton, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, forms::vbCtrlMask);
  EXPECT_EQ(raised, 2);
  ASSERT_EQ(pool_board.SelectedWOs()->Count(), 2);
  EXPECT_TRUE(pool_board.SelectedWOs()->Exists(g.RowTag(4).AsObjectOf<Workorder>()->UniqueID()));
  // A collection set from outside marks its rows; the chart's change is marked again.
  auto chosen = std::make_shared<WorkOrders>();
  chosen->Add(g.RowTag(3).AsObjectOf<Workorder>());
  pool_board.SetSelectedWOs(chosen);
  EXPECT_TRUE(g.IsSelected(3));
  EXPECT_FALSE(g.IsSelected(2));
  chosen->Add(g.RowTag(5).AsObjectOf<Workorder>());
  pool_board.MarkPoolSelection();
  EXPECT_TRUE(g.IsSelected(5));
  // A refill keeps the selection on the same orders.
  pool_board.Refresh();
  EXPECT_EQ(g.SelectedRowCount(), 2);
}

TEST_F(GantSchedsListTest, ATechnicianRowClickedMarksTheListAloneAndShowsItsSelection) {
  StartDay();
  host.Show();
  gfx::Surface shown = forms::Render(host);
  (void)host.TakeDamage();
  std::vector<std::shared_ptr<FSR>> raised;
  board.FSRSelected.Connect([&](std::shared_ptr<FSR>& fsr) { raised.push_back(fsr); });
  // Another row, then another again: the old selection's row and the new one's change.
  for (int row : {3, 1}) {
    SCOPED_TRACE(row);
    ClickRow(board.grFSR, row, forms::vbLeftButton);
    ASSERT_EQ(board.SelectedFSR(), board.grFSR.RowTag(row).AsObjectOf<FSR>());
    ASSERT_EQ(raised.back(), board.SelectedFSR());
    // The chart shows nothing of the selected technician: what is drawn again lies in the
    // list, and drawing it again into the copy of before gives what the host shows now.
    const gfx::Rect damage = host.TakeDamage();
    const int listRight = forms::InputRouter::OriginX(board.grFSR) + board.grFSR.PixelWidth();
    EXPECT_FALSE(damage.IsEmpty());
    EXPECT_LE(damage.Right, listRight);
    gfx::DeviceContext dc(shown);
    forms::Render(host, dc, damage);
    const gfx::Surface now = forms::Render(host);
    int differ = 0;
    for (int y = 0; y < now.Height(); ++y)
      for (int x = 0; x < now.Width(); ++x) differ += now.Pixel(x, y) != shown.Pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(GantSchedsListTest, TheLayoutRoundTripsThroughTheProfileRowAndSurvivesSmartMode) {
  StartDay();
  forms::ListGrid& g = board.grFSR;
  g.SetColumnOrder(6, 1);
  g.SetColumnWidth(4, 77);
  g.SetColumnVisible(9, false);
  g.SortObject().SetSortColumn(1, 6);
  g.SortObject().SetSortOrder(1, forms::ecgSortDescending);
  g.SortObject().SetSortType(1, 102);
  g.Sort();
  board.SaveState();
  auto row = board.ConfigTable->Row(1);
  EXPECT_EQ(row->Field(Variant("ColOrder")), "2|3|4|5|6|1|7|8|9|10|11|12");
  EXPECT_EQ(row->Field(Variant("ColWidth")), "20|20|20|77|70|90|20|20|20|20|20|50");
  EXPECT_EQ(row->Field(Variant("ColVis")), "0|0|0|0|0|0|0|0|-1|0|0|0");
  EXPECT_EQ(row->Field(Variant("SortColumn")), "6");
  EXPECT_EQ(row->Field(Variant("SortOrder")), "2");
  EXPECT_EQ(row->Field(Variant("SortType")), "102");
  EXPECT_EQ(row->Field(Variant("VertScroll")), "0");
  const std::string firstLogin = g.CellText(1, 4);

  // A new board on the same settings comes up arranged and sorted the same way.
  GantScheds again{host, "GantScheds2"};
  again.Move(0, 0, 9000, 3600);
  again.InitGantSched(day.fsrs);
  again.InitGantSched(day.fsrs, config, 1);
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(again.grFSR.ColumnOrder(k), g.ColumnOrder(k));
    EXPECT_EQ(again.grFSR.ColumnWidth(k), g.ColumnWidth(k));
    EXPECT_EQ(again.grFSR.ColumnVisible(k), g.ColumnVisible(k));
  }
  EXPECT_EQ(again.grFSR.CellText(1, 4), firstLogin);

  // Smart mode sorts by distance; the next plain fill brings the saved sort back.
  board.InitGantSched(day.fsrs, config, 1, true);
  EXPECT_EQ(g.SortObject().SortColumn(1), 13);
  board.InitGantSched(day.fsrs, config, 1, false);
  EXPECT_EQ(g.SortObject().SortColumn(1), 6);
  EXPECT_EQ(g.CellText(1, 4), firstLogin);
  EXPECT_EQ(g.ColumnOrder(6), 1);

  // The pool board keeps row 2 of the shared table; row 1 stays the technician board's.
  pool_board.grFSR.SetColumnVisible(3, false);
  pool_board.SaveState();
  EXPECT_EQ(board.ConfigTable->Row(1)->Field(Variant("SortColumn")), "6");
  EXPECT_EQ(Split(board.ConfigTable->Row(2)->Field(Variant("ColVis")), "|").size(), 37U);

  // Damaged values restore what they can, with no error: the bad width and order keep the
  // column as it was, the rest is applied; a damaged sort level sorts nothing.
  row->SetField(Variant("ColOrder"), "x|2|3");
  row->SetField(Variant("ColWidth"), "33|-|44");
  row->SetField(Variant("ColVis"), "0|?|-1");
  row->SetField(Variant("SortColumn"), "99");
  row->SetField(Variant("VertScroll"), "junk");
  again.RestoreState(false);
  EXPECT_EQ(again.grFSR.ColumnWidth(1), 33);
  EXPECT_EQ(again.grFSR.ColumnWidth(2), 20);
  EXPECT_EQ(again.grFSR.ColumnWidth(3), 44);
  EXPECT_TRUE(again.grFSR.ColumnVisible(2));
  EXPECT_FALSE(again.grFSR.ColumnVisible(3));
  EXPECT_EQ(again.grFSR.VertScrollValue(), 0);
  EXPECT_EQ(again.grFSR.SortObject().SortColumn(1), 6);  // kept
}

TEST_F(GantSchedsListTest, TheColumnMenuActsOnWhatThePersonSeesAfterAReorder) {
  StartDay("AS|UN|OA");
  host.Show();
  forms::ListGrid& g = board.grFSR;
  // Column 9 is dragged to the left of column 5, then columns 5 and 9 are selected.
  g.SetColumnOrder(9, g.ColumnOrder(5));
  ClickHeader(g, 5);
  ClickHeader(g, 9, forms::vbLeftButton, forms::vbCtrlMask);
  ASSERT_TRUE(g.ColumnSelected(5) && g.ColumnSelected(9));
  // "Sort Descending" through the header's right click: levels in on-screen order.
  forms::PopupMenuDriver::QueueChoice("Sort Descending");
  ClickHeader(g, 5, forms::vbRightButton);
  ASSERT_EQ(g.SortObject().Count(), 2);
  EXPECT_EQ(g.SortObject().SortColumn(1), 9);
  EXPECT_EQ(g.SortObject().SortColumn(2), 5);
  EXPECT_EQ(board.SavedSortColumn(), 9);
  EXPECT_EQ(board.SavedSortOrder(), forms::ecgSortDescending);
  EXPECT_EQ(board.ConfigTable->Row(1)->Field(Variant("SortColumn")), "9|5");  // saved at once

  // "Hide Column" hides both; with column 4 (left of them on screen) hidden too, "Show
  // Column" on column 9 shows what stands left of it on screen: columns 1 to 4, not 8.
  forms::PopupMenuDriver::QueueChoice("Hide Column");
  ClickHeader(g, 5, forms::vbRightButton);
  EXPECT_FALSE(g.ColumnVisible(5));
  EXPECT_FALSE(g.ColumnVisible(9));
  g.SetColumnVisible(4, false);
  g.SetColumnVisible(8, false);
  g.SetColumnVisible(9, true);
  for (int k = 1; k <= g.Columns(); ++k) g.SetColumnSelected(k, k == 9);
  forms::PopupMenuDriver::QueueChoice("Show Column");
  ClickHeader(g, 9, forms::vbRightButton);
  EXPECT_TRUE(g.ColumnVisible(4));
  EXPECT_FALSE(g.ColumnVisible(8));
  EXPECT_FALSE(g.ColumnVisible(5));
  forms::PopupMenuDriver::QueueChoice("Show All");
  ClickHeader(g, 9, forms::vbRightButton);
  for (int k = 1; k <= g.Columns(); ++k) EXPECT_TRUE(g.ColumnVisible(k)) << k;
  EXPECT_EQ(board.ConfigTable->Row(1)->Field(Variant("ColVis")), "0|0|0|0|0|0|0|0|0|0|0|0");

  // No column selected: no menu, the sort of level 1 is still recorded.
  for (int k = 1; k <= g.Columns(); ++k) g.SetColumnSelected(k, false);
  g.SortObject().Clear();
  g.SortObject().SetSortColumn(1, 6);
  const size_t shown = forms::PopupMenuDriver::Records().size();
  ClickHeader(g, 5, forms::vbRightButton);
  EXPECT_EQ(forms::PopupMenuDriver::Records().size(), shown);
  EXPECT_EQ(board.SavedSortColumn(), 6);
}

TEST_F(GantSchedsListTest, ARightClickOnARowOpensTheControllersMenuForIt) {
  struct Case {
    const char* privileges;
    bool optimizeAll;
  };
  // Whole codes: "OA" counts first, last or between others; "OAX" or "BOA" do not.
  const Case cases[] = {{"OA|AS", true}, {"AS|UN|OA", true}, {"AS|OA|UN", true}, {"AS|OAX", false}, {"BOA|AS", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privileges);
    StartDay(c.privileges);
    host.Show();
    forms::PopupMenuDriver::QueueDismiss();
    ClickRow(board.grFSR, 3, forms::vbRightButton);
    ASSERT_EQ(board.ClickedFSR(), board.grFSR.RowTag(3).AsObjectOf<FSR>());
    EXPECT_EQ(menus->MenuFSR(), board.ClickedFSR());
    EXPECT_EQ(forms::PopupMenuDriver::Records().back().menu, "mnuFSRMenu");
    EXPECT_EQ(menus->MenuForm().mnuFSR(4).Enabled(), c.optimizeAll);
  }
  // Below the last row nobody is clicked and no menu opens; the left button opens none.
  const size_t shown = forms::PopupMenuDriver::Records().size();
  board.grFSR.SetRows(2);
  ClickAt(board.grFSR, forms::vbRightButton, 100, board.grFSR.PixelHeight() - 30);
  EXPECT_EQ(board.ClickedFSR(), nullptr);
  ClickRow(board.grFSR, 1, forms::vbLeftButton);
  EXPECT_EQ(forms::PopupMenuDriver::Records().size(), shown);

  // On the pool board the clicked order joins the selection the menu is given.
  pool_board.grFSR.SetSelectedRow(1);
  ASSERT_EQ(pool_board.SelectedWOs()->Count(), 1);
  forms::PopupMenuDriver::QueueDismiss();
  ClickRow(pool_board.grFSR, 3, forms::vbRightButton);
  EXPECT_EQ(pool_board.SelectedWOs()->Count(), 2);
  EXPECT_EQ(menus->MenuWOs(), pool_board.SelectedWOs());
  EXPECT_EQ(forms::PopupMenuDriver::Records().back().menu, "mnuWOMenu");
  EXPECT_FALSE(menus->MenuForm().mnuWO(1).Visible());  // no stacked jobs on the pool board
}

// A person's session on the drawn menus: the header's column menu by click, a technician's
// menu by the keys.
TEST_F(GantSchedsListTest, APersonChoosesOnTheDrawnMenusByClickAndByKeys) {
  StartDay("AS|UN");
  host.Show();
  forms::Driver::SetInteractive(true);
  forms::ListGrid& g = board.grFSR;
  ClickHeader(g, 6);
  std::string snapshot;
  if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) snapshot = keep;
  loop.Post([&] {
    auto* popup = dynamic_cast<forms::PopupMenuForm*>(forms::Screen::ModalForm());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Items().size(), 5U);
    if (!snapshot.empty()) SnapshotWithPopup(host, *popup, snapshot + "/GantSchedsColumnMenu.png");
    // A click on "Sort Descending", in the host window's pixels.
    const gfx::Rect r = popup->ItemRect(1);
    const int x = static_cast<int>(popup->Left() - host.Left()) / forms::kTwipsPerPixel + (r.Left + r.Right) / 2;
    const int y = static_cast<int>(popup->Top() - host.Top()) / forms::kTwipsPerPixel + (r.Top + r.Bottom) / 2;
    InputRouter::MouseDown(host, forms::vbLeftButton, 0, x, y);
    InputRouter::MouseUp(host, forms::vbLeftButton, 0, x, y);
  });
  ClickHeader(g, 6, forms::vbRightButton);
  EXPECT_EQ(g.SortObject().SortColumn(1), 6);
  EXPECT_EQ(g.SortObject().SortOrder(1), forms::ecgSortDescending);

  // The technician menu: its optimise-all item is disabled without OA, so Up from nothing
  // skips it and lands on "Optimize Route".
  int chosen = -1;
  menus->MenuForm().FSRMenu.Connect([&](int16_t index) { chosen = index; });
  loop.Post([&] {
    auto* popup = dynamic_cast<forms::PopupMenuForm*>(forms::Screen::ModalForm());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Items().size(), 4U);  // "Reassign Route" is never shown
    if (!snapshot.empty()) SnapshotWithPopup(host, *popup, snapshot + "/GantSchedsTechMenu.png");
    for (int key : {forms::vbKeyUp, forms::vbKeyReturn}) {
      InputRouter::KeyDown(*popup, key, 0);
      InputRouter::KeyUp(*popup, key, 0);
    }
  });
  ClickRow(g, 2, forms::vbRightButton);
  EXPECT_EQ(chosen, 3);
}

TEST_F(GantSchedsListTest, SnapshotsOfBothListsOverTheDay) {
  StartDay();
  board.SetCurrentMinute(630);
  pool_board.SetCurrentMinute(630);
  host.Show();
  const gfx::Surface shot = forms::Render(host);
  if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) forms::Snapshot(host, std::string(keep) + "/GantSchedsLists.png");
  // The grid draws its first technician's login where its cell stands: not the chart's white.
  const gfx::Rect cell = board.grFSR.CellRect(1, 1);
  const int x = InputRouter::OriginX(board.grFSR) + (cell.Left + cell.Right) / 2;
  const int y = InputRouter::OriginY(board.grFSR) + (cell.Top + cell.Bottom) / 2;
  EXPECT_NE(shot.Pixel(x, y), gfx::RGB(255, 255, 255));  // the jeopardy icon
}

}  // namespace
}  // namespace qor::stavelin::test
