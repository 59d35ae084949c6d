// The pictures of the campaign map screen: the map with its right-hand panel
// and bottom bar, the towns, rivers and countries layers, one front line
// per stage, the calendar cells, buttons, information window, reserve plate
// and the mission markers. The geography comes from data/campaign/map.txt.
//   vx4gen_campaign_map RESOURCE_FOLDER
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "campaign_table.h"
#include "paint.h"

namespace {

// The screen is 1024 by 768. The map fills the top-left 880 by 700, the right-hand panel takes x
// 880 to 1024, and the bottom bar takes y 700 to 768. kButton is the side of every square button
// and the width of each frame in buttons.png.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kMapRight = 880, kMapBottom = 700;
constexpr int kButton = 53;

const TRgb kLand = Rgb(214, 204, 162);
const TRgb kLandDark = Rgb(176, 164, 118);
const TRgb kSea = Rgb(120, 150, 160);
const TRgb kSeaDark = Rgb(84, 112, 124);
const TRgb kRiver = Rgb(62, 104, 142);
const TRgb kFront = Rgb(190, 30, 24);
const TRgb kPanel = Rgb(54, 60, 44);
const TRgb kPanelLight = Rgb(86, 94, 66);

using TPath = std::vector<std::pair<int, int>>;

// A smooth curve through the points (Catmull-Rom as Bezier segments).
void SmoothPath(cairo_t* cr, const TPath& p, bool closed) {
  // p must not be empty, because p[0] is read unconditionally. A single point on an open path
  // gives zero segments, so only a move_to is made.
  const size_t n = p.size();
  auto at = [&](long i) {
    // A closed path wraps the index with a double modulo so that negative indices work: with n =
    // 4, at(-1) gives (-1 % 4 + 4) % 4 = 3. An open path clamps instead, so the first and last
    // points stand in for their missing neighbours.
    if (closed) return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
    return p[static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
  };
  cairo_move_to(cr, p[0].first, p[0].second);
  // A closed path needs n segments, the last one running from p[n-1] back to p[0]. An open path
  // needs n - 1.
  const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
  for (long i = 0; i < segments; ++i) {
    auto p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // The Catmull-Rom tangent at p1 is (p2 - p0) / 2, and a third of it gives the Bezier handle,
    // hence the division by 6. The second handle is built the same way backwards from p2.
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6.0, p1.second + (p2.second - p0.second) / 6.0,
                   p2.first - (p3.first - p1.first) / 6.0, p2.second - (p3.second - p1.second) / 6.0, p2.first,
                   p2.second);
  }
  if (closed) cairo_close_path(cr);
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double size, const TRgb& c, bool centred = false,
          double alpha = 1) {
  SelectBoldFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  SetColor(cr, c, alpha);
  // The path is cleared before and after, so the text neither starts from nor leaves a current
  // point in whatever path the caller is building.
  cairo_new_path(cr);
  // When centred, the pen starts half the ink width left of x, less the x bearing, so the glyphs'
  // ink (not their advance) is centred on x. y is the baseline.
  cairo_move_to(cr, centred ? x - e.width / 2 - e.x_bearing : x, y);
  cairo_show_text(cr, text.c_str());
  cairo_new_path(cr);
}

// --- buttons -------------------------------------------------------------

enum class TIcon { Upgrade, Info, Exit, Towns, Rivers, Countries, Front };
// Pressed and On share the brass fill and dark ink. Pressed also gets an inner rim and shifts the
// icon one pixel down and right.
enum class TLook { Normal, Pressed, On, Disabled };

// The icon is drawn around the centre of the kButton square at (x, y). The line width of 3 and the
// round cap set here stay on the context after the call.
void DrawIcon(cairo_t* cr, TIcon icon, double x, double y, const TRgb& ink) {
  const double cx = x + kButton / 2.0, cy = y + kButton / 2.0;
  SetColor(cr, ink);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (icon) {
    case TIcon::Upgrade:  // an arrow up over a bar
      cairo_move_to(cr, cx, cy - 14);
      cairo_line_to(cr, cx + 11, cy - 1);
      cairo_line_to(cr, cx + 5, cy - 1);
      cairo_line_to(cr, cx + 5, cy + 8);
      cairo_line_to(cr, cx - 5, cy + 8);
      cairo_line_to(cr, cx - 5, cy - 1);
      cairo_line_to(cr, cx - 11, cy - 1);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_rectangle(cr, cx - 11, cy + 11, 22, 4);
      cairo_fill(cr);
      break;
    case TIcon::Info:
      cairo_arc(cr, cx, cy - 11, 3.5, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_rectangle(cr, cx - 3.5, cy - 4, 7, 18);
      cairo_fill(cr);
      break;
    case TIcon::Exit:  // a door with an arrow leaving it
      cairo_rectangle(cr, cx - 12, cy - 14, 14, 28);
      cairo_stroke(cr);
      cairo_move_to(cr, cx - 2, cy);
      cairo_line_to(cr, cx + 14, cy);
      cairo_move_to(cr, cx + 8, cy - 6);
      cairo_line_to(cr, cx + 14, cy);
      cairo_line_to(cr, cx + 8, cy + 6);
      cairo_stroke(cr);
      break;
    case TIcon::Towns:  // a house
      cairo_move_to(cr, cx - 12, cy);
      cairo_line_to(cr, cx, cy - 12);
      cairo_line_to(cr, cx + 12, cy);
      cairo_stroke(cr);
      cairo_rectangle(cr, cx - 8, cy, 16, 12);
      cairo_fill(cr);
      break;
    case TIcon::Rivers:
      for (int row = -1; row <= 1; ++row) {
        cairo_move_to(cr, cx - 14, cy + row * 9);
        cairo_curve_to(cr, cx - 7, cy + row * 9 - 6, cx, cy + row * 9 + 6, cx + 7, cy + row * 9);
        cairo_curve_to(cr, cx + 10, cy + row * 9 - 3, cx + 12, cy + row * 9 - 3, cx + 14, cy + row * 9);
        cairo_stroke(cr);
      }
      break;
    case TIcon::Countries: {  // a flag
      cairo_move_to(cr, cx - 10, cy + 15);
      cairo_line_to(cr, cx - 10, cy - 15);
      cairo_stroke(cr);
      cairo_move_to(cr, cx - 9, cy - 14);
      cairo_line_to(cr, cx + 13, cy - 9);
      cairo_line_to(cr, cx - 9, cy - 2);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
    case TIcon::Front:  // a jagged line
      cairo_move_to(cr, cx - 6, cy - 16);
      cairo_line_to(cr, cx + 4, cy - 7);
      cairo_line_to(cr, cx - 5, cy + 2);
      cairo_line_to(cr, cx + 5, cy + 9);
      cairo_line_to(cr, cx - 2, cy + 16);
      cairo_stroke(cr);
      break;
  }
}

void DrawButton(cairo_t* cr, double x, double y, TIcon icon, TLook look) {
  const bool lit = look == TLook::Pressed || look == TLook::On;
  // The body is inset by one pixel on each side, so the 2-pixel outline stays inside the kButton
  // square and neighbouring frames in a strip do not overlap.
  RoundedRect(cr, x + 1, y + 1, kButton - 2, kButton - 2, 7);
  if (look == TLook::Disabled)
    SetVerticalGradient(cr, y, Rgb(110, 110, 104), y + kButton, Rgb(70, 70, 66));
  else if (lit)
    SetVerticalGradient(cr, y, palette::kBrass, y + kButton, palette::kBrassDark);
  else
    SetVerticalGradient(cr, y, palette::kOlive, y + kButton, palette::kOliveDark);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  if (look == TLook::Pressed) {  // sunk: a dark inner rim at the top
    RoundedRect(cr, x + 4, y + 4, kButton - 8, kButton - 8, 5);
    SetColor(cr, palette::kOutline, 0.5);
    cairo_stroke(cr);
  }
  // Ink is grey when disabled, the dark outline colour on a lit brass face, and light brass on the
  // olive face, so the icon contrasts with each fill.
  const TRgb ink = look == TLook::Disabled ? Rgb(150, 150, 144) : lit ? palette::kOutline : palette::kBrassLight;
  DrawIcon(cr, icon, x + (look == TLook::Pressed ? 1 : 0), y + (look == TLook::Pressed ? 1 : 0), ink);
}

// The button covers 199 by 32 pixels, the size of the fly.png canvas that holds its pressed look.
// The label is centred at x + 100.
void DrawStartButton(cairo_t* cr, double x, double y, bool pressed) {
  RoundedRect(cr, x + 1, y + 1, 197, 30, 6);
  if (pressed)
    SetVerticalGradient(cr, y, palette::kBrass, y + 32, palette::kBrassDark);
  else
    SetVerticalGradient(cr, y, palette::kSignalRed, y + 32, Rgb(110, 26, 18));
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Text(cr, "START MISSION", x + 100 + (pressed ? 1 : 0), y + 22 + (pressed ? 1 : 0), 16,
       pressed ? palette::kOutline : palette::kBrassLight, true);
}

// --- the map ---------------------------------------------------------------

void DrawSeas(cairo_t* cr, const TMapSource& map) {
  // The first pass fills and outlines every sea before any wave marks are drawn.
  for (const TPath& sea : map.seas) {
    SmoothPath(cr, sea, true);
    SetColor(cr, kSea);
    cairo_fill_preserve(cr);
    SetColor(cr, kSeaDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Wave marks inside the seas.
  for (const TPath& sea : map.seas) {
    cairo_save(cr);
    SmoothPath(cr, sea, true);
    // Each sea becomes the clip, so the wave grid below, which spans the whole map, shows only
    // inside that sea.
    cairo_clip(cr);
    SetColor(cr, kSeaDark, 0.5);
    cairo_set_line_width(cr, 1.2);
    for (int y = 10; y < kMapBottom; y += 22)
      for (int x = (y / 22) % 2 * 20; x < kMapRight; x += 40) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 4, y - 3, x + 8, y - 3, x + 12, y);
        cairo_stroke(cr);
      }
    cairo_restore(cr);
  }
}

void DrawCampaignBackground(cairo_t* cr, const TMapSource& map) {
  // Paper land with a faint grid of degrees.
  SetVerticalGradient(cr, 0, kLand, kMapBottom, kLandDark);
  cairo_rectangle(cr, 0, 0, kMapRight, kMapBottom);
  cairo_fill(cr);
  SetColor(cr, palette::kBrassDark, 0.18);
  cairo_set_line_width(cr, 1);
  for (int x = 40; x < kMapRight; x += 80) {
    // The half-pixel offset puts each 1-pixel line on a single pixel column instead of blurring it
    // over two.
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, kMapBottom);
  }
  for (int y = 40; y < kMapBottom; y += 80) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kMapRight, y + 0.5);
  }
  cairo_stroke(cr);
  DrawSeas(cr, map);
  // The sheet was folded in four: a shaded crease and its lit edge each way.
  for (const auto& [x0, y0, x1, y1] :
       {std::tuple{440.0, 0.0, 440.0, double(kMapBottom)}, std::tuple{0.0, 350.0, double(kMapRight), 350.0}}) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, 3);
    SetColor(cr, palette::kBrassDark, 0.16);
    cairo_stroke(cr);
    // The lit edge sits 2 pixels to the right of the vertical crease (x0 == x1) and 2 pixels below
    // the horizontal one. The creases run through the middle of the map, at x 440 and y 350.
    cairo_move_to(cr, x0 + (x0 == x1 ? 2 : 0), y0 + (y0 == y1 ? 2 : 0));
    cairo_line_to(cr, x1 + (x0 == x1 ? 2 : 0), y1 + (y0 == y1 ? 2 : 0));
    cairo_set_line_width(cr, 1);
    SetColor(cr, Rgb(255, 250, 230), 0.35);
    cairo_stroke(cr);
  }
  // The compass rose in the empty north-east.
  const double rx = 820, ry = 70;
  SetColor(cr, palette::kOutline, 0.7);
  for (int i = 0; i < 4; ++i) {
    // a steps by quarter turns. Using sin for x and -cos for y makes a = 0 point up, so the first
    // of the four 26-pixel triangles is north. Each triangle closes through a point 6 pixels out
    // at 45 degrees and the centre.
    const double a = i * M_PI / 2;
    cairo_move_to(cr, rx + 26 * std::sin(a), ry - 26 * std::cos(a));
    cairo_line_to(cr, rx + 6 * std::sin(a + M_PI / 4), ry - 6 * std::cos(a + M_PI / 4));
    cairo_line_to(cr, rx, ry);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  Text(cr, "N", rx, ry - 32, 13, palette::kOutline, true);

  // Right-hand panel.
  SetVerticalGradient(cr, 0, kPanelLight, kHeight, kPanel);
  cairo_rectangle(cr, kMapRight, 0, kWidth - kMapRight, kHeight);
  cairo_fill(cr);
  // Date plate (the date is drawn centred at (940, 8)).
  RoundedRect(cr, 866, 3, 152, 26, 4);  // wide enough for "September 1944" centred at x 940
  SetColor(cr, palette::kOutline, 0.6);
  cairo_fill(cr);
  // Calendar: twelve columns of months, five rows of years.
  const char* months = "JFMAMJJASOND";
  for (int c = 0; c < 12; ++c)
    Text(cr, std::string(1, months[c]), 884 + 11 * c + 4.5, 46, 8, palette::kBrassLight, true);
  for (int row = 0; row < 5; ++row)
    for (int c = 0; c < 12; ++c) {
      // The five rows hold 60 cells, but only stages 1 to 48 get one. Row 0 starts at column 5 (0
      // * 12 + 5 - 4 = 1), and row 4 stops at column 4 (4 * 12 + 4 - 4 = 48).
      const int stage = row * 12 + c - 4;
      if (stage < 1 || stage > 48) continue;
      // Cells are 8 pixels wide on an 11-pixel pitch from x 884. The month letters above them are
      // centred at +4.5, the middle of each cell.
      cairo_rectangle(cr, 884 + 11 * c + 0.5, 51 + 12 * row + 0.5, 8, 8);
      SetColor(cr, palette::kOutline, 0.55);
      cairo_fill_preserve(cr);
      SetColor(cr, palette::kKhaki, 0.6);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  Text(cr, "1941 - 1945", 952, 118, 10, palette::kKhaki, true);
  // Normal looks of the buttons; the pressed and lit looks are buttons.png.
  DrawButton(cr, 959, 179, TIcon::Upgrade, TLook::Normal);
  DrawButton(cr, 959, 240, TIcon::Info, TLook::Normal);
  DrawButton(cr, 959, 301, TIcon::Exit, TLook::Normal);
  Text(cr, "UPGRADE", 886, 210, 10, palette::kKhaki);
  Text(cr, "INFO", 886, 271, 10, palette::kKhaki);
  Text(cr, "EXIT", 886, 332, 10, palette::kKhaki);

  // Bottom bar.
  SetVerticalGradient(cr, kMapBottom, kPanelLight, kHeight, kPanel);
  cairo_rectangle(cr, 0, kMapBottom, kMapRight, kHeight - kMapBottom);
  cairo_fill(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 3);
  // The 3-pixel rule drawn at kMapBottom + 1.5 covers rows 700 to 703. The vertical rule covers x
  // 877 to 880, which is why DrawFront clips at kMapRight - 3.
  cairo_move_to(cr, 0, kMapBottom + 1.5);
  cairo_line_to(cr, kMapRight, kMapBottom + 1.5);
  cairo_move_to(cr, kMapRight - 1.5, 32);  // below the date plate
  cairo_line_to(cr, kMapRight - 1.5, kMapBottom);
  cairo_stroke(cr);
  // The layer buttons sit on a 64-pixel pitch, starting at x 10.
  DrawButton(cr, 10, 705, TIcon::Towns, TLook::Normal);
  DrawButton(cr, 74, 705, TIcon::Rivers, TLook::Normal);
  DrawButton(cr, 138, 705, TIcon::Countries, TLook::Normal);
  DrawButton(cr, 202, 705, TIcon::Front, TLook::Normal);
  Text(cr, "MAP LAYERS", 268, 736, 12, palette::kKhaki);
  DrawStartButton(cr, 808, 723, false);
}

void DrawTowns(cairo_t* cr, const TMapSource& map) {
  for (const auto& [name, t] : map.towns) {
    // Capitals are found by name and drawn as larger red dots (radius 6 against 4). MapLabels uses
    // the same two names and radii.
    const bool capital = name == "Moscow" || name == "Berlin";
    cairo_new_path(cr);
    cairo_arc(cr, t.x, t.y, capital ? 6 : 4, 0, 2 * M_PI);
    SetColor(cr, capital ? palette::kSignalRed : palette::kOutline);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kKhakiLight);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The name under the dot, with a light halo so it reads over any layer.
    SelectBoldFont(cr, 11);
    cairo_text_extents_t e;
    cairo_text_extents(cr, name.c_str(), &e);
    // The position is computed once for both the halo and the text, so Text is called without
    // centring to avoid offsetting the text a second time.
    const double x = t.x - e.width / 2 - e.x_bearing, y = t.y + 16;
    cairo_move_to(cr, x, y);
    // The glyph outlines are stroked 3 pixels wide in light khaki, then filled in dark over them,
    // which leaves a 1.5-pixel halo.
    cairo_text_path(cr, name.c_str());
    SetColor(cr, palette::kKhakiLight, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Text(cr, name, x, y, 11, palette::kOutline);
  }
}

// Where a name or a town's dot lies on the map, for the overlap check.
struct TLabelBox {
  // what is the text reported on an overlap. Its last word identifies the owner, so a town's dot
  // and its own name are not flagged against each other.
  std::string what;
  double left, top, right, bottom;
};

// The same bold font and size must be selected here as where the text is drawn, or the measured
// box would differ from the drawn ink.
TLabelBox TextBox(cairo_t* cr, const std::string& what, const std::string& text, double size, double x, double y,
                  bool centred) {
  SelectBoldFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // A centred box starts at x - width / 2, matching how Text centres the ink. Otherwise the ink
  // starts at x + x_bearing. The top is the baseline plus y_bearing, which is negative above the
  // baseline.
  const double left = centred ? x - e.width / 2 : x + e.x_bearing;
  return {what, left, y + e.y_bearing, left + e.width, y + e.y_bearing + e.height};
}

// Every town dot, town name and country name as drawn by DrawTowns and
// DrawCountries (town names with their 1.5-pixel halo).
std::vector<TLabelBox> MapLabels(cairo_t* cr, const TMapSource& map) {
  std::vector<TLabelBox> boxes;
  for (const auto& [name, t] : map.towns) {
    // The extra pixel covers the outer half of the 1.5-pixel outline stroked around the dot.
    const double r = (name == "Moscow" || name == "Berlin" ? 6 : 4) + 1;
    boxes.push_back({"the dot of " + name, t.x - r, t.y - r, t.x + r, t.y + r});
    TLabelBox label = TextBox(cr, "the name of " + name, name, 11, t.x, t.y + 16, true);
    // The box grows 1.5 pixels on every side for the 3-pixel halo that DrawTowns strokes around
    // the name.
    label.left -= 1.5, label.top -= 1.5, label.right += 1.5, label.bottom += 1.5;
    boxes.push_back(label);
  }
  for (const auto& [name, t] : map.countries) boxes.push_back(TextBox(cr, name, name, 18, t.x, t.y, true));
  return boxes;
}

// Every pair of labels that overlap: the map must stay readable with every
// layer on.
std::vector<std::string> OverlappingLabels(const std::vector<TLabelBox>& boxes) {
  std::vector<std::string> found;
  // The owner is the word after the last space. A town name with a space is keyed only by its last
  // word, and a country name is keyed by its own last word.
  auto owner = [](const TLabelBox& b) { return b.what.substr(b.what.rfind(' ') + 1); };
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const TLabelBox &a = boxes[i], &b = boxes[j];
      // Edges that only touch (right equal to left) count as apart. Each unordered pair is tested
      // once, since j starts after i.
      const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
      if (!apart && owner(a) != owner(b)) found.push_back(a.what + " overlaps " + b.what);
    }
  return found;
}

