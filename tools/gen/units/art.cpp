/*
 * Implements the shared drawing style: colour mixing, per-side palettes with a winter whitewash,
 * shaded and camouflaged fills with outlines, national markings, and pixel passes over image
 * surfaces. The fill helpers work on cairo's current path. The Preserve variants keep the path for
 * a following step, and the Outline variants end in StrokeOutline, which consumes it. Camouflage
 * and snow draw from a TRandom seeded by the caller, so the same seed repeats the same pattern.
 * The pixel passes flush the surface before reading raw bytes and mark it dirty afterwards so
 * cairo picks up the changes.
 */
#include "art.h"

#include <algorithm>
#include <cmath>

// Per-channel linear blend with t unclamped: t=0 gives a, t=1 gives b, and t=0.5 gives the
// midpoint.
TRgb Mix(const TRgb& a, const TRgb& b, double t) {
  return TRgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
TRgb Lighter(const TRgb& c, double amount) { return Mix(c, Rgb(255, 250, 235), amount); }
TRgb Darker(const TRgb& c, double amount) { return Mix(c, Rgb(16, 18, 14), amount); }

// Sides outside 0..2 fall to the neutral palette; every side shares the same metal colour.
TStyle SideStyle(int side, bool winter) {
  TStyle s;
  s.side = side;
  s.winter = winter;
  s.metal = Rgb(74, 76, 72);
  switch (side) {
    case 0:  // Soviet green, plain
      s.body = Rgb(86, 106, 54);
      s.patch = Rgb(64, 82, 42);
      s.patchAmount = 0.15;
      s.belly = Rgb(142, 170, 192);
      s.cloth = Rgb(150, 138, 92);
      break;
    case 1:  // dark yellow with olive patches, field grey cloth
      s.body = Rgb(178, 154, 96);
      s.patch = Rgb(90, 100, 62);
      s.patchAmount = 0.55;
      s.belly = Rgb(150, 178, 198);
      s.cloth = Rgb(108, 114, 100);
      break;
    case 2:  // allied khaki
      s.body = Rgb(146, 134, 88);
      s.patch = Rgb(112, 104, 70);
      s.patchAmount = 0.2;
      s.belly = Rgb(170, 176, 170);
      s.cloth = Rgb(166, 148, 104);
      break;
    default:  // neutral: weathered wood and stone
      s.body = Rgb(150, 122, 86);
      s.patch = Rgb(120, 96, 66);
      s.patchAmount = 0;
      s.belly = Rgb(170, 170, 170);
      s.cloth = Rgb(150, 140, 120);
      break;
  }
  // The summer body colour becomes the patch colour, so the worn patches show the old paint
  // through the white. Side 3 keeps its colours in winter.
  if (winter && side != 3) {
    // Whitewash over the summer paint, worn through in patches.
    s.patch = s.body;
    s.body = Rgb(222, 226, 222);
    s.patchAmount = 0.35;
    s.cloth = Mix(s.cloth, Rgb(232, 234, 232), 0.75);
  }
  return s;
}

void ShadedFillPreserve(cairo_t* cr, const TRgb& base) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // A path with no height would give a gradient of zero length, so the span is forced to at least
  // one pixel.
  if (y1 - y0 < 1) y1 = y0 + 1;
  // Stops run from 28% toward light at the top, through the base colour at 45% of the height, to
  // 30% toward dark at the bottom.
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  TRgb top = Lighter(base, 0.28);
  TRgb bottom = Darker(base, 0.3);
  cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(pattern, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

void StrokeOutline(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
}

void FillOutline(cairo_t* cr, const TRgb& base, double width) {
  ShadedFillPreserve(cr, base);
  StrokeOutline(cr, width);
}

void FlatOutline(cairo_t* cr, const TRgb& base, double width) {
  SetColor(cr, base);
  cairo_fill_preserve(cr);
  StrokeOutline(cr, width);
}

void CamoPatchesPreserve(cairo_t* cr, const TStyle& style, uint32_t seed) {
  if (style.patchAmount <= 0) return;
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  // The clip keeps the blobs inside the shape; the cairo_restore at the end of the function
  // removes it.
  cairo_clip_preserve(cr);
  TRandom random(seed);
  const double area = (x1 - x0) * (y1 - y0);
  // The count scales with the bounding-box area. For example, a 60×20 box with patchAmount 0.55
  // gives 660/90 = 7.33, truncated to 7, plus 1, so 8 blobs. The +1 guarantees at least one blob
  // whenever patchAmount is positive.
  const int count = static_cast<int>(area * style.patchAmount / 90.0) + 1;
  SetColor(cr, style.patch, 0.85);
  for (int i = 0; i < count; ++i) {
    double cx = random.Range(x0, x1), cy = random.Range(y0, y1);
    double rx = random.Range(2.5, 6.5), ry = random.Range(1.5, 3.5);
    cairo_new_path(cr);
    // A soft blob of a few lobes.
    for (int k = 0; k < 3; ++k) {
      // The save and restore bracket only the scale, so the unit circle becomes an rx by ry
      // ellipse while the three lobes collect in one path. Each lobe is offset by up to 60% of rx
      // and 50% of ry, and the lobes are filled together as one blob.
      cairo_save(cr);
      cairo_translate(cr, cx + random.Range(-rx, rx) * 0.6, cy + random.Range(-ry, ry) * 0.5);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
    }
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void CamoFillOutline(cairo_t* cr, const TStyle& style, uint32_t seed) {
  ShadedFillPreserve(cr, style.body);
  CamoPatchesPreserve(cr, style, seed);
  // Re-apply the light from above over the patches.
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // The light runs from a faint warm highlight at the top, to nothing at mid-height, to 22% black
  // at the bottom, toning the patches to match the shaded base.
  cairo_pattern_t* light = cairo_pattern_create_linear(0, y0, 0, y1 + 1);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 0.9, 0.18);
  cairo_pattern_add_color_stop_rgba(light, 0.5, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.22);
  cairo_set_source(cr, light);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(light);
  StrokeOutline(cr);
}

namespace {
void StarPath(cairo_t* cr, double x, double y, double radius) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Points are 36° apart, starting straight up at -π/2. Even points lie on the full radius and
    // odd points on 0.42 of it, giving a five-pointed star pointing up.
    double a = -M_PI / 2 + i * M_PI / 5;
    double r = (i % 2 == 0) ? radius : radius * 0.42;
    double px = x + r * std::cos(a), py = y + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}
}  // namespace

void DrawStar(cairo_t* cr, double x, double y, double radius, bool whiteEdge) {
  StarPath(cr, x, y, radius);
  if (whiteEdge) {
    // The edge is 28% of the radius but at least one pixel wide. It is stroked before the red
    // fill, so the fill covers the inner half of the stroke.
    cairo_set_line_width(cr, std::max(1.0, radius * 0.28));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_source_rgb(cr, 0.96, 0.95, 0.9);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source_rgb(cr, 0.78, 0.12, 0.1);
  cairo_fill(cr);
}

void DrawGoldStar(cairo_t* cr, double x, double y, double radius) {
  StarPath(cr, x, y, radius);
  cairo_set_source_rgb(cr, 0.98, 0.8, 0.25);
  cairo_fill(cr);
}

void DrawCross(cairo_t* cr, double x, double y, double radius) {
  // Straight cross: white arms under a black centre.
  auto cross = [&](double r, double arm) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - r, y - arm, 2 * r, 2 * arm);
    cairo_rectangle(cr, x - arm, y - r, 2 * arm, 2 * r);
  };
  cross(radius, radius * 0.42);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.93);
  cairo_fill(cr);
  cross(radius * 0.86, radius * 0.22);
  cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
  cairo_fill(cr);
}

