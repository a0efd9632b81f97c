#include "Platform/Forms/FlexGrid.h"

#include <algorithm>
#include <cmath>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Variant.h"
#include "Platform/Forms/Internal/ControlMetrics.h"

namespace qor::forms {

namespace {
int Pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

bool ValidAlignment(int a) { return a >= flexAlignLeftTop && a <= flexAlignGeneral; }

// A sort key compare for one column: answers <0, 0 or >0.
int CompareKeys(int how, const std::string& a, const std::string& b) {
  switch (how) {
    case flexSortNumericAscending:
    case flexSortNumericDescending: {
      const double x = Val(a), y = Val(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case flexSortStringNoCaseAscending:
    case flexSortStringNoCaseDescending:
      return StrComp(a, b, vbTextCompare);
    case flexSortStringAscending:
    case flexSortStringDescending:
      return StrComp(a, b, vbBinaryCompare);
    default: {  // generic: numbers as numbers when both are, else as text
      const bool na = !a.empty() && IsNumeric(Variant(a.c_str())), nb = !b.empty() && IsNumeric(Variant(b.c_str()));
      if (na && nb) return CompareKeys(flexSortNumericAscending, a, b);
      return StrComp(a, b, vbBinaryCompare);
    }
  }
}
}  // namespace

FlexGrid::FlexGrid(Control& container, std::string name) : Control(container, name, "MSFlexGrid") {
  SetBackColor(gfx::vbWindowBackground);
  SetForeColor(gfx::vbWindowText);
  cols_.resize(2);
  rows_.push_back(NewRow());
  rows_.push_back(NewRow());
  MoveTwips({}, {}, 2400, 1500);
}

// --- checks ----------------------------------------------------------------------------

void FlexGrid::CheckRow(int row, const char* what) const {
  if (row < 0 || row >= Rows()) Raise(ErrorIn(kFlexGridErrors, flexerrInvalidRowValue).From(Name() + "." + what));
}

void FlexGrid::CheckCol(int col, const char* what) const {
  if (col < 0 || col >= Cols()) Raise(ErrorIn(kFlexGridErrors, flexerrInvalidColValue).From(Name() + "." + what));
}

void FlexGrid::CheckRowIndex(int row, const char* what) const {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + "." + what);
}

void FlexGrid::CheckColIndex(int col, const char* what) const {
  if (col < 0 || col >= Cols()) Raise(err::InvalidPropertyArrayIndex, Name() + "." + what);
}

// --- size ------------------------------------------------------------------------------

void FlexGrid::SetRows(int n) {
  if (n < 0) Raise(err::InvalidPropertyValue, Name() + ".Rows");
  if (n == Rows()) return;
  if (n < Rows()) rows_.resize(n);
  while (Rows() < n) rows_.push_back(NewRow());
  fixedRows_ = std::min(fixedRows_, n);
  const int last = std::max(0, n - 1);
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  ClampScroll();
  MarkAll();
}

void FlexGrid::SetCols(int n) {
  if (n < 0) Raise(err::InvalidPropertyValue, Name() + ".Cols");
  if (n == Cols()) return;
  cols_.resize(n);
  for (auto& r : rows_) r.cells.resize(n);
  fixedCols_ = std::min(fixedCols_, n);
  const int last = std::max(0, n - 1);
  col_ = std::min(col_, last);
  colSel_ = std::min(colSel_, last);
  ClampScroll();
  MarkAll();
}

void FlexGrid::SetFixedRows(int n) {
  if (n < 0 || n > Rows()) Raise(ErrorIn(kFlexGridErrors, flexerrInvalidRowValue).From(Name() + ".FixedRows"));
  fixedRows_ = n;
  ClampScroll();
  MarkAll();
}

void FlexGrid::SetFixedCols(int n) {
  if (n < 0 || n > Cols()) Raise(ErrorIn(kFlexGridErrors, flexerrInvalidColValue).From(Name() + ".FixedCols"));
  fixedCols_ = n;
  ClampScroll();
  MarkAll();
}

// --- text ------------------------------------------------------------------------------

const std::string& FlexGrid::TextMatrix(int row, int col) const {
  CheckRowIndex(row, "TextMatrix");
  CheckColIndex(col, "TextMatrix");
  return At(row, col).text;
}

void FlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
  CheckRowIndex(row, "TextMatrix");
  CheckColIndex(col, "TextMatrix");
  if (At(row, col).text == text) return;
  At(row, col).text = text;
  // Merged blocks follow the texts: with merging on, the neighbours may change too.
  if (mergeCells_ != flexMergeNever) MarkAll();
  else MarkCell(row, col);
}

void FlexGrid::SetText(const std::string& text) {
  if (fillStyle_ == flexFillSingle) return SetTextMatrix(row_, col_, text);
  const Range s = Selection();
  for (int r = s.row1; r <= s.row2; ++r)
    for (int c = s.col1; c <= s.col2; ++c) SetTextMatrix(r, c, text);
}

std::string FlexGrid::Clip() const {
  const Range s = Selection();
  std::string out;
  for (int r = s.row1; r <= s.row2; ++r) {
    if (r > s.row1) out += '\r';
    for (int c = s.col1; c <= s.col2; ++c) {
      if (c > s.col1) out += '\t';
      out += At(r, c).text;
    }
  }
  return out;
}

void FlexGrid::SetClip(const std::string& text) {
  const Range s = Selection();
  int r = s.row1, c = s.col1;
  std::string cell;
  auto put = [&] {
    if (r <= s.row2 && c <= s.col2) SetTextMatrix(r, c, cell);
    cell.clear();
  };
  for (char ch : text) {
    if (ch == '\t') {
      put();
      ++c;
    } else if (ch == '\r') {
      put();
      ++r;
      c = s.col1;
    } else if (ch != '\n') {
      cell += ch;
    }
  }
  put();
}

void FlexGrid::AddItem(const std::string& item, std::optional<int> index) {
  const int at = index.value_or(Rows());
  if (at < 0 || at > Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".AddItem");
  RowInfo row = NewRow();
  size_t start = 0;
  for (int c = 0; c < Cols(); ++c) {
    const size_t tab = item.find('\t', start);
    row.cells[c].text = item.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  rows_.insert(rows_.begin() + at, std::move(row));
  if (at < fixedRows_) ++fixedRows_;
  ClampScroll();
  MarkAll();
}

void FlexGrid::RemoveItem(int index) {
  CheckRowIndex(index, "RemoveItem");
  if (index >= fixedRows_ && fixedRows_ > 0 && Rows() - fixedRows_ == 1)
    Raise(ErrorIn(kFlexGridErrors, flexerrCannotRemoveLastRow).From(Name() + ".RemoveItem"));
  rows_.erase(rows_.begin() + index);
  if (index < fixedRows_) --fixedRows_;
  const int last = std::max(0, Rows() - 1);
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  ClampScroll();
  MarkAll();
}

void FlexGrid::Clear() {
  for (auto& r : rows_)
    for (auto& c : r.cells) c = Cell{};
  MarkAll();
}

// --- current cell and selection ----------------------------------------------------------

FlexGrid::Range FlexGrid::Selection() const {
  Range s{std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_), std::max(col_, colSel_)};
  if (selectionMode_ == flexSelectionByRow) {
    s.col1 = std::min(fixedCols_, Cols() - 1);
    s.col2 = Cols() - 1;
  } else if (selectionMode_ == flexSelectionByColumn) {
    s.row1 = std::min(fixedRows_, Rows() - 1);
    s.row2 = Rows() - 1;
  }
  return s;
}

bool FlexGrid::Selected(int row, int col) const {
  const Range s = Selection();
  return row >= s.row1 && row <= s.row2 && col >= s.col1 && col <= s.col2;
}

void FlexGrid::MoveTo(int row, int col, int rowSel, int colSel) {
  const bool cellMoved = row != row_ || col != col_;
  const Range before = Selection();
  const int oldRow = row_, oldCol = col_;
  if (cellMoved) LeaveCell.Raise();
  row_ = row;
  col_ = col;
  rowSel_ = rowSel;
  colSel_ = colSel;
  const Range after = Selection();
  if (before != after || cellMoved) {
    MarkBlock(before);
    MarkBlock(after);
    MarkCell(oldRow, oldCol);
    MarkCell(row_, col_);
  }
  if (cellMoved) {
    EnterCell.Raise();
    RowColChange.Raise();
  }
  if (before != after || cellMoved) SelChange.Raise();
}

void FlexGrid::SetRow(int row) {
  CheckRow(row, "Row");
  MoveTo(row, col_, row, col_);
}

void FlexGrid::SetCol(int col) {
  CheckCol(col, "Col");
  MoveTo(row_, col, row_, col);
}

void FlexGrid::SetRowSel(int row) {
  CheckRow(row, "RowSel");
  MoveTo(row_, col_, row, colSel_);
}

void FlexGrid::SetColSel(int col) {
  CheckCol(col, "ColSel");
  MoveTo(row_, col_, rowSel_, col);
}

void FlexGrid::Select(int row1, int col1, std::optional<int> row2, std::optional<int> col2) {
  CheckRow(row1, "Select");
  CheckCol(col1, "Select");
  const int r2 = row2.value_or(row1), c2 = col2.value_or(col1);
  CheckRow(r2, "Select");
  CheckCol(c2, "Select");
  MoveTo(row1, col1, r2, c2);
}

void FlexGrid::SetSelectionMode(int mode) {
  if (mode < flexSelectionFree || mode > flexSelectionByColumn)
    Raise(err::InvalidPropertyValue, Name() + ".SelectionMode");
  SetShown(selectionMode_, mode);
}

void FlexGrid::SetFillStyle(int style) {
  if (style != flexFillSingle && style != flexFillRepeat) Raise(err::InvalidPropertyValue, Name() + ".FillStyle");
  fillStyle_ = style;
}

void FlexGrid::SetHighLight(int v) {
  if (v < flexHighlightNever || v > flexHighlightWithFocus) Raise(err::InvalidPropertyValue, Name() + ".HighLight");
  SetShown(highLight_, v);
}

// --- cell formatting -------------------------------------------------------------------

template <typename F>
void FlexGrid::ForFilled(F f) {
  CheckRowIndex(row_, "Cell");
  CheckColIndex(col_, "Cell");
  Range s{row_, col_, row_, col_};
  if (fillStyle_ == flexFillRepeat) s = Selection();
  for (int r = s.row1; r <= s.row2; ++r)
    for (int c = s.col1; c <= s.col2; ++c) f(At(r, c));
  MarkBlock(s);
}

const FlexGrid::CellLook& FlexGrid::Cell::Look() const {
  static const CellLook plain;
  return look ? *look : plain;
}

FlexGrid::CellLook& FlexGrid::Cell::EditLook() {
  if (!look) look = std::make_unique<CellLook>();
  return *look;
}

const FlexGrid::Cell& FlexGrid::Current() const {
  CheckRowIndex(row_, "Cell");
  CheckColIndex(col_, "Cell");
  return At(row_, col_);
}

int FlexGrid::CellAlignment() const {
  return Current().alignment.value_or(row_ < fixedRows_ ? FixedAlignment(col_) : cols_[col_].alignment);
}

void FlexGrid::SetCellAlignment(int alignment) {
  if (!ValidAlignment(alignment)) Raise(err::InvalidPropertyValue, Name() + ".CellAlignment");
  ForFilled([&](Cell& c) { c.alignment = alignment; });
}

OleColor FlexGrid::CellForeColor() const { return Current().foreColor.value_or(0); }

// 0 stands for the grid's own colours, as on the platform (black is 1).
void FlexGrid::SetCellForeColor(OleColor c) {
  ForFilled([&](Cell& cell) { cell.foreColor = c == 0 ? std::nullopt : std::optional<OleColor>(c); });
}

OleColor FlexGrid::CellBackColor() const { return Current().backColor.value_or(0); }

void FlexGrid::SetCellBackColor(OleColor c) {
  ForFilled([&](Cell& cell) { cell.backColor = c == 0 ? std::nullopt : std::optional<OleColor>(c); });
}

bool FlexGrid::CellFontBold() const { return Current().bold.value_or(Font().Bold()); }
void FlexGrid::SetCellFontBold(bool on) {
  ForFilled([&](Cell& c) { c.bold = on; });
}
bool FlexGrid::CellFontItalic() const { return Current().Look().italic.value_or(Font().Italic()); }
void FlexGrid::SetCellFontItalic(bool on) {
  ForFilled([&](Cell& c) { c.EditLook().italic = on; });
}
bool FlexGrid::CellFontUnderline() const { return Current().Look().underline.value_or(Font().Underline()); }
void FlexGrid::SetCellFontUnderline(bool on) {
  ForFilled([&](Cell& c) { c.EditLook().underline = on; });
}
std::string FlexGrid::CellFontName() const { return Current().Look().fontName.value_or(Font().Name()); }
void FlexGrid::SetCellFontName(const std::string& name) {
  ForFilled([&](Cell& c) { c.EditLook().fontName = name; });
}
double FlexGrid::CellFontSize() const { return Current().Look().fontSize.value_or(Font().Size()); }
void FlexGrid::SetCellFontSize(double points) {
  if (points <= 0) Raise(err::InvalidPropertyValue, Name() + ".CellFontSize");
  ForFilled([&](Cell& c) { c.EditLook().fontSize = points; });
}
const gfx::Picture& FlexGrid::CellPicture() const { return Current().Look().picture; }
void FlexGrid::SetCellPicture(const gfx::Picture& picture) {
  ForFilled([&](Cell& c) { c.EditLook().picture = picture; });
}
int FlexGrid::CellPictureAlignment() const { return Current().Look().pictureAlignment; }
void FlexGrid::SetCellPictureAlignment(int alignment) {
  if (alignment < flexAlignLeftTop || alignment > flexAlignRightBottom)
    Raise(err::InvalidPropertyValue, Name() + ".CellPictureAlignment");
  ForFilled([&](Cell& c) { c.EditLook().pictureAlignment = alignment; });
}

float FlexGrid::CellLeft() const {
  const gfx::Rect r = BlockRect({row_, col_, row_, col_});
  return r.IsEmpty() ? 0.0f : static_cast<float>(r.Left * kTwipsPerPixel);
}
float FlexGrid::CellTop() const {
  const gfx::Rect r = BlockRect({row_, col_, row_, col_});
  return r.IsEmpty() ? 0.0f : static_cast<float>(r.Top * kTwipsPerPixel);
}
float FlexGrid::CellWidth() const {
  return static_cast<float>(BlockRect({row_, col_, row_, col_}).Width() * kTwipsPerPixel);
}
float FlexGrid::CellHeight() const {
  return static_cast<float>(BlockRect({row_, col_, row_, col_}).Height() * kTwipsPerPixel);
}

// --- columns and rows --------------------------------------------------------------------

int FlexGrid::DefaultRowHeight() const {
  if (measuredRowHeight_ < 0 || !(measuredFont_ == Font())) {
    measuredFont_ = Font();
    measuredRowHeight_ = (Font().Metrics().Height + 3) * kTwipsPerPixel;
  }
  return measuredRowHeight_;
}
int FlexGrid::DefaultColWidth() const { return 960; }

int FlexGrid::ColWidth(int col) const {
  CheckColIndex(col, "ColWidth");
  return cols_[col].width < 0 ? DefaultColWidth() : cols_[col].width;
}

void FlexGrid::SetColWidth(int col, int twips) {
  if (col != -1) CheckColIndex(col, "ColWidth");
  if (twips < -1) Raise(err::InvalidPropertyValue, Name() + ".ColWidth");
  for (int c = 0; c < Cols(); ++c)
    if (col == -1 || c == col) cols_[c].width = twips;
  ClampScroll();
  MarkAll();
}

int FlexGrid::RowHeight(int row) const {
  CheckRowIndex(row, "RowHeight");
  return rows_[row].height < 0 ? DefaultRowHeight() : rows_[row].height;
}

void FlexGrid::SetRowHeight(int row, int twips) {
  if (row != -1) CheckRowIndex(row, "RowHeight");
  if (twips < -1) Raise(err::InvalidPropertyValue, Name() + ".RowHeight");
  for (int r = 0; r < Rows(); ++r)
    if (row == -1 || r == row) rows_[r].height = twips;
  ClampScroll();
  MarkAll();
}

int FlexGrid::ColAlignment(int col) const {
  CheckColIndex(col, "ColAlignment");
  return cols_[col].alignment;
}

void FlexGrid::SetColAlignment(int col, int alignment) {
  if (col != -1) CheckColIndex(col, "ColAlignment");
  if (!ValidAlignment(alignment)) Raise(err::InvalidPropertyValue, Name() + ".ColAlignment");
  for (int c = 0; c < Cols(); ++c)
    if (col == -1 || c == col) cols_[c].alignment = alignment;
  MarkAll();
}

int FlexGrid::FixedAlignment(int col) const {
  CheckColIndex(col, "FixedAlignment");
  return cols_[col].fixedAlignment.value_or(cols_[col].alignment);
}

void FlexGrid::SetFixedAlignment(int col, int alignment) {
  if (col != -1) CheckColIndex(col, "FixedAlignment");
  if (!ValidAlignment(alignment)) Raise(err::InvalidPropertyValue, Name() + ".FixedAlignment");
  for (int c = 0; c < Cols(); ++c)
    if (col == -1 || c == col) cols_[c].fixedAlignment = alignment;
  MarkAll();
}

int32_t FlexGrid::RowData(int row) const {
  CheckRowIndex(row, "RowData");
  return rows_[row].data;
}
void FlexGrid::SetRowData(int row, int32_t v) {
  CheckRowIndex(row, "RowData");
  rows_[row].data = v;
}
int32_t FlexGrid::ColData(int col) const {
  CheckColIndex(col, "ColData");
  return cols_[col].data;
}
void FlexGrid::SetColData(int col, int32_t v) {
  CheckColIndex(col, "ColData");
  cols_[col].data = v;
}

int FlexGrid::RowPixels(int row) const { return rows_[row].hidden ? 0 : Pixels(RowHeight(row)); }

FlexGrid::RowInfo FlexGrid::NewRow() {
  RowInfo row;
  row.cells.resize(cols_.size());
  row.id = nextRowId_++;
  return row;
}

void FlexGrid::RowsChanged() {
  const int last = std::max(0, Rows() - 1);
  fixedRows_ = std::min(fixedRows_, Rows());
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  ClampScroll();
  MarkAll();
}
int FlexGrid::ColPixels(int col) const { return Pixels(ColWidth(col)); }

// --- merging ---------------------------------------------------------------------------

void FlexGrid::SetMergeCells(int mode) {
  if (mode < flexMergeNever || mode > flexMergeRestrictAll) Raise(err::InvalidPropertyValue, Name() + ".MergeCells");
  if (mode != mergeCells_) {
    mergeCells_ = mode;
    MarkAll();
  }
}

bool FlexGrid::MergeRow(int row) const {
  CheckRowIndex(row, "MergeRow");
  return rows_[row].merge;
}
void FlexGrid::SetMergeRow(int row, bool on) {
  CheckRowIndex(row, "MergeRow");
  rows_[row].merge = on;
  MarkAll();
}
bool FlexGrid::MergeCol(int col) const {
  CheckColIndex(col, "MergeCol");
  return cols_[col].merge;
}
void FlexGrid::SetMergeCol(int col, bool on) {
  CheckColIndex(col, "MergeCol");
  cols_[col].merge = on;
  MarkAll();
}

// Whether (row, col) and (row, col + 1) are one block: the row merges, the texts are
// equal, both are fixed or both scroll, and under a row restriction the row above
// joins the same two cells.
bool FlexGrid::HLink(int row, int col) const {
  if (mergeCells_ == flexMergeNever || col + 1 >= Cols()) return false;
  if ((col < fixedCols_) != (col + 1 < fixedCols_)) return false;
  const bool restrict = mergeCells_ == flexMergeRestrictRows || mergeCells_ == flexMergeRestrictAll;
  // Walked upwards rather than by recursion: a long restricted run costs no stack.
  for (int r = row; r >= 0; --r) {
    if (!rows_[r].merge || At(r, col).text != At(r, col + 1).text) return false;
    if (!restrict) return true;
  }
  return true;
}

// The same for (row, col) and (row + 1, col), restricted by the column on the left.
bool FlexGrid::VLink(int row, int col) const {
  if (mergeCells_ == flexMergeNever || row + 1 >= Rows() || !cols_[col].merge) return false;
  if ((row < fixedRows_) != (row + 1 < fixedRows_)) return false;
  if (At(row, col).text != At(row + 1, col).text) return false;
  const bool restrict = mergeCells_ == flexMergeRestrictColumns || mergeCells_ == flexMergeRestrictAll;
  return !restrict || col == 0 || VLink(row, col - 1);
}

FlexGrid::Range FlexGrid::MergedRange(int row, int col) const {
  CheckRowIndex(row, "MergedRange");
  CheckColIndex(col, "MergedRange");
  Range b{row, col, row, col};
  if (mergeCells_ == flexMergeNever) return b;
  while (b.col1 > 0 && HLink(row, b.col1 - 1)) --b.col1;
  while (HLink(row, b.col2)) ++b.col2;
  if (b.col1 != b.col2) return b;
  while (b.row1 > 0 && VLink(b.row1 - 1, col) && !HLink(b.row1 - 1, col) &&
         (col == 0 || !HLink(b.row1 - 1, col - 1)))
    --b.row1;
  while (VLink(b.row2, col) && !HLink(b.row2 + 1, col) && (col == 0 || !HLink(b.row2 + 1, col - 1))) ++b.row2;
  return b;
}

// --- sorting ---------------------------------------------------------------------------

void FlexGrid::SetSort(int how) {
  if (how < flexSortNone || how > flexSortCustom) Raise(err::InvalidPropertyValue, Name() + ".Sort");
  if (how == flexSortNone || Rows() == 0 || Cols() == 0) return;
  const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
  const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  if (r1 >= r2) return;
  if (how == flexSortCustom) {
    // The handler compares rows by number, so the rows are ordered by insertion into
    // place (stable) with the rows standing where Compare expects them.
    for (int i = r1 + 1; i <= r2; ++i) {
      int j = i;
      while (j > r1) {
        int cmp = 0;
        Compare.Raise(j - 1, j, cmp);
        if (cmp <= 0) break;
        std::swap(rows_[j - 1], rows_[j]);
        --j;
      }
    }
    MarkAll();
    return;
  }
  SortRows(r1, r2, c1, c2, how);
}

int FlexGrid::CompareTexts(int how, const std::string& a, const std::string& b) { return CompareKeys(how, a, b); }

void FlexGrid::SortRows(int r1, int r2, int c1, int c2, int how) {
  const bool descending = how == flexSortGenericDescending || how == flexSortNumericDescending ||
                          how == flexSortStringNoCaseDescending || how == flexSortStringDescending;
  std::stable_sort(rows_.begin() + r1, rows_.begin() + r2 + 1, [&](const RowInfo& a, const RowInfo& b) {
    for (int c = c1; c <= c2; ++c) {
      const int cmp = CompareKeys(how, a.cells[c].text, b.cells[c].text);
      if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
    }
    return false;
  });
  MarkAll();
}


void FlexGrid::SetScrollBars(int v) {
  if (v < flexScrollBarNone || v > flexScrollBarBoth) Raise(err::InvalidPropertyValue, Name() + ".ScrollBars");
  if (SetShown(scrollBars_, v)) ClampScroll();
}

void FlexGrid::SetGridLines(int v) {
  if (v < flexGridNone || v > flexGridRaised) Raise(err::InvalidPropertyValue, Name() + ".GridLines");
  SetShown(gridLines_, v);
}

void FlexGrid::SetRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  if (!on) return;
  if (rowsPending_) {
    rowsPending_ = false;
    RowsResumed();
    ClampScroll();
  }
  MarkAll();
}

void FlexGrid::SetFont(const gfx::Font& font) {
  Control::SetFont(font);
  ClampScroll();
}

// --- marking ---------------------------------------------------------------------------

void FlexGrid::MarkAll() {
  if (redraw_) Invalidate();
}

void FlexGrid::MarkCell(int row, int col) {
  if (!redraw_ || row < 0 || col < 0 || row >= Rows() || col >= Cols()) return;
  MarkBlock(MergedRange(row, col));
}

void FlexGrid::MarkBlock(const Range& r) {
  if (!redraw_) return;
  const gfx::Rect area = BlockRect(r);
  if (!area.IsEmpty()) Invalidate(area);
}

}  // namespace qor::forms
