#pragma once
// The outline grid: a flexible grid (FlexGrid) whose rows form an outline. Node rows
// stand above the rows they hold; a node's subtree is the rows after it up to the next
// node row of its level or a higher one (plain rows always belong to the node above
// them). A collapsed node hides its subtree; a node with rows beneath it draws an expand
// or collapse box in the outline column, indented by level, and a click on the box
// toggles the node. Rows
// carry a text key. Grouping inserts node rows above runs of equal texts and sums
// columns into them; the grid saves itself as comma-separated text and prints on the
// platform's printer. See docs/FormsFlexGrids.md.

#include <optional>
#include <string>
#include <vector>

#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/OutlineNode.h"
#include "Platform/Runtime/Variant.h"

namespace qor::gfx {
class Printer;
}  // namespace qor::gfx

namespace qor::forms {

// NodeState values.
inline constexpr int flexOutlineExpanded = 0;
inline constexpr int flexOutlineCollapsed = 2;
// CellRange settings.
inline constexpr int flexcpText = 0;
inline constexpr int flexcpBackColor = 6;
inline constexpr int flexcpForeColor = 7;
inline constexpr int flexcpFontBold = 13;
// Group functions.
inline constexpr int flexSTNone = 0;     // node rows above runs of equal texts
inline constexpr int flexSTClear = 1;    // remove every node row
inline constexpr int flexSTSum = 2;      // sums into the node rows
// Node relations.
inline constexpr int flexNTFirstChild = 2;
inline constexpr int flexNTLastChild = 3;
inline constexpr int flexNMChildOf = 6;
// SaveToFile formats.
inline constexpr int flexFileCommaText = 3;

class OutlineGrid : public FlexGrid {
 public:
  OutlineGrid(Control& container, std::string name);

  std::string TypeName() const override { return "VSFlexGrid"; }

  // Counts (FlexGrid's Rows, Cols, FixedRows, FixedCols).
  int RowCount() const { return Rows(); }
  void SetRowCount(int n);
  int ColCount() const { return Cols(); }
  void SetColCount(int n) { SetCols(n); }
  int FixedRowCount() const { return FixedRows(); }
  void SetFixedRowCount(int n) { SetFixedRows(n); }
  int FixedColCount() const { return FixedCols(); }
  void SetFixedColCount(int n) { SetFixedCols(n); }

  const std::string& CellText(int row, int col) const { return TextMatrix(row, col); }
  void SetCellText(int row, int col, const std::string& text) { SetTextMatrix(row, col, text); }
  // A row's data value; 381 for a missing row.
  const std::string& RowKey(int row) const;
  void SetRowKey(int row, std::string key);
  // The first row whose key equals key exactly; -1 when none.
  int FindRowByKey(const std::string& key) const;
  // A plain row at the end (or inserted before row), cells from text split at tabs.
  void AddRow(const std::string& text, std::optional<int> row = {});
  // Removes any row (381 for a missing one); the last scrolling row may go too.
  void RemoveRow(int row);
  // Empties every cell (text and format).
  void ClearCells() { Clear(); }

  // Sets one setting over the cells (row1, col1)-(row2, col2), corners in any order:
  // flexcpText, flexcpBackColor, flexcpForeColor (colour numbers) or flexcpFontBold.
  // A missing cell is 381, another setting 380.
  void CellRange(int setting, int row1, int col1, int row2, int col2, const Variant& value);

  int ColumnWidth(int col) const { return ColWidth(col); }
  void SetColumnWidth(int col, int twips) { SetColWidth(col, twips); }
  int RowHeightAt(int row) const { return RowHeight(row); }
  void SetRowHeightAt(int row, int twips) { SetRowHeight(row, twips); }
  // Equal neighbouring cells of the row show as one.
  bool MergeAcross(int row) const { return MergeRow(row); }
  void SetMergeAcross(int row, bool on) { SetMergeRow(row, on); }

  // flexSTClear: removes every node row.
  void Group(int function);
  // flexSTNone: a node row above each run of consecutive plain rows with equal texts in
  // groupCol, at level groupCol, the text in groupCol (and in CaptionCol when set), its
  // cells in backColor and bold when asked.
  void Group(int function, int groupCol, OleColor backColor, bool bold);
  // flexSTSum: every node row of level groupCol gets in totalCol the sum of totalCol over
  // the plain rows of its subtree, in format (Format), bold when asked.
  void Group(int function, int groupCol, int totalCol, const std::string& format, bool bold);
  // Where flexSTNone also writes a node's caption; -1 (the default): only the group column.
  int CaptionCol() const { return captionCol_; }
  void SetCaptionCol(int col);
  // The column that shows the outline's boxes and captions of AddChildNode (default 0).
  int OutlineCol() const { return outlineCol_; }
  void SetOutlineCol(int col);

