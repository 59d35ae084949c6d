// Buildings, the bridge and the airfields.
#include <cmath>
#include <cstdlib>

#include "catalogue.h"
#include "strip.h"

namespace {

// Opens a fresh path whose first line_to acts as a move_to when there is no current point, then
// closes it back to the first point.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  cairo_new_path(cr);
  for (auto [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

const TRgb kConcrete = Rgb(150, 148, 138);
const TRgb kTimber = Rgb(122, 90, 58);
const TRgb kPlaster = Rgb(206, 196, 170);
const TRgb kRoof = Rgb(132, 62, 46);
const TRgb kThatch = Rgb(176, 150, 92);
const TRgb kWindow = Rgb(52, 60, 66);

void Window(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  FlatOutline(cr, kWindow, 1.0);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  cairo_set_line_width(cr, 0.8);
  SetColor(cr, kPlaster);
  cairo_stroke(cr);
}

// Rubble heap along the bottom of a ruin.
void Rubble(cairo_t* cr, double x0, double x1, double bottom, double height, const TRgb& colour, uint32_t seed) {
  // The fixed seed gives the same heap on every run and in every season.
  TRandom random(seed);
  cairo_new_path(cr);
  cairo_move_to(cr, x0, bottom);
  // Peaks every 4 px, each 40–100% of height high; for x0 = 4 and x1 = 66 the peaks fall at 4, 8,
  // … 64, and the outline then drops at 66.
  for (double x = x0; x <= x1; x += 4) cairo_line_to(cr, x, bottom - height * random.Range(0.4, 1.0));
  cairo_line_to(cr, x1, bottom);
  cairo_close_path(cr);
  FillOutline(cr, colour);
}

// Two frames: 0 intact and 1 damaged, with frame 1 charred at 0.45. The draw lambda copies its
// arguments, including draw, because it is kept in the entry and called after this function
// returns.
TUnitEntry Building(const char* name, const char* caption, int side, int width, int height, int maxHealth, int flags,
                    std::function<void(cairo_t*, int, const TStyle&)> draw) {
  TUnitEntry e;
  e.name = name;
  e.def.kind = 2;
  e.def.subKind = 0;
  e.def.caption = caption;
  e.def.side = static_cast<uint8_t>(side);
  e.def.flags = flags;
  e.def.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 1, 1}};
  e.def.maxHealth = maxHealth;
  e.draw = [=](const std::string& root, const std::string& path, bool winter) {
    TStyle style = SideStyle(side, winter);
    // wrecks = {1}: only the damaged frame is charred.
    TStripLayout layout{width, height, 2, {1}};
    layout.charAmount = 0.45;
    return DrawGroundStrip(root, path, winter, layout, [&](cairo_t* cr, int i) { draw(cr, i, style); });
  };
  return e;
}

void DrawBunker(cairo_t* cr, int frame, const TStyle& style) {
  const TRgb concrete = style.winter ? Rgb(196, 198, 194) : kConcrete;
  // The damaged bunker is only rubble, with no shell left standing.
  if (frame == 1) {
    Rubble(cr, 4, 66, 34, 14, concrete, 3);
    return;
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 34);
  cairo_curve_to(cr, 6, 8, 64, 8, 66, 34);
  cairo_close_path(cr);
  // Camouflages the dome with the bunker's own concrete colours in place of the side's cloth,
  // keeping the side and season; the seed fixes the pattern.
  CamoFillOutline(cr, TStyle{concrete, Darker(concrete, 0.2), 0.3, {}, {}, {}, style.side, style.winter}, 51);
  cairo_new_path(cr);
  RoundedRect(cr, 36, 20, 18, 4, 1.5);  // firing slit
  FlatOutline(cr, Rgb(20, 20, 18), 1.0);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, Rgb(40, 40, 38));
  // The gun barrel juts out of the right end of the slit.
  cairo_move_to(cr, 48, 22);
  cairo_line_to(cr, 58, 21);
  cairo_stroke(cr);
}

