#pragma once
// The reference of bench_scorecard: the scorecard's refresh done the plainest competent way.
// It loads the same "PLYData" message with the web-data library (as the bare load does),
// splits the rows of its tables once (FieldCodec::PlainFieldEnds, the web data's own scan),
// sums every unit's fourteen counters and its general figures in plain records, rolls them up
// the business-unit tree, sums the chosen units' counters by job type and class, makes the
// texts of the three grids (the hierarchy by work orders and by points, each unit under its
// parent with the children by caption; the summary's grand total, class totals and job types
// with their classes, by description) and paints each view once on a bare Cairo surface: the
// cells on screen with their backgrounds, lines and texts from one Pango layout per font,
// and the summary's value labels.
//
// What it leaves out is what the scorecard keeps beyond the figures: row and node objects, an
// outline with keys, collapsed state, profiles, the list of units, the tool bar and tabs.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebFieldCursor.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Pellory/Model/Globals.h"
#include "bench/BareCairo.h"

namespace bench {

class PlainScorecard {
 public:
  static constexpr int kCounters = 14;
  using Counters = std::array<int32_t, kCounters>;
  using Texts = std::vector<std::vector<std::string>>;  // rows of cells, the header rows left out

  // Where a view's grid stands and how it is cut into cells (pixels), taken from the
  // scorecard's own layout once.
  struct GridGeometry {
    int left = 0, top = 0, width = 0, height = 0;
    int headerHeight = 0, rowHeight = 0;
    std::vector<int> columns;  // widths
  };

  // The message text loaded, the figures made: the hierarchy over every unit, the summary
  // over summaryRoot and every unit below it.
  void Refresh(const std::string& xml, const std::string& summaryRoot) {
    message_ = std::make_shared<qor::QorWebMessage>();
    message_->LoadXMLString(xml);
    auto data = message_->Children(1).AsObjectOf<qor::QorWebData>();
    ReadUnits(*data->Table(qor::Variant("BusinessUnits")));
    ReadDescriptions(*data->Table(qor::Variant("JobTypes")), typeDesc_);
    ReadDescriptions(*data->Table(qor::Variant("JobClasses")), classDesc_);
    ReadGeneral(*data->Table(qor::Variant("BUGeneralInfo")));
    MakeTree(summaryRoot);
    ReadDetails(*data->Table(qor::Variant("BUDetailsInfo")));
    MakeHierarchy();
    MakeSummary();
  }

