#pragma once
// Drawing a ground unit's strip: every frame through one function, then the
// shared passes (snow on top in winter, charring of wreck frames).
#include <functional>
#include <set>
#include <string>

#include "art.h"
#include "catalogue.h"
#include "sheet.h"

struct TStripLayout {
  int frameWidth = 0;
  int frameHeight = 0;
  int frameCount = 1;
  std::set<int> wrecks;  // frames that are charred
  double charAmount = 0.55;
  bool snow = true;  // snow on top in winter
  int columns = 0;
};

TDrawnStrip DrawGroundStrip(const std::string& root, const std::string& path, bool winter, const TStripLayout& layout,
                            const std::function<void(cairo_t*, int)>& draw);

// A soft muzzle flash pointing along +x from (x, y).
void MuzzleFlash(cairo_t* cr, double x, double y, double size);
// A wheel with hub.
void DrawWheel(cairo_t* cr, double x, double y, double r, const TRgb& tyre = Rgb(40, 40, 38));
// A smoke puff column rising from (x, y), for wrecks and chimneys.
void SmokePuffs(cairo_t* cr, double x, double y, double size, double alpha, uint32_t seed);
