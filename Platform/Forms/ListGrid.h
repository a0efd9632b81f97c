#pragma once
// The owner-drawn list grid: columns with keys, rows of cells that each carry their own
// text, value, icon, colours, font, indent, item data and percentage bar, a column
// header, row or cell selection (single or multiple), sorting by levels, and hooks to
// draw a cell or a row oneself. Rows and columns count from 1; columns have an index
// (their place in the collection, which AddColumn's key-before shifts) and a display
// position (ColumnOrder, which the person changes by dragging headers).
//
// Geometry is in pixels: the header (HeaderHeight, when Header is on) runs along the top
// edge, the rows start right under it, a vertical scroll bar stands at the right and a
// horizontal one at the bottom when the rows or columns do not fit. Mouse events give X
// and Y in twips with Y counted from the top of the rows (a point on the header has a
// negative Y); DblClick and SelectionChange give the row and column.
//
// Painting goes through Draw: only the rows and columns that meet the area to paint are
// drawn. A change marks only the cells it changes (nothing while Redraw is off, nothing
// for rows outside the view); scrolling marks the rows area, whose Draw draws the rows
// now shown and no other.
//
// Selection: with RowMode a row is selected whole, otherwise one cell. SelectedRow and
// SelectedCol are the current cell (0 when none). Setting SelectedRow to 0 clears the
// selection; a row number selects that row only, or, with MultiSelect, adds it. A
// person's click selects the cell or row under the point (Ctrl toggles it and Shift
// extends from the last click with MultiSelect; with ToggleSelect a plain click on a
// selected row deselects it). SelectionChange is raised whenever the selection or the
// current cell changed, by a click, a key or SelectedRow.
//
// Errors: a row outside 1..Rows or a column that is not there raises 381 (a key that no
// column has too); negative sizes raise 380.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/GridConstants.h"
#include "Platform/Forms/GridSortObject.h"
#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"

namespace qor::gfx {
class DeviceContext;
}  // namespace qor::gfx

namespace qor::forms {

class ImageList;

class ListGrid : public Control {
 public:
  ListGrid(Control& container, std::string name);
  ~ListGrid() override;

  std::string TypeName() const override { return "ListGrid"; }

