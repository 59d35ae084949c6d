// Tanks, trucks, anti-aircraft guns and ships. Ground art faces right.
#include <cmath>

#include "catalogue.h"
#include "strip.h"

namespace {

// Converts degrees to the radians that cairo_rotate expects.
constexpr double kDeg = M_PI / 180;

// The path is started empty, so the first cairo_line_to acts as a move. The closed outline is left
// on the context for the caller to fill.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  cairo_new_path(cr);
  for (auto [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

// Barrel from (x, y) pointing at `degrees` (0 right, 270 up), drawn in
// local coordinates so recoil and thickness follow the angle.
void Barrel(cairo_t* cr, double x, double y, double degrees, double length, double thickness, const TRgb& colour,
            bool flash, double recoil = 0) {
  // The save/restore pair confines the translate and rotate to this barrel. Callers can therefore
  // keep drawing in their own coordinates afterwards.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, degrees * kDeg);
  cairo_new_path(cr);
  // Recoil shifts the tube back past the pivot. The muzzle brake and flash sit at length - recoil,
  // so a firing tank barrel of length 17 puts them at 15.5 along the barrel.
  cairo_rectangle(cr, -recoil, -thickness / 2, length - recoil, thickness);
  FillOutline(cr, colour, 1.0);
  cairo_rectangle(cr, length - recoil - 3, -thickness / 2 - 0.8, 3, thickness + 1.6);  // muzzle brake
  FillOutline(cr, Darker(colour, 0.1), 0.9);
  if (flash) MuzzleFlash(cr, length - recoil, 0, thickness * 3.2 + 3);
  cairo_restore(cr);
}

// --- tanks ------------------------------------------------------------------

struct TTankSpec {
  // TankEntry copies these fields into the definition. The aggregate initialisers in AddVehicles
  // follow this field order.
  const char* name;
  const char* caption;
  int side;
  int maxHealth, speed;
  float firepower;
  int fireInterval, minRange, maxRange, spread;
};

// Frame 0 is at rest, 1 is firing and 2 is the wreck, matching the sequences set in TankEntry.
// Sides 0 and 1 each have their own running gear, hull and turret; every other side value takes
// the third shape.
void DrawTank(cairo_t* cr, int frame, const TStyle& style) {
  const bool wreck = frame == 2, firing = frame == 1;
  const TRgb track = Rgb(58, 58, 54);
  // Track and running gear.
  cairo_new_path(cr);
  RoundedRect(cr, 5, 24, 53, 10, 5);
  FillOutline(cr, track, 1.2);
  // Side 0 gets five large wheels, side 1 eight small ones plus a raised idler at x 54, and any
  // other side six medium wheels.
  if (style.side == 0) {
    for (int i = 0; i < 5; ++i) DrawWheel(cr, 12 + 9.2 * i, 29, 4.2, Rgb(78, 80, 72));
  } else if (style.side == 1) {
    for (int i = 0; i < 8; ++i) DrawWheel(cr, 10 + 6.1 * i, 30, 2.7, Rgb(78, 80, 72));
    DrawWheel(cr, 54, 27.5, 3, Rgb(78, 80, 72));
  } else {
    for (int i = 0; i < 6; ++i) DrawWheel(cr, 11 + 8.2 * i, 30, 3.2, Rgb(78, 80, 72));
  }
  // Hull.
  if (style.side == 0)
    Polygon(cr, {{5, 25}, {9, 17}, {44, 16}, {58, 22}, {57, 25}});
  else if (style.side == 1)
    Polygon(cr, {{6, 25}, {7, 16}, {51, 16}, {57, 19}, {57, 25}});
  else
    Polygon(cr, {{6, 25}, {8, 14}, {42, 13}, {57, 20}, {57, 25}});
  CamoFillOutline(cr, style, 11);
  if (style.side == 1) {  // side skirts
    Polygon(cr, {{8, 19}, {52, 19}, {52, 24}, {8, 24}});
    CamoFillOutline(cr, style, 12);
  }
  // Turret, tilted off its ring on a wreck.
  cairo_save(cr);
  // The translate, rotate, translate-back sequence turns the turret 14 degrees anticlockwise about
  // (24, 16) instead of about the origin.
  if (wreck) {
    cairo_translate(cr, 24, 16);
    cairo_rotate(cr, -14 * kDeg);
    cairo_translate(cr, -24, -16);
  }
  // These pivots and lengths are repeated in TankMuzzleX and TankMuzzleY for the FIRE point. A
  // change here must be made there too, or the muzzle point drifts off the drawn barrel.
  double pivotX = 44, pivotY = 12, length = 17;
  if (style.side == 0) {
    Polygon(cr, {{22, 16.5}, {26, 9}, {39, 8.5}, {46, 13}, {45, 16.5}});
    pivotX = 45, pivotY = 12.5, length = 15;
  } else if (style.side == 1) {
    Polygon(cr, {{21, 16.5}, {23, 8}, {40, 8}, {44, 11}, {44, 16.5}});
    length = 18;
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 14);
    cairo_curve_to(cr, 20, 6, 42, 5, 45, 12);
    cairo_line_to(cr, 45, 14);
    cairo_close_path(cr);
    pivotX = 44, pivotY = 10.5, length = 14;
  }
  CamoFillOutline(cr, style, 13);
  cairo_new_path(cr);
  RoundedRect(cr, 27, style.side == 2 ? 3.5 : 5.5, 7, 3.5, 1.2);  // cupola
  FillOutline(cr, style.body, 1.0);
  DrawMarking(cr, style.side, 33, style.side == 2 ? 10 : 12, 2.8);
  // The barrel is drawn inside the saved state, so it tilts with a wrecked turret. On a wreck it
  // also droops 10 degrees, downward because 270 is up.
  Barrel(cr, pivotX, pivotY, wreck ? 10 : 0, length, 2.4, Darker(style.body, 0.25), firing, firing ? 1.5 : 0);
  cairo_restore(cr);
  // The smoke is drawn after the restore, so it stays upright while the turret is tilted.
  if (wreck) SmokePuffs(cr, 30, 6, 6, 0.55, 5);
}

// The muzzle is pivot plus barrel length at rest: side 0 gives 45+15=60, side 1 44+18=62, and
// others 44+14=58.
double TankMuzzleX(int side) { return side == 0 ? 45 + 15 : side == 1 ? 44 + 18 : 44 + 14; }
double TankMuzzleY(int side) { return side == 0 ? 12.5 : side == 1 ? 12 : 10.5; }

// Kind 3 with subKind 0. ATTACK runs frames 0 to 1 (rest, then firing), while STAND_BY and DAMAGED
// each hold a single frame.
TUnitEntry TankEntry(const TTankSpec& spec) {
  TUnitEntry e;
  e.name = spec.name;
  e.def.kind = 3;
  e.def.subKind = 0;
  e.def.caption = spec.caption;
  e.def.side = static_cast<uint8_t>(spec.side);
  e.def.soundName = "TANK_MOVE";
  e.def.soundMode = 1;
  e.def.flags = kDefHittable | kDefSolid;
  e.def.sequences = {{"STAND_BY", 0, 0}, {"ATTACK", 0, 1}, {"DAMAGED", 2, 2}};
  e.def.maxHealth = spec.maxHealth;
  e.def.speed = spec.speed;
  e.def.firepower = spec.firepower;
  e.def.fireInterval = spec.fireInterval;
  e.def.minRange = spec.minRange;
  e.def.maxRange = spec.maxRange;
  e.def.spread = spec.spread;
  int side = spec.side;
  // Only side is captured, by value, so the lambda does not depend on the spec outliving the
  // entry.
  e.draw = [side](const std::string& root, const std::string& path, bool winter) {
    // The frame is 64 by 36 with three frames, and frame 2 is listed as the wreck.
    TStripLayout layout{64, 36, 3, {2}};
    TStyle style = SideStyle(side, winter);
    TDrawnStrip strip =
        DrawGroundStrip(root, path, winter, layout, [&](cairo_t* cr, int i) { DrawTank(cr, i, style); });
    // Both contact points lie on y 34, the bottom edge of the track rectangle (24 + 10), near its
    // two ends.
    strip.points = {{"PHISIC", 12, 34},
                    {"PHISIC", 52, 34},
                    {"FIRE", static_cast<int>(TankMuzzleX(side)), static_cast<int>(TankMuzzleY(side))}};
    return strip;
  };
  return e;
}

// --- trucks and armoured cars ------------------------------------------------

void DrawTruck(cairo_t* cr, int frame, const TStyle& style, bool wreck) {
  (void)frame;
  // Chassis.
  cairo_new_path(cr);
  // The chassis is a flat strip under both the bed and the cab, where the wheels at y 27 attach.
  cairo_rectangle(cr, 6, 22, 52, 4);
  FillOutline(cr, Rgb(52, 52, 48), 1.0);
  // Bed with a canvas cover.
  Polygon(cr, {{5, 22}, {5, 15}, {36, 15}, {36, 22}});
  CamoFillOutline(cr, style, 21);
  cairo_new_path(cr);
  // A wreck swaps the arched canvas for a jagged, torn outline along the same bed top.
  if (wreck) {
    Polygon(cr, {{6, 15}, {9, 9}, {14, 12}, {20, 7}, {27, 11}, {34, 8}, {35, 15}});
  } else {
    cairo_move_to(cr, 6, 15);
    cairo_curve_to(cr, 6, 4, 35, 4, 35, 15);
    cairo_close_path(cr);
  }
  FillOutline(cr, style.winter ? Rgb(214, 216, 210) : Mix(style.cloth, style.body, 0.3), 1.1);
  // The three hoop lines at x 13.3, 20.6 and 27.9 are collected into one path and stroked once,
  // faint over the canvas.
  for (int i = 1; i < 4; ++i) {  // hoops under the canvas
    cairo_move_to(cr, 6 + i * 7.3, 7.5);
    cairo_line_to(cr, 6 + i * 7.3, 15);
  }
  cairo_set_line_width(cr, 0.7);
  SetColor(cr, palette::kOutline, 0.5);
  cairo_stroke(cr);
  // Cab and bonnet.
  Polygon(cr, {{37, 22}, {37, 9}, {46, 9}, {48, 15}, {58, 16}, {59, 22}});
  CamoFillOutline(cr, style, 22);
  Polygon(cr, {{39.5, 11}, {44.5, 11}, {46, 15}, {39.5, 15}});
  // The windscreen turns dark on a wreck instead of showing glass blue.
  FlatOutline(cr, wreck ? Rgb(30, 30, 30) : Rgb(150, 180, 196), 0.8);
  DrawMarking(cr, style.side, 20, 18.5, 2.6);
  DrawWheel(cr, 14, 27, 5);
  DrawWheel(cr, 24, 27, 5);
  DrawWheel(cr, 50, 27, 5);
  if (wreck) SmokePuffs(cr, 22, 6, 5, 0.5, 9);
}

// Uses the same frame order as DrawTank: 0 at rest, 1 firing, 2 the wreck.
void DrawArmouredCar(cairo_t* cr, int frame, const TStyle& style) {
  const bool wreck = frame == 2, firing = frame == 1;
  Polygon(cr, {{4, 24}, {6, 15}, {14, 12}, {46, 12}, {58, 17}, {59, 24}});
  CamoFillOutline(cr, style, 31);
  cairo_save(cr);
  if (wreck) {
    cairo_translate(cr, 30, 12);
    cairo_rotate(cr, -10 * kDeg);
    cairo_translate(cr, -30, -12);
  }
  Polygon(cr, {{22, 12.5}, {24, 6}, {38, 6}, {41, 12.5}});
  CamoFillOutline(cr, style, 32);
  // The pivot at x 40 plus length 10 puts the muzzle at (50, 8.5), which WheeledEntry truncates to
  // the FIRE point (50, 8).
  Barrel(cr, 40, 8.5, 0, 10, 1.6, Rgb(50, 50, 48), firing);
  cairo_restore(cr);
  Polygon(cr, {{44, 13.5}, {48, 13.5}, {50, 16}, {44, 16}});
  FlatOutline(cr, Rgb(40, 44, 46), 0.8);
  DrawMarking(cr, style.side, 27, 18, 2.6);
  DrawWheel(cr, 13, 27, 5.2);
  DrawWheel(cr, 24, 27, 5.2);
  DrawWheel(cr, 48, 27, 5.2);
  if (wreck) SmokePuffs(cr, 30, 6, 5, 0.5, 3);
}

// The armed flag switches health, speed, weapon values and the strip layout. An unarmed truck has
// two frames (STAND_BY 0, DAMAGED 1), 60 health and speed 36; an armed car has three frames, 140
// health and speed 30.
TUnitEntry WheeledEntry(const char* name, const char* caption, int side, bool armed) {
  TUnitEntry e;
  e.name = name;
  e.def.kind = 3;
  e.def.subKind = 1;
  e.def.caption = caption;
  e.def.side = static_cast<uint8_t>(side);
  e.def.soundName = "TRUCK_MOVE";
  e.def.soundMode = 1;
  e.def.flags = kDefHittable | kDefSolid;
  e.def.maxHealth = armed ? 140 : 60;
  e.def.speed = armed ? 30 : 36;
  if (armed) {
    e.def.sequences = {{"STAND_BY", 0, 0}, {"ATTACK", 0, 1}, {"DAMAGED", 2, 2}};
    e.def.firepower = 3;
    e.def.fireInterval = 350;
    e.def.minRange = 20;
    e.def.maxRange = 320;
    e.def.spread = 6;
  } else {
    e.def.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 1, 1}};
  }
  e.draw = [side, armed](const std::string& root, const std::string& path, bool winter) {
    TStyle style = SideStyle(side, winter);
    // The wreck frame is index 2 for the armed car and index 1 for the truck, matching the DAMAGED
    // sequence set above.
    TStripLayout layout{64, 34, armed ? 3 : 2, {armed ? 2 : 1}};
    TDrawnStrip strip = DrawGroundStrip(root, path, winter, layout, [&](cairo_t* cr, int i) {
      if (armed)
        DrawArmouredCar(cr, i, style);
      else
        DrawTruck(cr, i, style, i == 1);
    });
    // The contact points sit under the first and last wheel centres (x 14 and 50). Their y of 32
    // is the wheel centre 27 plus radius 5.
    strip.points = {{"PHISIC", 14, 32}, {"PHISIC", 50, 32}};
    if (armed) strip.points.push_back({"FIRE", 50, 8});
    return strip;
  };
  return e;
}

