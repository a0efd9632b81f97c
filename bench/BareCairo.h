#pragma once
// The reference side of the drawing benchmarks: a bare Cairo image surface with one Pango
// layout set up as our screen text is (96 dpi, no hinting, grey antialiasing, unrounded glyph
// positions), so the benchmarks compare our paint path with the libraries alone.

#include <cairo.h>
#include <pango/pangocairo.h>

namespace bench {

struct BareCairo {
  BareCairo(int width, int height, const char* font = "Liberation Sans 8.25")
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr(cairo_create(surface)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    pango_cairo_context_set_resolution(context, 96.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_layout_context_changed(layout);
    PangoFontDescription* d = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
  }
  ~BareCairo() {
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  BareCairo(const BareCairo&) = delete;
  BareCairo& operator=(const BareCairo&) = delete;

  cairo_surface_t* surface;
  cairo_t* cr;
  PangoLayout* layout = nullptr;
};

}  // namespace bench
