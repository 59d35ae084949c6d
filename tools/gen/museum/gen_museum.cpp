// Writes the museum's and the quick-mission screen's pictures:
// vx4gen_museum RESOURCE_FOLDER
//   ui/museum/museum.png, ui\quick\QM.png     the two screens' backgrounds
//   ui\quick\Selection.png                    the band behind the chosen mission
//   ui\Museum\p<nn>.png                       a period "photograph" of unit nn
//   ui\Museum\s<nn>.png                       its side view on a drawing card
// The unit pictures start from frame 0 of the unit's own summer strip, drawn
// by the unit generator's code into a temporary folder.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "panel_paint.h"
#include "photo.h"
#include "scene.h"
#include "sheet.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotoW = 430, kPhotoH = 195;
constexpr int kSideW = 430, kSideH = 220;
// The unit strips are drawn this many times as large as the game's, so the
// pictures stay sharp; a picture shows a unit at most four times its size
// in the game.
constexpr int kDrawScale = 4;
constexpr double kMaxEnlargement = 4.0;

const TRgb kPanelLight = Rgb(92, 84, 60);

// The museum's wells are darker and let a little of the backdrop through.
const TWellLook kWell{Rgb(24, 26, 20), 0.85, Rgb(14, 14, 10), kPanelLight};

// The resting look of a 200 x 32 button; the pressed look is drawn over it.
void Button(cairo_t* cr, double x, double y, double w, const std::string& label) {
  RoundedRect(cr, x, y, w, 32, 6);
  SetVerticalGradient(cr, y, palette::kBrassLight, y + 32, palette::kBrassDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  PaintText(cr, label, x + w / 2, y + 22, 16, palette::kOutline, TTextAlign::kCentre);
}

// Canvas-like backdrop: a vertical olive gradient with faint horizontal grain.
void Backdrop(cairo_t* cr, int w, int h) {
  SetVerticalGradient(cr, 0, Rgb(78, 74, 52), h, Rgb(40, 38, 28));
  cairo_paint(cr);
  uint32_t seed = 77;
  for (int y = 0; y < h; y += 3) {
    seed = seed * 1103515245u + 12345u;
    SetColor(cr, (seed >> 16) % 2 ? Rgb(255, 255, 230) : Rgb(0, 0, 0), 0.025);
    cairo_rectangle(cr, 0, y, w, 1);
    cairo_fill(cr);
  }
}

bool MuseumBackground(const std::string& root) {
  TCanvas canvas(1024, 768);
  cairo_t* cr = canvas.cr();
  Backdrop(cr, 1024, 768);
  // Title plate around the unit's name, whose text the screen draws from
  // y 53 down, centred on x 625.
  RoundedRect(cr, 445, 44, 360, 32, 8);
  SetColor(cr, Rgb(30, 30, 22), 0.8);
  cairo_fill(cr);
  PaintText(cr, "MUSEUM OF THE FRONT", 230, 58, 26, palette::kBrassLight, TTextAlign::kCentre);
  PaintWell(cr, 42, 106, 442, 207, kWell);   // photograph
  PaintWell(cr, 42, 314, 442, 232, kWell);   // side view
  PaintWell(cr, 31, 549, 429, 191, kWell);   // the list
  PaintWell(cr, 513, 100, 463, 577, kWell);  // description
  Button(cr, 635, 702, 200, "OK");
  return canvas.Save(root, "ui/museum/museum.png");
}

bool QuickBackground(const std::string& root) {
  TCanvas canvas(1024, 768);
  cairo_t* cr = canvas.cr();
  Backdrop(cr, 1024, 768);
  PaintText(cr, "QUICK MISSIONS", 660, 56, 28, palette::kBrassLight, TTextAlign::kCentre);
  PaintText(cr, "BRIEFING", 182, 70, 18, palette::kKhakiLight, TTextAlign::kCentre);
  PaintWell(cr, 38, 80, 290, 620, kWell);   // level texts from (50, 90), 265 wide
  PaintWell(cr, 344, 72, 632, 618, kWell);  // the list at (350, 78), 620 x 606
  Button(cr, 267, 714, 200, "FLY");
  Button(cr, 545, 714, 199, "CANCEL");
  return canvas.Save(root, "ui\\quick\\QM.png");
}

// The band the quick-mission screen draws behind the chosen line of its list:
// the list writes that line white, so the band is a lit olive plate with a
// brass edge, lighter than the dark well and darker than the white text.
// 584 x 18: the list's text column with a little room either side, one line
// of the list's font high with a pixel above and below.
bool QuickSelection(const std::string& root) {
  constexpr int kW = 584, kH = 18;
  TCanvas canvas(kW, kH);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 0.5, 0.5, kW - 1, kH - 1, 3);
  SetVerticalGradient(cr, 0, Rgb(118, 108, 70), kH, Rgb(80, 72, 46));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kBrass, 0.9);
  cairo_stroke(cr);
  return canvas.Save(root, "ui\\quick\\Selection.png");
}