// --- anti-aircraft guns --------------------------------------------------------

// Frames 0..17 rest with the barrel at 355 - 10 i degrees, 18..35 fire at the
// same angles, 36 is the wreck.
constexpr int kGunFrames = 37;

// GunEntry copies these fields into the definition; cannon selects both the geometry and the
// carriage drawing.
struct TGunSpec {
  const char* name;
  const char* caption;
  int side;
  bool cannon;
  int maxHealth;
  float firepower;
  int fireInterval, minRange, maxRange, spread;
};

struct TGunGeometry {
  int width, height;
  double pivotX, pivotY, length, thickness;
};

// DrawGun and GunEntry's lambda both call this function, so the pixels drawn and the declared
// frame size always agree. The cannon uses 76 by 54 frames; the machine gun uses 48 by 38.
TGunGeometry GunGeometry(bool cannon) {
  if (cannon) return {76, 54, 38, 34, 30, 3.2};
  return {48, 38, 24, 23, 17, 1.8};
}

// Worked example: frame 20 gives angleIndex 2, firing, angle 355 - 20 = 335. Frame 17 rests at
// 185. Frame 36 is the wreck, with its angle fixed at 345.
void DrawGun(cairo_t* cr, int frame, const TStyle& style, bool cannon) {
  const TGunGeometry g = GunGeometry(cannon);
  const bool wreck = frame == kGunFrames - 1;
  const int angleIndex = frame % 18;
  const bool firing = frame >= 18 && !wreck;
  // Across the 18 indices the barrel sweeps from 355 (just above right) through 270 (straight up)
  // to 185 (just above left).
  const double angle = wreck ? 345 : 355 - 10 * angleIndex;
  const double bottom = g.height - 2;
  if (cannon) {
    // Cruciform platform with outriggers and a shielded carriage.
    Polygon(cr, {{4, bottom}, {6, bottom - 4}, {70, bottom - 4}, {72, bottom}});
    FillOutline(cr, Darker(style.body, 0.15), 1.1);
    for (double x : {10.0, 66.0}) {
      cairo_new_path(cr);
      cairo_rectangle(cr, x - 3, bottom - 2, 6, 3);
      FillOutline(cr, Rgb(70, 70, 66), 0.9);
    }
    Polygon(cr, {{28, bottom - 4}, {31, g.pivotY + 2}, {45, g.pivotY + 2}, {48, bottom - 4}});
    CamoFillOutline(cr, style, 41);
  } else {
    // Tripod with a seat and a small shield.
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, palette::kOutline);
    cairo_move_to(cr, 8, bottom);
    cairo_line_to(cr, g.pivotX, g.pivotY + 4);
    cairo_line_to(cr, 40, bottom);
    cairo_move_to(cr, g.pivotX, g.pivotY + 4);
    cairo_line_to(cr, g.pivotX, bottom);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.1);
    SetColor(cr, Darker(style.body, 0.2));
    cairo_move_to(cr, 8, bottom);
    cairo_line_to(cr, g.pivotX, g.pivotY + 4);
    cairo_line_to(cr, 40, bottom);
    cairo_move_to(cr, g.pivotX, g.pivotY + 4);
    cairo_line_to(cr, g.pivotX, bottom);
    cairo_stroke(cr);
    // The gunner sits behind the mount, on the side the barrel leaves free.
    const double gx = angle > 270 ? g.pivotX - 9 : g.pivotX + 9;
    cairo_new_path(cr);
    RoundedRect(cr, gx - 3.5, g.pivotY - 2, 7, 11, 2.5);
    FillOutline(cr, style.cloth, 1.0);
    cairo_new_path(cr);
    cairo_arc(cr, gx, g.pivotY - 4.5, 3, 0, 2 * M_PI);
    FillOutline(cr, Rgb(222, 184, 150), 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, gx, g.pivotY - 5.2, 3.4, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillOutline(cr, style.side == 1 ? Darker(style.cloth, 0.25) : Darker(style.body, 0.1), 0.9);
  }
  cairo_save(cr);
  // A wrecked barrel is turned a further 18 degrees about the pivot, on top of its 345-degree
  // angle.
  if (wreck) {
    cairo_translate(cr, g.pivotX, g.pivotY);
    cairo_rotate(cr, 18 * kDeg);
    cairo_translate(cr, -g.pivotX, -g.pivotY);
  }
  Barrel(cr, g.pivotX, g.pivotY, angle, g.length, g.thickness, Darker(style.body, 0.3), firing, firing ? 2 : 0);
  // Breech and cradle turn with the barrel.
  cairo_translate(cr, g.pivotX, g.pivotY);
  cairo_rotate(cr, angle * kDeg);
  cairo_new_path(cr);
  RoundedRect(cr, -g.thickness * 2.2, -g.thickness * 1.1, g.thickness * 4.4, g.thickness * 2.2, g.thickness * 0.6);
  CamoFillOutline(cr, style, 43);
  cairo_restore(cr);
  if (cannon) {
    Polygon(cr, {{24, g.pivotY + 4}, {25, g.pivotY - 7}, {33, g.pivotY - 9}, {33, g.pivotY + 4}});  // shield
    CamoFillOutline(cr, style, 44);
    DrawMarking(cr, style.side, 38, bottom - 10, 3);
  }
  if (wreck) SmokePuffs(cr, g.pivotX, g.pivotY - 6, cannon ? 7 : 5, 0.55, 8);
}

