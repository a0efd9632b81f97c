#pragma once
// GanttPainter: draws a Gantt board's chart (GantScheds) for one paint, where its geometry
// (GanttGeometry) places everything. The background shows the day's past in grey and its
// future in white; then each row on the chart is drawn from the model.
//
// A technician row, back to front: every second row's stripe (class 25), the off-duty time
// before and after the shift (class 17; the left area framed) or the not-scheduled fill over
// the whole row (class 18), each with its text where it fits; in display modes 0 and 1 the
// smart gaps (smart-assign boards, class 8, labelled with the travel distance) and the
// route's entities in sort order: the travel band (hatched class 19, 20 when the order ran
// late), the bar in its class (red for an order in error, class 13 for the order the
// technician's last status names), framed red when selected, a second frame inside on a bar
// lying on top of others with the number it covers, and the bar's display codes; in modes 0
// and 2 the band of the technician's statuses up to the current minute. The last late order
// of a row is moved to the end of the sort order, so from the next paint on it is on top.
// A pool row: the order's slot bar on the time axis and, at the chart's left, a box as wide
// as its duration with its display codes, framed red when selected.
//
// Every colour comes from EntityColors by display class; a text is drawn only where it fits
// (its width plus 5 pixels), measured by the board's text measure (the font's own through
// the device context unless a test set one); its colour black or white, whichever reads
// better on the fill. A step whose model call fails is left out and the paint goes on. Trace
// lines (with technician names) go to the board's trace log only, and only when it is on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Geometry.h"
#include "Web/Stavelin/GanttBoard/GanttGeometry.h"
#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor::gfx {
class Brush;
class DeviceContext;
}  // namespace qor::gfx

namespace qor::stavelin {

class EntityColors;
class cDisplayCode;
class FSR;
class GantScheds;
class RouteStack;
class Workorder;

class GanttPainter {
 public:
  // A bar's label: the job type's display code, and of a work order a blank and its IVR call
  // type's and status's codes (the entity's own texts without codes).
  static std::string EntityText(const std::shared_ptr<cDisplayCode>& codes, IRouteEntity& entity);
  // The same from the entity's short description, read before.
  static std::string EntityText(const std::shared_ptr<cDisplayCode>& codes, IRouteEntity& entity,
                                const std::string& shortDesc);
  // The width in pixels of a text in a font (without the 5 pixels of room).
  using TextMeasure = std::function<int(std::string_view text, const gfx::Font& font)>;

  GanttPainter(GantScheds& board, const GanttGeometry& geometry, gfx::DeviceContext& dc);

  // The chart's background and its rows on the chart, clipped to the chart's area and to
  // area when given (only the rows and entities that reach into it are drawn).
  void DrawChart(const gfx::Rect* area = nullptr);
  // Whether anything drawn so far was filled with a hatch or a pattern, which are laid from
  // the window's corner: such a picture moved by other than whole cells differs from a fresh
  // one.
  bool Patterned() const { return patterned_; }

  // The parts of a technician row that do not move with the time axis when the chart moves
  // from before to now: its first lane when it shows a shift area (their texts stand at the
  // chart's edges), and the bars cut at an edge of the chart before or now (their labels
  // stand in the part shown). Chart pixels of now.
  std::vector<gfx::Rect> EdgeAreas(int row, const GanttGeometry& before) const;

  // Sets the text colour of dc to white on a colour whose components average below 128 and
  // to black otherwise (system colours through the platform's palette).
  static void SetContrastTextColor(gfx::Color colour, gfx::DeviceContext& dc);

 private:
  void Trace(const char* text) const;
  void Background();
  // The past's grey and the future's white from top to bottom (chart pixels).
  void BackgroundBand(int top, int bottom);
  void TechRow(int row);
  void ShiftAreas(int row, FSR& tech);
  // The minutes the chart shows, whole twips a minute into the chart's twips.
  int32_t VisibleMinutes() const;
  void PoolRow(int row);
  // GanttPainterRoute.cpp: the route's entities, the smart gaps and the status band.
  void RouteEntities(int row, FSR& tech);
  // The k-th entity of the row's route (in sort order).
  void Entity(int row, FSR& tech, RouteStack& stack, size_t k, std::shared_ptr<Workorder>& late);
  void SmartGaps(int row, FSR& tech);
  void StatusBand(int row, FSR& tech);
  void StatusSegment(const gfx::Rect& band, int32_t from, int32_t to, const std::string& text, int16_t cls);

  // Whether a text fits a width; width receives its measured width plus 5.
  bool Fits(const std::string& text, int room, int& width);
  // Draws a text at x, its top at whole(top + (bottom - top) \ 2 - size x factor).
  void Text(int x, const gfx::Rect& r, const std::string& text, double factor);
  void SetFontSize(double points);
  void Fill(const gfx::Rect& r, int16_t cls);
  // Fills with brush, noting a brush that is not solid.
  void FillWith(const gfx::Rect& r, const gfx::Brush& brush);
  // The frames' brushes.
  static const gfx::Brush& Black();
  static const gfx::Brush& Red();
  void Frame(const gfx::Rect& r, const gfx::Brush& brush);
  // The bar's display codes: the short description's, and for a work order a blank and the
  // codes of its call type and call status.
  std::string BarText(IRouteEntity& entity);
  bool Selected(IRouteEntity& entity) const;

  GantScheds& board_;
  const GanttGeometry& g_;
  gfx::Rect clip_;
  gfx::DeviceContext& dc_;
  const EntityColors& colors_;
  gfx::Font font_;
  bool tracing_;
  bool patterned_ = false;
};

}  // namespace qor::stavelin
