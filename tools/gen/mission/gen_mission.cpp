// Writes the mission's loading screen (background and progress needle), the
// in-flight controls overlay, the default briefing card and one briefing
// card per level source, drawn from the level's title, ground profile,
// airfields and targets:
//   vx4gen_mission RESOURCE_FOLDER LEVEL_SOURCE...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "panel_paint.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kScreenW = 1024, kScreenH = 768;
// The briefing card sits in the loading screen's frame at (143, 158).
constexpr int kCardX = 143, kCardY = 158, kCardW = 560, kCardH = 380;
constexpr int kDialX = 907, kDialY = 617;
constexpr double kDialRadius = 86;

// Writes `text` wrapped to `width` from (x, y); returns the y below it.
double WrappedText(cairo_t* cr, const std::string& text, double x, double y, double width, double size,
                   const TRgb& colour) {
  SelectBoldFont(cr, size);
  SetColor(cr, colour);
  std::istringstream words(text);
  std::string word, line;
  auto flush = [&] {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, line.c_str());
    y += size * 1.35;
    line.clear();
  };
  while (words >> word) {
    const std::string trial = line.empty() ? word : line + " " + word;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, trial.c_str(), &ext);
    if (ext.width > width && !line.empty()) {
      flush();
      line = word;
    } else {
      line = trial;
    }
  }
  if (!line.empty()) flush();
  return y;
}

// A framed plate of brass-edged olive, the style of every mission picture.
void Plate(cairo_t* cr, double x, double y, double w, double h, double alpha = 1) {
  RoundedRect(cr, x, y, w, h, 10);
  SetVerticalGradient(cr, y, palette::kOliveDark, y + h, palette::kOutline);
  if (alpha < 1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, palette::kOliveDark.r, palette::kOliveDark.g, palette::kOliveDark.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, palette::kOutline.r, palette::kOutline.g, palette::kOutline.b, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  }
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetColor(cr, palette::kBrass);
  cairo_stroke(cr);
}

// --- loading screen ---------------------------------------------------------

