/*
 * Turns a painted image surface into an aged print in place. AgePhotograph flushes the surface,
 * blurs it once through Soften, and rewrites every pixel word as a toned grey with grain and
 * vignette. It then marks the surface dirty so cairo sees the edits. PaintPrint later draws that
 * surface as a tilted bordered print, inside a save/restore so the caller's transform is
 * untouched.
 */
#include "photo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass of a 3 x 3 box blur over the colour channels.
void Soften(uint32_t* pixels, int w, int h, int strideWords) {
  // Reads come from this copy, so each output pixel averages original neighbours, not ones already
  // blurred.
  std::vector<uint32_t> copy(pixels, pixels + static_cast<size_t>(h) * strideWords);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          // Clamping repeats edge pixels, so n is always 9.
          const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
          const uint32_t p = copy[static_cast<size_t>(sy) * strideWords + sx];
          sum[0] += (p >> 16) & 255, sum[1] += (p >> 8) & 255, sum[2] += p & 255, ++n;
        }
      // Alpha is forced to 255 and each channel is the integer mean.
      pixels[static_cast<size_t>(y) * strideWords + x] = 0xFF000000u | static_cast<uint32_t>(sum[0] / n) << 16 |
                                                         static_cast<uint32_t>(sum[1] / n) << 8 |
                                                         static_cast<uint32_t>(sum[2] / n);
    }
}

}  // namespace

void AgePhotograph(cairo_surface_t* surface, uint32_t seed) {
  cairo_surface_flush(surface);
  auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // The stride is in bytes; dividing by 4 gives the row length in 32-bit pixels.
  const int strideWords = cairo_image_surface_get_stride(surface) / 4;
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  Soften(pixels, w, h, strideWords);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t* p = pixels + static_cast<size_t>(y) * strideWords + x;
      const double r = (*p >> 16) & 255, g = (*p >> 8) & 255, b = *p & 255;
      // Weighted luminance from the red, green and blue channels.
      double v = 0.3 * r + 0.59 * g + 0.11 * b;
      // The seed advances once per pixel, so the same seed gives the same grain.
      seed = seed * 1664525u + 1013904223u;
      // The top byte modulo 29 gives 0..28, shifted to -14..14.
      v += static_cast<double>((seed >> 24) % 29) - 14;  // grain
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      // dx and dy reach ±1 at the edges. At a corner 2 × 0.6 is capped at 1, giving a factor of
      // 0.6; the centre keeps 1.
      v *= 1.0 - 0.4 * std::min(1.0, (dx * dx + dy * dy) * 0.6);  // vignette
      // Sepia tone: v 100 becomes red 119, green 99, blue 74, each clamped to 0..255.
      auto clamp = [](double c) { return static_cast<uint32_t>(std::max(0.0, std::min(255.0, c))); };
      *p = 0xFF000000u | clamp(v * 1.07 + 12) << 16 | clamp(v * 0.93 + 6) << 8 | clamp(v * 0.74);
    }
  }
  cairo_surface_mark_dirty(surface);
}

void PaintPrint(cairo_t* cr, cairo_surface_t* photograph, double x, double y, double border, double degrees) {
  const double w = cairo_image_surface_get_width(photograph), h = cairo_image_surface_get_height(photograph);
  cairo_save(cr);
  // Translating to the photo centre makes the rotation pivot there.
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_rotate(cr, degrees * M_PI / 180);
  // The shadow sits 5 right and 6 down. The border is `border` wide on three sides and 2.2 ×
  // border at the bottom; border 10 leaves 22 below.
  cairo_rectangle(cr, -w / 2 - border + 5, -h / 2 - border + 6, w + 2 * border, h + 2 * border * 1.6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  cairo_rectangle(cr, -w / 2 - border, -h / 2 - border, w + 2 * border, h + 2 * border * 1.6);
  cairo_set_source_rgb(cr, 0.94, 0.92, 0.86);
  cairo_fill(cr);
  cairo_set_source_surface(cr, photograph, -w / 2, -h / 2);
  cairo_paint(cr);
  cairo_restore(cr);
}
