/*
 * Draws a ground unit's strip through a sheet and supplies small drawing helpers shared by the
 * unit drawers. Every frame is drawn before any pixel pass runs, so charring and snow work on the
 * finished pictures.
 */
#include "strip.h"

#include <cmath>

TDrawnStrip DrawGroundStrip(const std::string& root, const std::string& path, bool winter, const TStripLayout& layout,
                            const std::function<void(cairo_t*, int)>& draw) {
  TSheet sheet(layout.frameWidth, layout.frameHeight, layout.frameCount, layout.columns);
  sheet.DrawFrames(draw);
  // Charring runs before snow, so snow caps lie on top of a charred wreck.
  sheet.ForEachFrame([&](cairo_surface_t* s, int x, int y, int w, int h, int i) {
    if (layout.wrecks.count(i)) Char(s, x, y, w, h, layout.charAmount);
    if (winter && layout.snow) AddSnowCaps(s, x, y, w, h, 17u);  // same snow on every frame
  });
  sheet.Save(root, path);
  // Sizes are in drawing units, not scaled pixels; the caller sets any contact points.
  TDrawnStrip strip;
  strip.frameWidth = layout.frameWidth;
  strip.frameHeight = layout.frameHeight;
  strip.frameCount = layout.frameCount;
  return strip;
}

void MuzzleFlash(cairo_t* cr, double x, double y, double size) {
  // The gradient's centre sits 0.4·size ahead of (x, y), so the bright core lies forward of the
  // muzzle.
  cairo_pattern_t* g = cairo_pattern_create_radial(x + size * 0.4, y, 0, x + size * 0.4, y, size);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.78, 0.25, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.35, 0.05, 0);
  cairo_set_source(cr, g);
  cairo_save(cr);
  cairo_translate(cr, x + size * 0.4, y);
  // The arc is built under this squash and the state is restored before filling, which gives an
  // ellipse 0.55 times as tall as it is wide.
  cairo_scale(cr, 1.0, 0.55);
  cairo_arc(cr, 0, 0, size, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void DrawWheel(cairo_t* cr, double x, double y, double r, const TRgb& tyre) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  FlatOutline(cr, tyre, 1.0);
  cairo_arc(cr, x, y, r * 0.5, 0, 2 * M_PI);
  FlatOutline(cr, Rgb(112, 114, 106), 0.8);
}

void SmokePuffs(cairo_t* cr, double x, double y, double size, double alpha, uint32_t seed) {
  TRandom random(seed);
  // Each puff is larger, higher and fainter than the last; puff 4 has radius 0.87·size, rises
  // 1.8·size and keeps 40% of alpha.
  for (int i = 0; i < 5; ++i) {
    double r = size * (0.35 + 0.13 * i);
    double px = x + random.Range(-0.3, 0.3) * size + i * size * 0.12, py = y - i * size * 0.45;
    cairo_pattern_t* g = cairo_pattern_create_radial(px, py, 0, px, py, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.22, 0.22, 0.2, alpha * (1 - i * 0.15));
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.3, 0.28, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}
