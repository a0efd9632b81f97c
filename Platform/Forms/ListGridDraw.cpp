#include "Platform/Forms/ListGrid.h"

#include <cmath>
#include <numeric>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Internal/ControlMetrics.h"
#include "Platform/Forms/Internal/ListGridRecords.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::forms {

using namespace listgrid;

// --- drawing -------------------------------------------------------------------

void ListGrid::DrawIcon(gfx::DeviceContext& dc, int icon, int x, int y) const {
  if (!images_ || icon < 0 || icon >= images_->ListImages().Count()) return;
  if (const ListImage* image = images_->Find(icon + 1)) image->Draw(dc, x, y);
}

void ListGrid::DrawHeader(gfx::DeviceContext& dc, const gfx::Rect& invalid) {
  const gfx::Rect band{0, 0, PixelWidth(), headerHeight_};
  if (band.Intersect(invalid).IsEmpty()) return;
  flat::Fill(dc, band, gfx::vbButtonFace);
  int x = -horzScroll_;
  for (size_t s : order_) {
    const Column& c = columns_[s];
    if (!c.visible) continue;
    const gfx::Rect r{x, 0, x + c.width, headerHeight_};
    x += c.width;
    if (r.Right <= invalid.Left || r.Left >= invalid.Right || c.width == 0) continue;
    gfx::Rect inner = flat::Edge(dc, r, c.selected ? gfx::EDGE_SUNKEN : gfx::EDGE_RAISED, gfx::BF_RECT);
    if (c.selected) flat::Fill(dc, inner, gfx::vbButtonShadow);
    inner.Left += kTextMargin;
    inner.Right -= kTextMargin;
    if (c.icon >= 0 && images_) {
      const int ih = images_->ImageHeight();
      DrawIcon(dc, c.icon, inner.Left, (headerHeight_ - ih) / 2);
      inner.Left += IconWidth() + kTextMargin;
    }
    if (c.sortOrder != ecgSortNone) {
      const gfx::Rect arrow{inner.Right - kArrowBox, inner.Top, inner.Right, inner.Bottom};
      flat::Arrow(dc, arrow, c.sortOrder == ecgSortAscending ? 1 : 0, gfx::vbButtonShadow);
      inner.Right -= kArrowBox;
    }
    flat::Text(dc, c.header, inner,
               (c.alignment & (gfx::DT_CENTER | gfx::DT_RIGHT)) | gfx::DT_SINGLELINE | gfx::DT_VCENTER |
                   gfx::DT_END_ELLIPSIS,
               Font(), c.selected ? gfx::vbHighlightText : gfx::vbButtonText, true);
  }
}

void ListGrid::DrawCellDefault(gfx::DeviceContext& dc, GridCell& cell, const gfx::Rect& r, bool selected) {
  // The cell's background is its rectangle less a pixel each side (less its indent on the left).
  const gfx::Rect bg{r.Left + 1 + cell.indent, r.Top + 1, r.Right - 1, r.Bottom - 1};
  if (selected) flat::Fill(dc, bg, gfx::vbHighlight);
  else if (cell.back != ecgNoColor) flat::Fill(dc, bg, cell.back);
  const bool numeric = IsNumeric(Variant(cell.text)) && !cell.text.empty();
  const int32_t reference = cell.BarReference();
  if ((reference == 0 || !numeric) && cell.BarPainted()) {
    // A cell that no longer shows a bar forgets the one it recorded.
    cell.extra->barPainted = false;
    cell.extra->barRight = 0;
    cell.extra->barColor = 0;
  }
  if (reference != 0 && numeric && cell.back != ecgNoColor) {
    // The bar: the cell's number as a share of the reference, from the left edge, ending at
    // the cell's edge at most.
    const float share = static_cast<float>(Val(cell.text) * 100.0 / reference);
    const float length = static_cast<float>(bg.Width()) * share / 100.0f;
    int right = static_cast<int>(RoundHalfEven(static_cast<double>(static_cast<float>(bg.Left + length))));
    right = std::clamp(right, bg.Left, bg.Right);
    if (right > bg.Left) flat::Fill(dc, {bg.Left, bg.Top, right, bg.Bottom}, ecgBarColor);
    cell.extra->barPainted = true;
    cell.extra->barRight = static_cast<float>(right);
    cell.extra->barColor = ecgBarColor;
  }
  int x = bg.Left + kTextMargin;
  for (int icon : {cell.icon, cell.extraIcon}) {
    if (icon < 0 || !images_) continue;
    DrawIcon(dc, icon, x, r.Top + (r.Height() - images_->ImageHeight()) / 2);
    x += IconWidth() + kTextMargin;
  }
  if (cell.text.empty()) return;
  gfx::Rect text{x, bg.Top, bg.Right - kTextMargin, bg.Bottom};
  if (text.IsEmpty()) return;
  const gfx::Font& font = cell.Font() ? *cell.Font() : Font();
  if (!(dc.CurrentFont() == font)) dc.SelectFont(font);
  dc.SetTextColor(selected ? gfx::vbHighlightText : (cell.fore != ecgNoColor ? cell.fore : ForeColor()));
  dc.DrawText(cell.text, text, cell.flags | gfx::DT_NOPREFIX);
}