// The box around the visible pixels of frame 0 of a strip.
struct TBox {
  int x = 0, y = 0, w = 1, h = 1;
};
TBox VisibleBox(cairo_surface_t* strip, const TDrawnStrip& layout) {
  cairo_surface_flush(strip);
  const unsigned char* data = cairo_image_surface_get_data(strip);
  const int stride = cairo_image_surface_get_stride(strip);
  int left = layout.frameWidth, top = layout.frameHeight, right = -1, bottom = -1;
  for (int y = 0; y < layout.frameHeight; ++y) {
    for (int x = 0; x < layout.frameWidth; ++x) {
      if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) < 16) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, layout.frameWidth, layout.frameHeight};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The visible part of frame 0 of a unit strip, scaled to fill `fill` of
// w x h at most (and never past `enlargement` times the game's size),
// centred, onto cr.
void DrawFrame(cairo_t* cr, cairo_surface_t* strip, const TDrawnStrip& layout, double w, double h, double fill,
               double enlargement = kMaxEnlargement) {
  const TBox box = VisibleBox(strip, layout);
  const double scale = std::min({w * fill / box.w, h * fill / box.h, enlargement / kDrawScale});
  cairo_save(cr);
  cairo_translate(cr, (w - box.w * scale) / 2, (h - box.h * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, box.w, box.h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, strip, -box.x, -box.y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool Photograph(const std::string& root, const std::string& number, cairo_surface_t* strip, const TDrawnStrip& layout,
                bool flying, uint32_t seed) {
  TCanvas canvas(kPhotoW, kPhotoH);
  cairo_t* cr = canvas.cr();
  // The setting: the painted sky of the menu pictures, and for ground units
  // its hills and fields, the unit standing on them.
  cairo_save(cr);
  cairo_scale(cr, kPhotoW / 620.0, kPhotoW / 620.0);
  cairo_translate(cr, -120.0 - seed % 200, flying ? -120.0 : -400.0);
  PaintSky(cr);
  PaintCloud(cr, 300 + seed % 180, flying ? 330 : 470, 1.0);
  PaintCloud(cr, 620, flying ? 260 : 430, 0.7);
  if (!flying) PaintLand(cr);
  cairo_restore(cr);
  cairo_save(cr);
  if (!flying) cairo_translate(cr, 0, 30);  // standing on the field
  // Closer than the side view: the photograph is taken from nearer by.
  DrawFrame(cr, strip, layout, kPhotoW, kPhotoH - (flying ? 0 : 40), flying ? 0.92 : 0.95, 1.5 * kMaxEnlargement);
  cairo_restore(cr);
  AgePhotograph(cairo_get_target(cr), seed);
  // White print border with a scratch.
  cairo_set_line_width(cr, 8);
  cairo_rectangle(cr, 4, 4, kPhotoW - 8, kPhotoH - 8);
  SetColor(cr, Rgb(236, 228, 208));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 40 + seed % 300, 8);
  cairo_curve_to(cr, 60 + seed % 300, 80, 30 + seed % 300, 120, 70 + seed % 300, kPhotoH - 8);
  SetColor(cr, Rgb(240, 235, 220), 0.35);
  cairo_stroke(cr);
  return canvas.Save(root, "ui\\Museum\\p" + number + ".png");
}

bool SideView(const std::string& root, const std::string& number, const std::string& title, cairo_surface_t* strip,
              const TDrawnStrip& layout) {
  TCanvas canvas(kSideW, kSideH);
  cairo_t* cr = canvas.cr();
  // A drawing card: pale paper with a fine grid.
  SetColor(cr, Rgb(222, 226, 212));
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Rgb(150, 170, 180), 0.5);
  for (int x = 10; x < kSideW; x += 20) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, kSideH);
  }
  for (int y = 10; y < kSideH; y += 20) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kSideW, y + 0.5);
  }
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, -8);
  DrawFrame(cr, strip, layout, kSideW, kSideH, 0.8);
  cairo_restore(cr);
  PaintText(cr, "No. " + number + "  " + title, 12, kSideH - 10, 12, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, kSideW - 2, kSideH - 2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  return canvas.Save(root, "ui\\Museum\\s" + number + ".png");
}