// STAND_BY holds only frame 0 (barrel at 355), ATTACK plays all 18 firing frames, and speed 0
// keeps the gun in place.
TUnitEntry GunEntry(const TGunSpec& spec) {
  TUnitEntry e;
  e.name = spec.name;
  e.def.kind = 3;
  e.def.subKind = 2;
  e.def.caption = spec.caption;
  e.def.side = static_cast<uint8_t>(spec.side);
  e.def.flags = kDefHittable | kDefSolid;
  e.def.sequences = {{"STAND_BY", 0, 0}, {"ATTACK", 18, 35}, {"DAMAGED", kGunFrames - 1, kGunFrames - 1}};
  e.def.maxHealth = spec.maxHealth;
  e.def.speed = 0;
  e.def.firepower = spec.firepower;
  e.def.fireInterval = spec.fireInterval;
  e.def.minRange = spec.minRange;
  e.def.maxRange = spec.maxRange;
  e.def.spread = spec.spread;
  int side = spec.side;
  bool cannon = spec.cannon;
  e.draw = [side, cannon](const std::string& root, const std::string& path, bool winter) {
    const TGunGeometry g = GunGeometry(cannon);
    TStyle style = SideStyle(side, winter);
    TStripLayout layout{g.width, g.height, kGunFrames, {kGunFrames - 1}};
    // Eighteen columns match the eighteen angles of one sweep.
    layout.columns = 18;
    TDrawnStrip strip =
        DrawGroundStrip(root, path, winter, layout, [&](cairo_t* cr, int i) { DrawGun(cr, i, style, cannon); });
    const int bottom = g.height - 2;
    // Contact points either side of the pivot put the handle under it; the
    // muzzle lies the barrel's length along the barrel from the pivot.
    strip.points = {{"PHISIC", static_cast<int>(g.pivotX) - 14, bottom},
                    {"PHISIC", static_cast<int>(g.pivotX) + 14, bottom},
                    {"FIRE", static_cast<int>(g.pivotX + g.length), static_cast<int>(g.pivotY)}};
    return strip;
  };
  return e;
}

