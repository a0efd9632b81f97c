#pragma once
// The flexible grid: a table of text cells with fixed (heading) rows and columns at the
// top and left, per-cell formatting, merged cells, a current cell with a selection, and
// sorting of rows. Rows and columns count from 0, the fixed ones first; sizes are in
// twips. See docs/FormsFlexGrids.md.
//
// The current cell (Row, Col) and the selection's other corner (RowSel, ColSel): setting
// Row or Col moves the current cell there and makes the selection that one cell. Code may
// make a fixed cell current (headings are written that way); a person's click or key
// moves only among the scrolling cells. A change of the current cell raises LeaveCell,
// EnterCell and RowColChange; a change of the selection raises SelChange after them.
//
// The Cell* properties read the current cell and set the current cell (FillStyle
// flexFillSingle) or every selected cell (flexFillRepeat). A cell without its own
// alignment, colours or font shows the column's alignment and the grid's colours and font.
//
// Painting: Draw paints only the rows and columns that are shown and meet pc.invalid; a
// change to a cell marks that cell's rectangle (all the merged block it lies in), a
// scroll marks the scrolling area, and nothing is marked while Redraw is off.
//
// Errors: a row outside 0..Rows-1 is 30009 "Invalid Row value", a column outside
// 0..Cols-1 30010 "Invalid Col value" (Row, Col, RowSel, ColSel, TopRow, LeftCol), a bad
// index of TextMatrix, ColWidth, RowHeight, ColAlignment and the other indexed
// properties 381, an invalid value 380, RemoveItem of the last scrolling row 30015.

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/FlexGridConstants.h"
#include "Platform/Gfx/Picture.h"

namespace qor::forms {

class FlexGrid : public Control {
 public:
  FlexGrid(Control& container, std::string name);

  std::string TypeName() const override { return "MSFlexGrid"; }

  // --- size ---------------------------------------------------------------------
  int Rows() const { return static_cast<int>(rows_.size()); }
  // New rows are empty; rows past the new count go. Negative is 380. Fewer rows than
  // FixedRows makes them all fixed. The current cell and the selection stay inside.
  void SetRows(int n);
  int Cols() const { return static_cast<int>(cols_.size()); }
  void SetCols(int n);
  int FixedRows() const { return fixedRows_; }
  // 0..Rows (30009 otherwise).
  void SetFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  // 0..Cols (30010 otherwise).
  void SetFixedCols(int n);

  // --- text ---------------------------------------------------------------------
  const std::string& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& text);
  // The current cell's text; setting writes every selected cell with flexFillRepeat.
  const std::string& Text() const { return TextMatrix(row_, col_); }
  void SetText(const std::string& text);
  // Tab-separated cells of the selection, rows separated by a carriage return; setting
  // fills the cells from the current cell on with such a text (as far as the grid goes).
  std::string Clip() const;
  void SetClip(const std::string& text);
  // Adds a row (before index, or at the end when omitted) whose cells are item split at
  // tabs. An index outside 0..Rows is 381.
  void AddItem(const std::string& item, std::optional<int> index = {});
  // Removes row index (381 outside the rows); the last scrolling row cannot go (30015)
  // while there are fixed rows.
  void RemoveItem(int index);
  // Empties the text and the formatting of every cell; counts and sizes stay.
  void Clear();