  void SelectRange(int row1, int col1, int row2, int col2) { Select(row1, col1, row2, col2); }
  // Sorts the selected rows by the selected columns (Sort's settings 1..8); one selected
  // row sorts every scrolling row. Other settings are 380.
  void SortSelection(int how);

  // Where a person clicks to collapse or expand the node of row, in the grid's pixels as
  // drawn now; empty when the row shows no box.
  gfx::Rect NodeBoxRect(int row) const;

  bool IsNodeRow(int row) const;
  void SetIsNodeRow(int row, bool on);
  int RowLevel(int row) const;
  void SetRowLevel(int row, int level);
  // flexOutlineExpanded or flexOutlineCollapsed (380 otherwise); on a plain row it is
  // kept and shows once the row becomes a node.
  int NodeState(int row) const;
  void SetNodeState(int row, int state);
  // The node of a node row, or of the row whose key equals key; 5 for a plain or
  // missing row.
  OutlineNode NodeAt(int row);
  OutlineNode NodeAt(const std::string& key);

  // With drawing off, building and collapsing wait for drawing to be switched on before the
  // rows beneath collapsed nodes hide and the scroll range is measured again; meanwhile
  // RowIsVisible and RowPos answer for the rows as last laid out.
  bool DrawingOn() const { return Redraw(); }
  void SetDrawingOn(bool on) { SetRedraw(on); }
  int CurrentRow() const { return Row(); }
  int CurrentCol() const { return Col(); }
  int SelEndRow() const { return RowSel(); }
  int SelEndCol() const { return ColSel(); }

  // Writes every row, fixed rows included, as comma-separated text: fields holding a
  // comma, a quote or a line break in quotes with quotes doubled, lines ending in CR LF.
  // Only flexFileCommaText (5 otherwise); the options are accepted as given. A file that
  // cannot be written is 75.
  void SaveToFile(const std::string& file, int format = flexFileCommaText, int options = 7);
  // Prints the rows not hidden by a collapsed node on printer, the heading's lines (the
  // first bold, each broken at blanks to the page's width) and the fixed rows at the top of
  // every page, within the margins (twips) in orientation; columns past the right margin are
  // cut off. A text wider than its cell is broken at blanks onto more lines and its row
  // printed taller; a single word wider than the cell still runs past it. Headless: no
  // dialog is shown (showDialog is accepted as given) and the document name is not kept.
  // Answers the number of pages.
  int PrintContents(gfx::Printer& printer, const std::string& docName, bool showDialog, int orientation,
                    int marginLeft, int marginTop, int marginRight, int marginBottom,
                    const std::vector<std::string>& heading = {});

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  int TextIndent(int row, int col) const override;
  void DrawCellExtras(gfx::DeviceContext& dc, int row, int col, const gfx::Rect& r) override;
  bool DrawsCellExtras(int row, int col) const override;
  void RowsResumed() override { UpdateHidden(); }

 private:
  friend class OutlineNode;
  // The row of the row id, or 5.
  int RowOfId(uint64_t id) const;
  // The end (exclusive) of the subtree of the node in row.
  int SubtreeEnd(int row) const;
  // The rows of the node's direct child nodes.
  std::vector<int> ChildRows(int row) const;
  // The node operations (OutlineNode's), on the node in row.
  OutlineNode AddChild(int row, int relation, const std::string& caption);
  void MoveUnder(int row, int relation, int parentRow);
  void SortChildren(int row, int order);
  void DeleteSubtree(int row);
  // Hidden rows follow the collapsed nodes again (once drawing is on: while it is off they
  // wait for it); the grid is marked.
  void OutlineChanged();
  // The rows beneath collapsed nodes marked hidden, the others shown.
  void UpdateHidden();
  // The box a node row shows in the outline column.
  gfx::Rect BoxRect(int row, const gfx::Rect& cell) const;

  int captionCol_ = -1;
  int outlineCol_ = 0;
};

}  // namespace qor::forms