void PaintLoadingBackground(const std::string& root) {
  TCanvas canvas(kScreenW, kScreenH);
  cairo_t* cr = canvas.cr();
  SetVerticalGradient(cr, 0, palette::kOlive, kScreenH, palette::kOutline);
  cairo_paint(cr);
  // Faint rivets along the edges, like a cockpit wall.
  SetColor(cr, palette::kOliveDark);
  for (int x = 24; x < kScreenW; x += 48) {
    for (int y : {14, kScreenH - 14}) {
      cairo_arc(cr, x, y, 4, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
  PaintText(cr, "PREPARING THE MISSION", kScreenW / 2.0, 92, 40, palette::kBrassLight, TTextAlign::kInkCentre);
  PaintText(cr, "Study the briefing while the aircraft is readied", kScreenW / 2.0, 128, 18, palette::kKhaki,
            TTextAlign::kInkCentre);
  // The frame the briefing card is drawn into.
  Plate(cr, kCardX - 14, kCardY - 14, kCardW + 28, kCardH + 28);
  SetColor(cr, palette::kOutline);
  cairo_rectangle(cr, kCardX, kCardY, kCardW, kCardH);
  cairo_fill(cr);
  // The dial: the needle turns clockwise from straight down through 315
  // degrees as the data loads.
  cairo_arc(cr, kDialX, kDialY, kDialRadius + 18, 0, 2 * kPi);
  SetColor(cr, palette::kBrassDark);
  cairo_fill(cr);
  cairo_arc(cr, kDialX, kDialY, kDialRadius + 10, 0, 2 * kPi);
  SetColor(cr, palette::kKhakiLight);
  cairo_fill(cr);
  cairo_set_line_width(cr, 14);
  SetColor(cr, palette::kSignalRed, 0.75);
  cairo_arc(cr, kDialX, kDialY, kDialRadius - 8, (90 + 0.85 * 315) * kPi / 180, (90 + 315) * kPi / 180);
  cairo_stroke(cr);
  for (int i = 0; i <= 20; ++i) {
    const double a = (90 + i * 315.0 / 20) * kPi / 180;
    const double inner = kDialRadius - (i % 5 == 0 ? 20 : 10);
    cairo_set_line_width(cr, i % 5 == 0 ? 4 : 2);
    SetColor(cr, palette::kOutline);
    cairo_move_to(cr, kDialX + std::cos(a) * inner, kDialY + std::sin(a) * inner);
    cairo_line_to(cr, kDialX + std::cos(a) * kDialRadius, kDialY + std::sin(a) * kDialRadius);
    cairo_stroke(cr);
    if (i % 5 == 0) {
      const double r = kDialRadius - 34;
      PaintText(cr, std::to_string(i * 5), kDialX + std::cos(a) * r, kDialY + std::sin(a) * r + 6, 14,
                palette::kOutline, TTextAlign::kInkCentre);
    }
  }
  // Just above the pivot, between the "50" and the "75": the needle
  // only sweeps over it for a moment mid-way, never at the start or the end.
  PaintText(cr, "LOAD %", kDialX + 6, kDialY - 16, 12, palette::kOliveDark, TTextAlign::kInkCentre);
  // The band the progress message is written on.
  RoundedRect(cr, 212, 694, 600, 40, 8);
  SetColor(cr, palette::kOutline, 0.7);
  cairo_fill(cr);
  canvas.Save(root, "ui\\loading\\loadlevel.png");
}

// The needle points right from its pivot at (6, 6); the game turns it. Its
// body ends short of the numbers (at radius 42 to 62 of the dial) and only
// a hairline crosses them to the head at the ticks, so the number it
// points at stays readable.
void PaintArrow(const std::string& root) {
  TCanvas canvas(80, 12);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 4, 3);
  cairo_line_to(cr, 40, 5.2);
  cairo_line_to(cr, 40, 6.8);
  cairo_line_to(cr, 4, 9);
  cairo_close_path(cr);
  cairo_move_to(cr, 64, 3.5);
  cairo_line_to(cr, 77, 6);
  cairo_line_to(cr, 64, 8.5);
  cairo_close_path(cr);
  SetColor(cr, palette::kSignalRed);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  cairo_move_to(cr, 40, 6);
  cairo_line_to(cr, 64, 6);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kSignalRed);
  cairo_stroke(cr);
  cairo_arc(cr, 6, 6, 5, 0, 2 * kPi);
  SetColor(cr, palette::kSteelDark);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  canvas.Save(root, "ui\\loading\\arrow.png");
}

// --- briefing cards ---------------------------------------------------------

struct TBriefing {
  std::string title;
  std::string description;
  std::string recon;
  std::vector<std::pair<int, int>> land;  // x, rows below the band top
  int water = 0;
  std::vector<std::pair<std::string, int>> units;  // definition, x
  std::vector<std::string> targets;
};

std::string After(const std::string& line, const std::string& key) {
  std::string rest = line.substr(key.size());
  while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
  return rest;
}

bool ReadBriefing(const std::string& path, TBriefing& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("title:", 0) == 0) out.title = After(line, "title:");
    if (line.rfind("description:", 0) == 0) out.description = After(line, "description:");
    if (line.rfind("recon:", 0) == 0) out.recon = After(line, "recon:");
    if (line.rfind("water:", 0) == 0) out.water = std::atoi(After(line, "water:").c_str());
    if (line.rfind("land:", 0) == 0) {
      std::istringstream points(After(line, "land:"));
      std::string point;
      while (points >> point) {
        const size_t colon = point.find(':');
        if (colon != std::string::npos)
          out.land.emplace_back(std::atoi(point.substr(0, colon).c_str()), std::atoi(point.substr(colon + 1).c_str()));
      }
    }
    if (line.rfind("target", 0) == 0) {
      const size_t text = line.find("text=");
      if (text != std::string::npos) out.targets.push_back(line.substr(text + 5));
    }
    if (line.rfind("unit ", 0) == 0) {
      std::istringstream fields(line.substr(5));
      std::string def;
      int x = 0;
      if (fields >> def >> x) out.units.emplace_back(def, x);
    }
  }
  std::string::size_type at;
  while ((at = out.description.find("\\n")) != std::string::npos) out.description.replace(at, 2, " ");
  return true;
}

