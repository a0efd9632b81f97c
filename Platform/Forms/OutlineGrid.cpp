#include "Platform/Forms/OutlineGrid.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/FlexGridConstants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"

namespace qor::forms {

namespace {
constexpr int kBox = 9;      // the expand/collapse box, pixels
constexpr int kIndent = 12;  // pixels per outline level

// One field of a comma-separated line.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}
}  // namespace

OutlineGrid::OutlineGrid(Control& container, std::string name) : FlexGrid(container, std::move(name)) {
  // Equal neighbours of a row merge once the row asks for it (MergeAcross).
  SetMergeCells(flexMergeFree);
}

void OutlineGrid::SetRowCount(int n) {
  SetRows(n);
  OutlineChanged();
}

const std::string& OutlineGrid::RowKey(int row) const {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".RowKey");
  return rows_[row].key;
}

void OutlineGrid::SetRowKey(int row, std::string key) {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".RowKey");
  rows_[row].key = std::move(key);
}

int OutlineGrid::FindRowByKey(const std::string& key) const {
  for (int r = 0; r < Rows(); ++r)
    if (rows_[r].key == key) return r;
  return -1;
}

void OutlineGrid::AddRow(const std::string& text, std::optional<int> row) {
  AddItem(text, row);
  OutlineChanged();  // a row added under a collapsed node is hidden with it
}

void OutlineGrid::RemoveRow(int row) {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".RemoveRow");
  rows_.erase(rows_.begin() + row);
  if (row < FixedRows()) SetFixedRows(FixedRows() - 1);
  RowsChanged();
  OutlineChanged();
}

void OutlineGrid::CellRange(int setting, int row1, int col1, int row2, int col2, const Variant& value) {
  for (int r : {row1, row2})
    if (r < 0 || r >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".CellRange");
  for (int c : {col1, col2})
    if (c < 0 || c >= Cols()) Raise(err::InvalidPropertyArrayIndex, Name() + ".CellRange");
  if (setting != flexcpText && setting != flexcpBackColor && setting != flexcpForeColor && setting != flexcpFontBold)
    Raise(err::InvalidPropertyValue, Name() + ".CellRange");
  const std::string text = setting == flexcpText ? CStr(value) : std::string();
  const int32_t number = setting == flexcpBackColor || setting == flexcpForeColor ? CLng(value) : 0;
  const bool on = setting == flexcpFontBold && CBool(value);
  for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
    for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c) {
      Cell& cell = rows_[r].cells[c];
      if (setting == flexcpText) cell.text = text;
      else if (setting == flexcpBackColor) cell.backColor = static_cast<OleColor>(number);
      else if (setting == flexcpForeColor) cell.foreColor = static_cast<OleColor>(number);
      else cell.bold = on;
    }
  RowsChanged();
}

// --- grouping --------------------------------------------------------------------------

void OutlineGrid::Group(int function) {
  if (function != flexSTClear) Raise(err::InvalidProcedureCall, Name() + ".Group");
  for (int r = Rows() - 1; r >= FixedRows(); --r)
    if (rows_[r].node) rows_.erase(rows_.begin() + r);
  RowsChanged();
  OutlineChanged();
}

void OutlineGrid::Group(int function, int groupCol, OleColor backColor, bool bold) {
  if (function != flexSTNone) Raise(err::InvalidProcedureCall, Name() + ".Group");
  if (groupCol < 0 || groupCol >= Cols()) Raise(err::InvalidPropertyArrayIndex, Name() + ".Group");
  for (int r = FixedRows(); r < Rows(); ++r) {
    if (rows_[r].node) continue;
    const std::string& text = rows_[r].cells[groupCol].text;
    const bool startsRun = r == FixedRows() || rows_[r - 1].node || rows_[r - 1].cells[groupCol].text != text;
    if (!startsRun) continue;
    RowInfo node = NewRow();
    node.node = true;
    node.level = groupCol;
    node.cells[groupCol].text = text;
    if (captionCol_ >= 0 && captionCol_ < Cols()) node.cells[captionCol_].text = text;
    for (auto& cell : node.cells) {
      cell.backColor = backColor;
      if (bold) cell.bold = true;
    }
    rows_.insert(rows_.begin() + r, std::move(node));
    ++r;
  }
  RowsChanged();
  OutlineChanged();
}

