// Soldiers of both sides. Frames: 0 standing; 1..2 starting to walk; 3..11
// the walk cycle; 12..20 tumbling through the air after a blast; 21 lying
// after a blast; 22..23 aiming and firing; 24..27 falling from gunfire,
// ending lying down.
#include <cmath>

#include "catalogue.h"
#include "strip.h"

namespace {

constexpr double kDeg = M_PI / 180;
constexpr int kSoldierFrames = 28;
constexpr int kFrameSize = 32;
constexpr double kFeetY = 30;  // the ground under the feet
constexpr double kFeetX = 14;

// Joint angles in degrees from straight down (positive swings forwards).
struct TPose {
  double hip1 = 0, knee1 = 0, hip2 = 0, knee2 = 0;  // near and far leg
  double arm = 0;                                   // far arm
  bool aiming = false;
  double lean = 0;      // body lean forwards
  double rotation = 0;  // whole figure about its middle
  double drop = 0;      // how far the figure is lowered (kneeling, falling)
  bool lying = false;
};

TPose PoseOf(int frame) {
  TPose p;
  if (frame >= 1 && frame <= 11) {
    // Walking: legs swing in opposition; frames 1..2 ease into the stride.
    double phase = frame <= 2 ? frame * 0.12 : (frame - 3) / 9.0;
    double amount = frame <= 2 ? 0.5 : 1.0;
    double s = std::sin(phase * 2 * M_PI);
    p.hip1 = 28 * s * amount;
    p.hip2 = -28 * s * amount;
    p.knee1 = -std::max(0.0, -std::cos(phase * 2 * M_PI)) * 35 * amount;
    p.knee2 = -std::max(0.0, std::cos(phase * 2 * M_PI)) * 35 * amount;
    p.arm = -25 * s * amount;
    p.lean = 6;
  } else if (frame >= 12 && frame <= 20) {
    p.rotation = (frame - 12) * 40.0;
    p.hip1 = 40, p.hip2 = -30, p.knee1 = -50, p.knee2 = -20, p.arm = 120;
    p.drop = 6;
  } else if (frame == 21 || frame == 27) {
    p.lying = true;
  } else if (frame == 22 || frame == 23) {
    p.aiming = true;
    p.hip1 = 12, p.hip2 = -12;
  } else if (frame >= 24 && frame <= 26) {
    int k = frame - 24;
    p.rotation = -(k + 1) * 25.0;
    p.drop = k * 2.5;
    p.hip1 = 10, p.hip2 = -15, p.knee1 = -20 * k, p.arm = 60 + 30 * k;
  }
  return p;
}

void Limb(cairo_t* cr, double x, double y, double hip, double knee, double upper, double lower, double width,
          const TRgb& colour, const TRgb& boot) {
  double kx = x + std::sin(hip * kDeg) * upper, ky = y + std::cos(hip * kDeg) * upper;
  double fx = kx + std::sin((hip + knee) * kDeg) * lower, fy = ky + std::cos((hip + knee) * kDeg) * lower;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, kx, ky);
    cairo_line_to(cr, fx, fy);
    cairo_set_line_width(cr, pass == 0 ? width + 1.4 : width);
    SetColor(cr, pass == 0 ? palette::kOutline : colour);
    cairo_stroke(cr);
  }
  // Boot.
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 1, fy);
  cairo_line_to(cr, fx + 2.5, fy);
  cairo_set_line_width(cr, 3.2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  cairo_move_to(cr, fx - 0.6, fy);
  cairo_line_to(cr, fx + 2.1, fy);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, boot);
  cairo_stroke(cr);
}

void Rifle(cairo_t* cr, double x, double y, double degrees, double length) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, degrees * kDeg);
  cairo_new_path(cr);
  cairo_move_to(cr, -4, 0.6);
  cairo_line_to(cr, 0, 0.9);
  cairo_line_to(cr, length, 0.2);
  cairo_line_to(cr, length, -0.5);
  cairo_line_to(cr, -4, -0.8);
  cairo_close_path(cr);
  FlatOutline(cr, Rgb(96, 66, 40), 0.9);
  cairo_restore(cr);
}

void Head(cairo_t* cr, double x, double y, const TStyle& style) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
  FillOutline(cr, Rgb(226, 186, 150), 0.9);
  // Helmet: the enemy's flares at the back; ours is a round dome.
  cairo_new_path(cr);
  if (style.side == 1) {
    cairo_move_to(cr, x - 3.6, y + 0.4);
    cairo_curve_to(cr, x - 3.4, y - 4.4, x + 3.2, y - 4.4, x + 3.3, y - 0.4);
    cairo_line_to(cr, x + 3.8, y + 0.2);
    cairo_line_to(cr, x - 3.6, y + 0.4);
  } else {
    cairo_arc(cr, x, y - 0.4, 3.3, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 3.6, y - 0.2);
  }
  cairo_close_path(cr);
  TRgb helmet = style.side == 1 ? Rgb(84, 90, 80) : Rgb(74, 92, 52);
  if (style.winter) helmet = Rgb(226, 228, 226);
  FillOutline(cr, helmet, 0.9);
}

