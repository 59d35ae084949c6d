// Explosions, fire and smoke: particle clouds drawn frame by frame with a
// fixed random source, so every run gives the same pictures.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art.h"
#include "blob.h"
#include "effects.h"
#include "sheet.h"

namespace {

constexpr int kBlastFrames = 19, kBlastSize = 100;
constexpr double kGroundX = 50, kGroundY = 85;  // the handle: where the bomb hit
constexpr int kShownFrames = 17;                // the game shows frames 0..16

// Time of a blast frame, 0 at the hit and 1 at the last frame shown; the
// two spare frames carry on to the last wisps.
double BlastTime(int frame) { return frame / double(kShownFrames - 1); }

struct TParticle {
  double angle, speed, size, heat, rise, delay;
};

std::vector<TParticle> Particles(uint32_t seed, int count, double spreadDeg, double speedLo, double speedHi) {
  TRandom random(seed);
  std::vector<TParticle> out;
  for (int i = 0; i < count; ++i) {
    TParticle p;
    p.angle = (-90 + random.Range(-spreadDeg, spreadDeg)) * M_PI / 180;
    p.speed = random.Range(speedLo, speedHi);
    p.size = random.Range(0.6, 1.2);
    p.heat = random.Range(0.75, 1.0);
    p.rise = random.Range(0.6, 1.3);
    p.delay = random.Range(0, 0.12);
    out.push_back(p);
  }
  return out;
}

double EaseOut(double t) { return 1 - (1 - t) * (1 - t); }

// A bright star of rays at the moment of the hit.
void Flash(cairo_t* cr, double x, double y, double r, double alpha, uint32_t seed) {
  if (alpha <= 0) return;
  TRandom random(seed);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  const int rays = 9;
  cairo_new_path(cr);
  for (int i = 0; i < 2 * rays; ++i) {
    const double a = i * M_PI / rays + random.Range(-0.1, 0.1);
    const double rr = i % 2 == 0 ? r * random.Range(0.8, 1.2) : r * 0.35;
    cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
  }
  cairo_close_path(cr);
  SetColor(cr, Rgb(255, 236, 150), alpha);
  cairo_fill(cr);
  cairo_restore(cr);
  SoftBlob(cr, x, y, r * 0.6, Rgb(255, 250, 225), alpha, 0.5);
}

// Debris thrown out on arcs, behind the fireball.
void DrawDebris(cairo_t* cr, double t) {
  TRandom random(23);
  for (int i = 0; i < 12; ++i) {
    const double a = random.Range(-165, -15) * M_PI / 180, v = random.Range(70, 110);
    const double x = kGroundX + std::cos(a) * v * t, y = kGroundY - 8 + std::sin(a) * v * t + 90 * t * t;
    if (t > 0.8 || y > kGroundY + 6) continue;
    SetColor(cr, Rgb(30, 26, 22), 1 - t);
    cairo_rectangle(cr, x - 1.2, y - 1.2, 2.6, 2.6);
    cairo_fill(cr);
  }
}

// A fireball that rises and turns into a column of black smoke.
void DrawFireBlast(cairo_t* cr, int frame) {
  const double t = BlastTime(frame);
  const double fade = std::clamp((1.35 - t) / 0.6, 0.0, 1.0);
  Flash(cr, kGroundX, kGroundY - 14, 22 + 50 * t, std::clamp(1 - t * 4, 0.0, 1.0), 7);
  DrawDebris(cr, t);
  static const std::vector<TParticle> kParticles = Particles(11, 64, 80, 8, 38);
  // Smoke behind, fire in front: draw the cooled particles first.
  for (int pass = 0; pass < 2; ++pass) {
    for (const TParticle& p : kParticles) {
      const double life = std::max(0.0, t - p.delay);
      const double heat = p.heat - life * 1.15 - p.speed / 38 * 0.12;
      const bool smoke = heat < 0.3;
      if ((pass == 0) != smoke) continue;
      const double d = p.speed * EaseOut(std::min(1.0, life * 3.5));
      const double x = kGroundX + std::cos(p.angle) * d * 0.9;
      const double y = kGroundY - 12 + std::sin(p.angle) * d * 0.7 - p.rise * 40 * life;
      const double r = p.size * (6 + 12 * EaseOut(std::min(1.0, life * 2.5)));
      const double alpha = (smoke ? 0.85 : 0.95) * fade;
      SoftBlob(cr, x, y, r, HeatColour(heat), alpha, smoke ? 0.1 : 0.15);
    }
  }
  // The white-hot heart of the blast, cooling and rising.
  if (t < 0.55)
    SoftBlob(cr, kGroundX, kGroundY - 16 - 20 * t, 16 * (1 - t), HeatColour(1 - t * 1.1), 0.9 * (1 - t), 0.3);
}

// Earth thrown up in a fountain of clods with a low dust cloud.
void DrawEarthBlast(cairo_t* cr, int frame) {
  const double t = BlastTime(frame);
  const double fade = std::clamp((1.3 - t) / 0.6, 0.0, 1.0);
  Flash(cr, kGroundX, kGroundY - 6, 10 + 20 * t, std::clamp(1 - t * 7, 0.0, 1.0), 9);
  static const std::vector<TParticle> kDust = Particles(31, 18, 80, 18, 40);
  for (const TParticle& p : kDust) {
    const double life = std::max(0.0, t - p.delay);
    const double d = p.speed * EaseOut(std::min(1.0, life * 1.8));
    const double x = kGroundX + std::cos(p.angle) * d * 1.2;
    const double y = kGroundY - 6 + std::sin(p.angle) * d * 0.7 - p.rise * 22 * life;
    const double r = p.size * (5 + 16 * EaseOut(std::min(1.0, life * 1.5)));
    const TRgb dust = Mix(Rgb(118, 96, 70), Rgb(160, 148, 128), std::min(1.0, life * 1.2));
    SoftBlob(cr, x, y, r, dust, 0.85 * fade, 0.15);
  }
  // The earth fountain: a narrow fan of clods on ballistic arcs.
  static const std::vector<TParticle> kClods = Particles(37, 34, 26, 190, 270);
  for (const TParticle& p : kClods) {
    const double life = std::max(0.0, t - p.delay * 0.5);
    const double x = kGroundX + std::cos(p.angle) * p.speed * life;
    const double y = kGroundY - 4 + std::sin(p.angle) * p.speed * life + 300 * life * life;
    if (y > kGroundY + 2) continue;
    const double r = p.size * 2.6;
    SetColor(cr, Rgb(64, 46, 30), fade);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    SetColor(cr, Rgb(30, 22, 14), fade);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // A short burst of fire at the crater in the first frames.
  if (t < 0.3) SoftBlob(cr, kGroundX, kGroundY - 8, 12 * (1 - t), HeatColour(0.85 - t * 2), 0.9, 0.4);
}

// A column of water and spray that rises and falls back, with foam
// spreading on the surface.
void DrawWaterBlast(cairo_t* cr, int frame) {
  const double t = BlastTime(frame);
  const double fade = std::clamp((1.3 - t) / 0.55, 0.0, 1.0);
  const TRgb foam = Rgb(236, 244, 246), water = Rgb(150, 190, 206);
  // The column.
  const double height = 82 * std::sin(std::min(1.0, t * 1.3) * M_PI * 0.5) * (t < 0.55 ? 1 : (1.35 - t) / 0.8);
  const double width = 10 + 16 * t;
  if (height > 2) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kGroundY - height, 0, kGroundY);
    cairo_pattern_add_color_stop_rgba(g, 0, foam.r, foam.g, foam.b, 0.2 * fade);
    cairo_pattern_add_color_stop_rgba(g, 0.3, foam.r, foam.g, foam.b, 0.85 * fade);
    cairo_pattern_add_color_stop_rgba(g, 1, water.r, water.g, water.b, 0.95 * fade);
    cairo_move_to(cr, kGroundX - width, kGroundY);
    cairo_curve_to(cr, kGroundX - width * 0.5, kGroundY - height * 0.5, kGroundX - width * 0.6, kGroundY - height,
                   kGroundX, kGroundY - height);
    cairo_curve_to(cr, kGroundX + width * 0.6, kGroundY - height, kGroundX + width * 0.5, kGroundY - height * 0.5,
                   kGroundX + width, kGroundY);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // Spray drops on ballistic arcs.
  static const std::vector<TParticle> kSpray = Particles(41, 44, 24, 180, 260);
  for (const TParticle& p : kSpray) {
    const double life = std::max(0.0, t - p.delay);
    const double x = kGroundX + std::cos(p.angle) * p.speed * life;
    const double y = kGroundY - 4 + std::sin(p.angle) * p.speed * life + 300 * life * life;
    if (y > kGroundY) continue;
    SoftBlob(cr, x, y, p.size * (3 + 6 * life), p.heat > 0.85 ? foam : water, 0.9 * fade, 0.3);
  }
  // Foam ring on the surface.
  TRandom random(43);
  for (int i = -4; i <= 4; ++i) {
    const double x = kGroundX + i * (4 + 8 * EaseOut(std::min(1.0, t * 1.4))) + random.Range(-2, 2);
    const double r = (5 + 6 * t - std::abs(i) * 0.7) * random.Range(0.7, 1.2);
    SoftBlob(cr, x, kGroundY - 2 - random.Range(0, 3), r, i % 2 ? water : foam, 0.85 * fade, 0.2);
  }
}

bool DrawBlastStrip(const std::string& root, const std::string& path, void (*draw)(cairo_t*, int)) {
  TSheet sheet(kBlastSize, kBlastSize, kBlastFrames);
  sheet.DrawFrames([&](cairo_t* cr, int i) { draw(cr, i); });
  return sheet.Save(root, path);
}

// Flames over a burning wreck, a seamless loop of 38 frames: every tongue
// flickers a whole number of times per loop. The base of the fire is the
// handle (15, 32).
bool DrawFire(const std::string& root) {
  constexpr int kFrames = 38, kW = 31, kH = 47;
  constexpr double kBaseX = 15, kBaseY = 34;
  struct TTongue {
    double x, height, width, phase;
    int cycles;
  };
  const TTongue kTongues[] = {{9, 17, 5, 0.3, 2},  {21, 16, 5, 2.1, 3}, {13, 24, 6, 4.0, 2},
                              {18, 22, 6, 1.2, 3}, {15, 30, 7, 5.1, 1}, {11, 12, 4, 3.3, 4}};
  TSheet sheet(kW, kH, kFrames);
  sheet.DrawFrames([&](cairo_t* cr, int i) {
    const double phase = 2 * M_PI * i / kFrames;
    // Smoke rising above the flames.
    for (int k = 0; k < 3; ++k) {
      const double life = std::fmod(i / double(kFrames) + k / 3.0, 1.0);
      const double y = kBaseY - 20 - life * 24, x = kBaseX + std::sin(phase + k * 2.0) * 2 + life * 3;
      SoftBlob(cr, x, y, 4 + 5 * life, Rgb(58, 54, 50), 0.55 * (1 - life), 0.1);
    }
    SoftBlob(cr, kBaseX, kBaseY + 1, 11, HeatColour(0.45), 0.55, 0.3);  // glow on the wreck
    for (int layer = 0; layer < 3; ++layer) {
      const double heat = 0.42 + 0.2 * layer, shrink = 1 - 0.28 * layer;
      for (const TTongue& tongue : kTongues) {
        const double flicker = std::sin(phase * tongue.cycles + tongue.phase);
        const double h = tongue.height * shrink * (0.8 + 0.2 * flicker);
        const double w = tongue.width * shrink;
        const double sway = 2.2 * std::sin(phase * tongue.cycles + tongue.phase + 1.3);
        const double x = tongue.x;
        cairo_move_to(cr, x - w, kBaseY);
        cairo_curve_to(cr, x - w, kBaseY - h * 0.45, x + sway * 0.5 - w * 0.3, kBaseY - h * 0.7, x + sway, kBaseY - h);
        cairo_curve_to(cr, x + sway * 0.5 + w * 0.3, kBaseY - h * 0.7, x + w, kBaseY - h * 0.45, x + w, kBaseY);
        cairo_close_path(cr);
        SetColor(cr, HeatColour(heat), 0.9);
        cairo_fill(cr);
      }
    }
    // Embers drifting up.
    TRandom random(53);
    for (int k = 0; k < 5; ++k) {
      const double start = random.Unit(), x0 = random.Range(6, 25);
      const double life = std::fmod(i / double(kFrames) * 2 + start, 1.0);
      SetColor(cr, HeatColour(0.85 - 0.4 * life), 1 - life);
      cairo_rectangle(cr, x0 + std::sin(phase * 2 + k) * 2, kBaseY - 8 - life * 30, 1.2, 1.2);
      cairo_fill(cr);
    }
  });
  return sheet.Save(root, "units/weapon/burn.png");
}

// Dark flak puffs, five shapes; the game picks one and blows it up to two
// or three times this size, fading as it grows, so each puff fills its
// whole frame: a dense core stretched to the frame's height, lumps around
// it that reach (but are not cut by) the frame's edges, and on every other
// frame the glow of the burst inside.
bool DrawSkyBursts(const std::string& root) {
  TSheet sheet(9, 11, 5);
  sheet.DrawFrames([&](cairo_t* cr, int i) {
    TRandom random(61 + i);
    cairo_save(cr);
    cairo_translate(cr, 4.5, 5.5);
    cairo_scale(cr, 1, 1.2);
    SoftBlob(cr, 0, 0, 4.5, Rgb(20, 19, 18), 1, 0.05);
    cairo_restore(cr);
    for (int k = 0; k < 6; ++k) {
      const double a = (k + random.Range(-0.3, 0.3)) * M_PI / 3, d = random.Range(1.2, 1.9);
      const double r = 4.5 - d - random.Range(0, 0.4);
      SoftBlob(cr, 4.5 + std::cos(a) * d, 5.5 + std::sin(a) * d * 1.2, r, Rgb(36, 34, 32), 1, 0.15);
    }
    if (i % 2 == 0) SoftBlob(cr, 4.5, 6, 2.4, HeatColour(0.7), 0.9, 0.5);
  });
  return sheet.Save(root, "units/weapon/5on9.png");
}

// A hit on a target: flash, fireball, then a smoke puff (the last frame
// stays on screen, growing and fading).
bool DrawTargetBursts(const std::string& root) {
  TSheet sheet(13, 15, 7);
  sheet.DrawFrames([&](cairo_t* cr, int i) {
    const double t = i / 6.0;
    const double x = 6.5, y = 7.5;
    if (i <= 1) {
      Flash(cr, x, y, 4 + 2.5 * i, 1, 71 + i);
      return;
    }
    TRandom random(73);
    for (int k = 0; k < 4; ++k) {
      const double ox = random.Range(-2, 2), oy = random.Range(-2.5, 1.5);
      SoftBlob(cr, x + ox * (0.5 + t), y + oy * (0.5 + t) - t, 2.5 + 1.6 * t, HeatColour(0.85 - t * 0.8), 0.95, 0.3);
    }
  });
  return sheet.Save(root, "units/weapon/PlaneHit.png");
}

// The blast's shock ring: a bright thin ring fading inwards.
bool DrawShockRing(const std::string& root) {
  TCanvas canvas(80, 80);
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(40, 40, 0, 40, 40, 38);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 0.95, 0.08);
  cairo_pattern_add_color_stop_rgba(g, 0.86, 1, 0.98, 0.9, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 0.93, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 40, 40, 38, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  return canvas.Save(root, "units/weapon/wave.png");
}

// One smoke puff in white, so the game's tint gives it any colour: dense in
// the middle, lumpy and soft at the edge.
bool DrawSmokePuff(const std::string& root) {
  TCanvas canvas(32, 32);
  cairo_t* cr = canvas.cr();
  TRandom random(83);
  SoftBlob(cr, 16, 16, 13, Rgb(255, 255, 255), 0.9, 0);
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3 + random.Range(-0.3, 0.3);
    SoftBlob(cr, 16 + 7 * std::cos(a), 16 + 7 * std::sin(a), random.Range(5, 7.5), Rgb(255, 255, 255), 0.6, 0);
  }
  return canvas.Save(root, "units/weapon/smoke.png");
}

}  // namespace

bool DrawBlasts(const std::string& root) {
  bool ok = DrawBlastStrip(root, "units/weapon/expl.png", DrawFireBlast);
  ok = DrawBlastStrip(root, "units/weapon/Ground.png", DrawEarthBlast) && ok;
  ok = DrawBlastStrip(root, "units/weapon/WaterExpl.png", DrawWaterBlast) && ok;
  ok = DrawFire(root) && ok;
  ok = DrawSkyBursts(root) && ok;
  ok = DrawTargetBursts(root) && ok;
  ok = DrawShockRing(root) && ok;
  ok = DrawSmokePuff(root) && ok;
  return ok;
}
