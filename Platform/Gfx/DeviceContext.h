#pragma once
// A device context: the drawing state (pen, brush, font, colours, modes, origin, clip)
// and the drawing operations of the platform, over a pixel surface or a vector page.
//
// Coordinates are whole device units (pixels on a surface, twips on a printer page),
// shifted by the origin. The platform's pixel rules hold on surfaces: a line leaves out
// its last point, fills leave out the right and bottom edges, shapes are not smoothed.
// Raster operations other than copy work on pixel surfaces; on vector pages those that
// ignore what is below draw as what they give and the others raise error 5 naming the
// operation. On a page pens are at least one screen pixel (15 twips) wide and dash runs
// are screen pixels. Screen text is hinted and starts on whole pixels; page text keeps
// unhinted outlines and exact positions.

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Geometry.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Region.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace qor::gfx {

class Surface;
enum class TextTarget;

// Metrics of the selected font in device units.
struct TextMetrics {
  int Height = 0;
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
};

class DeviceContext {
 public:
  // A context drawing on a pixel surface (96 units per inch). The surface must outlive it.
  explicit DeviceContext(Surface& target);
  // A shared one-pixel screen context for measuring texts where no window's context is at
  // hand: a text's extent is the same in every pixel context, and a window's own hDC may first
  // have to make its whole persistent image. What a caller selects it restores (DcGuard).
  static DeviceContext& Measuring();
  // A context drawing on a vector target (a PDF page) measured in width by height device
  // units of unitsPerInch each (1440 for twips).
  DeviceContext(cairo_surface_t* vectorTarget, int width, int height, double unitsPerInch);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  double UnitsPerInch() const { return unitsPerInch_; }
  // True on a pixel surface (pixels can be read and combined), false on a vector page.
  bool IsRaster() const { return raster_ != nullptr; }
  // The pixel surface drawn on; nullptr on a vector page.
  Surface* Target() const { return raster_; }

  // --- state; each setter answers the previous value ---
  Pen SelectPen(const Pen& pen);
  const Pen& CurrentPen() const { return state_.pen; }
  Brush SelectBrush(const Brush& brush);
  const Brush& CurrentBrush() const { return state_.brush; }
  gfx::Font SelectFont(const gfx::Font& font);
  const gfx::Font& CurrentFont() const { return state_.font; }
  // Text colour (stored colour; error 5 for an invalid system colour).
  Color SetTextColor(Color color);
  Color TextColor() const { return state_.textColor; }
  Color SetBkColor(Color color);
  Color BkColor() const { return state_.bkColor; }
  // TRANSPARENT or OPAQUE; error 5 for another value.
  int SetBkMode(int mode);
  int BkMode() const { return state_.bkMode; }
  // A binary raster operation R2_BLACK..R2_WHITE; error 5 outside that range.
  int SetROP2(int rop);
  int ROP2() const { return state_.rop2; }
  // TA_* flags for TextOut and ExtTextOut.
  int SetTextAlign(int align);
  int TextAlign() const { return state_.textAlign; }
  // ALTERNATE or WINDING for polygons; error 5 otherwise.
  int SetPolyFillMode(int mode);

  // The device position of logical (0, 0).
  Point SetOrigin(int x, int y);
  Point Origin() const { return state_.origin; }
  // Narrows the clip to a logical rectangle.
  void IntersectClipRect(const Rect& r);
  // Takes a logical rectangle out of the clip (nothing for the empty rectangle).
  void ExcludeClipRect(const Rect& r);
  // Sets the clip to a region in device units (nullptr: no clip but the surface itself).
  void SelectClipRegion(const Region* region);
  // The clip's bounding rectangle in logical units.
  Rect ClipBox() const;
  // Pushes the whole state; answers the new depth. Cheap: the clip is shared, not copied.
  int Save();
  // Pops back to a depth from Save (-1: the last one); error 5 for a depth never saved.
  void Restore(int depth = -1);
  // The number of states saved and not yet restored.
  int SaveDepth() const { return static_cast<int>(saved_.size()); }

  // --- lines and shapes (pen and brush, under the binary raster operation) ---
  // Moves the current position; answers the previous one.
  Point MoveTo(int x, int y);
  Point CurrentPosition() const { return state_.position; }
  // A line from the current position to (x, y), the end point left out; (x, y) becomes current.
  void LineTo(int x, int y);
  // Connected lines through the points, the last point left out.
  void Polyline(std::span<const Point> points);
  // Outline in the pen inside the rectangle, interior in the brush. With the null pen the
  // shape is one pixel smaller on the right and bottom, as on the platform.
  void Rectangle(const Rect& r);
  void Ellipse(const Rect& r);
  // A closed polygon: interior under the fill mode in the brush, outline in the pen.
  void Polygon(std::span<const Point> points);
  // Part of the ellipse in r, counter-clockwise from where the line from its centre
  // through start meets it to where the line through end does (start == end: all of
  // it). Arc is the outline only; Pie adds the two radii and fills the wedge in the
  // brush; Chord closes the arc with a straight line and fills the segment.
  void Arc(const Rect& r, Point start, Point end);
  void Pie(const Rect& r, Point start, Point end);
  void Chord(const Rect& r, Point start, Point end);
  // A rectangle whose corners are quarters of an ellipse ellipseW wide and ellipseH high
  // (at most the rectangle's size), outlined in the pen and filled in the brush.
  void RoundRect(const Rect& r, int ellipseW, int ellipseH);
  // The three-dimensional edge of a rectangle in the system colours: edge is
  // BDR_*/EDGE_*, flags the sides (BF_LEFT.., BF_RECT) with BF_MIDDLE (fill the inside
  // with the button face), BF_FLAT and BF_MONO (flat lines), BF_ADJUST (r becomes the
  // rectangle left inside the edge).
  void DrawEdge(Rect& r, int edge, int flags);
  // A dotted one-pixel frame inside r, every other pixel inverted, so drawing it twice
  // restores the surface.
  void DrawFocusRect(const Rect& r);
  // A rectangle shading from one colour to the other, left to right
  // (GRADIENT_FILL_RECT_H) or top to bottom (GRADIENT_FILL_RECT_V); error 5 for another mode.
  void GradientFill(const Rect& r, Color from, Color to, int mode);

  // --- fills with a given brush (raster operation copy) ---
  void FillRect(const Rect& r, const Brush& brush);
  // A one-pixel frame inside the rectangle.
  void FrameRect(const Rect& r, const Brush& brush);
  // Inverts every pixel of the rectangle.
  void InvertRect(const Rect& r);
  // The region (device units relative to the origin) filled with the brush.
  void FillRegion(const Region& region, const Brush& brush);
  // A frame w pixels wide and h high along the inside of the region's edges.
  void FrameRegion(const Region& region, const Brush& brush, int w, int h);
  // Sets one pixel; answers the colour set, CLR_INVALID outside or on a vector page.
  Color SetPixel(int x, int y, Color color);
  // The colour at a logical point; CLR_INVALID outside the surface or on a vector page.
  Color GetPixel(int x, int y) const;

  // --- text (always drawn as a copy) ---
  // One line at (x, y) anchored by the text alignment, in the text colour, its cells
  // filled with the background colour when the mode is opaque. Answers the text's cell,
  // its width the text's rounded to whole units (the empty rectangle for no text).
  Rect TextOut(int x, int y, std::string_view text);
  // TextOut with ETO_OPAQUE (fill rect with the background colour) and ETO_CLIPPED
  // (clip to rect); rect may be null when neither option is given.
  void ExtTextOut(int x, int y, int options, const Rect* rect, std::string_view text);
  // Formats text in a rectangle with DT_* flags; answers the height of the text. With
  // DT_CALCRECT nothing is drawn and rect's right and bottom are set to fit the text.
  int DrawText(std::string_view text, Rect& rect, int format);
  // Width and height of one line of text in device units.
  Size GetTextExtent(std::string_view text) const;
  TextMetrics GetTextMetrics() const;

  // --- block transfers ---
  // Copies w by h from a surface at (sx, sy) to (x, y) under a ternary raster operation
  // (pattern = the selected brush); error 5 for an operation other than SRCCOPY on a
  // vector page.
  void BitBlt(int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t rop = SRCCOPY);
  // The same from another context's surface; error 5 when that context is a vector page.
  void BitBlt(int x, int y, int w, int h, const DeviceContext& src, int sx, int sy, uint32_t rop = SRCCOPY);
  // Copies a source rectangle into a destination rectangle of another size (nearest pixel).
  void StretchBlt(int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                  uint32_t rop = SRCCOPY);
  void StretchBlt(int x, int y, int w, int h, const DeviceContext& src, int sx, int sy, int sw, int sh,
                  uint32_t rop = SRCCOPY);
  // Fills a rectangle with an operation of pattern and destination only (PATCOPY,
  // PATINVERT, DSTINVERT, BLACKNESS, WHITENESS, ...).
  void PatBlt(int x, int y, int w, int h, uint32_t rop);
  // Draws a picture's whole image (or the source part sx, sy, sw, sh) into the rectangle
  // x, y, w, h, scaled, with its transparency; nothing for the empty picture or a zero size.
  void DrawPicture(const Picture& picture, int x, int y, int w, int h);
  void DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw, int sh);

 private:
  struct State {
    Pen pen;
    Brush brush = Brush::Solid(vbWhite);
    gfx::Font font;
    Color textColor = vbBlack;
    Color bkColor = vbWhite;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    Point origin;
    Point position;
    std::shared_ptr<const Region> clip;  // device units; null: the whole surface
  };

  void ApplyClipAndOrigin();
  // The clip in device units, surface bounds included (kept up to date by ApplyClipAndOrigin).
  const Region& EffectiveClip() const { return effective_; }
  bool Clipped(int x, int y) const {
    return effectiveIsBox_ ? !effectiveBox_.Contains(x, y) : !effective_.Contains(x, y);
  }
  double TextScale() const { return unitsPerInch_ / 96.0; }
  void SetSourceColor(cairo_t* cr, Color c) const;
  void SetSourceBrush(cairo_t* cr, const Brush& brush) const;
  std::optional<Color> BrushPixel(const Brush& brush, int dx, int dy) const;
  // A hatch over bounds (logical units) on a page, each dot one screen pixel.
  void PaintHatch(cairo_t* cr, const Brush& brush, const Rect& bounds) const;
  void ThinLine(std::vector<Point>& out, Point a, Point b, bool includeLast) const;
  void PaintPixels(const std::vector<Point>& logical, Color color, int rop, const std::vector<bool>* gaps);
  // Sets the screen pixels of a logical rectangle (not empty, normalized) inside the clip to color.
  void FillPixels(const Rect& logical, Color color);
  // The same in a hatch brush, its dots in the brush's colour and its gaps in the background
  // colour when the mode is opaque.
  void FillHatch(const Rect& logical, const Brush& brush);
  // Calls row(pixels of device row y, y, left, right) for each run of a logical rectangle
  // inside the clip, then marks what it covers as changed.
  template <class Row>
  void PaintRows(const Rect& logical, const Row& row);
  template <class Draw>
  void PaintShape(const Draw& draw, const Brush& brush, int rop, Rect logicalBounds);
  // includeLast keeps the last point of an open path.
  void StrokePen(const std::vector<Point>& path, bool closed, bool includeLast = false);
  // Arc, Pie (kind 1) and Chord (kind 2).
  void ArcShape(const Rect& rect, Point start, Point end, int kind);
  // Thin-pen pixels given as whole rectangles, under the binary raster operation.
  void PaintEdges(const Rect* rects, int count, Color color);
  void Blit(int x, int y, int w, int h, cairo_surface_t* src, int sx, int sy, int sw, int sh, uint32_t rop);
  void DrawLayout(void* layout, double x, double y);
  TextTarget TextFor() const;
  double Snap(double v) const;

  Surface* raster_ = nullptr;
  cairo_surface_t* target_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  double unitsPerInch_ = 96;
  State state_;
  std::vector<State> saved_;
  Region effective_;
  Rect effectiveBox_;
  bool effectiveIsBox_ = true;
  // The 8 x 8 tile of the last hatch brush drawn, kept for the next fill in the same hatch.
  struct HatchKey {
    int style = -1;
    Color color = 0, back = 0;
    bool opaque = false;
    bool operator==(const HatchKey&) const = default;
  };
  mutable cairo_surface_t* hatchTile_ = nullptr;
  mutable HatchKey hatchKey_;
};

}  // namespace qor::gfx