void DrawDepot(cairo_t* cr, int frame, const TStyle& style) {
  const bool ruin = frame == 1;
  // Tent.
  if (!ruin) {
    Polygon(cr, {{4, 44}, {24, 12}, {44, 44}});
    CamoFillOutline(cr, TStyle{style.cloth, style.patch, style.patchAmount * 0.5, {}, {}, {}, style.side, style.winter},
                    61);
    Polygon(cr, {{20, 44}, {24, 30}, {28, 44}});
    FlatOutline(cr, Darker(style.cloth, 0.5), 0.9);
  } else {
    // The ruin swaps the tent for a low heap and keeps only the lower row of crates.
    Rubble(cr, 4, 44, 44, 9, Darker(style.cloth, 0.2), 4);
  }
  // Crates and fuel drums.
  for (int i = 0; i < (ruin ? 2 : 4); ++i) {
    // A 2×2 stack: x is 48 or 63 and y is 33 (bottom row) or 22 (top row), all resting on the
    // ground at 44.
    double x = 48 + (i % 2) * 15, y = 44 - 11 - (i / 2) * 11;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, 14, 11);
    FillOutline(cr, kTimber, 1.0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 14, y + 11);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, palette::kOutline, 0.6);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    RoundedRect(cr, 80 + i * 7, 31, 6.5, 13, 1.5);
    FillOutline(cr, style.side == 1 ? Rgb(80, 84, 74) : Rgb(70, 90, 50), 1.0);
  }
  // The marking sits at y 16 above the top crates, but at y 38 on the bottom crates once the top
  // row is gone.
  DrawMarking(cr, style.side, 55, ruin ? 38 : 16, 3);
}

void DrawHouse(cairo_t* cr, int frame, const TStyle& style, bool log, bool flag) {
  const bool ruin = frame == 1;
  const TRgb wall = log ? kTimber : kPlaster;
  // The ruin is a broken wall outline with rubble in front and no roof, windows or chimney.
  if (ruin) {
    Polygon(cr, {{8, 56}, {8, 30}, {18, 26}, {24, 36}, {40, 30}, {52, 40}, {60, 28}, {72, 56}});
    FillOutline(cr, Darker(wall, 0.2));
    Rubble(cr, 2, 78, 56, 12, Darker(kRoof, 0.3), 7);
    return;
  }
  Polygon(cr, {{8, 56}, {8, 28}, {72, 28}, {72, 56}});
  FillOutline(cr, wall);
  if (log) {
    // Log courses every 4 px, from 31 up to 55, across the inside of the wall.
    for (double y = 31; y < 56; y += 4) {
      cairo_move_to(cr, 8.5, y);
      cairo_line_to(cr, 71.5, y);
    }
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, palette::kOutline, 0.45);
    cairo_stroke(cr);
  }
  // The roof is drawn after the wall and overlaps its top edge.
  Polygon(cr, {{2, 29}, {22, 8}, {58, 8}, {78, 29}});
  FillOutline(cr, log ? kThatch : kRoof);
  Window(cr, 16, 36, 9, 9);
  Window(cr, 52, 36, 9, 9);
  cairo_new_path(cr);
  cairo_rectangle(cr, 33, 38, 11, 18);
  FlatOutline(cr, Darker(kTimber, 0.3));
  cairo_new_path(cr);
  cairo_rectangle(cr, 56, 2, 7, 12);  // chimney
  FillOutline(cr, Rgb(140, 96, 80));
  // Only the headquarters pass flag; side 0 gets a red flag with a star and side 1 a grey one with
  // a cross.
  if (flag) {
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, palette::kOutline);
    cairo_move_to(cr, 12, 28);
    cairo_line_to(cr, 12, 2);
    cairo_stroke(cr);
    Polygon(cr, {{12.5, 2.5}, {26, 4}, {25, 11}, {12.5, 10}});
    FlatOutline(cr, style.side == 0 ? Rgb(190, 30, 26) : Rgb(70, 74, 70), 1.0);
    if (style.side == 0) DrawGoldStar(cr, 18, 6.5, 2.6);
    if (style.side == 1) DrawCross(cr, 18.5, 6.8, 2.4);
  }
}