// The level seen from the side, squeezed into the card: ground, water and
// the airfields as brass runways.
void PaintProfile(cairo_t* cr, const TBriefing& b, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, 6);
  SetVerticalGradient(cr, y, palette::kSkyHigh, y + h, palette::kSkyLow);
  cairo_fill(cr);
  if (b.land.empty()) return;
  const double rowScale = h / 240.0;
  auto px = [&](int worldX) { return x + worldX * w / 6144.0; };
  auto py = [&](int row) { return y + 20 + row * rowScale; };
  cairo_move_to(cr, px(b.land.front().first), y + h);
  for (const auto& [lx, row] : b.land) cairo_line_to(cr, px(lx), py(row));
  cairo_line_to(cr, px(b.land.back().first), y + h);
  cairo_close_path(cr);
  SetVerticalGradient(cr, y + h * 0.3, palette::kOlive, y + h, palette::kOliveDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  if (b.water > 0) {
    cairo_rectangle(cr, x, y + h - b.water * rowScale * 0.6, w, b.water * rowScale * 0.6);
    SetColor(cr, palette::kSkyHigh, 0.6);
    cairo_fill(cr);
  }
  for (const auto& [def, ux] : b.units) {
    const bool airfield = def.find("airfield") != std::string::npos;
    const bool ours = !def.empty() && def[0] == 'r';
    if (airfield) {
      cairo_rectangle(cr, px(ux) - 12, y + 14, 24, 6);
      SetColor(cr, palette::kBrassLight);
      cairo_fill(cr);
      PaintText(cr, ours ? "home" : "field", px(ux), y + 34, 11, palette::kOutline, TTextAlign::kInkCentre);
    } else {
      cairo_arc(cr, px(ux), y + h - 8, 2.2, 0, 2 * kPi);
      SetColor(cr, ours ? palette::kKhakiLight : palette::kSignalRed);
      cairo_fill(cr);
    }
  }
}

void PaintCard(const std::string& root, const std::string& resourcePath, const TBriefing& b) {
  TCanvas canvas(kCardW, kCardH);
  cairo_t* cr = canvas.cr();
  SetVerticalGradient(cr, 0, palette::kKhakiLight, kCardH, palette::kKhaki);
  cairo_paint(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, palette::kBrassDark);
  cairo_rectangle(cr, 6, 6, kCardW - 12, kCardH - 12);
  cairo_stroke(cr);
  PaintText(cr, b.title, 24, 44, 26, palette::kOutline);
  double y = WrappedText(cr, b.description, 24, 74, kCardW - 48, 14, palette::kOliveDark);
  PaintProfile(cr, b, 24, y, kCardW - 48, 120);
  y += 140;
  for (size_t i = 0; i < b.targets.size(); ++i) {
    cairo_arc(cr, 34, y - 5, 7, 0, 2 * kPi);
    SetColor(cr, palette::kSignalRed);
    cairo_fill(cr);
    PaintText(cr, std::to_string(i + 1), 34, y, 11, palette::kKhakiLight, TTextAlign::kInkCentre);
    y = WrappedText(cr, b.targets[i], 50, y, kCardW - 80, 14, palette::kOutline) + 2;
  }
  if (!b.recon.empty()) WrappedText(cr, "Intelligence: " + b.recon, 24, y + 8, kCardW - 48, 13, palette::kBrassDark);
  canvas.Save(root, resourcePath);
}

