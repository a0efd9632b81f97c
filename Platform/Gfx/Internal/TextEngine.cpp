#include "Platform/Gfx/Internal/TextEngine.h"

#include <array>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Platform/Gfx/Font.h"

namespace qor::gfx {

namespace {

// Metrics are asked for on every line printed; keep them per described font.
using MetricsKey = std::tuple<std::string, int, bool, bool>;

// The printable ASCII characters whose advances a font keeps.
constexpr int kFirstPlain = 0x20;
constexpr int kPlainCount = 0x7F - kFirstPlain;
constexpr int kUnmeasured = INT_MIN;
constexpr int kNotPlain = INT_MIN + 1;

}  // namespace

// A font's screen advances in Pango units: each character alone, and each character
// followed by another (the pair's width less the second's, which carries the kerning the
// layout applies between them). Filled as texts ask for them.
struct PlainAdvances {
  Font font;
  std::array<int, kPlainCount> single;
  std::array<int, kPlainCount * kPlainCount> pair;
  explicit PlainAdvances(const Font& f) : font(f) {
    single.fill(kUnmeasured);
    pair.fill(kUnmeasured);
  }
};

namespace {


// One context with its reused layout.
struct TargetText {
  PangoContext* context = nullptr;
  std::map<MetricsKey, std::tuple<double, double, double>> metrics;
  // The layout reused while one font draws and measures line after line.
  PangoLayout* shared = nullptr;
  Font sharedFont;
  // Texts met lately, by a hash of their font and text: a text met a second time keeps a
  // layout of its own, laid out once, so the labels a chart draws again and again are not
  // shaped each time (no layout: met once). Bounded: full, it starts again.
  struct Recent {
    PangoLayout* layout = nullptr;
    std::string text;
    Font font;
  };
  struct RecentLayouts {
    std::unordered_map<size_t, Recent> met;
    static constexpr size_t kRecent = 1024;
    void Forget() {
      for (auto& [hash, r] : met)
        if (r.layout) g_object_unref(r.layout);
      met.clear();
    }
    // The kept layout of text in font, made by make on its second meeting; nullptr on the
    // first or when the hash is another text's.
    template <class Make>
    PangoLayout* Kept(size_t hash, std::string_view text, const Font& font, Make make) {
      if (const auto it = met.find(hash); it != met.end()) {
        Recent& r = it->second;
        if (!r.layout) {
          r.layout = make();
          r.text = text;
          r.font = font;
        }
        return r.text == text && r.font == font ? r.layout : nullptr;
      }
      if (met.size() >= kRecent) Forget();
      met.emplace(hash, Recent{});
      return nullptr;
    }
  };
  RecentLayouts recent;  // SharedLayout's: never changed after they are laid out
  RecentLayouts drawn;   // DrawnLayout's: set up in full by each drawing
  // The advances of each font measured by PlainScreenWidth, the last one asked first.
  std::vector<std::unique_ptr<PlainAdvances>> advances;

  TargetText(PangoFontMap* map, bool screen) {
    context = pango_font_map_create_context(map);
    pango_cairo_context_set_resolution(context, 96.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // On the screen glyph outlines are fitted to the pixel grid and every glyph advances
    // by whole pixels (its design advance rounded), so small text is crisp and evenly
    // spaced. Line metrics stay the design ascent and descent (hinted ones are rounded up,
    // a pixel or two taller than a line of the font); the device context puts the
    // baseline on a whole pixel. Hinting is for the screen's grid: a page keeps the
    // outlines, the design widths and exact positions.
    cairo_font_options_set_hint_style(options, screen ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, screen);
  }
  ~TargetText() {
    recent.Forget();
    drawn.Forget();
    if (shared) g_object_unref(shared);
    g_object_unref(context);
  }
  TargetText(const TargetText&) = delete;
  TargetText& operator=(const TargetText&) = delete;
};

struct ThreadText {
  PangoFontMap* map = pango_cairo_font_map_new();
  TargetText screen{map, true};
  TargetText page{map, false};