// The bridge: a deck on arches between piers. Its top row is the road
// surface, so standing units and the collision line use it.
constexpr int kBridgeWidth = 400;
constexpr int kBridgeHeight = 96;
constexpr int kDeckTop = 4;

void DrawBridge(cairo_t* cr, int frame, const TStyle& style) {
  const bool broken = frame == 1;
  const TRgb stone = style.winter ? Rgb(170, 168, 160) : Rgb(138, 126, 108);
  const TRgb steel = Rgb(84, 88, 86);
  auto span = [&](double x0, double x1) {
    // Arch truss under the deck.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, kDeckTop + 8);
    cairo_line_to(cr, x1, kDeckTop + 8);
    // Both control points sit at the same depth, so the underside hangs 42·3t(1−t) below the
    // deck's underside; at t = 0.5 it bottoms out at y 43.5.
    cairo_curve_to(cr, x1 - 10, kDeckTop + 50, x0 + 10, kDeckTop + 50, x0, kDeckTop + 8);
    cairo_close_path(cr);
    // A fish-belly girder: a solid web under the deck.
    FillOutline(cr, steel, 1.4);
    for (int k = 1; k < 8; ++k) {
      double x = x0 + (x1 - x0) * k / 8.0;
      double t = k / 8.0;
      // Hangers follow the same curve at 95% depth (about 41.9 at mid-span) so they stay inside
      // the web; the curve's x is not linear in t, so this only approximates it.
      double depth = kDeckTop + 8 + 42 * 3 * t * (1 - t) * 0.95;
      cairo_move_to(cr, x, kDeckTop + 8);
      cairo_line_to(cr, x, depth);
    }
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, Darker(steel, 0.35));
    cairo_stroke(cr);
  };
  // Four piers 128 px apart mark off three spans across the 400 px frame.
  const double piers[] = {8, 136, 264, 392};
  for (int i = 0; i < 3; ++i) {
    // The broken bridge loses the middle span, from 136 to 264.
    if (broken && i == 1) continue;
    span(piers[i], piers[i + 1]);
  }
  // Piers are drawn after the spans so they cover the girders' ends; each pier tapers from the
  // frame's bottom up to the deck's underside.
  for (double x : piers) {
    Polygon(cr, {{x - 7, kBridgeHeight}, {x - 5, kDeckTop + 8}, {x + 5, kDeckTop + 8}, {x + 7, kBridgeHeight}});
    FillOutline(cr, stone);
  }
  // The deck.
  auto deck = [&](double x0, double x1) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x0, kDeckTop, x1 - x0, 8);
    FillOutline(cr, Rgb(96, 92, 84), 1.2);
    cairo_move_to(cr, x0, kDeckTop + 4);
    cairo_line_to(cr, x1, kDeckTop + 4);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, palette::kOutline, 0.5);
    cairo_stroke(cr);
  };
  if (broken) {
    // The deck halves stop at 146 and restart at 254, leaving a 108 px gap; the wedge at 136 is
    // the torn girder end.
    deck(0, 146);
    deck(254, kBridgeWidth);
    Polygon(cr, {{136, kDeckTop + 8}, {150, kDeckTop + 2}, {146, kDeckTop + 12}});
    FillOutline(cr, steel);
  } else {
    deck(0, kBridgeWidth);
  }
}

// Airfields: a long strip whose surface row is the handle's row. Our own
// strip holds the automatic landing's roll-out: approaching at low throttle
// the aircraft stops near the middle, at 3.5 about 350 px past it without
// the gear's drag (the casual table), within 240 px with it; faster
// approaches are the pilot's risk. An enemy airfield is never landed on.
constexpr int kOwnFieldWidth = 800;
constexpr int kEnemyFieldWidth = 480;
constexpr int kFieldHeight = 64;
constexpr int kRunwayY = 54;