  // Paints the summary (view 0) or the hierarchy by work orders (view 1) on the surface.
  void Paint(int view, BareCairo& surface, const GridGeometry& grid) {
    cairo_t* cr = surface.cr;
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_paint(cr);
    if (view == 0) {
      for (size_t i = 0; i < labels_.size(); ++i)
        DrawText(surface, labels_[i], 16 + static_cast<int>(i % 4) * 120, 120 + static_cast<int>(i / 4) * 17, 110,
                 false, true);
    }
    const Texts& rows = view == 0 ? summary_ : hierarchy_[0];
    const int bottom = grid.top + grid.height;
    size_t shown = 0;
    while (shown < rows.size() && grid.top + grid.headerHeight + static_cast<int>(shown) * grid.rowHeight < bottom)
      ++shown;
    cairo_save(cr);
    cairo_rectangle(cr, grid.left, grid.top, grid.width, grid.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The backgrounds: the header band and the summary's node rows (every unit of the
    // hierarchy has its figures: the session holds them all).
    FillBand(cr, grid, grid.top, grid.headerHeight, 253, 252, 217);
    for (size_t r = 0; r < shown; ++r) {
      const int y = grid.top + grid.headerHeight + static_cast<int>(r) * grid.rowHeight;
      if (view == 0 && summaryNode_[r]) FillBand(cr, grid, y, grid.rowHeight, 224, 224, 224);
    }
    // The lines as one path.
    const int last = grid.top + grid.headerHeight + static_cast<int>(shown) * grid.rowHeight;
    for (int y = grid.top + grid.headerHeight; y <= last; y += grid.rowHeight) {
      cairo_move_to(cr, grid.left, y + 0.5);
      cairo_line_to(cr, grid.left + grid.width, y + 0.5);
    }
    for (int x = grid.left, c = 0; c < static_cast<int>(grid.columns.size()); x += grid.columns[c++]) {
      cairo_move_to(cr, x + 0.5, grid.top);
      cairo_line_to(cr, x + 0.5, last);
    }
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The texts, names to the left and figures to the right of their cells.
    for (size_t r = 0; r < shown; ++r) {
      const int y = grid.top + grid.headerHeight + static_cast<int>(r) * grid.rowHeight;
      const bool bold = view == 0 && summaryNode_[r];
      int x = grid.left;
      for (size_t c = 0; c < rows[r].size() && c < grid.columns.size(); ++c) {
        const int w = grid.columns[c];
        const bool name = view == 0 ? c == 2 : c == 0;
        if (w > 0 && !rows[r][c].empty()) DrawText(surface, rows[r][c], x + 3, y + 2, w - 6, bold, !name);
        x += w;
      }
    }
    cairo_restore(cr);
    cairo_surface_flush(surface.surface);
  }

  // The grids' texts, rows from 2 on in the scorecard's numbering: the summary (17 columns),
  // the hierarchy by work orders and by points (12 columns).
  const Texts& Summary() const { return summary_; }
  const Texts& Hierarchy(int points) const { return hierarchy_[points]; }

  // Frees the message and the figures (untimed, as each side frees its own).
  void Release() {
    auto bold = std::move(bold_);  // kept, as a program keeps its laid-out texts
    *this = PlainScorecard();
    bold_ = std::move(bold);
  }

 private:
  struct Unit {
    std::string_view id, desc, parent;
    int32_t tech = 0, worked = 0, remaining = 0;
    bool general = false, inSummary = false;
    size_t up = SIZE_MAX;  // the parent's place; none for the root
    Counters total{};
    std::vector<size_t> children;
  };
  struct Pair {
    size_t type, cls;  // numbers of their codes
    Counters sums{};
  };
  struct Split {
    std::string text;
    std::vector<uint32_t> ends;
    std::vector<std::pair<size_t, size_t>> rows;  // start of each row's text and of its ends
    std::vector<size_t> counts;
    std::string_view Field(size_t row, size_t column) const {
      if (column >= counts[row]) return {};
      const uint32_t* e = ends.data() + rows[row].second;
      const uint32_t from = column == 0 ? 0 : e[column - 1] + 1;
      return std::string_view(text).substr(rows[row].first + from, e[column] - from);
    }
  };

  static int32_t Whole(std::string_view text) {
    int32_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
  }

  // Every row of a table split once, into a copy of its own.
  static void SplitRows(qor::QorWebTable& table, Split& into) {
    table.Wrapper()->RowNodes().VisitTexts([&](size_t, std::string_view row) {
      const size_t from = into.text.size(), used = into.ends.size();
      into.text.append(row);
      into.ends.resize(used + row.size() + 1);
      bool cr = false;
      const size_t count = qor::FieldCodec::PlainFieldEnds(row, into.ends.data() + used, cr);
      into.ends.resize(used + count);
      into.rows.emplace_back(from, used);
      into.counts.push_back(count);
    });
  }

  void ReadUnits(qor::QorWebTable& table) {
    SplitRows(table, unitRows_);
    units_.reserve(unitRows_.rows.size());
    for (size_t r = 0; r < unitRows_.rows.size(); ++r) {
      Unit u;
      u.id = unitRows_.Field(r, 0);
      u.desc = unitRows_.Field(r, 1);
      u.parent = unitRows_.Field(r, 2);
      if (index_.emplace(u.id, units_.size()).second) units_.push_back(u);
    }
  }

  void ReadDescriptions(qor::QorWebTable& table, std::unordered_map<std::string_view, std::string_view>& into) {
    Split& split = table.Name() == "JobTypes" ? types_ : classes_;
    SplitRows(table, split);
    for (size_t r = 0; r < split.rows.size(); ++r) into.emplace(split.Field(r, 0), split.Field(r, 1));
  }

  // Visits the fields of every row of a table in turn, read by the library's field cursor
  // (no row object, the rows read ahead in memory).
  template <class F>
  static void VisitRows(qor::QorWebTable& table, F&& visit) {
    qor::QorWebFieldCursor cursor(table);
    cursor.ReadEach([&](int32_t) { visit([&cursor](size_t column) { return cursor.Field(column); }); });
  }

  void ReadGeneral(qor::QorWebTable& table) {
    VisitRows(table, [&](const auto& field) {
      const auto found = index_.find(field(0));
      if (found == index_.end() || units_[found->second].general) return;
      Unit& u = units_[found->second];
      u.general = true;
      u.tech = Whole(field(2));
      u.worked = Whole(field(3));
      u.remaining = Whole(field(4));
    });
  }

  // A code's number among the codes met so far (job types or classes), given at its first
  // meeting.
  static size_t NumberOf(std::unordered_map<std::string_view, size_t>& numbers, std::deque<std::string>& codes,
                         std::string_view code) {
    const auto found = numbers.find(code);
    if (found != numbers.end()) return found->second;
    codes.emplace_back(code);
    return numbers.emplace(codes.back(), codes.size() - 1).first->second;
  }

  // A unit stands under its parent, or under the root "#" when its parent is not in the
  // table; the summary takes its root and every unit below it.
  void MakeTree(const std::string& summaryRoot) {
    const auto top = index_.find("#");
    root_ = top == index_.end() ? units_.size() : top->second;
    for (size_t i = 0; i < units_.size(); ++i) {
      if (i == root_) continue;
      const auto parent = index_.find(units_[i].parent);
      units_[i].up = parent != index_.end() && parent->second != i ? parent->second : root_;
      if (units_[i].up < units_.size()) units_[units_[i].up].children.push_back(i);
    }
    if (const auto root = index_.find(summaryRoot); root != index_.end()) {
      std::vector<size_t> todo{root->second};
      while (!todo.empty()) {
        Unit& u = units_[todo.back()];
        todo.pop_back();
        u.inSummary = true;
        todo.insert(todo.end(), u.children.begin(), u.children.end());
      }
    }
  }

  void ReadDetails(qor::QorWebTable& table) {
    // The rows come unit by unit: the unit of the row before is asked first.
    size_t unit = units_.size();
    std::string_view unitId;
    size_t type = 0, cls = 0;
    VisitRows(table, [&](const auto& field) {
      const std::string_view id = field(0);
      if (unit == units_.size() || id != unitId) {
        const auto found = index_.find(id);
        if (found == index_.end()) return;
        unit = found->second;
        unitId = units_[unit].id;
      }
      Unit& u = units_[unit];
      Counters c;
      for (int i = 0; i < kCounters; ++i) c[i] = Whole(field(3 + i));
      for (int i = 0; i < kCounters; ++i) u.total[i] += c[i];
      if (!u.inSummary) return;
      const std::string_view t = field(1), k = field(2);
      // Neighbouring rows often share their type: its number is asked for only when it changes.
      if (typeCodes_.empty() || t != typeCodes_[type]) type = NumberOf(typeNumbers_, typeCodes_, t);
      if (classCodes_.empty() || k != classCodes_[cls]) cls = NumberOf(classNumbers_, classCodes_, k);
      if (pairOf_.size() <= type) pairOf_.resize(type + 1);
      std::vector<size_t>& of = pairOf_[type];
      if (of.size() <= cls) of.resize(cls + 1, SIZE_MAX);
      if (of[cls] == SIZE_MAX) {
        of[cls] = pairs_.size();
        pairs_.push_back({type, cls, {}});
      }
      for (int i = 0; i < kCounters; ++i) pairs_[of[cls]].sums[i] += c[i];
    });
  }

  std::string_view Described(const std::unordered_map<std::string_view, std::string_view>& of,
                             std::string_view code) const {
    const auto found = of.find(code);
    return found == of.end() || found->second.empty() ? code : found->second;
  }

  // Each unit's figures with all its descendants', the rows in tree order, children by caption.
  void MakeHierarchy() {
    if (root_ == units_.size()) return;
    std::vector<Counters> subtree(units_.size());
    std::vector<std::array<int32_t, 3>> general(units_.size());
    auto byCaption = [this](size_t a, size_t b) { return units_[a].desc < units_[b].desc; };
    for (Unit& u : units_) std::sort(u.children.begin(), u.children.end(), byCaption);
    std::vector<size_t> rows, stack{root_};
    rows.reserve(units_.size());
    while (!stack.empty()) {
      const size_t u = stack.back();
      stack.pop_back();
      rows.push_back(u);
      stack.insert(stack.end(), units_[u].children.rbegin(), units_[u].children.rend());
    }
    // From the leaves up: every unit's row comes after its parent's.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
      const Unit& u = units_[*r];
      for (int i = 0; i < kCounters; ++i) subtree[*r][i] += u.total[i];
      general[*r][0] += u.tech;
      general[*r][1] += u.remaining;
      general[*r][2] += u.worked;
      if (u.up >= units_.size()) continue;
      for (int i = 0; i < kCounters; ++i) subtree[u.up][i] += subtree[*r][i];
      for (int i = 0; i < 3; ++i) general[u.up][i] += general[*r][i];
    }
    for (int points = 0; points < 2; ++points) {
      Texts& grid = hierarchy_[points];
      grid.reserve(rows.size());
      for (size_t u : rows) {
        std::vector<std::string> cells(12);
        cells[0] = units_[u].desc;
        for (int i = 0; i < 3; ++i) cells[1 + i] = std::to_string(general[u][i]);
        for (int i = 0; i < 7; ++i) cells[4 + i] = std::to_string(subtree[u][points * 7 + i]);
        cells[11] = qor::pellory::RateText(qor::pellory::SafeDivide(subtree[u][points * 7 + 4], general[u][2]));
        grid.push_back(std::move(cells));
      }
    }
  }

