#pragma once
// GantScheds: the Gantt board control, placed twice on the dispatch board: the technician
// board (InitGantSched: one row per technician, its name on the left and its route's
// entities as bars by time) and the pool board (InitGantUNA: one row per entity of the pool
// route's sort list, in its order). The chart shows the window of the day from StartMinute
// at TwipsPerMinute, as the time line does.
//
// Left of the chart stands the list grid grFSR: the technician columns or the pool's work
// order columns (SetupColumns), one row per technician or order with the row's object in its
// tag (AddFSRsToGrid, AddWOsToGrid); the chart draws the grid's rows in the grid's order, at
// the grid's row height, where its geometry (GanttGeometry) places them. The dispatcher's
// arrangement of the list (column order, widths, visibility, sort levels, scroll position)
// is kept in a row of the layout table "GantSchedConfig" (SaveState, RestoreState). A right
// click on the header opens the column menu, on a row the menu controller's technician or
// work-order menu. The chart is drawn by GanttPainter: shift areas, route entities, smart
// gaps and the status band on technician rows, slot bars and duration boxes on pool rows.
// The chart answers the mouse (GantSchedsMouse.cpp: hit tests, selection, the wheel, the
// splitter, the drag start) and both the chart and the list drag orders and technicians
// between and within the boards (GantSchedsDrag.cpp), showing a DragImage under the pointer.
// The board's tool tip (ToolTips) has two tools, the board's own window (the chart) and the
// list's; their texts follow the pointer (ChartTipText, ListTipText) and show after TipDelay.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/FlatScrollBar.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/GanttBoard/AutoScroller.h"
#include "Web/Stavelin/GanttBoard/DragImage.h"
#include "Web/Stavelin/GanttBoard/GanttGeometry.h"
#include "Web/Stavelin/GanttBoard/GanttPainter.h"
#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class DataObject;
}  // namespace qor::forms

namespace qor::gfx {
class Surface;
}  // namespace qor::gfx

namespace qor::kit {
class ToolTip;
class TraceLog;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FSR;
class FSRList;
class IRoute;
using kit::Translate;
class WOFSRMenus;
class PoolRowTexts;
class Workorder;
class WorkOrders;
class cDisplayCode;
class EntityColors;

class GantScheds : public forms::UserControl {
 public:
  // One row of the board: the technician of a technician row, the entity of a pool row.
  using Row = GanttGeometry::Row;

  GantScheds(forms::Control& container, std::string name);
  ~GantScheds() override;

  // Makes this the technician board and rebuilds its rows from FSRs (nullptr empties them).
  // ConfigData, when given, supplies the layout table "GantSchedConfig" (ConfigTable).
  void InitGantSched(std::shared_ptr<FSRList>& FSRs);
  void InitGantSched(std::shared_ptr<FSRList>& FSRs, std::shared_ptr<QorWebData>& ConfigData, int32_t Row,
                     bool SmartAssign = false, const std::string& PrivilegeList = {}, bool DisplayedOnly = false);
  // Makes this the pool board and rebuilds its rows from the pool's sort list (nullptr
  // empties them). A null ConfigData keeps the layout, Row 0 keeps, an empty PrivilegeList
  // keeps, a null FSRs keeps the technician list. UNAList comes back as the pool kept.
  void InitGantUNA(std::shared_ptr<FSR>& UNAList);
  void InitGantUNA(std::shared_ptr<FSR>& UNAList, std::shared_ptr<QorWebData>& ConfigData, int32_t Row,
                   const std::string& PrivilegeList = {}, bool DoSort = false,
                   const std::shared_ptr<FSRList>& FSRs = nullptr, bool DisplayedOnly = false);

  // The menu controller whose requests (BringToFront, GetMasterData, StackedJobs) the board
  // answers from now on.
  void SetMenus(const std::shared_ptr<WOFSRMenus>& Menus);
  const std::shared_ptr<WOFSRMenus>& Menus() const { return menus_; }
  // Keeps the master data, starts an empty translator (texts in their default wording until
  // SetXlat) and reads the display codes from it.
  void SetMasterData(std::shared_ptr<QorWebData>& MasterData);
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  // Keeps the translator and translates the column menu's captions again.
  void SetXlat(std::shared_ptr<Translate>& Xlat);
  const std::shared_ptr<Translate>& Xlat() const { return xlat_; }
  const std::shared_ptr<cDisplayCode>& DisplayCode() const { return displayCode_; }