void DrawRivers(cairo_t* cr, const TMapSource& map) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const TPath& river : map.rivers) {
    SmoothPath(cr, river, false);
    SetColor(cr, kRiver);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void DrawCountries(cairo_t* cr, const TMapSource& map) {
  // The pattern is a 10-pixel dash, a 5-pixel gap, a 2-pixel dot and another 5-pixel gap.
  const double dash[] = {10, 5, 2, 5};
  cairo_set_dash(cr, dash, 4, 0);
  for (const TPath& border : map.borders) {
    SmoothPath(cr, border, false);
    SetColor(cr, Rgb(120, 60, 110), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  // The dash is cleared so the country names and any later strokes on this context are solid.
  cairo_set_dash(cr, nullptr, 0, 0);
  for (const auto& [name, t] : map.countries) Text(cr, name, t.x, t.y, 18, Rgb(120, 60, 110), true, 0.55);
}

// The front of a stage: the line itself, with the enemy's side shaded and
// hatched along the line.
void DrawFront(cairo_t* cr, const TMapSource& map, int stage) {
  // xs gives one x per entry of map.frontRows, and must not be empty, since front() and back() are
  // read.
  const std::vector<int> xs = FrontAt(map, stage);
  TPath line;
  // Points at y 0 and kMapBottom, with the first and last x, carry the line vertically to both map
  // edges.
  line.emplace_back(xs.front(), 0);  // the line runs on to the map's edges
  for (size_t i = 0; i < xs.size(); ++i) line.emplace_back(xs[i], map.frontRows[i]);
  line.emplace_back(xs.back(), kMapBottom);
  cairo_save(cr);
  // Clipping at kMapRight - 3 keeps the front and its shading off the right-hand panel and the
  // 3-pixel rule at its edge.
  cairo_rectangle(cr, 0, 0, kMapRight - 3, kMapBottom);
  cairo_clip(cr);
  // Occupied ground: everything west of the line.
  SmoothPath(cr, line, false);
  // Going down to the left edge at the bottom and back up at the top closes the region west of the
  // line.
  cairo_line_to(cr, 0, line.back().second);
  cairo_line_to(cr, 0, line.front().second);
  cairo_close_path(cr);
  // Diagonal stripes rather than a light wash: they read at a glance and
  // keep clear of the faint alpha that full-screen layers may not show.
  cairo_save(cr);
  // cairo_clip consumes the region's path. The inner save and restore limit this clip to the
  // stripes, while the outer map clip stays in force.
  cairo_clip(cr);
  SetColor(cr, Rgb(110, 70, 60), 0.6);
  cairo_set_line_width(cr, 1.5);
  // Each stripe runs at 45 degrees from the bottom to the top of the map. Starting at -kHeight,
  // which is below -kMapBottom, lets stripes reach the top-left corner: d = -700 passes through
  // (0, 0).
  for (int d = -kHeight; d < kMapRight; d += 9) {
    cairo_move_to(cr, d, kMapBottom);
    cairo_line_to(cr, d + kMapBottom, 0);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Hatching on the enemy side of the line.
  SmoothPath(cr, line, false);
  // The flattened copy holds only line segments, so distances along the curve can be summed point
  // by point.
  cairo_path_t* flat = cairo_copy_path_flat(cr);
  cairo_new_path(cr);
  double px = 0, py = 0, travelled = 0;
  bool first = true;
  SetColor(cr, kFront, 0.9);
  cairo_set_line_width(cr, 2);
  // Each record is a header followed by its points, and header.length steps to the next one. Only
  // the points of move_to and line_to are read.
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t& h = flat->data[i];
    if (h.header.type != CAIRO_PATH_MOVE_TO && h.header.type != CAIRO_PATH_LINE_TO) continue;
    const double x = flat->data[i + 1].point.x, y = flat->data[i + 1].point.y;
    if (!first) {
      const double dx = x - px, dy = y - py, len = std::hypot(dx, dy);
      travelled += len;
      // Travel resets to zero rather than carrying the remainder, so ticks come at least 12 pixels
      // apart, the exact gap depending on where the flattened points fall.
      if (travelled >= 12 && len > 0) {
        travelled = 0;
        // Perpendicular pointing west (the enemy's side).
        double nx = -dy / len, ny = dx / len;
        // (-dy, dx) / len is a unit normal. It is flipped whenever it points east: a segment going
        // up (dy = -5, dx = 0) gives (1, 0), which becomes (-1, 0).
        if (nx > 0) nx = -nx, ny = -ny;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 9 * nx, y + 9 * ny);
        cairo_stroke(cr);
      }
    }
    px = x, py = y, first = false;
  }
  cairo_path_destroy(flat);
  // A 6-pixel light stroke under the 3.5-pixel red one leaves a 1.25-pixel pale edge on each side.
  SmoothPath(cr, line, false);
  SetColor(cr, Rgb(255, 240, 220), 0.8);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  SmoothPath(cr, line, false);
  SetColor(cr, kFront);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// --- small pictures ----------------------------------------------------------

void DrawCells(cairo_t* cr) {
  // Frame 0: a month flown (dim red); frame 1: the current month (bright).
  cairo_rectangle(cr, 0.5, 0.5, 8, 8);
  // The canvas is 18 by 9, two 9-pixel frames. The half-pixel rectangles keep the 1-pixel outlines
  // crisp.
  SetColor(cr, Rgb(150, 40, 30));
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 9.5, 0.5, 8, 8);
  SetColor(cr, palette::kBrassLight);
  cairo_fill_preserve(cr);
  // The second cell keeps the 1-pixel width set for the first.
  SetColor(cr, palette::kSignalRed);
  cairo_stroke(cr);
}

void DrawInfoWindow(cairo_t* cr, int w, int h) {
  // The 3-pixel border is inset 2 pixels so it stays inside the canvas. The fill's 0.86 alpha lets
  // the map show faintly through.
  RoundedRect(cr, 2, 2, w - 4, h - 4, 10);
  SetColor(cr, Rgb(30, 34, 24), 0.86);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kBrass);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundedRect(cr, 8, 8, w - 16, h - 16, 7);
  SetColor(cr, palette::kBrassDark, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The reserve plate: at (886, 125) it must end above the upgrade button at
// y 179, so it is 50 pixels tall.
void DrawReservePlate(cairo_t* cr) {
  // On the 132 by 50 canvas, the 1-pixel inset keeps the 2-pixel outline inside.
  RoundedRect(cr, 1, 1, 130, 48, 6);
  SetVerticalGradient(cr, 0, palette::kSteel, 50, palette::kSteelDark);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Text(cr, "RESERVE", 8, 14, 10, palette::kBrassLight);
  // A twin-engine aircraft seen from above.
  SetColor(cr, palette::kOutline);
  const double cx = 44, cy = 30;
  // The plane is built around (44, 30): a 44-pixel wing across the middle, a 26-pixel fuselage, a
  // tail plane 9 pixels behind the centre, and engines 11 pixels to each side.
  cairo_rectangle(cr, cx - 22, cy - 2.5, 44, 5);  // wing
  cairo_fill(cr);
  RoundedRect(cr, cx - 2.5, cy - 13, 5, 26, 2.5);  // fuselage
  cairo_fill(cr);
  cairo_rectangle(cr, cx - 8, cy + 9, 16, 3.5);  // tail plane
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    RoundedRect(cr, cx + side * 11 - 2.5, cy - 8, 5, 12, 2);  // engines
    cairo_fill(cr);
  }
  // The window for the number, centred at (111, 31) of the plate.
  RoundedRect(cr, 88, 18, 38, 26, 4);
  SetColor(cr, palette::kOutline, 0.75);
  cairo_fill(cr);
}

// Marker frame a of 20: a red pin with a bomb, bobbing, with a ring that
// swells around its head.
void DrawMarker(cairo_t* cr, double x0, int a) {
  // The bob completes one sine cycle over the 20 frames, moving the head up to 2 pixels either
  // way: a = 5 gives +2, a = 15 gives -2.
  const double bob = 2 * std::sin(a * 2 * M_PI / 20);
  // Frames are 38 pixels wide, so x0 + 19 centres the pin. The point stays fixed at y 43, the
  // bottom of the 44-pixel strip.
  const double cx = x0 + 19, cy = 15 + bob;
  // The pin: a head and a point down to the bottom centre.
  cairo_move_to(cr, cx, 43);
  cairo_line_to(cr, cx - 9, cy + 8);
  // cairo_arc raises the end angle past the start, so the head is drawn from 135 through 270 to
  // 405 degrees, over the top, before closing back to the point.
  cairo_arc(cr, cx, cy, 12.5, M_PI * 0.75, M_PI * 0.25);
  cairo_close_path(cr);
  SetVerticalGradient(cr, cy - 12, Rgb(222, 70, 50), 43, Rgb(120, 20, 14));
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // A bomb on the head.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.55);
  cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
  // The path keeps its squashed shape after restore, and restoring before the fill stops the 0.55
  // vertical scale from reaching the later drawing.
  cairo_restore(cr);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  cairo_move_to(cr, cx + 7, cy);
  cairo_line_to(cr, cx + 11, cy - 4);
  cairo_line_to(cr, cx + 11, cy + 4);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The swelling ring.
  const double r = 3 + (a % 10) * 0.9;
  cairo_arc(cr, cx - 2, cy, r, 0, 2 * M_PI);
  SetColor(cr, palette::kBrassLight, 1.0 - (a % 10) / 10.0);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void DrawSelection(cairo_t* cr) {
  // 46 x 53 with the handle at (4, 49): brackets around the 38 x 44 marker.
  SetColor(cr, palette::kBrassLight);
  cairo_set_line_width(cr, 3);
  const double l = 2, t = 2, r = 44, b = 51, arm = 11;
  // dx and dy point each arm from its corner into the box, so each bracket is two 11-pixel strokes
  // meeting at a corner.
  for (auto [x, y, dx, dy] : {std::tuple{l, t, 1, 1}, {r, t, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}}) {
    cairo_move_to(cr, x + dx * arm, y);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x, y + dy * arm);
  }
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_campaign_map RESOURCE_FOLDER\n");
    // Exit code 2 means wrong usage and 1 means the map source could not be read.
    return 2;
  }
  const std::string root = argv[1];
  TMapSource map;
  std::string error;
  if (!ReadMapSource(VX4_CAMPAIGN_MAP, map, error)) {
    std::fprintf(stderr, "vx4gen_campaign_map: %s\n", error.c_str());
    return 1;
  }
  bool ok = true;
  // Save is called before the && test, so every picture is still written after a failure, and ok
  // stays false once any save fails.
  auto save = [&](const TCanvas& c, const std::string& path) { ok = c.Save(root, path) && ok; };

  TCanvas background(kWidth, kHeight);
  DrawCampaignBackground(background.cr(), map);
  AddGrain(cairo_get_target(background.cr()), 7, 1941);  // paper and worn paint
  save(background, "ui\\campaign\\campaign.png");

  TCanvas towns(kWidth, kHeight), rivers(kWidth, kHeight), countries(kWidth, kHeight);
  // The towns canvas is used here only for font metrics. Every overlap is reported, and the tool
  // then stops before any layer or front is written, although the background has already been
  // saved.
  const std::vector<std::string> overlaps = OverlappingLabels(MapLabels(towns.cr(), map));
  for (const std::string& overlap : overlaps)
    std::fprintf(stderr, "vx4gen_campaign_map: %s: move one in %s\n", overlap.c_str(), VX4_CAMPAIGN_MAP);
  if (!overlaps.empty()) return 1;
  DrawTowns(towns.cr(), map);
  DrawRivers(rivers.cr(), map);
  DrawCountries(countries.cr(), map);
  save(towns, "ui\\campaign\\towns.png");
  save(rivers, "ui\\campaign\\rivers.png");
  save(countries, "ui\\campaign\\countries.png");

  // One full-size front layer is made per stage, 1 to 48, named front01 to front48 by the %02d.
  for (int stage = 1; stage <= 48; ++stage) {
    TCanvas front(kWidth, kHeight);
    DrawFront(front.cr(), map, stage);
    char name[64];
    std::snprintf(name, sizeof name, "ui\\campaign\\fronts\\front%02d.png", stage);
    save(front, name);
  }

  TCanvas fly(199, 32);
  DrawStartButton(fly.cr(), 0, 0, true);
  save(fly, "ui\\campaign\\fly.png");

  TCanvas cells(18, 9);
  DrawCells(cells.cr());
  save(cells, "ui\\campaign\\cells.png");

  TCanvas window(305, 300);
  DrawInfoWindow(window.cr(), 305, 300);
  save(window, "ui\\campaign\\window1.png");

  // 0 upgrade pressed, 1 information on, 2 exit pressed, 3 towns on,
  // 4 rivers on, 5 countries on, 6 front on, 7 upgrade disabled.
  TCanvas buttons(kButton * 8, kButton);
  const std::pair<TIcon, TLook> frames[] = {
      {TIcon::Upgrade, TLook::Pressed}, {TIcon::Info, TLook::On},          {TIcon::Exit, TLook::Pressed},
      {TIcon::Towns, TLook::On},        {TIcon::Rivers, TLook::On},        {TIcon::Countries, TLook::On},
      {TIcon::Front, TLook::On},        {TIcon::Upgrade, TLook::Disabled},
  };
  // Frame i starts at i * kButton, in the order listed in the comment above.
  for (int i = 0; i < 8; ++i) DrawButton(buttons.cr(), i * kButton, 0, frames[i].first, frames[i].second);
  save(buttons, "ui\\campaign\\buttons.png");

  TCanvas status(kButton, kButton);
  DrawButton(status.cr(), 0, 0, TIcon::Info, TLook::Pressed);
  save(status, "ui\\campaign\\StatusPress.png");

  TCanvas plate(132, 50);
  DrawReservePlate(plate.cr());
  save(plate, "ui\\campaign\\casualLife.png");

  TCanvas markers(38 * 20, 44);
  // Frame a is drawn at x 38a, giving 20 frames of 38 by 44.
  for (int a = 0; a < 20; ++a) DrawMarker(markers.cr(), 38.0 * a, a);
  save(markers, "ui\\campaign\\bombmission.png");

  TCanvas selection(46, 53);
  DrawSelection(selection.cr());
  save(selection, "ui\\campaign\\MissionSelect.png");
  return ok ? 0 : 1;
}