  // The grand total, the class totals by description, then each job type by description with
  // its classes by description beneath it.
  void MakeSummary() {
    Counters grand{};
    std::unordered_map<std::string_view, Counters> classTotals;
    std::int32_t tech = 0, worked = 0, remaining = 0;
    for (const Unit& u : units_) {
      if (!u.inSummary) continue;
      tech += u.tech, worked += u.worked, remaining += u.remaining;
      for (int i = 0; i < kCounters; ++i) grand[i] += u.total[i];
    }
    for (const Pair& p : pairs_)
      for (int i = 0; i < kCounters; ++i) classTotals[classCodes_[p.cls]][i] += p.sums[i];
    auto row = [](std::string_view hidden, std::string_view caption, const Counters& c, bool node) {
      std::vector<std::string> cells(17);
      cells[1] = hidden;
      cells[2] = caption;
      for (int i = 0; i < kCounters; ++i) cells[3 + i] = node && c[i] == 0 ? std::string() : std::to_string(c[i]);
      return cells;
    };
    summary_.push_back(row("Total", "Total", grand, false));
    summaryNode_.push_back(true);
    std::vector<std::pair<std::string_view, const Counters*>> totals;
    for (const auto& [cls, sums] : classTotals) totals.emplace_back(Described(classDesc_, cls), &sums);
    std::sort(totals.begin(), totals.end());
    for (const auto& [desc, sums] : totals) {
      summary_.push_back(row("Total", desc, *sums, false));
      summaryNode_.push_back(false);
    }
    std::vector<const Pair*> byRow;
    for (const Pair& p : pairs_) byRow.push_back(&p);
    std::sort(byRow.begin(), byRow.end(), [this](const Pair* a, const Pair* b) {
      const auto ta = Described(typeDesc_, typeCodes_[a->type]), tb = Described(typeDesc_, typeCodes_[b->type]);
      if (ta != tb) return ta < tb;
      return Described(classDesc_, classCodes_[a->cls]) < Described(classDesc_, classCodes_[b->cls]);
    });
    for (size_t i = 0; i < byRow.size();) {
      const std::string_view type = Described(typeDesc_, typeCodes_[byRow[i]->type]);
      Counters node{};
      size_t end = i;
      for (; end < byRow.size() && Described(typeDesc_, typeCodes_[byRow[end]->type]) == type; ++end)
        for (int k = 0; k < kCounters; ++k) node[k] += byRow[end]->sums[k];
      summary_.push_back(row(type, type, node, true));
      summaryNode_.push_back(true);
      for (; i < end; ++i) {
        summary_.push_back(row(type, Described(classDesc_, classCodes_[byRow[i]->cls]), byRow[i]->sums, false));
        summaryNode_.push_back(false);
      }
    }
    // The value labels: technicians, hours, work orders and points done and open, the rates.
    using qor::pellory::RateText;
    using qor::pellory::SafeDivide;
    labels_ = {std::to_string(tech),       std::to_string(worked),    std::to_string(remaining),
               std::to_string(grand[4]),   std::to_string(grand[0]),  std::to_string(grand[11]),
               std::to_string(grand[7]),   RateText(SafeDivide(grand[4], worked)),
               RateText(SafeDivide(grand[11], worked)), RateText(SafeDivide(grand[0], remaining)),
               RateText(SafeDivide(grand[7], remaining))};
  }