  // --- current cell and selection -------------------------------------------------
  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);
  int RowSel() const { return rowSel_; }
  void SetRowSel(int row);
  int ColSel() const { return colSel_; }
  void SetColSel(int col);
  // A rectangle of cells: current cell at (row1, col1), the other corner at (row2, col2).
  void Select(int row1, int col1, std::optional<int> row2 = {}, std::optional<int> col2 = {});
  int SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(int mode);
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int style);
  int HighLight() const { return highLight_; }
  void SetHighLight(int v);
  bool FocusRect() const { return focusRect_; }
  void SetFocusRect(bool on) { SetShown(focusRect_, on); }
  // Whether a click on a fixed cell selects its whole column (row) of scrolling cells.
  bool AllowBigSelection() const { return allowBigSelection_; }
  void SetAllowBigSelection(bool on) { allowBigSelection_ = on; }

  // --- formatting of the current (or selected) cells --------------------------------
  int CellAlignment() const;
  void SetCellAlignment(int alignment);
  OleColor CellForeColor() const;
  void SetCellForeColor(OleColor c);
  OleColor CellBackColor() const;
  void SetCellBackColor(OleColor c);
  bool CellFontBold() const;
  void SetCellFontBold(bool on);
  bool CellFontItalic() const;
  void SetCellFontItalic(bool on);
  bool CellFontUnderline() const;
  void SetCellFontUnderline(bool on);
  std::string CellFontName() const;
  void SetCellFontName(const std::string& name);
  double CellFontSize() const;
  void SetCellFontSize(double points);
  const gfx::Picture& CellPicture() const;
  void SetCellPicture(const gfx::Picture& picture);
  int CellPictureAlignment() const;
  void SetCellPictureAlignment(int alignment);
  // The current cell's place and size in twips from the grid's corner (0 when it is not
  // shown): where an editing box goes over it.
  float CellLeft() const;
  float CellTop() const;
  float CellWidth() const;
  float CellHeight() const;

  // --- columns and rows -----------------------------------------------------------
  // Width in twips; 0 hides the column; -1 sets the default width. Column -1 sets every
  // column. Below -1 is 380.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  // flexAlignLeftTop .. flexAlignGeneral (380 otherwise); column -1 sets every column.
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int alignment);
  // The alignment of the column's fixed cells (its ColAlignment until set).
  int FixedAlignment(int col) const;
  void SetFixedAlignment(int col, int alignment);
  // A number kept with a row or column, moving with it when rows are sorted.
  int32_t RowData(int row) const;
  void SetRowData(int row, int32_t v);
  int32_t ColData(int col) const;
  void SetColData(int col, int32_t v);
  // The left and top positions in twips of a column and row as drawn now.
  int ColPos(int col) const;
  int RowPos(int row) const;
  bool RowIsVisible(int row) const;
  bool ColIsVisible(int col) const;

  // --- merging --------------------------------------------------------------------
  int MergeCells() const { return mergeCells_; }
  void SetMergeCells(int mode);
  bool MergeRow(int row) const;
  void SetMergeRow(int row, bool on);
  bool MergeCol(int col) const;
  void SetMergeCol(int col, bool on);
  // The block of cells (row1, col1)-(row2, col2) that (row, col) is drawn in.
  struct Range {
    int row1, col1, row2, col2;
    friend bool operator==(const Range&, const Range&) = default;
  };
  Range MergedRange(int row, int col) const;

  // --- sorting --------------------------------------------------------------------
  // Sorts the rows from Row to RowSel by the columns from Col to ColSel (left to right),
  // rows with equal keys keeping their order; flexSortCustom asks Compare. Values other
  // than flexSortNone .. flexSortCustom are 380.
  void SetSort(int how);

  // --- scrolling and drawing -------------------------------------------------------
  // The first scrolling row and column shown. Setting scrolls there (as far as the last
  // page allows) and raises Scroll when it moved.
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int col);
  int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int v);
  // Off: changes mark nothing until it is switched on again, which marks the grid.
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);
  // The sort comparison of two texts (<0, 0, >0) under a Sort setting, as Sort compares
  // cells (and an outline grid's SortChildren captions).
  static int CompareTexts(int how, const std::string& a, const std::string& b);
  // On: a cell's text breaks into lines at blanks to fit the cell's width.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on) { SetShown(wordWrap_, on); }
  OleColor BackColorFixed() const { return backColorFixed_; }
  void SetBackColorFixed(OleColor c) { SetShown(backColorFixed_, c); }
  OleColor ForeColorFixed() const { return foreColorFixed_; }
  void SetForeColorFixed(OleColor c) { SetShown(foreColorFixed_, c); }
  OleColor BackColorSel() const { return backColorSel_; }
  void SetBackColorSel(OleColor c) { SetShown(backColorSel_, c); }
  OleColor ForeColorSel() const { return foreColorSel_; }
  void SetForeColorSel(OleColor c) { SetShown(foreColorSel_, c); }
  OleColor BackColorBkg() const { return backColorBkg_; }
  void SetBackColorBkg(OleColor c) { SetShown(backColorBkg_, c); }
  OleColor GridColor() const { return gridColor_; }
  void SetGridColor(OleColor c) { SetShown(gridColor_, c); }
  int GridLines() const { return gridLines_; }
  void SetGridLines(int v);
  void SetFont(const gfx::Font& font) override;

  // --- the mouse --------------------------------------------------------------------
  // The cell under the mouse's last position over the grid (-1 outside the cells).
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }
  // The cell at a point of the grid in twips; false outside the cells.
  bool CellAt(float x, float y, int& row, int& col) const;
  // The middle of a cell in twips (for a person's click); false when it is not shown.
  bool CellCentre(int row, int col, float& x, float& y) const;

  Event<> RowColChange;
  Event<> SelChange;
  Event<> EnterCell;
  Event<> LeaveCell;
  Event<> Scroll;
  Event<int, int, int&> Compare;  // Row1, Row2, Cmp (-1, 0, 1)

  void Draw(const PaintContext& pc) override;
  bool DrawsFocus() const override { return true; }

 protected:
  // The formatting few cells have, kept apart so that a row of plain cells stays small.
  struct CellLook {
    std::optional<bool> italic, underline;
    std::optional<std::string> fontName;
    std::optional<double> fontSize;
    gfx::Picture picture;
    int pictureAlignment = flexAlignLeftTop;
  };
  struct Cell {
    std::string text;
    std::optional<int> alignment;
    std::optional<OleColor> foreColor, backColor;
    std::optional<bool> bold;
    std::unique_ptr<CellLook> look;  // none: the defaults
    const CellLook& Look() const;
    CellLook& EditLook();
  };
  struct RowInfo {
    std::vector<Cell> cells;
    int height = -1;  // twips; -1: the default
    bool merge = false;
    int32_t data = 0;
    // The outline a derived grid keeps with the row (it moves with it when sorted).
    uint64_t id = 0;          // never reused within a grid
    std::string key;
    int level = 0;
    bool node = false;
    bool collapsed = false;
    bool hidden = false;      // beneath a collapsed node: not drawn
  };
  struct ColInfo {
    int width = -1;
    int alignment = flexAlignGeneral;
    std::optional<int> fixedAlignment;
    bool merge = false;
    int32_t data = 0;
  };

  // A cell's rectangle in the grid's pixels as drawn now (empty when not shown).
  gfx::Rect CellRect(int row, int col) const { return BlockRect({row, col, row, col}); }
  // Pixels the text of a cell starts further right (an outline's indent).
  virtual int TextIndent(int /*row*/, int /*col*/) const { return 0; }
  // Draws over a cell after its text (an outline's boxes); r is the cell's rectangle.
  virtual void DrawCellExtras(gfx::DeviceContext& /*dc*/, int /*row*/, int /*col*/, const gfx::Rect& /*r*/) {}
  // Whether DrawCellExtras draws anything for a cell (such a cell is drawn under a clip).
  virtual bool DrawsCellExtras(int /*row*/, int /*col*/) const { return false; }
  // Called when drawing is switched on again after row changes made while it was off,
  // before the scroll range is worked out (a class that keeps per-row state brings it up
  // to date here).
  virtual void RowsResumed() {}
  // A new empty row (its id given) for insertion into rows_.
  RowInfo NewRow();
  // After rows_ changed in place: the scroll position kept inside and the grid marked.
  void RowsChanged();
  // Sorts rows r1..r2 as Sort does (how: flexSortGenericAscending .. flexSortStringDescending).
  void SortRows(int r1, int r2, int c1, int c2, int how);
  std::vector<RowInfo> rows_;
  std::vector<ColInfo> cols_;
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  // Arrows, Home, End, PageUp and PageDown move the current cell (Shift extends).
  void KeyDownAction(int keyCode, int shift) override;
  void Resized() override { ClampScroll(); }

 private:
  // The pixel place of a column or row scrolled out of the cell area.
  static constexpr int kHidden = INT_MIN;
  void CheckRow(int row, const char* what) const;
  void CheckCol(int col, const char* what) const;
  void CheckRowIndex(int row, const char* what) const;
  void CheckColIndex(int col, const char* what) const;
  const Cell& At(int row, int col) const { return rows_[row].cells[col]; }
  Cell& At(int row, int col) { return rows_[row].cells[col]; }
  // The current cell; 381 when the grid has no cells.
  const Cell& Current() const;
  // The cells the Cell* setters change, calling f on each and marking it.
  template <typename F>
  void ForFilled(F f);
  // The selected block, widened by SelectionMode.
  Range Selection() const;
  bool Selected(int row, int col) const;
  // Moves the current cell and the selection, raising the events for what changed.
  void MoveTo(int row, int col, int rowSel, int colSel);
  int DefaultRowHeight() const;
  int DefaultColWidth() const;
  int RowPixels(int row) const;
  int ColPixels(int col) const;
  // The area the cells are drawn in (inside the border, less the scroll bars).
  gfx::Rect CellArea() const;
  bool ShowsVScroll() const;
  bool ShowsHScroll() const;
  int MaxTopRow() const;
  int MaxLeftCol() const;
  void ClampScroll();
  void ScrollTo(int top, int left);
  void EnsureVisible(int row, int col);
  // The pixel rectangle of a cell block in the grid as drawn now (empty when not shown).
  gfx::Rect BlockRect(const Range& r) const;
  // The scrolling rows (columns) from TopRow (LeftCol) that start inside the area.
  std::vector<int> ShownScrollingRows() const;
  std::vector<int> ShownScrollingCols() const;
  int ColX(int col) const;
  int RowY(int row) const;
  void MarkCell(int row, int col);
  void MarkBlock(const Range& r);
  void MarkAll();
  bool HLink(int row, int col) const;
  bool VLink(int row, int col) const;
  // A picture or extras may draw past the cell's rectangle.
  bool CellMayOverflow(int row, int col) const;
  void DrawCell(gfx::DeviceContext& dc, const Range& block, const gfx::Rect& r);
  void DrawScrollBar(gfx::DeviceContext& dc, const gfx::Rect& bar, bool vertical, int first, int shown,
                     int total) const;
  void PersonPressed(int px, int py, int shift, bool moving);

  uint64_t nextRowId_ = 1;
  int fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  int selectionMode_ = flexSelectionFree;
  int fillStyle_ = flexFillSingle;
  int highLight_ = flexHighlightAlways;
  bool focusRect_ = true;
  bool allowBigSelection_ = true;
  int mergeCells_ = flexMergeNever;
  int scrollBars_ = flexScrollBarBoth;
  int gridLines_ = flexGridFlat;
  bool redraw_ = true;
  bool wordWrap_ = false;
  // The default row height measured for measuredFont_: measuring a font goes through Pango,
  // and every row without a height of its own asks for it.
  mutable gfx::Font measuredFont_;
  mutable int measuredRowHeight_ = -1;
  bool rowsPending_ = false;  // the scroll range waits for drawing to be switched on
  OleColor backColorFixed_ = gfx::vbButtonFace;
  OleColor foreColorFixed_ = gfx::vbButtonText;
  OleColor backColorSel_ = gfx::vbHighlight;
  OleColor foreColorSel_ = gfx::vbHighlightText;
  OleColor backColorBkg_ = gfx::vbApplicationWorkspace;
  OleColor gridColor_ = gfx::vbButtonShadow;
  int mouseRow_ = -1, mouseCol_ = -1;
  bool selecting_ = false;  // the left button went down on a scrolling cell
};

}  // namespace qor::forms