void ListGrid::DrawScrollBars(gfx::DeviceContext& dc) {
  const gfx::Rect area = RowsArea();
  if (ShowsVScroll()) flat::VScrollBar(dc, ScrollBarRect(true), vertScroll_, area.Height(), TotalRowsHeight());
  if (ShowsHScroll()) {
    const gfx::Rect bar = ScrollBarRect(false);
    flat::Fill(dc, bar, gfx::vbScrollBars);
    const gfx::Rect left{bar.Left, bar.Top, bar.Left + kScrollBar, bar.Bottom};
    const gfx::Rect right{bar.Right - kScrollBar, bar.Top, bar.Right, bar.Bottom};
    for (const auto& [box, dir] : {std::pair{left, 2}, std::pair{right, 3}}) {
      flat::Fill(dc, box, gfx::vbButtonFace);
      flat::Frame(dc, box, flat::kFrame);
      flat::Arrow(dc, box, dir, gfx::vbButtonText);
    }
    const gfx::Rect t = ThumbRect(false, horzScroll_);
    flat::Fill(dc, t, gfx::vbButtonFace);
    flat::Frame(dc, t, flat::kFrame);
  }
  if (ShowsVScroll() && ShowsHScroll())
    flat::Fill(dc, {area.Right, area.Bottom, PixelWidth(), PixelHeight()}, gfx::vbButtonFace);
}

void ListGrid::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const gfx::Rect area = RowsArea();
  const gfx::Rect rowsInvalid = area.Intersect(pc.invalid);
  flat::Fill(dc, rowsInvalid, BackColor());
  if (header_) DrawHeader(dc, pc.invalid);
  if (!rowsInvalid.IsEmpty() && !rows_.empty()) {
    gfx::DcGuard keep(dc);
    dc.IntersectClipRect(rowsInvalid);
    dc.SelectFont(Font());
    dc.SetBkMode(gfx::TRANSPARENT);
    // The columns that meet the area, left to right.
    struct Shown {
      size_t slot;
      int left, right;
    };
    std::vector<Shown> shown;
    int x = -horzScroll_;
    for (size_t s : order_) {
      if (!columns_[s].visible) continue;
      const int right = x + columns_[s].width;
      if (right > rowsInvalid.Left && x < rowsInvalid.Right) shown.push_back({s, x, right});
      x += columns_[s].width;
    }
    const int rowsRight = x;
    const auto& tops = RowTops();
    const int offset = area.Top - vertScroll_;
    // The first row that meets the area, then down until one starts below it.
    size_t r = static_cast<size_t>(
        std::upper_bound(tops.begin(), tops.end(), rowsInvalid.Top - offset) - tops.begin() - 1);
    for (; r < rows_.size() && tops[r] + offset < rowsInvalid.Bottom; ++r) {
      const int top = tops[r] + offset, bottom = tops[r + 1] + offset;
      const int row = static_cast<int>(r) + 1;
      Row& data = rows_[r];
      const bool rowSelected =
          std::any_of(data.cells.begin(), data.cells.end(), [](const GridCell& c) { return c.selected; });
      bool skip = false;
      DrawRow.Raise(row, dc, gfx::Rect{-horzScroll_, top, rowsRight, bottom}, rowSelected, skip);
      if (skip) continue;
      for (const Shown& s : shown) {
        GridCell& cell = data.cells[s.slot];
        const gfx::Rect cellRect{s.left, top, s.right, bottom};
        bool skipCell = false;
        DrawCell.Raise(row, static_cast<int>(s.slot) + 1, dc, cellRect, cell.selected, skipCell);
        if (!skipCell) DrawCellDefault(dc, cell, cellRect, cell.selected);
      }
      if (gridLines_) {
        flat::Fill(dc, {rowsInvalid.Left, bottom - 1, std::min(rowsRight, rowsInvalid.Right), bottom}, gridLineColor_);
        for (const Shown& s : shown) flat::Fill(dc, {s.right - 1, top, s.right, bottom}, gridLineColor_);
      }
      if (HasFocus() && row == currentRow_) {
        const int column = currentCol_ > 0 ? currentCol_ : 1;
        if (rowMode_) dc.DrawFocusRect({-horzScroll_, top, rowsRight, bottom});
        else if (column <= Columns()) dc.DrawFocusRect(CellRect(row, column));
      }
    }
  }
  DrawScrollBars(dc);
}
}  // namespace qor::forms