void OutlineGrid::Group(int function, int groupCol, int totalCol, const std::string& format, bool bold) {
  if (function != flexSTSum) Raise(err::InvalidProcedureCall, Name() + ".Group");
  if (totalCol < 0 || totalCol >= Cols()) Raise(err::InvalidPropertyArrayIndex, Name() + ".Group");
  for (int r = FixedRows(); r < Rows(); ++r) {
    if (!rows_[r].node || rows_[r].level != groupCol) continue;
    double sum = 0;
    for (int q = r + 1; q < SubtreeEnd(r); ++q)
      if (!rows_[q].node) sum += Val(rows_[q].cells[totalCol].text);
    Cell& cell = rows_[r].cells[totalCol];
    cell.text = Format(Variant(sum), format);
    if (bold) cell.bold = true;
  }
  RowsChanged();
}

void OutlineGrid::SetCaptionCol(int col) {
  if (col < -1 || col >= Cols()) Raise(err::InvalidPropertyValue, Name() + ".CaptionCol");
  captionCol_ = col;
}

void OutlineGrid::SetOutlineCol(int col) {
  if (col < 0 || col >= Cols()) Raise(err::InvalidPropertyValue, Name() + ".OutlineCol");
  outlineCol_ = col;
  RowsChanged();
}

void OutlineGrid::SortSelection(int how) {
  if (how < flexSortGenericAscending || how > flexSortStringDescending)
    Raise(err::InvalidPropertyValue, Name() + ".SortSelection");
  int r1 = std::min(Row(), RowSel()), r2 = std::max(Row(), RowSel());
  if (r1 == r2) {
    r1 = FixedRows();
    r2 = Rows() - 1;
  }
  if (r1 >= r2) return;
  SortRows(r1, r2, std::min(Col(), ColSel()), std::max(Col(), ColSel()), how);
  OutlineChanged();
}

// --- nodes -----------------------------------------------------------------------------

bool OutlineGrid::IsNodeRow(int row) const {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".IsNodeRow");
  return rows_[row].node;
}

void OutlineGrid::SetIsNodeRow(int row, bool on) {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".IsNodeRow");
  rows_[row].node = on;
  OutlineChanged();
}

int OutlineGrid::RowLevel(int row) const {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".RowLevel");
  return rows_[row].level;
}

void OutlineGrid::SetRowLevel(int row, int level) {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".RowLevel");
  if (level < 0) Raise(err::InvalidPropertyValue, Name() + ".RowLevel");
  rows_[row].level = level;
  OutlineChanged();
}

int OutlineGrid::NodeState(int row) const {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".NodeState");
  return rows_[row].collapsed ? flexOutlineCollapsed : flexOutlineExpanded;
}

void OutlineGrid::SetNodeState(int row, int state) {
  if (row < 0 || row >= Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".NodeState");
  if (state != flexOutlineExpanded && state != flexOutlineCollapsed)
    Raise(err::InvalidPropertyValue, Name() + ".NodeState");
  const bool collapsed = state == flexOutlineCollapsed;
  if (rows_[row].collapsed == collapsed) return;
  rows_[row].collapsed = collapsed;
  OutlineChanged();
}

OutlineNode OutlineGrid::NodeAt(int row) {
  if (row < 0 || row >= Rows() || !rows_[row].node) Raise(err::InvalidProcedureCall, Name() + ".NodeAt");
  return OutlineNode(*this, rows_[row].id);
}

OutlineNode OutlineGrid::NodeAt(const std::string& key) { return NodeAt(FindRowByKey(key)); }

int OutlineGrid::RowOfId(uint64_t id) const {
  for (int r = 0; r < Rows(); ++r)
    if (rows_[r].id == id && rows_[r].node) return r;
  Raise(err::InvalidProcedureCall, Name() + ".Node");
}

int OutlineGrid::SubtreeEnd(int row) const {
  int end = row + 1;
  while (end < Rows() && !(rows_[end].node && rows_[end].level <= rows_[row].level)) ++end;
  return end;
}

std::vector<int> OutlineGrid::ChildRows(int row) const {
  std::vector<int> out;
  int least = INT32_MAX;
  for (int q = row + 1; q < SubtreeEnd(row); ++q) {
    if (!rows_[q].node || rows_[q].level > least) continue;
    least = rows_[q].level;
    out.push_back(q);
  }
  return out;
}