// Museum numbers and the unit each one shows, from the list file beside the
// museum's texts; the title of each from "ui/museum/Units.txt".
std::map<std::string, std::string> ReadPictured(const std::string& path) {
  std::map<std::string, std::string> pictured;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string number, name;
    fields >> number >> name;
    pictured[number] = name;
  }
  return pictured;
}

std::string TitleOf(const std::string& unitsFile, const std::string& number) {
  std::ifstream in(unitsFile);
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find("[" + number + "]");
    if (at == std::string::npos) continue;
    const size_t dash = line.find("- ");
    std::string title = line.substr(dash == std::string::npos ? 0 : dash + 2, at - (dash + 2));
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vx4gen_museum RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  if (!MuseumBackground(root) || !QuickBackground(root) || !QuickSelection(root)) return 1;

  std::vector<TUnitEntry> entries;
  AddAircraft(entries);
  AddVehicles(entries);
  AddGuns(entries);
  AddShips(entries);
  AddSoldiers(entries);
  AddStructures(entries);
  const fs::path scratch = fs::temp_directory_path() / ("vx4gen_museum_" + std::to_string(getpid()));
  TSheet::SetPixelScale(kDrawScale);
  int status = 0;
  for (const auto& [number, name] : ReadPictured(VX4_MUSEUM_DIR "/units_pictured.txt")) {
    TUnitEntry* entry = nullptr;
    for (TUnitEntry& e : entries)
      if (e.name == name) entry = &e;
    if (!entry) {
      std::fprintf(stderr, "museum %s: no unit %s\n", number.c_str(), name.c_str());
      status = 1;
      continue;
    }
    TDrawnStrip layout = entry->draw(scratch.string(), "strip.png", false);
    layout.frameWidth *= kDrawScale;  // in the strip's pixels
    layout.frameHeight *= kDrawScale;
    cairo_surface_t* strip = cairo_image_surface_create_from_png(ResourceFile(scratch.string(), "strip.png").c_str());
    if (cairo_surface_status(strip) != CAIRO_STATUS_SUCCESS || layout.frameWidth <= 0) {
      std::fprintf(stderr, "museum %s: the strip of %s cannot be read\n", number.c_str(), name.c_str());
      status = 1;
    } else {
      const bool flying = entry->def.kind == 4;
      const uint32_t seed = static_cast<uint32_t>(std::stoi(number)) * 2654435761u;
      if (!Photograph(root, number, strip, layout, flying, seed) ||
          !SideView(root, number, TitleOf(VX4_MUSEUM_DIR "/Units.txt", number), strip, layout))
        status = 1;
    }
    cairo_surface_destroy(strip);
  }
  fs::remove_all(scratch);
  return status;
}
