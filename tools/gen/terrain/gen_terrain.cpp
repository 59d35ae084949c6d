// Writes the level layers and markers: skies (level\skis), back layers
// (level\backs), ground patterns (level\patterns), the unit highlight
// (units\weapon\lens.png) and the supply drop marker (ui\main\DropPoint.png):
// vx4gen_terrain RESOURCE_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "paint.h"

namespace {

class TRandom {
 public:
  explicit TRandom(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  double Unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / double(0x1000000);
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_;
};

TRgb Mix(const TRgb& a, const TRgb& b, double t) {
  return TRgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// --- skies: 2048 x 620, cut into two frames ------------------------------------

struct TSkySpec {
  const char* file;
  TRgb top, horizon;
  TRgb cloudLight, cloudShade;
  int clouds;
  double cloudAlpha;
  bool sun;
  uint32_t seed;
};

void Cloud(cairo_t* cr, double x, double y, double size, const TSkySpec& spec, TRandom& random) {
  // A heap of soft puffs, flat at the bottom, shaded below.
  const int puffs = 10 + static_cast<int>(random.Range(0, 8));
  for (int pass = 0; pass < 2; ++pass) {
    TRandom r = random;
    for (int i = 0; i < puffs; ++i) {
      double px = x + r.Range(-1.2, 1.2) * size,
             py = y - r.Range(0, 0.6) * size * (1 - std::fabs(px - x) / (size * 1.6));
      double radius = size * r.Range(0.35, 0.7);
      cairo_pattern_t* g = cairo_pattern_create_radial(px, py - radius * 0.3, radius * 0.1, px, py, radius);
      const TRgb& c = pass == 0 ? spec.cloudShade : spec.cloudLight;
      double a = spec.cloudAlpha * (pass == 0 ? 0.8 : 0.9);
      cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
      cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, a * 0.8);
      cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
      cairo_set_source(cr, g);
      cairo_save(cr);
      cairo_translate(cr, px, py + (pass == 0 ? size * 0.18 : 0));
      cairo_scale(cr, 1.35, 0.8);
      cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
  }
  for (int i = 0; i < 6; ++i) random.Unit();
}

bool DrawSky(const std::string& root, const TSkySpec& spec) {
  TCanvas canvas(2048, 620);
  cairo_t* cr = canvas.cr();
  SetVerticalGradient(cr, 0, spec.top, 620, spec.horizon);
  cairo_paint(cr);
  if (spec.sun) {
    cairo_pattern_t* g = cairo_pattern_create_radial(1500, 150, 10, 1500, 150, 260);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.88, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.12, 1, 0.95, 0.8, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  TRandom random(spec.seed);
  // Depth: thin high streaks of cirrus far above, a warm haze band low down
  // where the air is thickest.
  for (int i = 0; i < 9; ++i) {
    const double x = random.Range(0, 2048), y = random.Range(30, 160), w = random.Range(180, 420);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, random.Range(-0.06, 0.02));
    cairo_scale(cr, w / 2, random.Range(2.5, 5));
    cairo_pattern_t* streak = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(streak, 0, spec.cloudLight.r, spec.cloudLight.g, spec.cloudLight.b, 0.22);
    cairo_pattern_add_color_stop_rgba(streak, 1, spec.cloudLight.r, spec.cloudLight.g, spec.cloudLight.b, 0);
    cairo_set_source(cr, streak);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(streak);
    cairo_restore(cr);
  }
  cairo_pattern_t* haze = cairo_pattern_create_linear(0, 440, 0, 620);
  cairo_pattern_add_color_stop_rgba(haze, 0, spec.horizon.r, spec.horizon.g, spec.horizon.b, 0);
  cairo_pattern_add_color_stop_rgba(haze, 1, spec.horizon.r, spec.horizon.g * 0.97, spec.horizon.b * 0.9, 0.5);
  cairo_set_source(cr, haze);
  cairo_paint(cr);
  cairo_pattern_destroy(haze);
  for (int i = 0; i < spec.clouds; ++i) {
    double x = random.Range(60, 1990), y = random.Range(80, 420);
    double size = random.Range(22, 60) * (0.6 + y / 620.0);
    Cloud(cr, x, y, size, spec, random);
  }
  AddGrain(cairo_get_target(cr), 3, spec.seed);
  return canvas.Save(root, std::string("level\\skis\\") + spec.file);
}

// --- back layers: 6144 x h strips, one frame per segment -------------------------

struct TRidge {
  double base;   // mean height above the bottom
  double swing;  // how far it rises and falls
  TRgb colour;
  int trees;  // 0 none, 1 round tops, 2 pines
  double treeSize;
};

// Height of a ridge at x: a few long waves whose phases come from the seed.
double RidgeHeight(const TRidge& ridge, double x, const double* phases) {
  double h = ridge.base;
  h += ridge.swing * 0.55 * std::sin(x / 610.0 + phases[0]);
  h += ridge.swing * 0.3 * std::sin(x / 233.0 + phases[1]);
  h += ridge.swing * 0.15 * std::sin(x / 97.0 + phases[2]);
  return h;
}

bool DrawBack(const std::string& root, const char* file, int height, const TRgb& haze,
              const std::vector<TRidge>& ridges, uint32_t seed, bool buildings) {
  const int width = 6144;
  TCanvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  TRandom random(seed);
  for (size_t k = 0; k < ridges.size(); ++k) {
    const TRidge& ridge = ridges[k];
    double phases[3] = {random.Range(0, 6.3), random.Range(0, 6.3), random.Range(0, 6.3)};
    cairo_new_path(cr);
    cairo_move_to(cr, 0, height);
    for (int x = 0; x <= width; x += 8) cairo_line_to(cr, x, height - RidgeHeight(ridge, x, phases));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    if (buildings && k + 1 == ridges.size()) {
      // A few villages: houses with pitched roofs and a church tower.
      for (int v = 0; v < 5; ++v) {
        double vx = 500 + v * 1180 + random.Range(-200, 200);
        for (int h = 0; h < 5; ++h) {
          double x = vx + h * 26 + random.Range(-4, 4);
          double y = height - RidgeHeight(ridge, x, phases) + 3;
          double w = random.Range(14, 20), hh = random.Range(9, 13);
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x, y - hh);
          cairo_line_to(cr, x + w / 2, y - hh - 8);
          cairo_line_to(cr, x + w, y - hh);
          cairo_line_to(cr, x + w, y);
          cairo_close_path(cr);
        }
        if (v % 2 == 0) {
          double x = vx + 140, y = height - RidgeHeight(ridge, x, phases) + 3;
          cairo_rectangle(cr, x, y - 34, 10, 34);
          cairo_move_to(cr, x - 1, y - 34);
          cairo_line_to(cr, x + 5, y - 52);
          cairo_line_to(cr, x + 11, y - 34);
          cairo_close_path(cr);
        }
      }
    }
    // Further ridges fade into the haze; the nearest keeps its colour.
    double fade = 0.55 * (1.0 - double(k + 1) / ridges.size());
    SetVerticalGradient(cr, height - ridge.base - ridge.swing - 60, Mix(ridge.colour, haze, fade), height,
                        Mix(ridge.colour, haze, fade * 0.5));
    cairo_fill(cr);
    // The low sun catches the crest: a lighter edge along the ridge line,
    // and on the nearest ridge the strips of fields running over it.
    cairo_new_path(cr);
    for (int x = 0; x <= width; x += 8) cairo_line_to(cr, x, height - RidgeHeight(ridge, x, phases) + 1.5);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Mix(ridge.colour, Rgb(255, 244, 210), 0.35), 0.45);
    cairo_stroke(cr);
    if (k + 1 == ridges.size()) {
      for (double x = random.Range(0, 60); x < width; x += random.Range(60, 160)) {
        const double top = height - RidgeHeight(ridge, x, phases) + 8;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x - 40, height);
        cairo_set_line_width(cr, random.Range(1, 2.5));
        SetColor(cr, Mix(ridge.colour, random.Unit() < 0.5 ? Rgb(40, 50, 20) : Rgb(200, 190, 120), 0.5), 0.18);
        cairo_stroke(cr);
      }
    }
    // Trees along the ridge line: dark pines stand out of snow, round
    // crowns are a shade darker than their hill.
    cairo_new_path(cr);
    if (ridge.trees) {
      for (double x = random.Range(0, 20); x < width; x += random.Range(6, 30) * ridge.treeSize / 6) {
        if (random.Unit() < 0.25) x += random.Range(40, 200);  // clearings
        double y = height - RidgeHeight(ridge, x, phases);
        double s = ridge.treeSize * random.Range(0.7, 1.3);
        if (ridge.trees == 2) {
          cairo_move_to(cr, x - s * 0.5, y + 2);
          cairo_line_to(cr, x, y - s * 1.8);
          cairo_line_to(cr, x + s * 0.5, y + 2);
          cairo_close_path(cr);
        } else {
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y - s * 0.6, s, 0, 2 * M_PI);
        }
      }
    }
    const TRgb treeColour = ridge.trees == 2 ? Rgb(52, 74, 64) : Mix(ridge.colour, Rgb(20, 40, 20), 0.25);
    SetColor(cr, Mix(treeColour, haze, fade * 1.2));
    cairo_fill(cr);
  }
  AddGrain(cairo_get_target(cr), 5, seed);
  return canvas.Save(root, std::string("level\\backs\\") + file);
}

