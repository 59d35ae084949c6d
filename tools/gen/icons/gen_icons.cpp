// The desktop icons of the installed game: the Vx-4 diving out of the sky
// (the game) and the Vx-4 over a squared mission sheet (the mission editor),
// both drawn from the aircraft model the game's own pictures come from.
// vx4gen_icons OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/<SIZE>x<SIZE>/apps/vx4.png and vx4-editor.png.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aircraft.h"
#include "art.h"

namespace {

// Every icon is drawn on a 128-unit square and scaled to its size, so the
// sizes differ only in sharpness.
constexpr double kUnits = 128;

void Background(cairo_t* cr, const TRgb& top, const TRgb& bottom) {
  RoundedRect(cr, 4, 4, kUnits - 8, kUnits - 8, 18);
  SetVerticalGradient(cr, 4, top, kUnits - 4, bottom);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  SetColor(cr, palette::kBrassDark);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kBrassLight);
  cairo_stroke(cr);
}

// The player's aircraft, gear up, in `pose`, as large as fits `span` units
// around (cx, cy).
void Aircraft(cairo_t* cr, const TAirPose& pose, double span, double cx, double cy) {
  const TAirModel model = BuildPlayerAircraft(0);
  double halfW = 0, halfH = 0;
  AircraftExtents(model, {pose}, 1.0, halfW, halfH);
  const double scale = span / (2 * std::max(halfW, halfH));
  DrawAircraftPose(cr, model, pose, scale, cx, cy);
}

void GameIcon(cairo_t* cr) {
  Background(cr, palette::kSkyHigh, palette::kSkyLow);
  // The ground far below and the speed streaks of the dive.
  cairo_save(cr);
  RoundedRect(cr, 4, 4, kUnits - 8, kUnits - 8, 18);
  cairo_clip(cr);
  cairo_move_to(cr, 0, 104);
  cairo_curve_to(cr, 30, 96, 70, 110, kUnits, 98);
  cairo_line_to(cr, kUnits, kUnits);
  cairo_line_to(cr, 0, kUnits);
  cairo_close_path(cr);
  SetColor(cr, palette::kOliveDark);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kKhakiLight, 0.7);
  for (int i = 0; i < 3; ++i) {
    const double x = 76 + i * 10, y = 20 + i * 9;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 26, y - 18);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Nose down to the lower left, as in the game's dive, rolled and turned a
  // little so the wings and both engines show.
  TAirPose dive;
  dive.pitch = 32;
  dive.roll = 40;
  dive.yaw = 20;
  Aircraft(cr, dive, 104, 62, 62);
}

void EditorIcon(cairo_t* cr) {
  Background(cr, palette::kKhakiLight, palette::kKhaki);
  // The squared sheet and a terrain line, as the editor lays a level out.
  cairo_save(cr);
  RoundedRect(cr, 4, 4, kUnits - 8, kUnits - 8, 18);
  cairo_clip(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kOlive, 0.45);
  for (double v = 16; v < kUnits; v += 16) {
    cairo_move_to(cr, v, 0);
    cairo_line_to(cr, v, kUnits);
    cairo_move_to(cr, 0, v);
    cairo_line_to(cr, kUnits, v);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, 0, 100);
  cairo_curve_to(cr, 28, 84, 52, 112, 80, 96);
  cairo_curve_to(cr, 100, 86, 114, 92, kUnits, 88);
  cairo_set_line_width(cr, 4);
  SetColor(cr, palette::kOliveDark);
  cairo_stroke(cr);
  cairo_restore(cr);
  Aircraft(cr, TAirPose{}, 100, 64, 50);
  // A red pencil across the lower right corner.
  cairo_save(cr);
  cairo_translate(cr, 96, 100);
  cairo_rotate(cr, -0.75);
  cairo_rectangle(cr, -24, -5, 40, 10);
  FillOutline(cr, palette::kSignalRed, 1.5);
  cairo_move_to(cr, 16, -5);
  cairo_line_to(cr, 28, 0);
  cairo_line_to(cr, 16, 5);
  cairo_close_path(cr);
  FillOutline(cr, palette::kKhakiLight, 1.5);
  cairo_restore(cr);
}

bool Write(const std::string& folder, int size, const char* name, void (*draw)(cairo_t*)) {
  TCanvas canvas(size, size);
  cairo_scale(canvas.cr(), size / kUnits, size / kUnits);
  draw(canvas.cr());
  const std::string dir = std::to_string(size) + "x" + std::to_string(size);
  return canvas.Save(folder, dir + "/apps/" + name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vx4gen_icons OUTPUT_FOLDER SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "vx4gen_icons: bad size %s\n", argv[i]);
      return 2;
    }
    if (!Write(argv[1], size, "vx4.png", GameIcon) || !Write(argv[1], size, "vx4-editor.png", EditorIcon)) return 1;
  }
  return 0;
}