  // --- layout and painting -------------------------------------------------------
  // Off: changes mark nothing and the person's scrolling draws nothing until it is
  // switched on again, which marks the whole grid.
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);
  int ScrollBarStyle() const { return scrollBarStyle_; }
  void SetScrollBarStyle(int style) { scrollBarStyle_ = style; }
  // The images cells and headers draw their icons from (index 0 is the list's first
  // image; -1 is none). The grid does not own the list.
  const forms::ImageList* ImageList() const { return images_; }
  void SetImageList(const forms::ImageList* images);
  bool Header() const { return header_; }
  void SetHeader(bool on);
  // Pixels; 0 and up.
  int HeaderHeight() const { return headerHeight_; }
  void SetHeaderHeight(int px);
  // The height of a row without one of its own, in pixels (at least 1).
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int px);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool on) { multiSelect_ = on; }
  bool RowMode() const { return rowMode_; }
  void SetRowMode(bool on);
  // Scrolling by whole rows: the scroll value always stands at the top of a row.
  bool RowScrolling() const { return rowScrolling_; }
  void SetRowScrolling(bool on);
  // A click on a header selects its column (ColumnSelected).
  bool ColumnSelect() const { return columnSelect_; }
  void SetColumnSelect(bool on) { columnSelect_ = on; }
  bool ToggleSelect() const { return toggleSelect_; }
  void SetToggleSelect(bool on) { toggleSelect_ = on; }
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool on) { SetShown(gridLines_, on); }
  gfx::Color GridLineColor() const { return gridLineColor_; }
  void SetGridLineColor(gfx::Color c) { SetShown(gridLineColor_, c); }

  // --- columns -------------------------------------------------------------------
  // Adds a column: before the column keyBefore names (an index or key; 0 or "" at the
  // end). alignment is the header text's DrawText alignment (0 left, 1 centre, 2 right),
  // icon the header icon (-1 none), width in pixels. A key another column has raises 457.
  void AddColumn(const std::string& key = {}, const std::string& header = {}, int alignment = 0, int icon = -1,
                 int width = 64, bool visible = true, bool fixedWidth = false, const ItemRef& keyBefore = 0,
                 bool includeInSelect = true, const std::string& format = {}, bool rowTextColumn = false,
                 int sortType = ecgSortString);
  void RemoveColumn(const ItemRef& column);
  int Columns() const;
  // The index of the column with the key (exact case); 0 when none has it.
  int ColumnIndex(const std::string& key) const;
  // The column shown at display position pos (1..Columns); -1 when there is none.
  int IndexColumn(int pos) const;
  // The display position of a column; setting moves it there (the others close up).
  int ColumnOrder(const ItemRef& column) const;
  void SetColumnOrder(const ItemRef& column, int pos);
  int ColumnWidth(const ItemRef& column) const;
  void SetColumnWidth(const ItemRef& column, int px);
  bool ColumnVisible(const ItemRef& column) const;
  void SetColumnVisible(const ItemRef& column, bool on);
  bool ColumnSelected(const ItemRef& column) const;
  void SetColumnSelected(const ItemRef& column, bool on);
  int ColumnSortType(const ItemRef& column) const;
  void SetColumnSortType(const ItemRef& column, int type);
  // The header's sort arrow: ecgSortNone, ecgSortAscending or ecgSortDescending.
  int ColumnSortOrder(const ItemRef& column) const;
  void SetColumnSortOrder(const ItemRef& column, int order);
  std::string ColumnKey(int column) const;
  std::string ColumnHeader(const ItemRef& column) const;
  void SetColumnHeader(const ItemRef& column, const std::string& text);
  std::string ColumnTag(const ItemRef& column) const;
  void SetColumnTag(const ItemRef& column, const std::string& tag);
  bool ColumnFixedWidth(const ItemRef& column) const;
  std::string ColumnFormat(const ItemRef& column) const;
  bool ColumnIsRowText(const ItemRef& column) const;
  // Sizes a column to its widest cell or header text (icons and margins included).
  void AutoWidthColumn(const ItemRef& column);

  // --- rows and cells ------------------------------------------------------------
  int Rows() const;
  // Adds or removes rows at the end (0 and up).
  void SetRows(int n);
  // Adds a row before `before` (0: at the end); answers its number.
  int AddRow(int before = 0);
  void RemoveRow(int row);
  // Removes every row; with removeColumns the columns too.
  void Clear(bool removeColumns = false);
  // Pixels: the row's own height, or DefaultRowHeight. Setting gives it its own.
  int RowHeight(int row) const;
  void SetRowHeight(int row, int px);
  const Variant& RowTag(int row) const;
  void SetRowTag(int row, Variant tag);

  // Sets every detail of a cell at once; a row past the last one adds rows up to it.
  // flags are DrawText flags (alignment, single line, ellipsis, vertical centre). back
  // and fore colours ecgNoColor use the grid's; font nullptr the grid's. indent is in
  // pixels; extraIcon is drawn after the icon. barReference, when not 0, gives the cell a
  // bar of its number as a share of it (see FormsGrids.md). The text is taken by value, so a
  // caller filling many cells can hand its texts over without a copy.
  void CellDetails(int row, int column, std::string text, int flags = ecgDefaultCellFlags, int icon = -1,
                   gfx::Color back = ecgNoColor, gfx::Color fore = ecgNoColor, const gfx::Font* font = nullptr,
                   int indent = 0, int extraIcon = -1, int32_t itemData = 0, int32_t barReference = 0);
  // The cells of a run of columns from `column` on, each as CellDetails(row, column + i,
  // texts[i], flags) sets it with every other detail at its default, one after the other (a
  // column past the last raises when the run reaches it, the cells before it written). The
  // texts are moved into the cells. A fill of many rows pays the checks once a row.
  void CellTexts(int row, int column, std::span<std::string> texts, int flags = ecgDefaultCellFlags);
  // Room for n rows without moving the rows held (no row is added).
  void ReserveRows(int n);
  const std::string& CellText(int row, int column) const;
  // A row past the last one adds rows up to it, as CellDetails does.
  void SetCellText(int row, int column, const std::string& text);
  // The cell's value (Empty until set); sort type ecgSortDate reads it.
  const Variant& CellValue(int row, int column) const;
  void SetCellValue(int row, int column, Variant value);
  int CellTextAlign(int row, int column) const;
  void SetCellTextAlign(int row, int column, int flags);
  int CellIcon(int row, int column) const;
  void SetCellIcon(int row, int column, int icon);
  int CellExtraIcon(int row, int column) const;
  gfx::Color CellBackColor(int row, int column) const;
  void SetCellBackColor(int row, int column, gfx::Color c);
  gfx::Color CellForeColor(int row, int column) const;
  void SetCellForeColor(int row, int column, gfx::Color c);
  int CellIndent(int row, int column) const;
  void SetCellIndent(int row, int column, int px);
  int32_t CellItemData(int row, int column) const;
  void SetCellItemData(int row, int column, int32_t v);
  // The cell's own font; nullptr when it uses the grid's.
  const gfx::Font* CellFont(int row, int column) const;
  void SetCellFont(int row, int column, const gfx::Font* font);
  // The cell's selection flag. Writing it changes that cell only and raises nothing.
  bool CellSelected(int row, int column) const;
  void SetCellSelected(int row, int column, bool on);

  // The cell object: reading and writing its text (writing stores no bar reference).
  class CellRef {
   public:
    CellRef(ListGrid& grid, int row, int column) : grid_(grid), row_(row), column_(column) {}
    const std::string& Text() const { return grid_.CellText(row_, column_); }
    void SetText(const std::string& text);
   private:
    ListGrid& grid_;
    int row_, column_;
  };
  CellRef Cell(int row, int column) { return CellRef(*this, row, column); }

  // Percentage bars: whether the cell's bar has been painted, and where it ended (pixels)
  // in which colour; false (and outputs kept) outside the grid.
  bool CellHasBar(int row, int column) const;
  void CellBarRect(int row, int column, float& rightEdge, gfx::Color& color) const;

  // --- selection -----------------------------------------------------------------
  int SelectedRow() const { return currentRow_; }
  void SetSelectedRow(int row);
  int SelectedCol() const { return currentCol_; }
  void SetSelectedCol(int column);
  // Rows with at least one selected cell, and whether a row has one.
  int SelectedRowCount() const;
  bool IsSelected(int row) const;

  // --- scrolling -----------------------------------------------------------------
  // The first and last rows with any part in view; 0 when no row is.
  int RowFirstDisplayed() const;
  int RowLastDisplayed() const;
  // The first visible column (by display position) with any part in view; 0 when none.
  int ColumnFirstDisplayed() const;
  // Rows of DefaultRowHeight that fit the rows area (a part row counts).
  int EstimatedVisibleRows() const;
  // Scrolls so that the cell is in view; toTop non-zero puts the row at the top as far as
  // the scroll range allows.
  void EnsureVisible(int row, int column = 0, int toTop = 0);
  // The vertical scroll position in pixels, 0 to VertScrollMax (kept there); setting a
  // different value raises VertScroll.
  int VertScrollValue() const { return vertScroll_; }
  void SetVertScrollValue(int px);
  int VertScrollMax() const;
  int HorzScrollValue() const { return horzScroll_; }
  void SetHorzScrollValue(int px);

  // --- sorting -------------------------------------------------------------------
  GridSortObject& SortObject() { return sort_; }
  const GridSortObject& SortObject() const { return sort_; }
  // Sorts the rows by the sort object's levels (rows that tie keep their order; their
  // cells, tags, heights and selection move with them) and raises Sorted.
  void Sort();

  // --- geometry for callers and tests ----------------------------------------------
  // The row at a point of the control (pixels); 0 when none.
  int RowAtPixel(int y) const;
  // The column at a point of the control (pixels); 0 when none.
  int ColumnAtPixel(int x) const;
  // The cell's rectangle in the control's pixels (where it would be, in view or not).
  gfx::Rect CellRect(int row, int column) const;
  // The header of a column in the control's pixels (empty when the column is hidden).
  gfx::Rect HeaderRect(int column) const;
  // The area the rows are drawn in (below the header, left of the scroll bar).
  gfx::Rect RowsArea() const;
  // The vertical (or horizontal) scroll bar in the control's pixels, and where its thumb
  // stands when the bar shows value (a person's aim to drag it there); empty when the bar
  // is not shown.
  gfx::Rect ScrollBarRect(bool vertical) const;
  gfx::Rect ThumbRect(bool vertical, int value) const;

  // --- events --------------------------------------------------------------------
  // The grid's mouse down: Button, Shift, X, Y, DoDefault (false: no selection or header
  // action follows). MouseMove and MouseUp are the base's, with Y from the rows' top.
  Event<int, int, float, float, bool&> MouseDown;
  Event<int, int> DblClick;                          // Row, Col
  Event<int, int> SelectionChange;                   // Row, Col
  Event<int> ColumnClick;                            // Col
  Event<float, float> HeaderRightClick;              // X, Y (twips from the grid's corner)
  Event<> ColumnOrderChanged;
  Event<int, int, bool&> ColumnWidthChanged;         // Col, NewWidth, Cancel (restores the old)
  Event<> VertScroll;
  Event<> Sorted;
  // Owner draw: raised for each row drawn, before its cells (SkipDefault: the row's cells
  // are not drawn), and for each cell (SkipDefault: the grid draws nothing of it). The dc
  // is clipped to the rows area.
  Event<int, gfx::DeviceContext&, const gfx::Rect&, bool, bool&> DrawRow;        // Row, dc, rect, Selected, SkipDefault
  Event<int, int, gfx::DeviceContext&, const gfx::Rect&, bool, bool&> DrawCell;  // Row, Col, dc, rect, Selected, SkipDefault

  bool DrawsFocus() const override { return true; }
  void Draw(const PaintContext& pc) override;

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  float ScaleFromPixelsY(int py) const override;
  int PixelsFromScaleY(float y) const override;
  void UserClicked() override {}
  void UserDoubleClicked() override;
  void KeyDownAction(int keyCode, int shift) override;
  void Resized() override;

 private:
  struct Column;
  struct CellExtra;
  struct GridCell;
  struct Row;

  // Checks and answers the 0-based slot of a row or column. The inline ones are defined in
  // the grid's internal header, for the grid's own sources, which fill and read cells by them.
  inline size_t RowSlot(int row) const;
  size_t ColumnSlot(const ItemRef& column) const;
  inline size_t ColumnSlot(int column) const;
  inline GridCell& At(int row, int column);
  inline const GridCell& At(int row, int column) const;
  // A cell for writing: rows past the last one are added first.
  inline GridCell& Grow(int row, int column);
  // Raises 381 for a row or column (what: ".Row(" or ".Column(") that is not there.
  [[noreturn]] void RaiseBadIndex(const char* what, int index) const;
  // Every detail of one cell, as CellDetails takes them (nothing marked for painting).
  static void WriteCell(GridCell& c, std::string&& text, int flags, int icon, gfx::Color back, gfx::Color fore,
                        const gfx::Font* font, int indent, int extraIcon, int32_t itemData, int32_t barReference);
  // Stores one look field of a cell and marks the cell when it changed.
  template <typename T>
  void SetCellField(int row, int column, T GridCell::*field, T v);

  // Row tops in pixels from the top of all rows, recomputed when heights changed.
  const std::vector<int>& RowTops() const;
  int TotalRowsHeight() const;
  int TotalColumnsWidth() const;
  // Whether the scroll bars show.
  bool ShowsVScroll() const;
  bool ShowsHScroll() const;
  int HeaderPixels() const { return header_ ? headerHeight_ : 0; }
  int ColumnLeft(size_t slot) const;  // in content pixels, before horizontal scrolling

  // Marking: a cell, a row, the rows from one on, or everything (nothing with Redraw off).
  void InvalidateCell(int row, int column);
  void InvalidateRow(int row);
  void InvalidateRowsFrom(int row);
  void InvalidateAll();
  void ScrollChanged(bool vertical);
  void ClampScroll();

  // Selection steps.
  void SelectCell(int row, int column, bool on);
  bool ClearSelection();
  void SetCurrent(int row, int column);
  void PersonSelects(int row, int column, int shift);
  void MoveCurrent(int row, int column, int shift);

  // Header actions by the person.
  int DividerAt(int x) const;  // column slot whose right edge is within reach of x; -1
  void HeaderPress(int x, int shift);
  void HeaderRelease(int x, int shift);
  // The scroll bars by the person: a press on an arrow steps (a row with RowScrolling), on
  // the track pages, on the thumb grabs it, and moves with the thumb held drag it along.
  void ScrollBarPress(int x, int y);
  void ThumbDrag(int x, int y);
  void StepRows(int delta);

  void DrawHeader(gfx::DeviceContext& dc, const gfx::Rect& invalid);
  void DrawCellDefault(gfx::DeviceContext& dc, GridCell& cell, const gfx::Rect& r, bool selected);
  void DrawScrollBars(gfx::DeviceContext& dc);
  void DrawIcon(gfx::DeviceContext& dc, int icon, int x, int y) const;
  int IconWidth() const;

  std::vector<Column> columns_;      // by index
  std::vector<size_t> order_;        // display position -> column slot
  std::vector<Row> rows_;
  // rowTops_[i] is the top of row i + 1 from the top of all rows (rowTops_[Rows()] their
  // height); entries up to topsValid_ are right, the rest are worked out when asked for.
  mutable std::vector<int> rowTops_{0};
  mutable size_t topsValid_ = 0;
  void TopsChangedFrom(size_t slot) { topsValid_ = std::min(topsValid_, slot); }
  GridSortObject sort_;
  const forms::ImageList* images_ = nullptr;

  bool redraw_ = true;
  int scrollBarStyle_ = ecgSbrRegular;
  bool header_ = true;
  int headerHeight_ = 20;
  int defaultRowHeight_ = 18;
  bool multiSelect_ = false;
  bool rowMode_ = false;
  bool rowScrolling_ = false;
  bool columnSelect_ = false;
  bool toggleSelect_ = false;
  bool gridLines_ = false;
  gfx::Color gridLineColor_ = gfx::vbButtonFace;
  int vertScroll_ = 0;
  int horzScroll_ = 0;
  int currentRow_ = 0, currentCol_ = 0;
  int anchorRow_ = 0;
  // At least the number of selected cells: counted up and down as cells are selected and let
  // go, not down when a row or column goes with its selected cells. Zero means that no cell is
  // selected, so clearing the selection of a grid with none walks no cells.
  size_t selectedBound_ = 0;
  // A person's press on the header: the column moved or sized, and where it started.
  int pressColumn_ = -1;   // slot pressed on the header (-1: none)
  int sizeColumn_ = -1;    // slot whose width is being dragged (-1: none)
  int pressX_ = 0, sizeStartWidth_ = 0;
  bool movedHeader_ = false;
  int doubleX_ = 0, doubleY_ = 0;  // where the last double click was (pixels)
  // A thumb held by the person: the pointer's distance from its start (-1: none held).
  int thumbGrab_ = -1;
  bool thumbVertical_ = true;
};

}  // namespace qor::forms