// --- ground patterns: 200 x 200 tiles ----------------------------------------------

// Draws `feature` at (x, y) and at its wrapped copies, so the tile repeats
// without seams.
void Wrapped(double x, double y, double reach, const std::function<void(double, double)>& feature) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      double px = x + dx * 200, py = y + dy * 200;
      if (px + reach < 0 || px - reach > 200 || py + reach < 0 || py - reach > 200) continue;
      feature(px, py);
    }
}

struct TPatternSpec {
  const char* file;
  TRgb edge;  // the surface line: the tile's top-left pixel
  TRgb ground;
  TRgb speck1, speck2;
  int specks;
  int stones;
  TRgb stone;
  int streaks;
  uint32_t seed;
};

bool DrawPattern(const std::string& root, const TPatternSpec& spec) {
  TCanvas canvas(200, 200);
  cairo_t* cr = canvas.cr();
  SetColor(cr, spec.ground);
  cairo_paint(cr);
  TRandom random(spec.seed);
  for (int i = 0; i < spec.streaks; ++i) {
    double x = random.Range(0, 200), y = random.Range(0, 200), w = random.Range(20, 70), h = random.Range(3, 8);
    TRgb c = Mix(spec.ground, random.Unit() < 0.5 ? spec.speck1 : spec.speck2, 0.35);
    Wrapped(x, y, w, [&](double px, double py) {
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_scale(cr, w / 2, h / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      SetColor(cr, c, 0.6);
      cairo_fill(cr);
    });
  }
  for (int i = 0; i < spec.specks; ++i) {
    double x = random.Range(0, 200), y = random.Range(0, 200), r = random.Range(0.6, 1.8);
    TRgb c = random.Unit() < 0.5 ? spec.speck1 : spec.speck2;
    Wrapped(x, y, r, [&](double px, double py) {
      cairo_arc(cr, px, py, r, 0, 2 * M_PI);
      SetColor(cr, c, 0.8);
      cairo_fill(cr);
    });
  }
  for (int i = 0; i < spec.stones; ++i) {
    double x = random.Range(0, 200), y = random.Range(0, 200), w = random.Range(4, 10), h = random.Range(3, 6);
    Wrapped(x, y, w, [&](double px, double py) {
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_scale(cr, w / 2, h / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      SetVerticalGradient(cr, py - h / 2, Mix(spec.stone, TRgb{1, 1, 1}, 0.3), py + h / 2, spec.stone);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 0.8);
      SetColor(cr, palette::kOutline, 0.5);
      cairo_stroke(cr);
    });
  }
  // Wheel ruts: pairs of long shallow grooves, dark with a lit lower lip.
  for (int i = 0; i < 3; ++i) {
    const double x = random.Range(0, 200), y = random.Range(10, 190), w = random.Range(60, 120);
    for (double lane : {0.0, 7.0})
      Wrapped(x, y + lane, w, [&](double px, double py) {
        cairo_move_to(cr, px - w / 2, py);
        cairo_curve_to(cr, px - w / 6, py + 2, px + w / 6, py - 2, px + w / 2, py);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Mix(spec.ground, palette::kOutline, 0.45), 0.55);
        cairo_stroke_preserve(cr);
        cairo_translate(cr, 0, 1.5);
        cairo_set_line_width(cr, 1);
        SetColor(cr, Mix(spec.ground, TRgb{1, 1, 1}, 0.25), 0.4);
        cairo_stroke(cr);
        cairo_translate(cr, 0, -1.5);
      });
  }
  // An old shell crater: a dark bowl with a lit far rim.
  {
    const double x = random.Range(30, 170), y = random.Range(40, 160), r = random.Range(9, 14);
    Wrapped(x, y, r * 1.6, [&](double px, double py) {
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_scale(cr, 1.6, 0.6);
      cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
      cairo_restore(cr);
      SetColor(cr, Mix(spec.ground, palette::kOutline, 0.5), 0.6);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_scale(cr, 1.6, 0.6);
      cairo_arc(cr, 0, 0, r, 0.15 * M_PI, 0.85 * M_PI);
      cairo_restore(cr);
      cairo_set_line_width(cr, 1.5);
      SetColor(cr, Mix(spec.ground, TRgb{1, 1, 1}, 0.3), 0.6);
      cairo_stroke(cr);
    });
  }
  AddGrain(cairo_get_target(cr), 8, spec.seed);
  // The first pixel colours the surface line of the terrain.
  cairo_rectangle(cr, 0, 0, 1, 1);
  SetColor(cr, spec.edge);
  cairo_fill(cr);
  return canvas.Save(root, std::string("level\\patterns\\") + spec.file);
}