  const std::string& PrivilegeList() const { return privilegeList_; }
  void SetPrivilegeList(const std::string& list) { privilegeList_ = list; }
  float StretchRatio() const { return stretchRatio_; }
  // 0 <= ratio < 1; any other value is ignored.
  void SetStretchRatio(float ratio);
  int16_t JeopardyThreshold() const { return jeopardyThreshold_; }
  void SetJeopardyThreshold(int16_t minutes) { jeopardyThreshold_ = minutes; }
  int32_t ComplianceType() const { return complianceType_; }
  void SetComplianceType(int32_t type) { complianceType_ = type; }
  int16_t MinDispJobDuration() const { return minDispJobDuration_; }
  void SetMinDispJobDuration(int16_t minutes) { minDispJobDuration_ = minutes; }
  // The tool tip's delay (ms) before a tip shows, the one the shown tips follow; -1 (any
  // negative value) is the standard delay.
  int16_t TipDelay() const;
  void SetTipDelay(int16_t ms);
  // The chart's and the list's tool tip. Its tools are registered under the board's parent
  // window of the moment: a board placed on another window (sited) gets a new tool tip, with
  // the same delay.
  kit::ToolTip& ToolTips() const;
  bool AdjustDuration() const { return adjustDuration_; }
  void SetAdjustDuration(bool on) { adjustDuration_ = on; }
  // The technician board's display mode: 0 bars and status band, 1 bars only, 2 the band
  // only. Setting it sets the row metrics (technician rows 63, 50 or 30 pixels by mode, any
  // other mode keeps the height; pool rows 26 whatever the mode) and gives every list row
  // the row height.
  int32_t FSRDisplay() const { return fsrDisplay_; }
  void SetFSRDisplay(int32_t mode);
  // Row metrics in pixels (see FSRDisplay).
  int RowHeight() const { return rowHeight_; }
  int16_t FSRHeight() const { return static_cast<int16_t>(fsrHeight_); }
  int BarTop() const { return barTop_; }
  int BarHeight() const { return barHeight_; }
  int StatusBandHeight() const { return statusBandHeight_; }
  // Whether the board was started for smart assign (its technicians' smart gaps are drawn).
  bool SmartAssign() const { return smartAssign_; }
  // A drag of work orders from the chart is under way: selected bars are framed black then.
  bool DraggingWOs() const { return draggingWOs_; }
  void SetDraggingWOs(bool on) {
    draggingWOs_ = on;
    RedrawAll();
  }
  // The chart's texts of the shift areas ("GS-OffDuty", "GS-NotScheduled").
  const std::string& OffDutyText() const { return offDutyText_; }
  const std::string& NotScheduledText() const { return notScheduledText_; }
  // The display classes' colours and brushes.
  const EntityColors& Colors() const;
  // Where the chart's trace lines go (none: nowhere); only when the log is on.
  const kit::TraceLog* Trace() const { return trace_; }
  void SetTrace(const kit::TraceLog* log) { trace_ = log; }
  // How the chart measures its texts; empty: the font's own measure on the device context.
  const GanttPainter::TextMeasure& TextMeasure() const { return textMeasure_; }
  void SetTextMeasure(GanttPainter::TextMeasure measure);
  // The width of a text in the device context's font by the font's own measure, kept for the
  // next paints (the chart's texts repeat).
  int ChartTextWidth(gfx::DeviceContext& dc, const std::string& text);
  // A translated phrase, its default text without a translator.
  std::string Phrase(const std::string& code, const std::string& text) const;
  // Least width of the list, twips.
  float MinWidth() const { return minWidth_; }
  void SetMinWidth(float twips) { minWidth_ = twips; }
  // Stored standard properties (nothing on the board is painted with them).
  int16_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int16_t style) { backStyle_ = style; PropertyChanged("BackStyle"); }
  int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int16_t style) { borderStyle_ = style; PropertyChanged("BorderStyle"); }
  void SetFont(const gfx::Font& font) override;
  bool HideGantt() const { return hideGantt_; }
  void SetHideGantt(bool hide);
  bool Initialized() const { return initialized_; }
  int32_t ConfigIndex() const { return configIndex_; }
  // Initial delay, repeat delay (ms), edge threshold (pixels), scroll step (list rows): the
  // chart's auto-scroller takes them (SchedScroll).
  void SetAutoScroll(int32_t Initial, int32_t Delay, int32_t Threshold, int32_t Rows);
  int32_t ScrollInitial() const { return scrollInitial_; }
  int32_t ScrollDelay() const { return scrollDelay_; }
  int32_t ScrollThreshold() const { return scrollThreshold_; }
  int32_t ScrollRows() const { return scrollRows_; }

  // The list grid, its icons and its column menu (items: sort ascending, sort descending,
  // hide column, show column, show all).
  forms::ImageList ilIcons5{*this, "ilIcons5"};
  forms::ListGrid grFSR{*this, "grFSR"};
  forms::Menu mnuFSRListMenu{*this, "mnuFSRListMenu"};
  forms::ControlArray<forms::Menu> mnuFSRList{mnuFSRListMenu, "mnuFSRList", {0, 1, 2, 3, 4}};
  // The vertical scroll bar at the chart's right edge: its value is the first row the chart
  // shows (0 to the last row); moving it, by its arrows, track or thumb, scrolls the chart
  // and the list with it, and the list's own scrolling moves it.
  forms::FlatScrollBar fsbV{*this, "fsbV"};
  // Scrolls the chart while a button is held near its edges: up and down by ScrollRows list
  // rows, left and right through ScrollLeft and ScrollRight to the host.
  AutoScroller SchedScroll;

  // The list's layout into and out of the board's row of ConfigTable; ColumnsOnly leaves
  // the sort levels alone.
  void SaveState();
  void RestoreState(bool ColumnsOnly);

  // The column menu's procedures (on the selected columns).
  void SortBySelectedColumns(int32_t SortOrder);
  void SetSelectedColumnsVisible(bool Visible);
  void ShowAllColumns();

  // Stacking on a technician's route: whether no later entity overlaps Entity's span (ends
  // included), and whether Entity covers earlier ones of its lane (CoveredCount: those not
  // depots; StackedWOs, when given or when Entity is a work order, receives the covered
  // work orders).
  bool NothingStackedOnTop(const RouteEntityRef& Entity) const;
  bool GetStackedJobs(const RouteEntityRef& Entity, int32_t& CoveredCount, std::shared_ptr<WorkOrders>& StackedWOs) const;
  // The work orders of a work-order drag's data: the first web-data table of its
  // "FMWorkOrder" bytes, read as UTF-16 text.
  std::shared_ptr<WorkOrders> WOsFromDragData(forms::DataObject& Data) const;
  static constexpr const char* kWorkOrderFormat = "FMWorkOrder";
  // A format's data as text: its bytes are UTF-16 little-endian (a text placed there stands
  // for those same bytes, so it is the text itself).
  static std::string DragText(const Variant& data);

  // The icon a technician's drag image shows for its route jeopardy (0 green ball, 1 yellow
  // triangle, 2 red square; -1 for anything else).
  int RouteJeopardyImage(const std::shared_ptr<FSR>& Technician);
  // Marks the pool rows of the orders SelectedWOs holds as selected, and only those (after
  // the chart changed the selection).
  void MarkPoolSelection();
  // The last right-clicked technician and entity of the list.
  const std::shared_ptr<FSR>& ClickedFSR() const { return clickedFSR_; }
  const RouteEntityRef& ClickedEntity() const { return clickedEntity_; }
  // The sort of level 1 recorded at the last header right click (column 0: none).
  int16_t SavedSortColumn() const { return savedSortColumn_; }
  int32_t SavedSortOrder() const { return savedSortOrder_; }
  int32_t SavedSortType() const { return savedSortType_; }

  // Shown in the information line after "Work Date" (nothing when empty), in the regional
  // date format.
  std::string WorkDate;
  // The host's regional date format and date-time format (the date format, a blank and the
  // time format), the same on both boards; empty (or blank) until the host sent them. The
  // pool's date columns and the information line's work date are written in them: a date,
  // or a text that reads as one, in the format; any other text as it stands; without a
  // format the date's default text and a text as it stands.
  const std::string& RegionalDateFormat() const { return regionalDate_; }
  const std::string& RegionalDateTimeFormat() const { return regionalDateTime_; }
  void SetRegionalFormats(const std::string& DateFormat, const std::string& DateTimeFormat);
  // The information line: "Work Date : " (translated) and the work date; empty without one.
  std::string InfoText() const;
  // A date text as the board shows it in Format (see above).
  static std::string RegionalText(const std::string& text, const std::string& Format);
  // The layout table ("GantSchedConfig" of the config data); the dispatch board copies the
  // technician board's into the pool board.
  std::shared_ptr<QorWebTable> ConfigTable;

  std::shared_ptr<WorkOrders> SelectedWOs() const { return selectedWOs_; }
  void SetSelectedWOs(const std::shared_ptr<WorkOrders>& orders);
  std::shared_ptr<Workorder> FirstDisplayedWO() const;
  void SetFirstDisplayedWO(const std::shared_ptr<Workorder>& order);
  std::shared_ptr<FSR> SelectedFSR() const { return selectedFSR_; }
  void SetSelectedFSR(const std::shared_ptr<FSR>& fsr);
  std::shared_ptr<FSR> FirstDisplayedFSR() const;
  void SetFirstDisplayedFSR(const std::shared_ptr<FSR>& fsr);
  void MakeVisibleSched(const std::shared_ptr<FSR>& fsr) { SetFirstDisplayedFSR(fsr); }
  void MakeVisiblePool(const std::shared_ptr<Workorder>& order) { SetFirstDisplayedWO(order); }

  // Where the host lines its own controls up with the board, twips: the list with its
  // frame, the chart's width, the list's column header, the chart's left edge, width, top
  // and height.
  float SchedListWidth() const;
  float SchedItemWidth() const;
  float ListHeaderHeight() const;
  float GanttLeft() const;
  float GanttWidth() const;
  float GanttTop() const;
  float GanttHeight() const;

  // The chart's window of the day.
  int32_t StartMinute() const { return startMinute_; }
  void SetStartMinute(int32_t minute);
  float TwipsPerMinute() const { return twipsPerMinute_; }
  void SetTwipsPerMinute(float twips);
  int32_t CurrentMinute() const { return currentMinute_; }
  void SetCurrentMinute(int32_t minute);

  bool TechBoard() const { return techBoard_; }
  const std::shared_ptr<FSRList>& FSRs() const { return fsrList_; }
  const std::shared_ptr<FSR>& Pool() const { return pool_; }
  // The rows as built by the last fill.
  const std::vector<Row>& Rows() const { return rows_; }
  // Where the rows, the minutes and the bars stand now (refers to Rows(); use it at once).
  GanttGeometry Geometry() const;

  // The board's Refresh: rebuilds the rows from the board's lists, keeping the first row
  // shown, and redraws. Redraw and UpdateContent only draw again (Repaint: at once).
  void Refresh();
  void Redraw() { RedrawAll(); }
  void UpdateContent() { RedrawAll(); }
  // The chart keeps what it drew: a change of StartMinute, or of the first row shown, moves
  // it and paints only the strip that came into view (and what stands against the chart's
  // edges); RedrawFSR and RedrawWO paint only the rows of a technician or a pool order that
  // changed. Any other paint draws the whole chart. A change of the model is drawn by
  // Redraw, UpdateContent, Refresh or RedrawFSR/RedrawWO.
  void RedrawFSR(const std::shared_ptr<FSR>& fsr);
  void RedrawWO(const std::shared_ptr<Workorder>& order);
  // What the last paint of the chart drew (the rest it moved), board pixels.
  const std::vector<gfx::Rect>& LastChartStrips() const { return chartStrips_; }
  void HideDragImage() { dragImage_.Unload(); }

  // Hit tests at board points (twips from the board's corner), through the board's geometry:
  // the technician of the row under y (technician board), the route entity drawn on top
  // under the point (technician board; none with the status band only), the order of the
  // pool row under y (pool board), and the minute of the day at x twips right of the chart's
  // left edge (0 to 1439).
  std::shared_ptr<FSR> FSRAtY(float y) const;
  RouteEntityRef EntityAtPoint(float x, float y) const;
  RouteEntityRef PoolEntityAtY(float y) const;
  int16_t DropMinute(float x) const;
  // The tool tips of a chart point and of a list row (board twips): the user status under the
  // point in the status band ("<its long text> at <its start>"), else the entity's long text
  // (on the list the technician's route's); empty over nothing.
  std::string ChartTipText(float x, float y) const;
  std::string ListTipText(float y) const;
  // Stripes the technician list as the chart's rows: the second, fourth, ... rows in display
  // class 25, the others white, black text; nothing on the pool board.
  void ShadeTechnicianRows();
  // The dispatcher may assign ("AS") and unassign ("UN").
  bool CanAssign() const;
  bool CanUnassign() const;
  // Where the drag that this board started holds its image (twips; -1: no drag).
  float GrabX() const { return grabX_; }
  float GrabY() const { return grabY_; }
  const DragImage& DragPicture() const { return dragImage_; }
  static constexpr const char* kFsrFormat = "FMFsr";
  // Ticks every 50 ms from a left press on the chart: starts the chart's drag once the
  // pointer moved more than 10 twips from the press.
  forms::Timer DragTim{*this, "DragTim"};

  void Draw(const forms::PaintContext& pc) override;
  // The chart's area, which Draw covers with the chart's image, while the chart is shown and
  // no paint is running (a paint asked for during one draws nothing then).
  gfx::Rect OpaqueArea() const override;

 protected:
  void Resized() override;
  // The wheel over the chart scrolls the list (and the chart with it) a row a notch.
  forms::LResult WindowMessage(uint32_t msg, forms::WParam wParam, forms::LParam lParam) override;
 public:

  // The board's events (arguments as the dispatch board's handlers take them).
  Event<std::shared_ptr<WorkOrders>&> WOSelected;
  Event<std::shared_ptr<WorkOrders>&, std::shared_ptr<FSR>&, int16_t, bool&, RouteEntityRef&> WODragOver;
  Event<std::shared_ptr<WorkOrders>&, std::shared_ptr<FSR>&, int16_t> WODragDrop;
  Event<std::shared_ptr<WorkOrders>&> WODragStart;
  Event<std::shared_ptr<WorkOrders>&, bool> WODragComplete;
  Event<std::shared_ptr<FSR>&> FSRSelected;
  Event<std::shared_ptr<FSR>&> FSRDragStart;
  Event<std::shared_ptr<FSR>&> FSRDragComplete;
  Event<std::shared_ptr<FSR>&, std::shared_ptr<FSR>&, bool&> FSRDragOver;
  Event<std::shared_ptr<FSR>&, std::shared_ptr<FSR>&> FSRDragDrop;
  Event<const std::string&, const std::string&> FSRSendMessage;
  Event<> ForceFSRSort;
  Event<std::shared_ptr<WorkOrders>&, bool&> PoolDragOver;
  Event<std::shared_ptr<WorkOrders>&> PoolDragDrop;
  Event<RouteEntityRef&> EntityInfoRequested;
  Event<std::shared_ptr<FSR>&> FSRInfoRequested;
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&> StatusChange;
  Event<std::shared_ptr<Workorder>&> UndoPending;
  Event<std::shared_ptr<Workorder>&> CommitPending;
  Event<std::shared_ptr<Workorder>&> BoxHit;
  Event<> ScrollRight;
  Event<> ScrollLeft;
  Event<std::shared_ptr<FSR>&> Optimize;
  Event<std::shared_ptr<Workorder>&> Reschedule;
  Event<> Stretch;
  Event<const std::string&, const std::string&, std::shared_ptr<QorWebData>&, std::string&> GetMasterData;
  Event<const std::string&, const std::string&, std::shared_ptr<QorWebData>&> GetMasterDataAnyBUID;

 private:
  // The stored standard properties: a new instance's, and reading and writing them.
  void InitStoredProperties();
  void ReadStoredProperties(forms::PropertyBag& bag);
  void WriteStoredProperties(forms::PropertyBag& bag);
  void AttachConfig(std::shared_ptr<QorWebData>& config, int32_t index);
  void RequestMasterData();
  // The grid: its columns, its rows, its place on the board.
  void SetupColumns();
  void AddFSRsToGrid(bool SmartAssign, bool VisibleRowsOnly);
  void AddWOsToGrid(bool SortAfterFill, bool VisibleRowsOnly);
  void FillList(bool smart, bool visibleOnly, bool sortAfterFill);
  void WriteTechRow(int row, const std::shared_ptr<FSR>& fsr, bool smart, bool& routeMark);
  void WritePoolRow(int row, const RouteEntityRef& entity, PoolRowTexts& texts);
  void RestorePoolSelection();
  void TakePoolSelection();
  void ReadRouteJeopardySort();
  void TranslateFixedTexts();
  void ArrangeBoard();
  void WireAutoScroll();
  // The auto-scroller's zones at the edges of the chart's area.
  void PlaceAutoScroll();
  // fsbV: its place beside the chart, its range from the rows, and the rows from it.
  void WireScrollBar();
  void PlaceScrollBar();
  // GantSchedsChart.cpp: the chart drawn, moved and kept.
  void DrawChart(const forms::PaintContext& pc, const GanttGeometry& g);
  void RedrawRow(int row);
  void RedrawAll();
  void ChartMoved() { chartMoved_ = true; }
  // The chart's rows again from the grid's rows, in the grid's order.
  void BuildRows();
  void ScrollGridToFirstRow();
  // The list's menus.
  void HeaderRightClicked(float x, float y);
  void ListMouseUp(int button, float x, float y);
  void ColumnMenuChosen(int index);
  void BringOrderToFront(const std::shared_ptr<Workorder>& order);
  // GantSchedsMouse.cpp: the chart's and the splitter's mouse, the wheel, the drag timer.
  void WireMouse();
  void ChartDown(int button, int shift, float x, float y);
  void ChartMove(int button, float x, float y);
  void ChartUp(int button, float x, float y);
  void ChartClick();
  void ChartDblClick();
  void ChartWheel(int delta);
  void DragTick();
  bool InSplitter(float x) const;
  void ToggleSelected(const std::shared_ptr<Workorder>& order, bool keep);
  // GantSchedsDrag.cpp: the drag and drop of the chart and of the list.
  void WireDrag();
  void ChartStartDrag(forms::DataObject& data, int32_t& allowed);
  void ChartDragOver(forms::DataObject& data, int32_t& effect, int button, float x, float y);
  void ChartDragDrop(forms::DataObject& data, float x, float y);
  void ListStartDrag(forms::DataObject& data, int32_t& allowed);
  void ListDragOver(forms::DataObject& data, int32_t& effect, int button, float y);
  void ListDragDrop(forms::DataObject& data, float y);
  void Feedback(int32_t effect);
  void CompleteDrag(int32_t effect, bool fromList);
  // The dragged orders and technician: the model's own objects named by a drag of this
  // program (none for data from elsewhere or an order the model no longer holds).
  std::shared_ptr<WorkOrders> DraggedWOs(forms::DataObject& data) const;
  std::shared_ptr<FSR> DraggedFSR(forms::DataObject& data) const;
  std::shared_ptr<Workorder> ModelOrder(const std::string& uniqueID) const;
  bool AdjustDurations(const std::shared_ptr<FSR>& fsr, const std::shared_ptr<WorkOrders>& orders);
  // The technician board's or the pool's row under a board y in twips (-1: none).
  int RowAtY(float y) const;
  // A y of the list (twips from the top of its rows) as a board y.
  float ListToBoardY(float y) const;
  void AnswerStackedJobs(std::shared_ptr<Workorder>& order, std::shared_ptr<WorkOrders>& stacked,
                         std::shared_ptr<cDisplayCode>& codes);
  int RowIndexOf(const std::shared_ptr<FSR>& fsr) const;
  int RowIndexOf(const std::shared_ptr<Workorder>& order) const;

  bool techBoard_ = false;
  bool initialized_ = false;
  bool fillingList_ = false;
  int32_t fsrDisplay_ = 0;
  int rowHeight_ = 26, fsrHeight_ = 20, barTop_ = 3, barHeight_ = 20, statusBandHeight_ = 13;
  float minWidth_ = 0;
  bool hideGantt_ = false;
  int16_t backStyle_ = 0, borderStyle_ = 0;
  int16_t savedSortColumn_ = 0;
  int32_t savedSortOrder_ = 0, savedSortType_ = 0;
  bool routeJeopardySort_ = false;
  std::shared_ptr<FSR> clickedFSR_;
  RouteEntityRef clickedEntity_;
  std::shared_ptr<QorWebData> hostMasterData_;
  std::string masterDataVersion_;
  std::shared_ptr<cDisplayCode> displayCode_;
  std::shared_ptr<FSRList> fsrList_;
  std::shared_ptr<FSR> pool_;
  std::shared_ptr<QorWebData> configData_;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<Translate> xlat_;
  std::shared_ptr<WOFSRMenus> menus_;
  std::vector<ScopedConnection> menuConnections_;
  std::shared_ptr<WorkOrders> selectedWOs_;
  std::shared_ptr<FSR> selectedFSR_;
  std::vector<Row> rows_;
  int firstRow_ = 0;
  bool barScrolling_ = false;  // fsbV is moving the list
  bool smartAssign_ = false;
  bool draggingWOs_ = false;
  std::string offDutyText_ = "OFF DUTY", notScheduledText_ = "NOT SCHEDULED";
  const kit::TraceLog* trace_ = nullptr;
  GanttPainter::TextMeasure textMeasure_;
  std::unordered_map<std::string, int> textWidths_;
  // The chart as last drawn (two images: one is drawn moved into the other), with what it was
  // drawn with.
  struct ChartImage {
    std::unique_ptr<gfx::Surface> front, back;
    bool valid = false;
    bool patterned = false;  // a hatch or pattern stands in it
    GanttGeometry::Layout layout;
    int32_t currentMinute = 0;
  };
  ChartImage chart_;
  bool chartMoved_ = false;
  std::vector<int> dirtyRows_;
  std::vector<gfx::Rect> chartStrips_;
  bool displayedOnly_ = false;
  int32_t configIndex_ = 1;
  std::string privilegeList_;
  float stretchRatio_ = 0.2F;
  int16_t jeopardyThreshold_ = 30;
  int32_t complianceType_ = 0;
  int16_t minDispJobDuration_ = 0;
  mutable std::unique_ptr<kit::ToolTip> toolTips_;
  mutable forms::HWnd tipsOwner_ = 0;
  int16_t tipDelay_ = -1;
  std::string regionalDate_, regionalDateTime_;
  bool adjustDuration_ = false;
  int32_t scrollInitial_ = 1500, scrollDelay_ = 500, scrollThreshold_ = 25, scrollRows_ = 1;
  int32_t startMinute_ = 360;
  float twipsPerMinute_ = 5000.0F / 96.0F;
  int32_t currentMinute_ = -1;
  float downX_ = 0, downY_ = 0, moveX_ = 0, moveY_ = 0;
  int16_t downShift_ = 0;
  float listDownX_ = 0, listDownY_ = 0;
  bool stretching_ = false;
  float stretchGrab_ = 0;  // twips right of the splitter's left edge where it was taken
  bool dragTicking_ = false;
  float grabX_ = -1, grabY_ = -1;
  bool redrawing_ = false, redrawPending_ = false;
  ScopedConnection fsrListSorted_;
  DragImage dragImage_{Colors()};
};

}  // namespace qor::stavelin