void DrawSoldier(cairo_t* cr, int frame, const TStyle& style) {
  const TPose p = PoseOf(frame);
  const TRgb cloth = style.cloth;
  const TRgb dark = Darker(cloth, 0.22);
  const TRgb boot = Rgb(40, 34, 28);
  if (p.lying) {
    // Lying on the ground, face down, rifle beside.
    Rifle(cr, 4, kFeetY - 1.5, 4, 16);
    cairo_new_path(cr);
    RoundedRect(cr, 6, kFeetY - 5, 17, 5, 2.4);
    FillOutline(cr, cloth, 1.0);
    Head(cr, 25, kFeetY - 3, style);
    cairo_new_path(cr);
    RoundedRect(cr, 1.5, kFeetY - 4, 6, 3.5, 1.5);
    FillOutline(cr, dark, 0.9);
    return;
  }
  cairo_save(cr);
  const double hipX = kFeetX, hipY = kFeetY - 11 + p.drop;
  cairo_translate(cr, hipX, hipY - 3);
  cairo_rotate(cr, p.rotation * kDeg);
  cairo_translate(cr, -hipX, -(hipY - 3));
  // Far arm and leg first.
  Limb(cr, hipX, hipY, p.hip2, p.knee2, 5.5, 5.5, 2.4, dark, boot);
  const double shoulderX = hipX + std::sin(p.lean * kDeg) * 8, shoulderY = hipY - 8;
  if (!p.aiming) Limb(cr, shoulderX, shoulderY, p.arm, -20, 4, 4, 1.8, dark, dark);
  Limb(cr, hipX, hipY, p.hip1, p.knee1, 5.5, 5.5, 2.4, cloth, boot);
  // Body: a coat from the hips to the shoulders.
  cairo_new_path(cr);
  cairo_move_to(cr, hipX - 3, hipY + 1.5);
  cairo_line_to(cr, shoulderX - 3, shoulderY);
  cairo_line_to(cr, shoulderX + 2.6, shoulderY);
  cairo_line_to(cr, hipX + 3, hipY + 1.5);
  cairo_close_path(cr);
  FillOutline(cr, cloth, 1.0);
  cairo_new_path(cr);
  cairo_rectangle(cr, hipX - 3, hipY - 1.2, 6, 1.3);  // belt
  SetColor(cr, Rgb(46, 38, 30));
  cairo_fill(cr);
  Head(cr, shoulderX + 0.4, shoulderY - 3.2, style);
  if (p.aiming) {
    Rifle(cr, shoulderX - 1, shoulderY + 1, -2, 15);
    Limb(cr, shoulderX, shoulderY + 0.5, 80, 10, 4, 4, 1.8, cloth, cloth);
    if (frame == 23) MuzzleFlash(cr, shoulderX + 14, shoulderY + 0.5, 4);
  } else {
    Rifle(cr, shoulderX - 2.5, shoulderY + 3, -62, 13);  // slung over the shoulder
    Limb(cr, shoulderX, shoulderY + 0.5, -p.arm, -20, 4, 4, 1.8, cloth, cloth);
  }
  cairo_restore(cr);
}

TUnitEntry SoldierEntry(const char* name, const char* caption, int side) {
  TUnitEntry e;
  e.name = name;
  e.def.kind = 6;
  e.def.caption = caption;
  e.def.side = static_cast<uint8_t>(side);
  e.def.flags = kDefHittable;
  e.def.sequences = {{"STAND_BY", 0, 0}, {"WALK", 3, 11},  {"BLOWN", 12, 20},
                     {"ATTACK", 22, 23}, {"DEAD", 24, 27}, {"DAMAGED", 27, 27}};
  e.def.maxHealth = 20;
  e.def.speed = 12;
  e.def.firepower = 1;
  e.def.fireInterval = 1500;
  e.def.minRange = 0;
  e.def.maxRange = 300;
  e.def.spread = 10;
  e.draw = [side](const std::string& root, const std::string& path, bool winter) {
    TStyle style = SideStyle(side, winter);
    TStripLayout layout{kFrameSize, kFrameSize, kSoldierFrames, {}};
    layout.snow = false;
    TDrawnStrip strip =
        DrawGroundStrip(root, path, winter, layout, [&](cairo_t* cr, int i) { DrawSoldier(cr, i, style); });
    // One contact point under the feet is also the handle; the muzzle is
    // the rifle's tip in the firing frame.
    strip.points = {{"PHISIC", static_cast<int>(kFeetX), static_cast<int>(kFeetY)},
                    {"FIRE", static_cast<int>(kFeetX + 1 + 14), static_cast<int>(kFeetY - 19)}};
    return strip;
  };
  return e;
}

}  // namespace

void AddSoldiers(std::vector<TUnitEntry>& out) {
  out.push_back(SoldierEntry("gsoldier", "Enemy soldier", 1));
  out.push_back(SoldierEntry("rsoldier", "Soviet soldier", 0));
}