// --- ships ---------------------------------------------------------------------

constexpr int kShipWaterline = 32;

// Frame 0 is the intact ship and frame 1 the wreck. The barge flag chooses between a cargo barge
// and a gunboat with a superstructure.
void DrawShip(cairo_t* cr, int frame, const TStyle& style, bool barge) {
  const bool wreck = frame == 1;
  // Side 1 hulls are grey and all other sides green; winter lightens both to near white.
  const TRgb hull = style.side == 1 ? (style.winter ? Rgb(200, 204, 204) : Rgb(118, 126, 132))
                                    : (style.winter ? Rgb(206, 210, 204) : Rgb(96, 112, 92));
  cairo_save(cr);
  if (wreck) {
    cairo_translate(cr, 64, kShipWaterline);
    cairo_rotate(cr, -7 * kDeg);
    // The ship is tilted 7 degrees about (64, waterline). The translate back adds 4, so the wreck
    // also settles 4 pixels lower.
    cairo_translate(cr, -64, -kShipWaterline + 4);
  }
  // Hull, with red anti-fouling under the waterline.
  if (barge)
    Polygon(cr, {{4, 24}, {122, 24}, {124, 27}, {116, 39}, {10, 39}, {3, 28}});
  else
    Polygon(cr, {{4, 22}, {112, 22}, {125, 17}, {110, 39}, {14, 39}, {3, 26}});
  // The hull outline is copied so the same shape can be appended again for the clip and for the
  // final stroke. The copy is destroyed after that stroke.
  cairo_path_t* hullPath = cairo_copy_path(cr);
  FillOutline(cr, hull, 1.2);
  cairo_save(cr);
  cairo_append_path(cr, hullPath);
  // Clipping to the hull keeps the red band inside it. The band rectangle runs from y 33 to 45,
  // past the hull bottom at 39.
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kShipWaterline + 1, 128, 12);
  SetColor(cr, Rgb(132, 52, 40));
  cairo_fill(cr);
  // The restore drops the clip before the outline is appended and stroked, so the outline is drawn
  // over the red band.
  cairo_restore(cr);
  cairo_append_path(cr, hullPath);
  StrokeOutline(cr);
  cairo_path_destroy(hullPath);
  if (barge) {
    // Cargo under tarpaulins and a wheelhouse aft.
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      RoundedRect(cr, 30 + i * 22, 15, 20, 9, 3);
      FillOutline(cr, style.winter ? Rgb(214, 216, 210) : style.cloth, 1.0);
    }
    Polygon(cr, {{8, 24}, {8, 12}, {22, 12}, {24, 24}});
    FillOutline(cr, hull, 1.1);
    cairo_new_path(cr);
    cairo_rectangle(cr, 11, 15, 9, 3.5);
    FlatOutline(cr, Rgb(150, 180, 196), 0.8);
  } else {
    // Superstructure, funnel, mast and a bow gun.
    Polygon(cr, {{52, 22}, {54, 13}, {80, 13}, {84, 22}});
    FillOutline(cr, Lighter(hull, 0.1), 1.1);
    Polygon(cr, {{62, 13}, {64, 6}, {76, 6}, {78, 13}});
    FillOutline(cr, Lighter(hull, 0.15), 1.1);
    cairo_new_path(cr);
    cairo_rectangle(cr, 66, 8, 8, 2.5);
    FlatOutline(cr, Rgb(150, 180, 196), 0.7);
    Polygon(cr, {{40, 22}, {41, 8}, {48, 8}, {49, 22}});
    FillOutline(cr, Darker(hull, 0.3), 1.1);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, palette::kOutline);
    cairo_move_to(cr, 70, 6);
    cairo_line_to(cr, 70, 0.5);
    cairo_move_to(cr, 66, 2.5);
    cairo_line_to(cr, 74, 2.5);
    cairo_stroke(cr);
    // The bow gun is drawn without flash because ships have no firing frame or FIRE point.
    Barrel(cr, 100, 17.5, 0, 13, 1.8, Darker(hull, 0.35), false);
    cairo_new_path(cr);
    RoundedRect(cr, 95, 15, 9, 7, 2.5);
    FillOutline(cr, hull, 1.0);
  }
  DrawMarking(cr, style.side, barge ? 15 : 67, barge ? 20 : 18, 2.8);
  cairo_restore(cr);
  if (wreck) SmokePuffs(cr, 60, 12, 8, 0.6, 21);
}

