#pragma once
// Drawing style shared by every unit picture: dark outlines over softly
// shaded fills, camouflage patches, national markings, and the winter
// treatment (whitewash and snow on top).
#include <cairo.h>

#include <cstdint>

#include "paint.h"

// Colours of one side's equipment in one season.
struct TStyle {
  TRgb body;               // main paint
  TRgb patch;              // camouflage patches over the body
  double patchAmount = 0;  // 0 none .. 1 heavy
  TRgb belly;              // aircraft undersides
  TRgb cloth;              // uniforms, canvas covers
  TRgb metal;              // guns, tracks
  int side = 3;
  bool winter = false;
};

TStyle SideStyle(int side, bool winter);

TRgb Mix(const TRgb& a, const TRgb& b, double t);
TRgb Lighter(const TRgb& c, double amount);
TRgb Darker(const TRgb& c, double amount);

constexpr double kOutlineWidth = 1.2;

// Fills the current path with `base`, lit from above (a vertical gradient
// over the path's extents), keeps the path.
void ShadedFillPreserve(cairo_t* cr, const TRgb& base);
// Shaded fill plus the dark outline; clears the path.
void FillOutline(cairo_t* cr, const TRgb& base, double width = kOutlineWidth);
// Flat fill plus the outline; clears the path.
void FlatOutline(cairo_t* cr, const TRgb& base, double width = kOutlineWidth);
void StrokeOutline(cairo_t* cr, double width = kOutlineWidth);

// Irregular patches of `patch` inside the current path (which is kept),
// placed by `seed` so every frame of a unit gets the same pattern.
void CamoPatchesPreserve(cairo_t* cr, const TStyle& style, uint32_t seed);
// Body fill with the style's camouflage, then the outline; clears the path.
void CamoFillOutline(cairo_t* cr, const TStyle& style, uint32_t seed);

// National markings, centred at (x, y) with the given radius.
void DrawStar(cairo_t* cr, double x, double y, double radius, bool whiteEdge = true);
// A gold star, for red banners.
void DrawGoldStar(cairo_t* cr, double x, double y, double radius);
void DrawCross(cairo_t* cr, double x, double y, double radius);
void DrawAlliedStar(cairo_t* cr, double x, double y, double radius);
// The marking of a side (0 star, 1 cross, 2 allied star, 3 nothing).
void DrawMarking(cairo_t* cr, int side, double x, double y, double radius);

// A small deterministic random source for patches, speckle and noise.
class TRandom {
 public:
  explicit TRandom(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }  // 0..1
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_;
};

// Pixel-level passes over a rectangle of an image surface.
// Snow on every top edge: the first few opaque pixels of each column turn
// white.
void AddSnowCaps(cairo_surface_t* surface, int x0, int y0, int w, int h, uint32_t seed, int depth = 3);
// Darkens and greys a rectangle (burnt wrecks).
void Char(cairo_surface_t* surface, int x0, int y0, int w, int h, double amount);
