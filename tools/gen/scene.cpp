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
  return base - amplitude * (0.55 * std::sin(x / 97.0 + phase) + 0.3 * std::sin(x / 41.0 + 2.1 * phase) +
                             0.15 * std::sin(x / 17.0 + 3.7 * phase));
}

}  // namespace

void PaintSky(cairo_t* cr) {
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
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& puff : kPuffs) {
      double px = x + puff[0] * scale;
      double py = y + puff[1] * scale + (pass == 0 ? 6 * scale : 0);
      double r = puff[2] * scale;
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
  const TRange kRanges[] = {{kHorizon - 6, 26, 0.4, Rgb(128, 134, 120)},
                            {kHorizon + 14, 20, 1.9, Rgb(96, 104, 78)},
                            {kHorizon + 40, 14, 3.1, palette::kOliveDark}};
  for (const TRange& range : kRanges) {
    cairo_move_to(cr, 0, kHeight);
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
    double px = x + t * t * height * 0.5;
    double py = y - t * height;
    double r = 8 + t * height * 0.18;
    cairo_pattern_t* puff = cairo_pattern_create_radial(px, py, 0, px, py, r);
    cairo_pattern_add_color_stop_rgba(puff, 0, 0.22, 0.22, 0.20, 0.45 * (1 - t * 0.7));
    cairo_pattern_add_color_stop_rgba(puff, 1, 0.30, 0.30, 0.28, 0.0);
    cairo_set_source(cr, puff);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(puff);
  }
}

namespace {

// Engine nacelle under the wing, drawn over the body so it reads as its own
// shape.
void NacellePath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 92, 12);
  cairo_curve_to(cr, 92, 2, 80, 0, 60, 0);
  cairo_line_to(cr, -20, 6);
  cairo_curve_to(cr, -40, 10, -40, 20, -20, 22);
  cairo_line_to(cr, 60, 26);
  cairo_curve_to(cr, 80, 26, 92, 22, 92, 12);
  cairo_close_path(cr);
}

// The twin-engine dive bomber from the side, facing +x, centred on the origin,
// about 340 px long.
void BomberPath(cairo_t* cr) {
  cairo_new_path(cr);
  // Fuselage with the glazed nose and the raised cockpit.
  cairo_move_to(cr, 172, 2);
  cairo_curve_to(cr, 170, -10, 160, -16, 140, -17);
  cairo_line_to(cr, 70, -18);
  cairo_curve_to(cr, 58, -32, 20, -34, 0, -27);
  cairo_line_to(cr, -40, -20);
  cairo_line_to(cr, -150, -9);
  cairo_line_to(cr, -172, -6);
  cairo_line_to(cr, -172, 3);
  cairo_line_to(cr, -150, 5);
  cairo_line_to(cr, 40, 17);
  cairo_curve_to(cr, 110, 18, 150, 16, 164, 12);
  cairo_curve_to(cr, 170, 9, 172, 6, 172, 2);
  cairo_close_path(cr);
  // Fin and rudder.
  cairo_move_to(cr, -136, -10);
  cairo_curve_to(cr, -142, -30, -150, -52, -160, -56);
  cairo_curve_to(cr, -170, -58, -178, -50, -178, -40);
  cairo_line_to(cr, -176, -4);
  cairo_close_path(cr);
  // Tailplane seen edge-on.
  RoundedRect(cr, -186, -5, 62, 6, 3);
  // Wing root.
  cairo_move_to(cr, 60, 6);
  cairo_curve_to(cr, 40, -2, -20, 0, -60, 8);
  cairo_line_to(cr, 50, 14);
  cairo_close_path(cr);
}

}  // namespace

void PaintBomber(cairo_t* cr, double x, double y, double angleDegrees, double scale) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angleDegrees * M_PI / 180);
  cairo_scale(cr, scale, scale);

  // Speed streaks trailing behind.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 4; ++i) {
    double sy = -22 + i * 12;
    cairo_move_to(cr, -196 - i * 6, sy);
    cairo_line_to(cr, -270 - i * 22, sy);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, palette::kKhakiLight, 0.4);
    cairo_stroke(cr);
  }

  BomberPath(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetVerticalGradient(cr, -40, palette::kOlive, 26, Rgb(36, 42, 28));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);

  NacellePath(cr);
  SetVerticalGradient(cr, 0, palette::kOlive, 26, palette::kOliveDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.8);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  // Exhaust stains along the nacelle.
  cairo_move_to(cr, 50, 8);
  cairo_line_to(cr, -10, 12);
  cairo_set_line_width(cr, 2.0);
  SetColor(cr, palette::kOutline, 0.45);
  cairo_stroke(cr);

  // Glazing of the nose and the cockpit.
  cairo_move_to(cr, 170, -2);
  cairo_curve_to(cr, 166, -12, 156, -15, 140, -15);
  cairo_line_to(cr, 140, 2);
  cairo_close_path(cr);
  cairo_move_to(cr, 64, -20);
  cairo_curve_to(cr, 54, -30, 22, -31, 6, -26);
  cairo_line_to(cr, 6, -19);
  cairo_close_path(cr);
  SetColor(cr, palette::kSteelLight, 0.75);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);

  // Spinning propeller disc in front of the nacelle.
  cairo_save(cr);
  cairo_translate(cr, 98, 13);
  cairo_scale(cr, 0.18, 1.0);
  cairo_arc(cr, 0, 0, 34, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColor(cr, palette::kSteelDark, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, 96, 13, 4, 0, 2 * M_PI);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);

  // Red star on the fin.
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double r = i % 2 ? 4.2 : 10.5;
    double sx = -160 + r * std::cos(a);
    double sy = -34 + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, sx, sy);
    } else {
      cairo_line_to(cr, sx, sy);
    }
  }
  cairo_close_path(cr);
  SetColor(cr, palette::kSignalRed);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  cairo_restore(cr);
}