// A card for levels without their own: the aircraft over a plain field.
void PaintDefaultCard(const std::string& root) {
  TBriefing b;
  b.title = "Combat sortie";
  b.description =
      "Take off from the home airfield, find the targets shown on the panel and bring the aircraft back. "
      "Watch the fuel and the flak.";
  b.land = {{0, 100}, {2000, 110}, {3500, 95}, {6143, 100}};
  b.units = {{"rairfield", 460}};
  b.targets = {"Follow the targets on the instrument panel", "Land on an airfield to reload"};
  PaintCard(root, "ui\\help\\default.png", b);
}

// --- controls overlay -------------------------------------------------------

void PaintHelpOverlay(const std::string& root) {
  TCanvas canvas(kScreenW, kScreenH);
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);  // the game shows through, dimmed
  cairo_paint(cr);
  const double x = 162, y = 84, w = 700, h = 560;
  Plate(cr, x, y, w, h, 0.92);
  PaintText(cr, "CONTROLS", kScreenW / 2.0, y + 52, 32, palette::kBrassLight, TTextAlign::kInkCentre);
  // The actions, each with an empty key box: the game writes the player's
  // own keys into the boxes (the first ten rows), so that rebound keys are
  // shown as they are. Pause, screenshot and abort cannot be rebound.
  struct TRow {
    const char* action;
    const char* fixedKeys;  // null: the game fills the box
  };
  static const TRow kRows[] = {
      {"climb / dive", nullptr},
      {"turn the aircraft about", nullptr},
      {"engines on / off", nullptr},
      {"throttle low, normal, high", nullptr},
      {"release a bomb (or a crate)", nullptr},
      {"23 mm cannon", nullptr},
      {"7.62 mm gun", nullptr},
      {"both guns", nullptr},
      {"crates / camera", nullptr},
      {"landing gear", nullptr},
      {"pause / screenshot", "Pause / F12"},
      {"abort the mission", "Escape"},
  };
  // Box column: the game centres the keys on x 652, the first box's top at
  // y 197, one row every 31 pixels.
  const double centre = x + 490;
  PaintText(cr, "Your keys", centre, y + 96, 15, palette::kKhaki, TTextAlign::kInkCentre);
  double rowY = y + 132;
  for (const TRow& row : kRows) {
    PaintText(cr, row.action, x + 30, rowY, 16, palette::kKhakiLight);
    RoundedRect(cr, centre - 192, rowY - 19, 384, 26, 6);
    SetColor(cr, palette::kSteelDark);
    cairo_fill(cr);
    if (row.fixedKeys) PaintText(cr, row.fixedKeys, centre, rowY, 15, palette::kSteelLight, TTextAlign::kInkCentre);
    rowY += 31;
  }
  PaintText(cr, "Key sets and your own keys are chosen in the options.", kScreenW / 2.0, y + h - 44, 14,
            palette::kKhaki, TTextAlign::kInkCentre);
  PaintText(cr, "Press F1 to return to the flight", kScreenW / 2.0, y + h - 18, 16, palette::kBrassLight,
            TTextAlign::kInkCentre);
  canvas.Save(root, "ui\\help\\helpF1.png");
}

std::string Stem(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vx4gen_mission RESOURCE_FOLDER LEVEL_SOURCE...\n");
    return 2;
  }
  const std::string root = argv[1];
  PaintLoadingBackground(root);
  PaintArrow(root);
  PaintDefaultCard(root);
  PaintHelpOverlay(root);
  for (int i = 2; i < argc; ++i) {
    TBriefing briefing;
    if (!ReadBriefing(argv[i], briefing)) {
      std::fprintf(stderr, "vx4gen_mission: cannot read %s\n", argv[i]);
      return 1;
    }
    PaintCard(root, "ui\\help\\" + Stem(argv[i]) + ".png", briefing);
  }
  return 0;
}
