// FlexGrid's drawing: the cells, their merged blocks and the scroll bars, through the one
// paint path.
#include "Platform/Forms/FlexGrid.h"

#include <algorithm>
#include <cmath>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Variant.h"
#include "Platform/Forms/Internal/ControlMetrics.h"

namespace qor::forms {

namespace {
constexpr int kCellTextInset = 2;  // text inset from a cell's sides, pixels

// DrawText flags of an alignment; general aligns numbers right, other text left. A wrapped
// text breaks at blanks instead of staying on one line.
int AlignmentFormat(int alignment, const std::string& text, bool wordWrap) {
  if (alignment == flexAlignGeneral) alignment = IsNumeric(Variant(text.c_str())) && !text.empty() ? flexAlignRightCenter
                                                                                         : flexAlignLeftCenter;
  static constexpr int kHorizontal[] = {gfx::DT_LEFT, gfx::DT_CENTER, gfx::DT_RIGHT};
  static constexpr int kVertical[] = {gfx::DT_TOP, gfx::DT_VCENTER, gfx::DT_BOTTOM};
  return kHorizontal[alignment / 3] | kVertical[alignment % 3] | (wordWrap ? gfx::DT_WORDBREAK : gfx::DT_SINGLELINE) |
         gfx::DT_NOPREFIX;
}
}  // namespace

// --- drawing ---------------------------------------------------------------------------

bool FlexGrid::CellMayOverflow(int row, int col) const {
  const Cell& cell = At(row, col);
  return (cell.look && !cell.look->picture.IsEmpty()) || DrawsCellExtras(row, col);
}

void FlexGrid::DrawCell(gfx::DeviceContext& dc, const Range& block, const gfx::Rect& r) {
  const Cell& cell = At(block.row1, block.col1);
  const CellLook& look = cell.Look();
  const bool fixed = block.row1 < fixedRows_ || block.col1 < fixedCols_;
  const bool current = block.row1 <= row_ && row_ <= block.row2 && block.col1 <= col_ && col_ <= block.col2;
  const bool showSel = highLight_ == flexHighlightAlways || (highLight_ == flexHighlightWithFocus && HasFocus());
  // The current cell shows the focus, not the highlight, unless whole rows or columns
  // are selected.
  const bool highlighted = !fixed && showSel && Selected(block.row1, block.col1) &&
                           (!current || selectionMode_ != flexSelectionFree);
  gfx::Color back = fixed ? backColorFixed_ : BackColor();
  gfx::Color fore = fixed ? foreColorFixed_ : ForeColor();
  if (cell.backColor) back = *cell.backColor;
  if (cell.foreColor) fore = *cell.foreColor;
  if (highlighted) {
    back = backColorSel_;
    fore = foreColorSel_;
  }
  flat::Fill(dc, r, back);
  // Grid lines on the right and bottom of each block; fixed cells look raised.
  if (fixed) {
    flat::Edge(dc, r, gfx::BDR_RAISEDINNER, gfx::BF_RECT);
  } else if (gridLines_ != flexGridNone) {
    flat::Fill(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, gridColor_);
    flat::Fill(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, gridColor_);
  }
  gfx::Rect inner{r.Left + kCellTextInset + TextIndent(block.row1, block.col1), r.Top + 1, r.Right - kCellTextInset - 1, r.Bottom - 1};
  if (!look.picture.IsEmpty()) {
    const int pw = look.picture.WidthPixels(), ph = look.picture.HeightPixels();
    const int a = look.pictureAlignment;
    const int x = a / 3 == 0 ? inner.Left : (a / 3 == 1 ? (inner.Left + inner.Right - pw) / 2 : inner.Right - pw);
    const int y = a % 3 == 0 ? inner.Top : (a % 3 == 1 ? (inner.Top + inner.Bottom - ph) / 2 : inner.Bottom - ph);
    dc.DrawPicture(look.picture, x, y, pw, ph);
    // Text beside a left-aligned picture starts after it.
    if (a / 3 == 0) inner.Left = x + pw + kCellTextInset;
  }
  if (!cell.text.empty()) {
    gfx::Font font = Font();
    if (cell.bold) font.SetBold(*cell.bold);
    if (look.italic) font.SetItalic(*look.italic);
    if (look.underline) font.SetUnderline(*look.underline);
    if (look.fontName) font.SetName(*look.fontName);
    if (look.fontSize) font.SetSize(*look.fontSize);
    const int alignment = cell.alignment.value_or(block.row1 < fixedRows_ ? FixedAlignment(block.col1)
                                                                           : cols_[block.col1].alignment);
    flat::Text(dc, cell.text, inner, AlignmentFormat(alignment, cell.text, wordWrap_), font,
               IsEnabledInTree() ? fore : gfx::vbGrayText, true);
  }
  DrawCellExtras(dc, block.row1, block.col1, r);
  if (current && !fixed && focusRect_ && HasFocus()) dc.DrawFocusRect({r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom - 2});
}

void FlexGrid::DrawScrollBar(gfx::DeviceContext& dc, const gfx::Rect& bar, bool vertical, int first, int shown,
                             int total) const {
  flat::Fill(dc, bar, gfx::vbScrollBars);
  const gfx::Rect back = vertical ? gfx::Rect{bar.Left, bar.Top, bar.Right, bar.Top + kScrollBar}
                                  : gfx::Rect{bar.Left, bar.Top, bar.Left + kScrollBar, bar.Bottom};
  const gfx::Rect fwd = vertical ? gfx::Rect{bar.Left, bar.Bottom - kScrollBar, bar.Right, bar.Bottom}
                                 : gfx::Rect{bar.Right - kScrollBar, bar.Top, bar.Right, bar.Bottom};
  for (const auto& r : {back, fwd}) {
    flat::Fill(dc, r, gfx::vbButtonFace);
    flat::Edge(dc, r, gfx::EDGE_RAISED, gfx::BF_RECT);
  }
  flat::Arrow(dc, back, vertical ? 1 : 2, gfx::vbButtonText);
  flat::Arrow(dc, fwd, vertical ? 0 : 3, gfx::vbButtonText);
  const int start = vertical ? back.Bottom : back.Right;
  const int track = std::max(0, (vertical ? fwd.Top : fwd.Left) - start);
  const int range = std::max(1, total - shown);
  const int thumb = std::clamp(track * shown / std::max(1, total), 8, std::max(8, track));
  const int at = start + (track - thumb) * std::clamp(first, 0, range) / range;
  const gfx::Rect t = vertical ? gfx::Rect{bar.Left, at, bar.Right, at + thumb}
                               : gfx::Rect{at, bar.Top, at + thumb, bar.Bottom};
  flat::Fill(dc, t, gfx::vbButtonFace);
  flat::Edge(dc, t, gfx::EDGE_RAISED, gfx::BF_RECT);
}

void FlexGrid::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const gfx::Rect a = CellArea();
  flat::Fill(dc, {0, 0, w, h}, backColorBkg_);
  flat::Edge(dc, {0, 0, w, h}, gfx::EDGE_SUNKEN, gfx::BF_RECT);
  if (Rows() > 0 && Cols() > 0) {
    // The rows and columns on screen: the fixed ones, then the scrolling ones from the
    // scroll position to the edge of the area. Nothing else is visited.
    std::vector<int> rows, cols;
    for (int r = 0; r < fixedRows_; ++r) rows.push_back(r);
    for (int r : ShownScrollingRows()) rows.push_back(r);
    for (int c = 0; c < fixedCols_; ++c) cols.push_back(c);
    for (int c : ShownScrollingCols()) cols.push_back(c);
    std::vector<int> ys(rows.size()), xs(cols.size());
    for (size_t i = 0; i < rows.size(); ++i) ys[i] = (i ? ys[i - 1] + RowPixels(rows[i - 1]) : a.Top);
    for (size_t i = 0; i < cols.size(); ++i) xs[i] = (i ? xs[i - 1] + ColPixels(cols[i - 1]) : a.Left);
    gfx::DcGuard keep(dc);
    dc.IntersectClipRect(a);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = rows[i];
      if (RowPixels(r) == 0 || ys[i] >= pc.invalid.Bottom || ys[i] + RowPixels(r) <= pc.invalid.Top) continue;
      for (size_t j = 0; j < cols.size(); ++j) {
        const int c = cols[j];
        if (ColPixels(c) == 0) continue;
        const Range block = MergedRange(r, c);
        // A block is drawn once, from the first of its cells on screen (a block that
        // starts above or left of the scroll position, from the first scrolling cell).
        const int firstRow = block.row1 >= fixedRows_ && block.row1 < topRow_ ? topRow_ : block.row1;
        const int firstCol = block.col1 >= fixedCols_ && block.col1 < leftCol_ ? leftCol_ : block.col1;
        if (r != firstRow || c != firstCol) continue;
        // A single cell stands where the positions above put it (BlockRect would measure
        // the area and walk the rows again for each cell).
        const gfx::Rect br = block.row1 == block.row2 && block.col1 == block.col2
                                 ? gfx::Rect{xs[j], ys[i], std::min(a.Right, xs[j] + ColPixels(c)),
                                             std::min(a.Bottom, ys[i] + RowPixels(r))}
                                 : BlockRect(block);
        if (br.IsEmpty() || br.Intersect(pc.invalid).IsEmpty()) continue;
        // Fills, edges and text stay inside the cell (the text clips to its own box); only
        // a picture or a derived grid's extras can reach past it and need a clip of their own.
        if (!CellMayOverflow(block.row1, block.col1)) {
          DrawCell(dc, block, br);
          continue;
        }
        gfx::DcGuard cellKeep(dc);
        dc.IntersectClipRect(br);
        DrawCell(dc, block, br);
      }
    }
  }
  int totalRows = 0, shownRows = 0, totalCols = 0, shownCols = 0;
  for (int r = fixedRows_; r < Rows(); ++r) ++totalRows;
  for (int r : ShownScrollingRows()) shownRows += RowPixels(r) > 0 ? 1 : 0;
  for (int c = fixedCols_; c < Cols(); ++c) ++totalCols;
  shownCols = static_cast<int>(ShownScrollingCols().size());
  if (ShowsVScroll())
    DrawScrollBar(dc, {a.Right, a.Top, a.Right + kScrollBar, a.Bottom}, true, topRow_ - fixedRows_, shownRows,
                  totalRows);
  if (ShowsHScroll())
    DrawScrollBar(dc, {a.Left, a.Bottom, a.Right, a.Bottom + kScrollBar}, false, leftCol_ - fixedCols_,
                  shownCols, totalCols);
  if (ShowsVScroll() && ShowsHScroll()) flat::Fill(dc, {a.Right, a.Bottom, a.Right + kScrollBar, a.Bottom + kScrollBar},
                                                   gfx::vbButtonFace);
}

}  // namespace qor::forms