void DrawAlliedStar(cairo_t* cr, double x, double y, double radius) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.16, 0.2, 0.36);
  cairo_fill(cr);
  StarPath(cr, x, y, radius * 0.9);
  cairo_set_source_rgb(cr, 0.96, 0.96, 0.94);
  cairo_fill(cr);
}

// Any other side value draws nothing.
void DrawMarking(cairo_t* cr, int side, double x, double y, double radius) {
  if (side == 0) DrawStar(cr, x, y, radius);
  if (side == 1) DrawCross(cr, x, y, radius);
  if (side == 2) DrawAlliedStar(cr, x, y, radius);
}

namespace {
// Premultiplied ARGB access.
struct TPixels {
  uint8_t* data;
  int stride;
  // Each pixel is one 32-bit word with alpha in the top byte, and stride is the byte length of a
  // row.
  uint32_t& At(int x, int y) { return *reinterpret_cast<uint32_t*>(data + y * stride + x * 4); }
};
}  // namespace

void AddSnowCaps(cairo_surface_t* surface, int x0, int y0, int w, int h, uint32_t seed, int depth) {
  cairo_surface_flush(surface);
  TPixels px{cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)};
  TRandom random(seed);
  double wobble = 0;
  for (int x = x0; x < x0 + w; ++x) {
    // A smoothed random walk: each column keeps 70% of the previous wobble plus new noise, so the
    // snow depth varies gently along the edge, and never drops below one pixel.
    wobble = wobble * 0.7 + random.Range(-0.6, 0.6);
    const double snowDepth = std::max(1.0, depth + wobble * 1.5);
    int first = -1;
    for (int y = y0; y < y0 + h; ++y) {
      // The top edge is the first pixel from the top with alpha above 128; a column with none gets
      // no snow.
      if ((px.At(x, y) >> 24) > 128) {
        first = y;
        break;
      }
    }
    if (first < 0) continue;
    for (int y = first; y < std::min(y0 + h, first + static_cast<int>(snowDepth) + 1); ++y) {
      uint32_t p = px.At(x, y);
      uint32_t a = p >> 24;
      // The pass stops at a pixel with alpha under 100, so snow does not carry on through thin or
      // holed parts.
      if (a < 100) break;
      // The whitening falls linearly with depth. With a depth of 3: offset 0 gives 0.92, offset 1
      // gives 0.613, offset 2 gives 0.307 and offset 3 gives 0.
      double t = std::clamp(1.0 - (y - first) / snowDepth, 0.0, 1.0) * 0.92;
      auto blend = [&](uint32_t channel, double snow) {
        // The snow colour is multiplied by alpha to match the premultiplied data. The results are
        // then capped at alpha so the pixel stays a valid premultiplied value.
        return static_cast<uint32_t>(channel * (1 - t) + snow * a * t + 0.5);
      };
      uint32_t r = blend((p >> 16) & 0xFF, 0.97), g = blend((p >> 8) & 0xFF, 0.98), b = blend(p & 0xFF, 1.0);
      px.At(x, y) = (a << 24) | (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
    }
  }
  cairo_surface_mark_dirty(surface);
}

void Char(cairo_surface_t* surface, int x0, int y0, int w, int h, double amount) {
  cairo_surface_flush(surface);
  TPixels px{cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)};
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      uint32_t p = px.At(x, y);
      uint32_t a = p >> 24;
      if (a == 0) continue;
      double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      double grey = (r + g + b) / 3;
      // Each channel is pulled toward 45% of the grey average, in proportion to amount; amount 1
      // leaves a dark grey. Alpha is kept, and fully transparent pixels are skipped.
      auto burn = [&](double c) { return static_cast<uint32_t>((c * (1 - amount) + grey * 0.45 * amount)); };
      px.At(x, y) = (a << 24) | (burn(r) << 16) | (burn(g) << 8) | burn(b);
    }
  }
  cairo_surface_mark_dirty(surface);
}
