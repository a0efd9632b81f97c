#pragma once
// Internal: the Pango contexts per thread through which every text is measured and drawn
// (96 dots per inch), and layouts made on them. The screen context hints glyphs and their
// metrics and puts glyphs on whole pixels, as the platform's screen text does; the page
// context keeps the unhinted outlines and exact design widths that a printout needs.

#include <pango/pangocairo.h>

#include <string_view>

namespace qor::gfx {

class Font;
struct PlainAdvances;

// Which of the two contexts a text goes through.
enum class TextTarget { Screen, Page };

class TextEngine {
 public:
  // The calling thread's context (created on first use, released at thread exit).
  static PangoContext* Context(TextTarget target);
  // A new layout of text in font; single-paragraph mode draws line breaks as glyphs.
  // The caller unrefs it. Underline and strikethrough are set as attributes; when
  // underlineIndex >= 0 that byte's character alone is underlined (keyboard prefixes).
  static PangoLayout* NewLayout(TextTarget target, const Font& font, std::string_view text,
                                bool singleParagraph, int underlineIndex = -1);
  // A single-paragraph layout of text in font that the calling thread keeps: reused for the
  // next call (only the text changes while the font stays), or, for a text met again lately,
  // the text's own layout, already laid out. Valid until the next call, not to be unreffed
  // or changed.
  static PangoLayout* SharedLayout(TextTarget target, const Font& font, std::string_view text);
  // The screen width in Pango units of a text of printable ASCII characters, from the font's
  // advances kept per character and per neighbouring pair (each measured once through a
  // layout, so kerning counts as the layout applies it); false for any other text, or when
  // one of its characters or pairs does not shape as one glyph per character.
  static bool PlainScreenWidth(const Font& font, std::string_view text, int& width);
  // The same with the font's advances found before (PlainAdvancesOf: the calling thread's,
  // kept as long as it runs).
  static PlainAdvances& PlainAdvancesOf(const Font& font);
  static bool PlainScreenWidth(PlainAdvances& advances, std::string_view text, int& width);
  // A layout of text in font for a drawing that sets its width, wrap, ellipsis, height and
  // alignment on every use: for a text met again lately the text's own layout, kept (owned
  // false: valid until the next call, not to be unreffed), otherwise a new one the caller
  // unrefs (owned true).
  static PangoLayout* DrawnLayout(TextTarget target, const Font& font, std::string_view text,
                                  bool singleParagraph, bool& owned);
  // Ascent, descent and average character width of the font in pixels (whole pixels on
  // the screen, unrounded on a page).
  static void Extents(TextTarget target, const Font& font, double& ascent, double& descent,
                      double& aveWidth);
};

}  // namespace qor::gfx