// Kind 5 with no subKind or weapon values set; only health, speed and a STAND_BY/DAMAGED pair
// differ between barge and gunboat.
TUnitEntry ShipEntry(const char* name, const char* caption, int side, bool barge) {
  TUnitEntry e;
  e.name = name;
  e.def.kind = 5;
  e.def.caption = caption;
  e.def.side = static_cast<uint8_t>(side);
  e.def.soundName = "SHIP_MOVE";
  e.def.soundMode = 1;
  e.def.flags = kDefHittable | kDefSolid;
  e.def.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 1, 1}};
  e.def.maxHealth = barge ? 300 : 500;
  e.def.speed = barge ? 14 : 22;
  e.draw = [side, barge](const std::string& root, const std::string& path, bool winter) {
    TStyle style = SideStyle(side, winter);
    TStripLayout layout{128, 44, 2, {1}};
    TDrawnStrip strip =
        DrawGroundStrip(root, path, winter, layout, [&](cairo_t* cr, int i) { DrawShip(cr, i, style, barge); });
    // The contact points ride on the water surface.
    strip.points = {{"PHISIC", 26, kShipWaterline}, {"PHISIC", 102, kShipWaterline}};
    return strip;
  };
  return e;
}

}  // namespace

// The spec fields follow TTankSpec order. For gtank that is side 1, health 180, speed 22,
// firepower 40, fire interval 2600, range 60 to 520 and spread 4.
void AddVehicles(std::vector<TUnitEntry>& out) {
  const TTankSpec tanks[] = {
      {"gtank", "Enemy medium tank", 1, 180, 22, 40, 2600, 60, 520, 4},
      {"rtank", "Soviet medium tank", 0, 190, 26, 40, 2500, 60, 520, 4},
      {"atank", "Allied medium tank", 2, 170, 24, 38, 2600, 60, 500, 4},
  };
  for (const TTankSpec& t : tanks) out.push_back(TankEntry(t));
  out.push_back(WheeledEntry("gcar", "Enemy armoured car", 1, true));
  out.push_back(WheeledEntry("gtruck", "Enemy truck", 1, false));
  out.push_back(WheeledEntry("rtruck", "Soviet truck", 0, false));
  out.push_back(WheeledEntry("atruck", "Allied truck", 2, false));
}

// Cannon entries get the 76 by 54 carriage geometry, and machine guns the 48 by 38 tripod.
void AddGuns(std::vector<TUnitEntry>& out) {
  const TGunSpec guns[] = {
      {"gflak", "Enemy flak cannon", 1, true, 260, 30, 1400, 90, 620, 6},
      {"gaamg", "Enemy anti-aircraft machine gun", 1, false, 140, 3, 110, 20, 380, 8},
      {"rflak", "Soviet flak cannon", 0, true, 260, 30, 1400, 90, 620, 6},
      {"raamg", "Soviet anti-aircraft machine gun", 0, false, 140, 3, 120, 20, 380, 8},
  };
  for (const TGunSpec& g : guns) out.push_back(GunEntry(g));
}

void AddShips(std::vector<TUnitEntry>& out) {
  out.push_back(ShipEntry("gboat", "Enemy gunboat", 1, false));
  out.push_back(ShipEntry("gbarge", "Enemy barge", 1, true));
  out.push_back(ShipEntry("rboat", "Soviet river boat", 0, false));
}
