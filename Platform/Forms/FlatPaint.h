#pragma once
// The look the standard controls draw themselves in: filled faces and captions, the
// platform's three-dimensional edges (raised buttons, sunken fields), one-pixel frames
// where the platform draws them flat, and the dotted focus rectangle. Shared so every
// control looks the same.

#include <string>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Geometry.h"

namespace qor::gfx {
class DeviceContext;
}  // namespace qor::gfx

namespace qor::forms::flat {

// The frame colour of every control.
inline constexpr gfx::Color kFrame = gfx::vbButtonShadow;

// Fills r with a stored colour.
void Fill(gfx::DeviceContext& dc, const gfx::Rect& r, gfx::Color color);
// A frame of thickness pixels inside r.
void Frame(gfx::DeviceContext& dc, const gfx::Rect& r, gfx::Color color, int thickness = 1);
// Text in r with DrawText flags, in font and colour, transparent background; a
// leading "&" marks the next character as the access key (drawn underlined) unless
// noPrefix is set.
void Text(gfx::DeviceContext& dc, const std::string& text, gfx::Rect r, int format, const gfx::Font& font,
          gfx::Color color, bool noPrefix = false);
// A three-dimensional edge (DeviceContext::DrawEdge, BDR_*/EDGE_* and BF_* flags)
// around r; answers the rectangle left inside it.
gfx::Rect Edge(gfx::DeviceContext& dc, gfx::Rect r, int edge, int flags);
// Where a single-line caption drawn by Text (left aligned, DT_VCENTER | DT_SINGLELINE)
// lands inside r, access-key marks left out.
gfx::Rect CaptionBounds(gfx::DeviceContext& dc, const std::string& text, const gfx::Rect& r, const gfx::Font& font);
// A small triangle pointing down (dir 0), up (1), left (2) or right (3), centred in r.
void Arrow(gfx::DeviceContext& dc, const gfx::Rect& r, int dir, gfx::Color color);
// A plain vertical scroll bar in bar (arrow boxes at both ends, a track, a thumb) for
// count rows of which shown are visible from row first on.
void VScrollBar(gfx::DeviceContext& dc, const gfx::Rect& bar, int first, int shown, int count);
// Where such a bar's thumb stands (vertical, or along a horizontal bar), its arrow boxes
// arrow pixels long: its share of the track is shown of count, at least 8 pixels, and it
// runs the track's free length over the range of first (0 to count - shown).
gfx::Rect ScrollThumb(const gfx::Rect& bar, int arrow, int first, int shown, int count, bool vertical);
// The first that puts the thumb's start at pixel at along such a bar (the nearest one;
// clamped to the range).
int ScrollFirstAt(const gfx::Rect& bar, int arrow, int at, int shown, int count, bool vertical);
// The caption colour: the fore colour, or grey text when disabled.
gfx::Color CaptionColor(bool enabled, gfx::Color foreColor);

}  // namespace qor::forms::flat