void DrawAirfield(cairo_t* cr, int frame, const TStyle& style, int fieldWidth) {
  const bool damaged = frame == 1;
  // Winter snow overrides both sides' colours.
  const TRgb strip = style.winter ? Rgb(214, 218, 222) : (style.side == 1 ? Rgb(128, 124, 112) : Rgb(112, 120, 74));
  cairo_new_path(cr);
  // The outline's top edge covers exactly the row of the handle: nothing of
  // the strip rises above the surface the aircraft rolls on.
  cairo_rectangle(cr, -1, kRunwayY + 0.5, fieldWidth + 2, kFieldHeight - kRunwayY);
  FillOutline(cr, strip, 1.0);
  // Edge markers set into the landing run.
  for (int x = 40; x < fieldWidth - 30; x += 40) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, kRunwayY + 2, 10, 2);
    SetColor(cr, Rgb(236, 232, 214));
    cairo_fill(cr);
  }
  // Marker flags on short poles along the run, clear of the two places
  // where an aircraft is parked (150 px either side of the middle).
  for (int x = 30; x < fieldWidth - 40; x += 50) {
    const int fromMiddle = std::abs(x - fieldWidth / 2);
    // Skips poles within 45 px of either parking spot; on the 800 px field x = 280 (120 from the
    // middle, 30 off 150) is skipped and x = 330 (70 from the middle) is kept.
    if (std::abs(fromMiddle - 150) < 45) continue;
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, palette::kOutline);
    cairo_move_to(cr, x, kRunwayY);
    cairo_line_to(cr, x, kRunwayY - 9);
    cairo_stroke(cr);
    Polygon(cr, {{x + 0.6, kRunwayY - 9}, {x + 6.0, kRunwayY - 7.5}, {x + 0.6, kRunwayY - 6}});
    // Colours alternate by pole: x = 30 gives 0 and is red, x = 80 gives 1 and is white.
    FlatOutline(cr, (x / 50) % 2 ? Rgb(236, 232, 214) : Rgb(200, 50, 36), 0.6);
  }
  // Hut with a lookout at the far left, fuel drums, the windsock at the right.
  Polygon(cr, {{6, kRunwayY}, {6, 26}, {46, 26}, {46, kRunwayY}});
  FillOutline(cr, style.side == 1 ? Rgb(120, 118, 104) : kTimber);
  // The hut's roof takes its colour from the side's body colour, darkened.
  Polygon(cr, {{2, 27}, {26, 14}, {50, 27}});
  FillOutline(cr, Darker(style.body, 0.1));
  // The lookout cabin on the roof, with a glazed band just below.
  Polygon(cr, {{14, 14}, {14, 2}, {34, 2}, {34, 14}});
  FillOutline(cr, style.side == 1 ? Rgb(120, 118, 104) : kTimber);
  cairo_new_path(cr);
  cairo_rectangle(cr, 17, 5, 14, 5);
  FlatOutline(cr, Rgb(150, 180, 196), 0.8);
  Window(cr, 12, 36, 8, 7);
  Window(cr, 32, 36, 8, 7);
  DrawMarking(cr, style.side, 26, 22, 3);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    RoundedRect(cr, 54 + i * 7, kRunwayY - 12, 6.5, 12, 1.4);
    FillOutline(cr, Rgb(84, 90, 72), 1.0);
  }
  cairo_set_line_width(cr, 1.8);
  SetColor(cr, palette::kOutline);
  const double sock = fieldWidth - 18;
  cairo_move_to(cr, sock, kRunwayY);
  cairo_line_to(cr, sock, 12);
  cairo_stroke(cr);
  // Four bands that narrow by 0.6 px top and bottom per band, alternating orange and white.
  for (int k = 0; k < 4; ++k) {
    double x = sock + 1 + k * 3.5;
    Polygon(cr, {{x, 12 + k * 0.6}, {x + 3.5, 12.6 + k * 0.6}, {x + 3.5, 19 - k * 0.6}, {x, 19.6 - k * 0.6}});
    FlatOutline(cr, k % 2 ? Rgb(240, 240, 236) : Rgb(226, 110, 40), 0.7);
  }
  if (damaged) {
    // The fixed seed places the five craters the same way every time, at least 80 px from either
    // end.
    TRandom random(5);
    for (int i = 0; i < 5; ++i) {
      double x = random.Range(80, fieldWidth - 80);
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, x, kRunwayY + 1);
      // Scales a unit half-circle into a crater 28 px wide and 4 px deep, sitting on the runway
      // surface.
      cairo_scale(cr, 14, 4);
      cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
      cairo_restore(cr);
      FlatOutline(cr, Rgb(60, 52, 42), 1.0);
    }
    // Smoke rises from the hut's roof.
    SmokePuffs(cr, 26, 20, 7, 0.6, 2);
  }
}