// --- markers ----------------------------------------------------------------------

// The highlight under units, tinted by the game (green for our side, red for
// the others): a pair of soft corner brackets standing on the unit's base
// just outside its two ends, feet turned inwards. The game scales this
// 48-pixel picture by the unit's frame width / 24 about its centre, so one
// pixel here is 1/24 of the unit's width on screen and nothing drawn here can
// be thinner than that. A ring or a band would therefore cross the screen
// under a wide airfield; two brackets stay at the ends of any unit, a few
// pixels under a tank and a soft post at each end of a long strip, and the
// rest of the unit and the scene stay clear. The campaign map draws the same
// picture shrinking onto a lit marker as it brightens: brackets closing in.
bool DrawLens(const std::string& root) {
  TCanvas canvas(48, 48);
  cairo_t* cr = canvas.cr();
  constexpr double kEnd = 12.5;  // half the unit's width, and half a pixel more
  constexpr double kFoot = 1.5, kRise = 1.6, kBase = 23.7;
  for (const auto& [width, alpha] : {std::pair{1.3, 0.12}, std::pair{0.7, 0.8}}) {
    for (int side : {-1, 1}) {
      const double x = 24 + side * kEnd;
      cairo_move_to(cr, x - side * kFoot, kBase);
      cairo_line_to(cr, x, kBase);
      cairo_line_to(cr, x, kBase - kRise);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_stroke(cr);
  }
  return canvas.Save(root, "units\\weapon\\lens.png");
}

// The supply drop marker: 101 pixels wide so that the game's scale of
// radius x 2 / 101 makes it span the drop circle.
bool DrawDropPoint(const std::string& root) {
  TCanvas canvas(101, 31);
  cairo_t* cr = canvas.cr();
  auto ring = [&](double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, 50.5, 15.5);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  };
  for (int pass = 0; pass < 2; ++pass) {
    ring(48, 13.5);
    ring(26, 7.5);
    cairo_move_to(cr, 50.5, 3);
    cairo_line_to(cr, 50.5, 28);
    cairo_move_to(cr, 8, 15.5);
    cairo_line_to(cr, 93, 15.5);
    cairo_set_line_width(cr, pass == 0 ? 4 : 2);
    if (pass == 0)
      SetColor(cr, palette::kOutline, 0.6);
    else
      SetColor(cr, palette::kBrassLight);
    cairo_stroke(cr);
  }
  return canvas.Save(root, "ui\\main\\DropPoint.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_terrain RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  bool ok = true;

  const TSkySpec skies[] = {
      {"summer.png", Rgb(70, 120, 186), Rgb(206, 224, 236), Rgb(255, 255, 255), Rgb(170, 182, 200), 26, 0.85, true, 1},
      {"winter.png", Rgb(120, 138, 160), Rgb(214, 220, 226), Rgb(236, 238, 242), Rgb(150, 158, 172), 40, 0.8, false, 2},
      {"desert.png", Rgb(96, 140, 196), Rgb(236, 216, 176), Rgb(255, 250, 240), Rgb(214, 196, 170), 10, 0.7, true, 3},
      {"dusk.png", Rgb(52, 60, 104), Rgb(236, 160, 96), Rgb(250, 200, 160), Rgb(120, 90, 110), 18, 0.75, false, 4},
  };
  for (const TSkySpec& s : skies) ok = DrawSky(root, s) && ok;

  ok = DrawBack(
           root, "hills.png", 320, Rgb(176, 200, 214),
           {{250, 60, Rgb(112, 140, 150), 1, 7}, {190, 50, Rgb(84, 120, 76), 1, 9}, {130, 40, Rgb(66, 100, 52), 1, 11}},
           11, true) &&
       ok;
  ok = DrawBack(root, "snowhills.png", 320, Rgb(206, 214, 224),
                {{250, 60, Rgb(170, 182, 200), 2, 6},
                 {190, 50, Rgb(206, 214, 226), 2, 8},
                 {130, 40, Rgb(232, 236, 242), 2, 10}},
                12, true) &&
       ok;
  ok = DrawBack(root, "dunes.png", 300, Rgb(236, 214, 180),
                {{230, 70, Rgb(190, 150, 112), 0, 0},
                 {170, 45, Rgb(208, 172, 124), 0, 0},
                 {120, 30, Rgb(220, 190, 140), 0, 0}},
                13, false) &&
       ok;

  const TPatternSpec patterns[] = {
      {"grass.png", Rgb(92, 138, 52), Rgb(112, 86, 58), Rgb(86, 64, 42), Rgb(140, 112, 78), 700, 26, Rgb(150, 144, 132),
       30, 21},
      {"snow.png", Rgb(244, 248, 252), Rgb(212, 216, 222), Rgb(186, 192, 202), Rgb(236, 240, 246), 500, 14,
       Rgb(130, 126, 120), 36, 22},
      {"sand.png", Rgb(232, 206, 150), Rgb(206, 174, 118), Rgb(184, 150, 98), Rgb(226, 198, 146), 800, 12,
       Rgb(170, 150, 120), 40, 23},
  };
  for (const TPatternSpec& p : patterns) ok = DrawPattern(root, p) && ok;

  ok = DrawLens(root) && ok;
  ok = DrawDropPoint(root) && ok;
  return ok ? 0 : 1;
}
