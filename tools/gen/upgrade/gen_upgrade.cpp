// Writes the upgrade shop's pictures: the panel with every upgrade's icon in
// its resting look, the strip of installed looks, the price badge and the
// pressed look of the extra-aircraft button:
// vx4gen_upgrade RESOURCE_FOLDER
//
// The panel is drawn at (27, 38); the positions below are the screen
// positions the game uses, moved into the panel where needed.
#include <cmath>
#include <cstdio>
#include <string>

#include "panel_paint.h"

namespace {

// Screen position of the panel's top left; Panel translates by the negative of it, so an icon at
// screen (200, 68) lands at (173, 30) in the picture.
constexpr int kPanelX = 27, kPanelY = 38;
// Size of the panel picture written to upgrade.png.
constexpr int kPanelW = 944, kPanelH = 694;
// Side of one icon box: every symbol function draws inside 0..45, and the installed strip puts
// icon i at x = i * 45.
constexpr int kIcon = 45;
// Number of icons in kIcons; it also sizes the installed strip to 33 * 45 = 1485 pixels wide.
constexpr int kEntries = 33;

// Picks which symbol function DrawIcon's switch calls for an icon.
enum TSymbol { kCannon, kMachineGun, kEngine, kAntiSpin, kBomb, kSpeed, kFuel, kEngineShield, kHullShield, kCamera };

struct TIcon {
  int x, y;  // screen position
  // Chooses the drawing only; the icon's line caption comes from kLines, matched by y.
  TSymbol symbol;
  int level;  // 0: no level mark
};

// The icons in shop order, with the level each one stands for in its line.
constexpr TIcon kIcons[kEntries] = {
    {200, 68, kCannon, 3},        {200, 140, kMachineGun, 1},   {268, 140, kMachineGun, 2},
    {336, 140, kMachineGun, 3},   {200, 210, kEngine, 1},       {268, 210, kEngine, 2},
    {404, 210, kEngine, 3},       {472, 210, kEngine, 4},       {336, 244, kAntiSpin, 0},
    {200, 281, kBomb, 1},         {268, 281, kBomb, 2},         {404, 281, kBomb, 3},
    {472, 281, kBomb, 4},         {540, 281, kBomb, 5},         {608, 281, kBomb, 6},
    {336, 324, kSpeed, 0},        {200, 352, kFuel, 1},         {268, 352, kFuel, 2},
    {404, 352, kFuel, 3},         {472, 352, kFuel, 4},         {200, 423, kEngineShield, 1},
    {268, 423, kEngineShield, 2}, {404, 423, kEngineShield, 3}, {336, 458, kEngineShield, 4},
    {472, 460, kHullShield, 1},   {200, 494, kHullShield, 2},   {268, 494, kHullShield, 3},
    {404, 494, kHullShield, 4},   {200, 565, kCamera, 1},       {268, 565, kCamera, 2},
    {336, 565, kCamera, 3},       {404, 565, kCamera, 4},       {472, 565, kCamera, 5},
};

// Which icons a line joins, drawn as a brass rail behind them (a chain of
// purchases in the default price list).
constexpr int kRails[][2] = {{1, 2},   {2, 3},   {4, 5},   {5, 6},   {6, 7},   {5, 8},   {9, 10},  {10, 11},
                             {11, 12}, {12, 13}, {13, 14}, {16, 17}, {17, 18}, {18, 19}, {17, 15}, {20, 21},
                             {21, 22}, {22, 23}, {25, 26}, {26, 27}, {28, 29}, {29, 30}, {30, 31}, {31, 32}};

// A caption for one row of icons, painted right-aligned at x 188, just left of the first icon
// column at x 200.
struct TLine {
  const char* name;
  int y;  // screen y of the line's icons
};
// Each y equals the y of that row's icons in kIcons; for example "Engines" at 210 sits beside the
// four engine icons.
constexpr TLine kLines[] = {{"23 mm cannon", 68}, {"7.62 mm guns", 140},  {"Engines", 210},     {"Bomb racks", 281},
                            {"Fuel system", 352}, {"Engine armour", 423}, {"Hull armour", 494}, {"Camera", 565}};

// --- the symbols, each in a 45 x 45 box with its top left at (0, 0) -------

constexpr double kIconLine = 1.6;  // the symbols' outline

// Like every symbol function, it draws in the icon's own 0..45 box and relies on DrawIcon's
// translate; shapes are painted in order, so later ones cover earlier ones.
void Cannon(cairo_t* cr) {
  cairo_rectangle(cr, 6, 18, 18, 11);
  FillAndOutline(cr, palette::kSteelDark, kIconLine);
  cairo_rectangle(cr, 24, 20.5, 17, 6);
  FillAndOutline(cr, palette::kSteel, kIconLine);
  cairo_rectangle(cr, 37, 19, 5, 9);
  FillAndOutline(cr, palette::kSteelLight, kIconLine);
  cairo_rectangle(cr, 10, 29, 6, 8);
  FillAndOutline(cr, palette::kBrassDark, kIconLine);
}

void MachineGun(cairo_t* cr) {
  cairo_rectangle(cr, 5, 19, 16, 9);
  FillAndOutline(cr, palette::kOliveDark, kIconLine);
  cairo_rectangle(cr, 21, 21.5, 20, 4);
  FillAndOutline(cr, palette::kSteel, kIconLine);
  // Four grooves, at x 23, 27, 31 and 35, filled without an outline.
  for (double x = 23; x < 38; x += 4) {
    cairo_rectangle(cr, x, 20, 1.6, 7);
    SetColor(cr, palette::kSteelDark);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 9, 28, 8, 6);
  FillAndOutline(cr, palette::kBrass, kIconLine);
}

void Engine(cairo_t* cr) {
  cairo_arc(cr, 22.5, 21, 13, 0, 2 * M_PI);
  FillAndOutline(cr, palette::kSteelDark, kIconLine);
  // Seven cylinders evenly spaced 9 pixels from the hub at (22.5, 21); c = 0 puts the first at
  // (31.5, 21).
  for (int c = 0; c < 7; ++c) {
    const double a = c * 2 * M_PI / 7;
    cairo_arc(cr, 22.5 + 9 * std::cos(a), 21 + 9 * std::sin(a), 3.2, 0, 2 * M_PI);
    FillAndOutline(cr, palette::kSteel, kIconLine);
  }
  cairo_arc(cr, 22.5, 21, 4, 0, 2 * M_PI);
  FillAndOutline(cr, palette::kBrass, kIconLine);
}

void AntiSpin(cairo_t* cr) {
  cairo_set_line_width(cr, 3.5);
  // The radius grows by 1.1 per radian from 3; a runs to about 13.8, so the spiral ends near
  // radius 18 after 139 points.
  for (double a = 0; a < 4.4 * M_PI; a += 0.1) {
    const double r = 3 + a * 1.1;
    const double x = 22.5 + r * std::cos(a), y = 21 + r * std::sin(a);
    // a starts at exactly 0, so this holds only on the first step, which starts the path.
    if (a == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  SetColor(cr, palette::kSkyHigh);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, 8, 8);
  cairo_line_to(cr, 37, 35);
  SetColor(cr, palette::kSignalRed);
  cairo_stroke(cr);
}

void Bomb(cairo_t* cr) {
  // The unit circle is scaled to a 7 x 14 ellipse; restoring before the fill keeps the outline
  // width unscaled, while the path keeps its scaled shape.
  cairo_save(cr);
  cairo_translate(cr, 22.5, 20);
  cairo_scale(cr, 7, 14);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  FillAndOutline(cr, palette::kOliveDark, kIconLine);
  // A trapezoid across the top for the fins.
  cairo_move_to(cr, 16, 4);
  cairo_line_to(cr, 29, 4);
  cairo_line_to(cr, 26, 9);
  cairo_line_to(cr, 19, 9);
  cairo_close_path(cr);
  FillAndOutline(cr, palette::kSteel, kIconLine);
  cairo_rectangle(cr, 15.5, 22, 14, 3);
  SetColor(cr, palette::kBrassLight);
  cairo_fill(cr);
}

void Speed(cairo_t* cr) {
  cairo_move_to(cr, 14, 12);
  cairo_line_to(cr, 40, 21);
  cairo_line_to(cr, 14, 30);
  cairo_line_to(cr, 20, 21);
  cairo_close_path(cr);
  FillAndOutline(cr, palette::kBrassLight, kIconLine);
  cairo_set_line_width(cr, 2.2);
  // The three speed lines share one path and are stroked together in sky colour.
  for (double y : {14.0, 21.0, 28.0}) {
    cairo_move_to(cr, 3, y);
    cairo_line_to(cr, 12, y);
  }
  SetColor(cr, palette::kSkyLow);
  cairo_stroke(cr);
}

void Fuel(cairo_t* cr) {
  RoundedRect(cr, 10, 9, 24, 28, 3);
  FillAndOutline(cr, palette::kSignalRed, kIconLine);
  cairo_rectangle(cr, 25, 4, 7, 6);
  FillAndOutline(cr, palette::kSteel, kIconLine);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 13, 13);
  cairo_line_to(cr, 31, 33);
  cairo_move_to(cr, 31, 13);
  cairo_line_to(cr, 13, 33);
  SetColor(cr, Rgb(120, 30, 20));
  cairo_stroke(cr);
}

// Only builds the path, mirrored about x 22.5 (for example (38, 9) and (7, 9)); the caller fills
// and outlines it.
void ShieldPath(cairo_t* cr) {
  cairo_move_to(cr, 22.5, 3);
  cairo_line_to(cr, 38, 9);
  cairo_curve_to(cr, 38, 24, 32, 33, 22.5, 39);
  cairo_curve_to(cr, 13, 33, 7, 24, 7, 9);
  cairo_close_path(cr);
}

void EngineShield(cairo_t* cr) {
  ShieldPath(cr);
  FillAndOutline(cr, palette::kSteel, kIconLine);
  cairo_arc(cr, 22.5, 19, 8, 0, 2 * M_PI);
  FillAndOutline(cr, palette::kSteelDark, kIconLine);
  cairo_arc(cr, 22.5, 19, 3, 0, 2 * M_PI);
  FillAndOutline(cr, palette::kBrass, kIconLine);
}

void HullShield(cairo_t* cr) {
  ShieldPath(cr);
  FillAndOutline(cr, palette::kKhaki, kIconLine);
  cairo_move_to(cr, 11, 20);
  cairo_line_to(cr, 34, 18);
  cairo_line_to(cr, 34, 22);
  cairo_line_to(cr, 11, 23);
  cairo_close_path(cr);
  FillAndOutline(cr, palette::kOliveDark, kIconLine);
  cairo_move_to(cr, 19, 12);
  cairo_line_to(cr, 24, 12);
  cairo_line_to(cr, 24, 30);
  cairo_line_to(cr, 19, 30);
  cairo_close_path(cr);
  FillAndOutline(cr, palette::kOliveDark, kIconLine);
}

void Camera(cairo_t* cr) {
  RoundedRect(cr, 6, 12, 33, 22, 3);
  FillAndOutline(cr, palette::kSteelDark, kIconLine);
  cairo_rectangle(cr, 11, 8, 10, 5);
  FillAndOutline(cr, palette::kSteel, kIconLine);
  cairo_arc(cr, 23, 23, 8, 0, 2 * M_PI);
  FillAndOutline(cr, palette::kSteel, kIconLine);
  cairo_arc(cr, 23, 23, 4.5, 0, 2 * M_PI);
  FillAndOutline(cr, palette::kSkyHigh, kIconLine);
}

// The level as pips along the bottom edge.
void Pips(cairo_t* cr, int level) {
  // Pips are 6 apart and centred on x 22.5: level 1 gives one pip at 22.5, level 6 gives pips from
  // 7.5 to 37.5.
  const double spacing = 6, start = 22.5 - (level - 1) * spacing / 2;
  for (int p = 0; p < level; ++p) {
    cairo_arc(cr, start + p * spacing, 41, 2.2, 0, 2 * M_PI);
    SetColor(cr, palette::kBrassLight);
    // The circle's path is kept so the same pip gets its dark outline.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, palette::kOutline);
    cairo_stroke(cr);
  }
}

// One icon with its top left at (x, y): `installed` lights it up with a
// brass rim and a green tick; otherwise it rests dimmed in its slot.
void DrawIcon(cairo_t* cr, double x, double y, const TIcon& icon, bool installed) {
  // The translate lets every symbol function draw in local 0..45 coordinates; the matching restore
  // at the end also undoes colour and line-width changes.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The slot is inset by 1 pixel so the rim stroke stays within the 45-pixel box.
  RoundedRect(cr, 1, 1, kIcon - 2, kIcon - 2, 5);
  // The installed look uses a lighter green gradient than the resting look, running from the box's
  // top to its bottom.
  SetVerticalGradient(cr, 0, installed ? Rgb(86, 104, 70) : Rgb(44, 48, 36), kIcon,
                      installed ? Rgb(48, 62, 38) : Rgb(26, 29, 21));
  cairo_fill(cr);
  switch (icon.symbol) {
    case kCannon:
      Cannon(cr);
      break;
    case kMachineGun:
      MachineGun(cr);
      break;
    case kEngine:
      Engine(cr);
      break;
    case kAntiSpin:
      AntiSpin(cr);
      break;
    case kBomb:
      Bomb(cr);
      break;
    case kSpeed:
      Speed(cr);
      break;
    case kFuel:
      Fuel(cr);
      break;
    case kEngineShield:
      EngineShield(cr);
      break;
    case kHullShield:
      HullShield(cr);
      break;
    case kCamera:
      Camera(cr);
      break;
  }
  // Level 0 (anti-spin and speed) gets no pips.
  if (icon.level > 0) Pips(cr, icon.level);
  // The dark overlay at 0.55 dims the symbol and pips together for the resting look.
  if (!installed) {
    RoundedRect(cr, 1, 1, kIcon - 2, kIcon - 2, 5);
    SetColor(cr, Rgb(20, 22, 16), 0.55);
    cairo_fill(cr);
  }
  // The rim is stroked after the overlay, so it stays bright in both looks.
  RoundedRect(cr, 1, 1, kIcon - 2, kIcon - 2, 5);
  cairo_set_line_width(cr, installed ? 2.5 : 1.5);
  SetColor(cr, installed ? palette::kBrassLight : palette::kOlive);
  cairo_stroke(cr);
  // A green disc with a white tick in the bottom-right corner marks an installed upgrade.
  if (installed) {
    cairo_arc(cr, 36, 36, 6.5, 0, 2 * M_PI);
    SetColor(cr, Rgb(40, 150, 50));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 32.5, 36);
    cairo_line_to(cr, 35.5, 39);
    cairo_line_to(cr, 40, 33);
    SetColor(cr, Rgb(240, 250, 230));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The Vx-4 seen from the side, small, for the extra-aircraft button.
void Aircraft(cairo_t* cr, double x, double y, double scale) {
  // Everything is painted before cairo_restore, so the whole outline, about 104 x 16 units, is
  // drawn under the scale; at 1.4 it is roughly 146 pixels long.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_move_to(cr, 0, 10);
  cairo_curve_to(cr, 10, 2, 60, 2, 92, 6);
  cairo_line_to(cr, 100, 0);
  cairo_line_to(cr, 104, 0);
  cairo_line_to(cr, 102, 12);
  cairo_curve_to(cr, 70, 16, 20, 18, 0, 10);
  cairo_close_path(cr);
  FillAndOutline(cr, palette::kOlive, kIconLine);
  cairo_move_to(cr, 30, 11);
  cairo_line_to(cr, 58, 9);
  cairo_line_to(cr, 54, 15);
  cairo_line_to(cr, 34, 16);
  cairo_close_path(cr);
  FillAndOutline(cr, palette::kOliveDark, kIconLine);
  cairo_rectangle(cr, 36, 4, 12, 6);
  FillAndOutline(cr, palette::kSteelDark, kIconLine);
  // The canopy's curve is an open path; cairo_fill closes it with a straight line along y 4.
  cairo_move_to(cr, 14, 4);
  cairo_curve_to(cr, 18, 0, 26, 0, 28, 4);
  FillAndOutline(cr, palette::kSkyHigh, kIconLine);
  // A small red disc drawn on the tail fin.
  cairo_arc(cr, 93, 5, 2.6, 0, 2 * M_PI);
  FillAndOutline(cr, palette::kSignalRed, kIconLine);
  cairo_restore(cr);
}

// The extra-aircraft button, 265 x 105, at (x, y).
void ExtraButton(cairo_t* cr, double x, double y, bool pressed) {
  // The plate is inset by 1 pixel inside the 265 x 105 box.
  RoundedRect(cr, x + 1, y + 1, 263, 103, 8);
  // Pressed reverses the shading, dark at the top and light at the bottom, so the plate reads as
  // pushed in.
  if (pressed)
    SetVerticalGradient(cr, y, Rgb(40, 46, 30), y + 105, Rgb(70, 80, 50));
  else
    SetVerticalGradient(cr, y, Rgb(84, 96, 58), y + 105, Rgb(46, 52, 32));
  // The path is kept for the brass rim stroke.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, pressed ? palette::kBrassLight : palette::kBrass);
  cairo_stroke(cr);
  // When pressed, the aircraft and both captions move 1.5 pixels down and right, together with the
  // gradient change.
  const double shift = pressed ? 1.5 : 0;
  Aircraft(cr, x + 28 + shift, y + 40 + shift, 1.4);
  PaintText(cr, "Extra aircraft", x + 14 + shift, y + 24 + shift, 15, palette::kBrassLight);
  PaintText(cr, "for the reserve", x + 14 + shift, y + 92 + shift, 12, palette::kKhakiLight);
}

// Painting order matters: rails go down before the icons so the icons cover the rails' ends, and
// everything after the translate uses screen positions.
bool Panel(const std::string& root) {
  TCanvas canvas(kPanelW, kPanelH);
  cairo_t* cr = canvas.cr();
  PaintOlivePanel(cr, kPanelW, kPanelH, 12, 9);

  // After this call, screen (270, 88) lands at (243, 50) in the picture.
  cairo_translate(cr, -kPanelX, -kPanelY);  // screen positions from here on
  PaintText(cr, "Workshop", 270, 88, 24, palette::kBrassLight);
  PaintText(cr, "Upgrades for your Vx-4", 272, 106, 11, palette::kKhakiLight);

  // Rails behind the icons of one line.
  for (const auto& rail : kRails) {
    // The rail indices point into kIcons; for example {5, 8} joins engine level 2 at (268, 210) to
    // anti-spin at (336, 244).
    const TIcon& a = kIcons[rail[0]];
    const TIcon& b = kIcons[rail[1]];
    cairo_move_to(cr, a.x + kIcon / 2.0, a.y + kIcon / 2.0);
    // When the two icons sit at different heights, the rail goes down from a's centre first and
    // then across. For {5, 8} it runs (290.5, 232.5) to (290.5, 266.5) to (358.5, 266.5).
    if (a.y != b.y) cairo_line_to(cr, a.x + kIcon / 2.0, b.y + kIcon / 2.0);
    cairo_line_to(cr, b.x + kIcon / 2.0, b.y + kIcon / 2.0);
    // A wide dark stroke under a narrow brass one; cairo_stroke_preserve keeps the path for the
    // second pass.
    cairo_set_line_width(cr, 5);
    SetColor(cr, palette::kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, palette::kBrassDark);
    cairo_stroke(cr);
  }
  // The first hull armour stands apart: its rail runs below its line.
  cairo_move_to(cr, 472 + kIcon / 2.0, 460 + kIcon / 2.0);
  // The rail runs from the first hull armour's centre (494.5, 482.5) down to y 548, below the hull
  // row's icons, which end at 539. It then goes left to x 222.5 and up into hull armour level 2.
  // kRails has no pair for these two icons.
  cairo_line_to(cr, 472 + kIcon / 2.0, 548);
  cairo_line_to(cr, 200 + kIcon / 2.0, 548);
  cairo_line_to(cr, 200 + kIcon / 2.0, 494 + kIcon / 2.0);
  cairo_set_line_width(cr, 5);
  SetColor(cr, palette::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, palette::kBrassDark);
  cairo_stroke(cr);
  // The baseline at y + 27 puts each caption about mid-height beside its 45-pixel icons.
  for (const TLine& line : kLines)
    PaintText(cr, line.name, 188, line.y + 27, 13, palette::kKhakiLight, TTextAlign::kRight);
  // These two single icons get smaller captions, right-aligned at 326, just left of their icons at
  // x 336.
  PaintText(cr, "Anti-spin", 326, 244 + 27, 11, palette::kKhaki, TTextAlign::kRight);
  PaintText(cr, "Speed", 326, 324 + 27, 11, palette::kKhaki, TTextAlign::kRight);
  // The panel shows every icon in its resting look; the installed looks come from the separate
  // strip.
  for (const TIcon& icon : kIcons) DrawIcon(cr, icon.x, icon.y, icon, false);

  // The point balances, centred at x 614.
  PaintWell(cr, 560, 96, 110, 60);
  // x 614 is the well's centre: 560 + 110 / 2.
  PaintText(cr, "Points", 614, 90, 13, palette::kBrassLight, TTextAlign::kCentre);
  PaintText(cr, "WP", 568, 115, 12, Rgb(255, 116, 79));
  PaintText(cr, "MP", 568, 132, 12, Rgb(88, 197, 76));
  PaintText(cr, "UP", 568, 149, 12, Rgb(255, 255, 255));

  // The resting look is baked into the panel; ExtraPressed writes the pressed look at the same 265
  // x 105 size.
  ExtraButton(cr, 679, 66, false);

  // The aircraft's figures: labels before the values at x 862.
  PaintWell(cr, 676, 172, 268, 22);
  PaintText(cr, "Aircraft in reserve", 892, 189, 12, palette::kKhakiLight, TTextAlign::kRight);
  PaintWell(cr, 676, 228, 268, 188);
  // Nine labels, 20 pixels apart from y 234: the last baseline is 234 + 8 * 20 + 13 = 407, inside
  // the well that ends at 416.
  const char* labels[] = {"Load",         "23 mm boxes", "7.62 mm boxes", "Bomb places", "Camera",
                          "Fuel economy", "Top speed",   "Engines",       "Hull"};
  int y = 234;
  for (const char* label : labels) {
    PaintText(cr, label, 852, y + 13, 12, palette::kKhakiLight, TTextAlign::kRight);
    y += 20;
  }
  PaintText(cr, "Your aircraft", 810, 222, 13, palette::kBrassLight, TTextAlign::kCentre);

  PaintBrassButton(cr, 719, 560, "OK", false);
  PaintWell(cr, 45, 630, 908, 92);
  // This returns Save's result, which main uses to decide whether to go on.
  return canvas.Save(root, "ui/upgrade/upgrade.png");
}

// A strip of all 33 icons in their installed look, in kIcons order.
bool Installed(const std::string& root) {
  TCanvas canvas(kIcon * kEntries, kIcon);
  // Icon i is drawn with its top left at (i * 45, 0).
  for (int i = 0; i < kEntries; ++i) DrawIcon(canvas.cr(), i * kIcon, 0, kIcons[i], true);
  return canvas.Save(root, "ui/upgrade/installed.png");
}

// The badge the price stands on: its text is centred 14 pixels right of the
// badge's left edge, from its top.
bool PriceBadge(const std::string& root) {
  // The inset of 0.75 keeps the 1.5-wide stroke inside the canvas: 0.75 + 26.5 + 0.75 = 28, and
  // 0.75 + 15.5 + 0.75 = 17.
  TCanvas canvas(28, 17);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 0.75, 0.75, 26.5, 15.5, 4);
  // A nearly opaque dark fill, at alpha 0.92.
  SetColor(cr, Rgb(24, 26, 20), 0.92);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kBrass);
  cairo_stroke(cr);
  return canvas.Save(root, "ui/upgrade/priceSimple.png");
}

// The same ExtraButton drawing, placed at the origin of a canvas the button's size.
bool ExtraPressed(const std::string& root) {
  TCanvas canvas(265, 105);
  ExtraButton(canvas.cr(), 0, 0, true);
  return canvas.Save(root, "ui/upgrade/up34.png");
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument is accepted; a usage error exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_upgrade RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  // The && stops at the first failed write, so no later picture is attempted; any failure exits
  // with 1.
  return Panel(root) && Installed(root) && PriceBadge(root) && ExtraPressed(root) ? 0 : 1;
}