  ~ThreadText() { g_object_unref(map); }
  TargetText& For(TextTarget target) { return target == TextTarget::Screen ? screen : page; }
};

TargetText& Text(TextTarget target) {
  thread_local ThreadText text;
  return text.For(target);
}

PangoFontDescription* Describe(const Font& font) {
  PangoFontDescription* d = pango_font_description_new();
  const std::string family = font.Family();
  pango_font_description_set_family(d, family.c_str());
  pango_font_description_set_size(d, static_cast<gint>(font.Size() * PANGO_SCALE + 0.5));
  pango_font_description_set_weight(d, font.Bold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, font.Italic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

// The key of a text in a font among the texts met lately.
size_t TextHash(const Font& font, std::string_view text) {
  size_t hash = std::hash<std::string_view>{}(text) * 31 + std::hash<std::string>{}(font.Name());
  hash = hash * 31 + static_cast<size_t>(font.Size() * 100 + 0.5);
  hash = hash * 8 + (font.Bold() ? 1 : 0) + (font.Italic() ? 2 : 0) + (font.Underline() ? 4 : 0);
  return hash * 2 + (font.Strikethrough() ? 1 : 0);
}

}  // namespace

PangoContext* TextEngine::Context(TextTarget target) { return Text(target).context; }

PangoLayout* TextEngine::NewLayout(TextTarget target, const Font& font, std::string_view text,
                                   bool singleParagraph, int underlineIndex) {
  PangoLayout* layout = pango_layout_new(Context(target));
  PangoFontDescription* d = Describe(font);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  pango_layout_set_single_paragraph_mode(layout, singleParagraph);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  PangoAttrList* attrs = pango_attr_list_new();
  if (font.Underline()) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.Strikethrough()) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  if (underlineIndex >= 0 && static_cast<size_t>(underlineIndex) < text.size()) {
    PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    const char* start = text.data() + underlineIndex;
    const char* next = g_utf8_find_next_char(start, text.data() + text.size());
    u->start_index = static_cast<guint>(underlineIndex);
    u->end_index = static_cast<guint>((next ? next : text.data() + text.size()) - text.data());
    pango_attr_list_insert(attrs, u);
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  return layout;
}


PangoLayout* TextEngine::SharedLayout(TextTarget target, const Font& font, std::string_view text) {
  TargetText& t = Text(target);
  if (PangoLayout* kept = t.recent.Kept(TextHash(font, text), text, font,
                                        [&] { return NewLayout(target, font, text, true); }))
    return kept;
  if (t.shared && t.sharedFont == font) {
    pango_layout_set_text(t.shared, text.data(), static_cast<int>(text.size()));
    return t.shared;
  }
  if (t.shared) g_object_unref(t.shared);
  t.shared = NewLayout(target, font, text, true);
  t.sharedFont = font;
  return t.shared;
}

namespace {

// The logical width of text in one layout, or kNotPlain unless each of its characters
// shapes as one known glyph.
int ShapedWidth(const Font& font, std::string_view text) {
  PangoLayout* layout = TextEngine::SharedLayout(TextTarget::Screen, font, text);
  if (pango_layout_get_unknown_glyphs_count(layout) != 0) return kNotPlain;
  int glyphs = 0;
  for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run; run = run->next)
    glyphs += static_cast<PangoGlyphItem*>(run->data)->glyphs->num_glyphs;
  if (glyphs != static_cast<int>(text.size())) return kNotPlain;
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return logical.width;
}

}  // namespace

PlainAdvances& TextEngine::PlainAdvancesOf(const Font& font) {
  auto& all = Text(TextTarget::Screen).advances;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]->font == font) {
      if (i != 0) std::swap(all[0], all[i]);
      return *all[0];
    }
  }
  all.insert(all.begin(), std::make_unique<PlainAdvances>(font));
  return *all[0];
}

bool TextEngine::PlainScreenWidth(const Font& font, std::string_view text, int& width) {
  return PlainScreenWidth(PlainAdvancesOf(font), text, width);
}

bool TextEngine::PlainScreenWidth(PlainAdvances& a, std::string_view text, int& width) {
  if (text.empty()) {
    width = 0;
    return true;
  }
  const Font& font = a.font;
  auto singleWidth = [&](unsigned c) {
    int& w = a.single[c];
    if (w == kUnmeasured) {
      const char one = static_cast<char>(c + kFirstPlain);
      w = ShapedWidth(font, std::string_view(&one, 1));
    }
    return w;
  };
  // Each character checked as it comes; a pair's advance measured the first time it is met
  // (both marks lie below every advance, so one comparison finds either).
  const auto plain = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - kFirstPlain); };
  int sum = 0;
  unsigned prev = plain(text[0]);
  if (prev >= kPlainCount) return false;
  for (size_t i = 1; i < text.size(); ++i) {
    const unsigned next = plain(text[i]);
    if (next >= kPlainCount) return false;
    int& w = a.pair[prev * kPlainCount + next];
    if (w <= kNotPlain) [[unlikely]] {
      if (w == kUnmeasured) {
        const char two[2] = {text[i - 1], text[i]};
        const int both = ShapedWidth(font, std::string_view(two, 2));
        const int second = singleWidth(next);
        w = both == kNotPlain || second == kNotPlain ? kNotPlain : both - second;
      }
      if (w == kNotPlain) return false;
    }
    sum += w;
    prev = next;
  }
  const int last = singleWidth(prev);
  if (last == kNotPlain) return false;
  width = sum + last;
  return true;
}

PangoLayout* TextEngine::DrawnLayout(TextTarget target, const Font& font, std::string_view text,
                                     bool singleParagraph, bool& owned) {
  const auto make = [&] { return NewLayout(target, font, text, singleParagraph); };
  PangoLayout* kept = Text(target).drawn.Kept(TextHash(font, text) * 2 + (singleParagraph ? 1 : 0), text, font, make);
  owned = kept == nullptr;
  return owned ? make() : kept;
}

void TextEngine::Extents(TextTarget target, const Font& font, double& ascent, double& descent,
                         double& aveWidth) {
  auto key = std::make_tuple(font.Family(), static_cast<int>(font.Size() * 100 + 0.5), font.Bold(),
                             font.Italic());
  auto& cache = Text(target).metrics;
  auto it = cache.find(key);
  if (it == cache.end()) {
    PangoFontDescription* d = Describe(font);
    PangoFontMetrics* m = pango_context_get_metrics(Context(target), d, nullptr);
    const double scale = PANGO_SCALE;
    it = cache.emplace(key, std::make_tuple(pango_font_metrics_get_ascent(m) / scale,
                                            pango_font_metrics_get_descent(m) / scale,
                                            pango_font_metrics_get_approximate_char_width(m) / scale))
             .first;
    pango_font_metrics_unref(m);
    pango_font_description_free(d);
  }
  std::tie(ascent, descent, aveWidth) = it->second;
}

}  // namespace qor::gfx
