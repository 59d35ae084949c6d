/*
 * Paints soft round blobs as radial gradients and maps a heat value to a fire or smoke colour by
 * blending linearly between neighbouring stops of a six-colour ramp.
 */
#include "blob.h"

#include <algorithm>
#include <cmath>

#include "art.h"

void SoftBlob(cairo_t* cr, double x, double y, double r, const TRgb& colour, double alpha, double coreLight) {
  // Blobs too small or too faint to show are skipped without drawing.
  if (r <= 0.2 || alpha <= 0.01) return;
  const TRgb core = Lighter(colour, coreLight);
  // The gradient's centre sits up and left of the disc's centre, so the lighter core looks lit
  // from the top left.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.12, y - r * 0.15, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, core.r, core.g, core.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.6, colour.r, colour.g, colour.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.85, colour.r, colour.g, colour.b, alpha * 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

TRgb HeatColour(double heat) {
  struct TStop {
    double heat;
    TRgb colour;
  };
  static const TStop kRamp[] = {
      {0.0, Rgb(132, 128, 120)}, {0.2, Rgb(52, 48, 44)},   {0.4, Rgb(176, 40, 18)},
      {0.6, Rgb(240, 120, 24)},  {0.8, Rgb(252, 206, 64)}, {1.0, Rgb(255, 250, 220)},
  };
  // Out-of-range heat takes the end colours; e.g. heat 0.5 falls between the 0.4 and 0.6 stops,
  // giving t = 0.5, halfway from red to orange.
  heat = std::clamp(heat, 0.0, 1.0);
  for (size_t i = 1; i < std::size(kRamp); ++i) {
    if (heat <= kRamp[i].heat) {
      const double t = (heat - kRamp[i - 1].heat) / (kRamp[i].heat - kRamp[i - 1].heat);
      return Mix(kRamp[i - 1].colour, kRamp[i].colour, t);
    }
  }
  return kRamp[std::size(kRamp) - 1].colour;
}