  static void FillBand(cairo_t* cr, const GridGeometry& grid, int y, int h, int red, int green, int blue) {
    cairo_set_source_rgb(cr, red / 255.0, green / 255.0, blue / 255.0);
    cairo_rectangle(cr, grid.left, y, grid.width, h);
    cairo_fill(cr);
  }

  // One text in the cell from x, y of width w: against its right edge or its left, bold or
  // not. Each text is laid out once and kept, as a program drawing the same figures again
  // would keep them.
  void DrawText(BareCairo& surface, const std::string& text, int x, int y, int w, bool bold, bool right) {
    PangoLayout* layout = bold ? BoldLayout(surface, text) : surface.KeptLayout(text);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    cairo_t* cr = surface.cr;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, right ? x + w - std::min(tw, w) : x, y);
    pango_cairo_show_layout(cr, layout);
  }

  PangoLayout* BoldLayout(BareCairo& surface, const std::string& text) {
    std::shared_ptr<PangoLayout>& kept = (*bold_)[text];
    if (!kept) {
      kept = std::shared_ptr<PangoLayout>(pango_layout_copy(surface.layout), Unref());
      PangoFontDescription* d = pango_font_description_copy(pango_layout_get_font_description(surface.layout));
      pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
      pango_layout_set_font_description(kept.get(), d);
      pango_font_description_free(d);
      pango_layout_set_text(kept.get(), text.data(), static_cast<int>(text.size()));
    }
    return kept.get();
  }

  struct Unref {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
  };

  std::vector<Unit> units_;
  std::shared_ptr<qor::QorWebMessage> message_;
  Split unitRows_, types_, classes_;
  std::unordered_map<std::string_view, size_t> typeNumbers_, classNumbers_;
  std::deque<std::string> typeCodes_, classCodes_;  // the codes met, in the order met
  std::vector<std::vector<size_t>> pairOf_;  // by type and class number, the pair's place
  std::unordered_map<std::string_view, size_t> index_;
  std::unordered_map<std::string_view, std::string_view> typeDesc_, classDesc_;
  size_t root_ = 0;
  std::vector<Pair> pairs_;
  Texts summary_;
  std::vector<bool> summaryNode_;
  std::array<Texts, 2> hierarchy_;
  std::vector<std::string> labels_;
  // The bold texts laid out so far (kept across refreshes, as the surface keeps the others).
  std::shared_ptr<std::unordered_map<std::string, std::shared_ptr<PangoLayout>>> bold_ =
      std::make_shared<std::unordered_map<std::string, std::shared_ptr<PangoLayout>>>();
};

}  // namespace bench
