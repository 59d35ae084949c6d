/*
 * Paints the scenery layers declared in scene.h onto a cairo context, in a fixed 1024 x 768 space
 * with the horizon at y = 560. PaintSky calls cairo_paint over the whole surface, so it must come
 * first; clouds, land and smoke then only add shapes on top, and each later layer covers the
 * earlier ones. Every shape comes from fixed tables and sums of sines, so each run draws the same
 * picture. Each function creates its patterns, sets them as the source, fills and destroys them
 * within the one call.
 */
#include "scene.h"

#include <cmath>

#include "paint.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kHorizon = 560;

// Smooth ridge line made of a few fixed waves, so the hills are the same on
// every run without a random generator.
double Ridge(double x, double base, double amplitude, double phase) {
  // The wave weights 0.55 + 0.3 + 0.15 add up to 1, so the ridge stays within base ± amplitude. It
  // is subtracted because cairo's y grows downward, so a positive wave raises the hill. For
  // example, at x = 0 with phase 0 every sine is 0 and the result is exactly base.
  return base - amplitude * (0.55 * std::sin(x / 97.0 + phase) + 0.3 * std::sin(x / 41.0 + 2.1 * phase) +
                             0.15 * std::sin(x / 17.0 + 3.7 * phase));
}

}  // namespace

void PaintSky(cairo_t* cr) {
  // The gradient runs only from y = 0 to the horizon. Cairo pads gradients by default, so
  // everything below y = 560 gets kSkyLow until PaintLand covers it.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHorizon);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.30, 0.40, 0.50);
  cairo_pattern_add_color_stop_rgb(sky, 0.55, palette::kSkyHigh.r, palette::kSkyHigh.g, palette::kSkyHigh.b);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, palette::kSkyLow.r, palette::kSkyLow.g, palette::kSkyLow.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);

  // Low evening sun behind the haze.
  cairo_pattern_t* glow = cairo_pattern_create_radial(250, 520, 10, 250, 520, 420);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.93, 0.70, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 0.25, 0.98, 0.84, 0.55, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.98, 0.84, 0.55, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

// A cloud bank: overlapping puffs, lit from the low sun and shaded below.
void PaintCloud(cairo_t* cr, double x, double y, double scale) {
  static const double kPuffs[][3] = {{0, 0, 34},   {38, -14, 40}, {82, -6, 36},  {120, 4, 28},
                                     {-36, 8, 24}, {58, 14, 30},  {150, 12, 20}, {20, 16, 26}};
  // Pass 0 lays a faint grey copy of every puff 6 * scale lower as the shaded underside. Pass 1
  // then paints the lit puffs over it. Swapping the passes would put the shadow on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& puff : kPuffs) {
      double px = x + puff[0] * scale;
      double py = y + puff[1] * scale + (pass == 0 ? 6 * scale : 0);
      double r = puff[2] * scale;
      // The inner circle is shifted up and left by 0.3r and 0.4r, so the brightest part of each
      // puff faces the low sun.
      cairo_pattern_t* shade = cairo_pattern_create_radial(px - r * 0.3, py - r * 0.4, r * 0.1, px, py, r);
      if (pass == 0) {
        cairo_pattern_add_color_stop_rgba(shade, 0, 0.55, 0.58, 0.60, 0.35);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0.55, 0.58, 0.60, 0.0);
      } else {
        cairo_pattern_add_color_stop_rgba(shade, 0, 0.98, 0.95, 0.86, 0.80);
        cairo_pattern_add_color_stop_rgba(shade, 0.7, 0.86, 0.84, 0.78, 0.55);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0.80, 0.80, 0.76, 0.0);
      }
      cairo_set_source(cr, shade);
      cairo_arc(cr, px, py, r, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_pattern_destroy(shade);
    }
  }
}

void PaintLand(cairo_t* cr) {
  // Far hills in blue haze, nearer hills in olive, then the fields.
  struct TRange {
    double base, amplitude, phase;
    TRgb colour;
  };
  // The ranges are listed far to near, with bases at y = 554, 574 and 600. Each fill covers the
  // range before it, so the order must stay.
  const TRange kRanges[] = {{kHorizon - 6, 26, 0.4, Rgb(128, 134, 120)},
                            {kHorizon + 14, 20, 1.9, Rgb(96, 104, 78)},
                            {kHorizon + 40, 14, 3.1, palette::kOliveDark}};
  for (const TRange& range : kRanges) {
    cairo_move_to(cr, 0, kHeight);
    // Each ridge is sampled every 4 px from x = 0 to 1024 inclusive, between the two bottom
    // corners, so every closed shape reaches the bottom edge.
    for (int x = 0; x <= kWidth; x += 4) cairo_line_to(cr, x, Ridge(x, range.base, range.amplitude, range.phase));
    cairo_line_to(cr, kWidth, kHeight);
    cairo_close_path(cr);
    SetColor(cr, range.colour);
    cairo_fill(cr);
  }
  // Field strips running to the horizon.
  cairo_rectangle(cr, 0, kHorizon + 52, kWidth, kHeight - kHorizon - 52);
  SetVerticalGradient(cr, kHorizon + 52, palette::kOlive, kHeight, Rgb(44, 50, 30));
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {
    // The strip spacing grows with i squared, so the strips crowd toward the horizon and open
    // toward the viewer. For example, i = 0 gives y = 620 and height 1.5, while i = 3 gives y =
    // 657.8 and height 3.3.
    double y = kHorizon + 60 + i * i * 2.2 + i * 6;
    cairo_rectangle(cr, 0, y, kWidth, 1.5 + i * 0.6);
    SetColor(cr, i % 2 ? palette::kKhaki : palette::kOliveDark, 0.18);
    cairo_fill(cr);
  }
}

// Smoke rising from the front line, leaning with the wind.
void PaintSmoke(cairo_t* cr, double x, double y, double height) {
  for (int i = 0; i < 14; ++i) {
    double t = i / 13.0;
    // The drift grows with t squared, so the column rises almost straight and then bends. The top
    // puff sits 0.5 * height to the right of x, with radius 8 + 0.18 * height.
    double px = x + t * t * height * 0.5;
    double py = y - t * height;
    double r = 8 + t * height * 0.18;
    cairo_pattern_t* puff = cairo_pattern_create_radial(px, py, 0, px, py, r);
    // The core opacity falls from 0.45 at the base to 0.135 at the top puff.
    cairo_pattern_add_color_stop_rgba(puff, 0, 0.22, 0.22, 0.20, 0.45 * (1 - t * 0.7));
    cairo_pattern_add_color_stop_rgba(puff, 1, 0.30, 0.30, 0.28, 0.0);
    cairo_set_source(cr, puff);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(puff);
  }
}
