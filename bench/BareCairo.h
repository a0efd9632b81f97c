#pragma once
// The reference side of the drawing benchmarks: a bare Cairo image surface with one Pango
// layout set up for our screen text (96 dpi, grey antialiasing; no hinting and unrounded
// glyph positions unless UseScreenHinting is called), so the benchmarks compare our paint
// path with the libraries alone.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <unordered_map>

namespace bench {

struct BareCairo {
  BareCairo(int width, int height, const char* font = "Liberation Sans 8.25")
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr(cairo_create(surface)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    pango_cairo_context_set_resolution(context, 96.0);
    SetFontOptions(CAIRO_HINT_STYLE_NONE, FALSE);
    PangoFontDescription* d = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
  }
  ~BareCairo() {
    for (auto& [text, kept] : keptLayouts) g_object_unref(kept);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  BareCairo(const BareCairo&) = delete;
  BareCairo& operator=(const BareCairo&) = delete;

  // Text as our screen draws it: glyph outlines fitted to the pixel grid and every glyph on
  // a whole pixel (line metrics unhinted), for a reference whose pixels are compared with
  // ours. Call before KeptLayout.
  void UseScreenHinting() { SetFontOptions(CAIRO_HINT_STYLE_FULL, TRUE); }

  // The layout of a text in the font, made the first time the text is asked for and kept:
  // a program drawing the same labels page after page lays each out once.
  PangoLayout* KeptLayout(const std::string& text) {
    PangoLayout*& kept = keptLayouts[text];
    if (!kept) {
      kept = pango_layout_copy(layout);
      pango_layout_set_text(kept, text.data(), static_cast<int>(text.size()));
    }
    return kept;
  }

  cairo_surface_t* surface;
  cairo_t* cr;
  PangoLayout* layout = nullptr;
  std::unordered_map<std::string, PangoLayout*> keptLayouts;

 private:
  void SetFontOptions(cairo_hint_style_t hinting, gboolean roundPositions) {
    PangoContext* context = pango_layout_get_context(layout);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, hinting);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, roundPositions);
    pango_layout_context_changed(layout);
  }
};

}  // namespace bench
