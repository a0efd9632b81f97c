#pragma once
// A font as the platform describes it: a face name, a size in points and the bold,
// italic, underline and strikethrough flags. Faces are mapped onto the metric-compatible
// families installed with the system, and all measuring goes through Pango at 96 dots per
// inch, so a text has the same width on every machine with those fonts.

#include <string>
#include <string_view>

namespace qor::gfx {

struct PlainAdvances;

// Metrics of a font in pixels at 96 dots per inch.
struct FontMetrics {
  int Height = 0;        // ascent + descent: the height of one line of text
  int Ascent = 0;        // baseline to the top of the tallest letters
  int Descent = 0;       // baseline to the bottom of the lowest letters
  int AveCharWidth = 0;  // average character width
};

class Font {
 public:
  // The forms default: "MS Sans Serif", 8.25 points, regular.
  Font();
  // A font by face name and size in points; error 380 for a size not above 0 or above 2048.
  Font(std::string name, double size, bool bold = false, bool italic = false);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  double Size() const { return size_; }
  // Sets the size in points; error 380 (size unchanged) for a size not above 0 or above 2048.
  void SetSize(double points);
  bool Bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  bool Italic() const { return italic_; }
  void SetItalic(bool on) { italic_ = on; }
  bool Underline() const { return underline_; }
  void SetUnderline(bool on) { underline_ = on; }
  bool Strikethrough() const { return strikethrough_; }
  void SetStrikethrough(bool on) { strikethrough_ = on; }

  // The installed family drawn for Name(): Arial and MS Sans Serif give "Liberation Sans",
  // Times New Roman "Liberation Serif", Courier New "Liberation Mono", the Liberation and
  // DejaVu families themselves; Verdana and any other name give "DejaVu Sans".
  std::string Family() const;

  // Line height, ascent, descent and average character width in whole screen pixels.
  FontMetrics Metrics() const;
  // Width of one line of text from the font's design widths, in pixels (unrounded, as on
  // a page); line breaks are drawn as glyphs.
  double TextWidthExact(std::string_view text) const;
  // Width of one line of text on the screen in whole pixels: each glyph advances by its
  // hinted width in whole pixels, so this is what the screen shows.
  int TextWidth(std::string_view text) const;
  // TextWidth of a text of printable ASCII characters from the advances the font keeps per
  // character and per neighbouring pair (each shaped once per thread), far cheaper when
  // many texts are measured. False, width unset, for any other text: TextWidth measures it.
  bool PlainTextWidth(std::string_view text, int& width) const;

  friend bool operator==(const Font&, const Font&) = default;

 private:
  std::string name_;
  double size_;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethrough_ = false;
};

// PlainTextWidth for many texts in one font: the advances the font keeps are found once, for
// the calling thread (the meter is used on it alone).
class PlainTextMeter {
 public:
  explicit PlainTextMeter(const Font& font);
  bool Width(std::string_view text, int& width) const;

 private:
  PlainAdvances* advances_;
};

}  // namespace qor::gfx