OutlineNode OutlineGrid::AddChild(int row, int relation, const std::string& caption) {
  if (relation != flexNTLastChild && relation != flexNTFirstChild)
    Raise(err::InvalidProcedureCall, Name() + ".AddChildNode");
  RowInfo child = NewRow();
  child.node = true;
  child.level = rows_[row].level + 1;
  if (outlineCol_ < Cols()) child.cells[outlineCol_].text = caption;
  const uint64_t id = child.id;
  const int at = relation == flexNTFirstChild ? row + 1 : SubtreeEnd(row);
  rows_.insert(rows_.begin() + at, std::move(child));
  RowsChanged();
  OutlineChanged();
  return OutlineNode(*this, id);
}

void OutlineGrid::MoveUnder(int row, int relation, int parentRow) {
  const int end = SubtreeEnd(row);
  if (relation != flexNMChildOf || (parentRow >= row && parentRow < end))
    Raise(err::InvalidProcedureCall, Name() + ".MoveUnder");
  const uint64_t parentId = rows_[parentRow].id;
  std::vector<RowInfo> block(std::make_move_iterator(rows_.begin() + row), std::make_move_iterator(rows_.begin() + end));
  rows_.erase(rows_.begin() + row, rows_.begin() + end);
  const int parent = RowOfId(parentId);
  const int shift = rows_[parent].level + 1 - block.front().level;
  for (auto& r : block) r.level = std::max(0, r.level + shift);
  const int at = SubtreeEnd(parent);
  rows_.insert(rows_.begin() + at, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
  RowsChanged();
  OutlineChanged();
}

void OutlineGrid::SortChildren(int row, int order) {
  if (order != flexSortGenericAscending && order != flexSortGenericDescending)
    Raise(err::InvalidProcedureCall, Name() + ".SortChildren");
  const std::vector<int> children = ChildRows(row);
  if (children.size() < 2) return;
  const int end = SubtreeEnd(row);
  // Each child with its subtree is one block; the rows before the first child stay.
  std::vector<std::vector<RowInfo>> blocks;
  for (size_t i = 0; i < children.size(); ++i) {
    const int to = i + 1 < children.size() ? children[i + 1] : end;
    blocks.emplace_back(std::make_move_iterator(rows_.begin() + children[i]), std::make_move_iterator(rows_.begin() + to));
  }
  const int col = std::min(outlineCol_, Cols() - 1);
  std::stable_sort(blocks.begin(), blocks.end(), [&](const auto& a, const auto& b) {
    const int cmp = CompareTexts(flexSortGenericAscending, a.front().cells[col].text, b.front().cells[col].text);
    return order == flexSortGenericAscending ? cmp < 0 : cmp > 0;
  });
  int at = children.front();
  for (auto& b : blocks)
    for (auto& r : b) rows_[at++] = std::move(r);
  RowsChanged();
  OutlineChanged();
}

void OutlineGrid::DeleteSubtree(int row) {
  rows_.erase(rows_.begin() + row, rows_.begin() + SubtreeEnd(row));
  RowsChanged();
  OutlineChanged();
}

void OutlineGrid::OutlineChanged() {
  if (Redraw()) UpdateHidden();
  RowsChanged();
}

void OutlineGrid::UpdateHidden() {
  // A row is hidden when a node above it whose subtree holds it is collapsed.
  struct Open {
    int level;
    bool collapsed;
  };
  std::vector<Open> open;
  int collapsedOpen = 0;
  for (int r = 0; r < Rows(); ++r) {
    RowInfo& row = rows_[r];
    if (row.node) {
      while (!open.empty() && open.back().level >= row.level) {
        collapsedOpen -= open.back().collapsed ? 1 : 0;
        open.pop_back();
      }
    }
    row.hidden = r >= FixedRows() && collapsedOpen > 0;
    if (row.node && r >= FixedRows()) {
      open.push_back({row.level, row.collapsed});
      collapsedOpen += row.collapsed ? 1 : 0;
    }
  }
}

// --- drawing and the mouse -----------------------------------------------------------------

int OutlineGrid::TextIndent(int row, int col) const {
  if (col != outlineCol_ || row < FixedRows()) return 0;
  return rows_[row].level * kIndent + (rows_[row].node ? kBox + 4 : 0);
}

gfx::Rect OutlineGrid::BoxRect(int row, const gfx::Rect& cell) const {
  const int x = cell.Left + 3 + rows_[row].level * kIndent;
  const int y = (cell.Top + cell.Bottom - kBox) / 2;
  return {x, y, x + kBox, y + kBox};
}

gfx::Rect OutlineGrid::NodeBoxRect(int row) const {
  if (row < FixedRows() || row >= Rows() || !rows_[row].node || SubtreeEnd(row) == row + 1) return {};
  const gfx::Rect cell = CellRect(row, outlineCol_);
  if (cell.Width() <= 0) return {};
  return BoxRect(row, cell);
}

// A node's box may be drawn (a node without children shows none; telling that apart costs a walk).
bool OutlineGrid::DrawsCellExtras(int row, int col) const {
  return col == outlineCol_ && row >= FixedRows() && rows_[row].node;
}

void OutlineGrid::DrawCellExtras(gfx::DeviceContext& dc, int row, int col, const gfx::Rect& r) {
  if (col != outlineCol_ || row < FixedRows() || !rows_[row].node || SubtreeEnd(row) == row + 1) return;
  const gfx::Rect box = BoxRect(row, r);
  flat::Fill(dc, box, gfx::vbWindowBackground);
  flat::Frame(dc, box, gfx::vbButtonShadow);
  const int midY = (box.Top + box.Bottom) / 2, midX = (box.Left + box.Right) / 2;
  flat::Fill(dc, {box.Left + 2, midY, box.Right - 2, midY + 1}, gfx::vbWindowText);
  if (rows_[row].collapsed) flat::Fill(dc, {midX, box.Top + 2, midX + 1, box.Bottom - 2}, gfx::vbWindowText);
}

LResult OutlineGrid::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (m == msg::WM_LBUTTONDOWN) {
    const int px = LowWordSigned(lParam), py = HighWordSigned(lParam);
    int row = -1, col = -1;
    if (CellAt(static_cast<float>(px * kTwipsPerPixel), static_cast<float>(py * kTwipsPerPixel), row, col) &&
        col == outlineCol_ && row >= FixedRows() && rows_[row].node && SubtreeEnd(row) > row + 1) {
      gfx::Rect box = BoxRect(row, CellRect(row, col));
      box = {box.Left - 2, box.Top - 2, box.Right + 2, box.Bottom + 2};  // a little room around the box
      if (box.Contains(px, py)) {
        const LResult res = FlexGrid::WindowMessage(m, wParam, lParam);
        SetNodeState(row, rows_[row].collapsed ? flexOutlineExpanded : flexOutlineCollapsed);
        return res;
      }
    }
  }
  return FlexGrid::WindowMessage(m, wParam, lParam);
}