TUnitEntry AirfieldEntry(const char* name, const char* caption, int side) {
  TUnitEntry e;
  e.name = name;
  e.def.kind = 2;
  e.def.subKind = 1;
  e.def.caption = caption;
  e.def.side = static_cast<uint8_t>(side);
  // No flags, unlike the buildings.
  e.def.flags = 0;
  e.def.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 1, 1}};
  e.def.maxHealth = 2000;
  e.draw = [side](const std::string& root, const std::string& path, bool winter) {
    TStyle style = SideStyle(side, winter);
    const int width = side == 1 ? kEnemyFieldWidth : kOwnFieldWidth;
    TStripLayout layout{width, kFieldHeight, 2, {}};
    // Forces the two frames to stack vertically; left to ColumnsFor, the 800 px field would get
    // 2048/800 = 2 columns and sit side by side.
    layout.columns = 1;
    TDrawnStrip strip =
        DrawGroundStrip(root, path, winter, layout, [&](cairo_t* cr, int i) { DrawAirfield(cr, i, style, width); });
    // The handle: the middle of the runway surface.
    strip.points = {{"ANCHOR", width / 2, kRunwayY}};
    return strip;
  };
  return e;
}

}  // namespace

void AddStructures(std::vector<TUnitEntry>& out) {
  // Only the bunker and the bridge carry kDefSilhouette, and the bridge alone is not kDefSolid.
  out.push_back(
      Building("gbunker", "Enemy bunker", 1, 70, 36, 300, kDefHittable | kDefSolid | kDefSilhouette, DrawBunker));
  out.push_back(Building("gdepot", "Enemy supply depot", 1, 96, 46, 300, kDefHittable | kDefSolid, DrawDepot));
  out.push_back(Building("ghq", "Enemy headquarters", 1, 80, 58, 500, kDefHittable | kDefSolid,
                         [](cairo_t* cr, int f, const TStyle& s) { DrawHouse(cr, f, s, false, true); }));
  out.push_back(Building("rhq", "Soviet headquarters", 0, 80, 58, 500, kDefHittable | kDefSolid,
                         [](cairo_t* cr, int f, const TStyle& s) { DrawHouse(cr, f, s, true, true); }));
  out.push_back(Building("house", "Village house", 3, 80, 58, 300, kDefHittable | kDefSolid,
                         [](cairo_t* cr, int f, const TStyle& s) { DrawHouse(cr, f, s, false, false); }));
  out.push_back(Building("izba", "Log house", 3, 80, 58, 300, kDefHittable | kDefSolid,
                         [](cairo_t* cr, int f, const TStyle& s) { DrawHouse(cr, f, s, true, false); }));
  out.push_back(
      Building("bridge", "Bridge", 3, kBridgeWidth, kBridgeHeight, 400, kDefHittable | kDefSilhouette, DrawBridge));
  // Side decides the field width: 800 px for side 0 and 480 px for side 1.
  out.push_back(AirfieldEntry("rairfield", "Soviet airfield", 0));
  out.push_back(AirfieldEntry("gairfield", "Enemy airfield", 1));
}
