/*
 * Holds a font as a requested name, size and style, and measures text with it through TextEngine.
 * The name is kept as given and mapped to an installed-style family only when Family is called.
 * Widths come from a Pango layout, or from a table of plain advances when PlainTextMeter can serve
 * the text.
 */
#include "Platform/Gfx/Font.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/Internal/TextEngine.h"

namespace qor::gfx {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative char values, which bytes above 127
  // can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void CheckSize(double points) {
  // Written as a negated range so that NaN, which fails every comparison, is rejected too.
  if (!(points > 0 && points <= 2048)) Raise(err::InvalidPropertyValue, "Font.Size");
}

}  // namespace

Font::Font() : name_("MS Sans Serif"), size_(8.25) {}

Font::Font(std::string name, double size, bool bold, bool italic)
    : name_(std::move(name)), size_(size), bold_(bold), italic_(italic) {
  CheckSize(size);
}

void Font::SetSize(double points) {
  CheckSize(points);
  size_ = points;
}

std::string Font::Family() const {
  struct Map { const char* name; const char* family; };
  static constexpr Map kMap[] = {
      {"arial", "Liberation Sans"},          {"ms sans serif", "Liberation Sans"},
      {"times new roman", "Liberation Serif"}, {"courier new", "Liberation Mono"},
      {"liberation sans", "Liberation Sans"}, {"liberation serif", "Liberation Serif"},
      {"liberation mono", "Liberation Mono"}, {"dejavu sans", "DejaVu Sans"},
      {"dejavu serif", "DejaVu Serif"},       {"dejavu sans mono", "DejaVu Sans Mono"},
      // No metric-compatible face exists; Vera's proportions are Verdana's nearest.
      {"verdana", "DejaVu Sans"},
  };
  const std::string key = Lower(name_);
  for (const auto& m : kMap)
    if (key == m.name) return m.family;
  // Names outside the table, an empty one included, end up here.
  return "DejaVu Sans";
}

FontMetrics Font::Metrics() const {
  double ascent = 0, descent = 0, ave = 0;
  TextEngine::Extents(TextTarget::Screen, *this, ascent, descent, ave);
  FontMetrics m;
  m.Ascent = static_cast<int>(std::lround(ascent));
  m.Descent = static_cast<int>(std::lround(descent));
  // Summed from the rounded parts so the three always agree: 10.4 and 2.4 give 10 + 2 = 12, not
  // 13.
  m.Height = m.Ascent + m.Descent;
  m.AveCharWidth = static_cast<int>(std::lround(ave));
  return m;
}

double Font::TextWidthExact(std::string_view text) const {
  if (text.empty()) return 0;
  PangoRectangle logical;
  pango_layout_get_extents(TextEngine::SharedLayout(TextTarget::Page, *this, text), nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

int Font::TextWidth(std::string_view text) const {
  if (text.empty()) return 0;
  PangoRectangle logical;
  pango_layout_get_extents(TextEngine::SharedLayout(TextTarget::Screen, *this, text), nullptr, &logical);
  return static_cast<int>(std::lround(static_cast<double>(logical.width) / PANGO_SCALE));
}

bool Font::PlainTextWidth(std::string_view text, int& width) const { return PlainTextMeter(*this).Width(text, width); }

// Keeps only a pointer to the advances, so that table must outlive the meter.
PlainTextMeter::PlainTextMeter(const Font& font) : advances_(&TextEngine::PlainAdvancesOf(font)) {}

bool PlainTextMeter::Width(std::string_view text, int& width) const {
  int units = 0;
  // On false, width is left untouched and the caller has to measure another way.
  if (!TextEngine::PlainScreenWidth(*advances_, text, units)) return false;
  // The nearest whole pixel, halves away from zero (as lround of the exact quotient).
  const int half = PANGO_SCALE / 2;
  // Division truncates towards zero, so negatives are mirrored: with a scale of 1024, 1536 gives 2
  // and -1536 gives -2.
  width = units >= 0 ? (units + half) / PANGO_SCALE : -((half - units) / PANGO_SCALE);
  return true;
}

}  // namespace qor::gfx