// --- saving and printing ---------------------------------------------------------------

void OutlineGrid::SaveToFile(const std::string& file, int format, int /*options*/) {
  if (format != flexFileCommaText) Raise(err::InvalidProcedureCall, Name() + ".SaveToFile");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) Raise(err::PathFileAccessError, Name() + ".SaveToFile");
  for (const RowInfo& row : rows_) {
    for (size_t c = 0; c < row.cells.size(); ++c) {
      if (c) out << ',';
      out << CsvField(row.cells[c].text);
    }
    out << "\r\n";
  }
  out.close();
  if (!out) Raise(err::PathFileAccessError, Name() + ".SaveToFile");
}

int OutlineGrid::PrintContents(gfx::Printer& printer, const std::string& /*docName*/, bool /*showDialog*/,
                               int orientation, int marginLeft, int marginTop, int marginRight, int marginBottom,
                               const std::vector<std::string>& heading) {
  printer.SetOrientation(orientation);
  const int right = printer.Width() - marginRight, bottom = printer.Height() - marginBottom;
  if (!Redraw()) UpdateHidden();
  std::vector<int> body;
  for (int r = FixedRows(); r < Rows(); ++r)
    if (!rows_[r].hidden) body.push_back(r);
  const gfx::Font font = Font();
  constexpr int kPad = 45, kIndent = 180, kLineGap = 30;
  auto fontOf = [&](const Cell& cell) {
    gfx::Font f = font;
    if (cell.bold) f.SetBold(*cell.bold);
    return f;
  };
  // A text in lines no wider than width, broken at blanks; a word wider than the width
  // stands on a line of its own.
  auto wrap = [&](const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at <= text.size()) {
      size_t blank = text.find(' ', at);
      if (blank == std::string::npos) blank = text.size();
      const std::string word = text.substr(at, blank - at);
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && printer.TextWidth(longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      at = blank + 1;
    }
    lines.push_back(line);
    return lines;
  };
  // The cells of a row as printed: where each starts, its width, its lines.
  struct Printed {
    int col, last, x, width;
    std::vector<std::string> lines;
  };
  const int lineHeight = [&] {
    printer.SetFont(font);
    return static_cast<int>(printer.TextHeight("Ag"));
  }();
  auto layoutRow = [&](int r, int& height) {
    std::vector<Printed> cells;
    height = RowHeight(r);
    int x = marginLeft;
    for (int c = 0; c < Cols() && x < right; ++c) {
      // A merged row prints a run of equal neighbouring texts as one cell, as it shows.
      int last = c, width = ColWidth(c);
      if (MergeRow(r) && !rows_[r].cells[c].text.empty())
        while (last + 1 < Cols() && rows_[r].cells[last + 1].text == rows_[r].cells[c].text)
          width += ColWidth(++last);
      const int w = std::min(width, right - x);
      if (w > 0) {
        const Cell& cell = rows_[r].cells[c];
        const bool fixed = r < FixedRows() || c < FixedCols();
        const int indent = c == outlineCol_ && !fixed ? rows_[r].level * kIndent : 0;
        printer.SetFont(fontOf(cell));
        // A text wider than its cell goes on as many lines as it needs, and the row grows.
        std::vector<std::string> lines = cell.text.empty() ? std::vector<std::string>{std::string()}
                                                           : wrap(cell.text, w - 2 * kPad - indent);
        if (lines.size() > 1) height = std::max(height, static_cast<int>(lines.size()) * lineHeight + 2 * kLineGap);
        cells.push_back({c, last, x, w, std::move(lines)});
      }
      x += w;
      c = last;
    }
    return cells;
  };
  auto drawRow = [&](int r, int y) {
    int h = 0;
    const std::vector<Printed> cells = layoutRow(r, h);
    for (const Printed& p : cells) {
      const Cell& cell = rows_[r].cells[p.col];
      const bool fixed = r < FixedRows() || p.col < FixedCols();
      const OleColor back = cell.backColor.value_or(fixed ? BackColorFixed() : gfx::vbWhite);
      printer.Line(p.x, y, p.x + p.width, y + h, back, gfx::Canvas::LineKind::BF);
      printer.Line(p.x, y, p.x + p.width, y + h, gfx::vbButtonShadow, gfx::Canvas::LineKind::B);
      printer.SetFont(fontOf(cell));
      printer.SetForeColor(cell.foreColor.value_or(gfx::vbBlack));
      // Right-aligned columns, and figures in columns of the general alignment, print
      // right-aligned as they show.
      const int align = r < FixedRows() ? FixedAlignment(p.col) : ColAlignment(p.col);
      const bool general = align == flexAlignGeneral && !cell.text.empty() && IsNumeric(Variant(cell.text));
      const bool rightAligned = align >= flexAlignRightTop && align <= flexAlignRightBottom;
      const bool toRight = (general || rightAligned) && p.last == p.col;
      const int indent = p.col == outlineCol_ && !fixed ? rows_[r].level * kIndent : 0;
      int lineY = y + std::max(0, (h - static_cast<int>(p.lines.size()) * lineHeight) / 2);
      for (const std::string& line : p.lines) {
        const int textW = static_cast<int>(printer.TextWidth(line));
        printer.SetCurrentX(toRight ? std::max(p.x + kPad, p.x + p.width - kPad - textW) : p.x + kPad + indent);
        printer.SetCurrentY(lineY);
        printer.Print(line, false);
        lineY += lineHeight;
      }
    }
    return h;
  };
  auto heightOf = [&](int r) {
    int h = 0;
    layoutRow(r, h);
    return h;
  };
  // The heading above the grid on every page: its first line bold.
  auto drawHeading = [&] {
    int y = marginTop;
    for (size_t i = 0; i < heading.size(); ++i) {
      gfx::Font f = font;
      if (i == 0) f.SetBold(true);
      printer.SetFont(f);
      printer.SetForeColor(gfx::vbBlack);
      for (const std::string& line : wrap(heading[i], right - marginLeft)) {
        printer.SetCurrentX(marginLeft);
        printer.SetCurrentY(y);
        printer.Print(line, false);
        y += lineHeight;
      }
    }
    return heading.empty() ? y : y + lineHeight / 2;
  };
  int pages = 0;
  size_t next = 0;
  do {
    if (pages > 0) printer.NewPage();
    ++pages;
    int y = drawHeading();
    for (int r = 0; r < FixedRows(); ++r) y += drawRow(r, y);
    // At least one row a page, so a row taller than the page still moves on.
    size_t onPage = 0;
    while (next < body.size() && (onPage == 0 || y + heightOf(body[next]) <= bottom)) {
      y += drawRow(body[next++], y);
      ++onPage;
    }
  } while (next < body.size());
  printer.EndDoc();
  return pages;
}

}  // namespace qor::forms
