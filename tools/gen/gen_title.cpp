// Writes the interim title screen: a painted background with the game's name
// and a strip of brass buttons (Start and Back, each normal then pressed):
// vx4gen_title RESOURCE_FOLDER
#include <cmath>
#include <cstdio>
#include <string>

#include "paint.h"
#include "portrait.h"
#include "scene.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kHorizon = 560;
constexpr int kButtonWidth = 219;
constexpr int kButtonHeight = 49;

// The title in the lettering of every title of the game: engraved brass
// with a brass rule under it, as on the main menu.
void PaintTitle(cairo_t* cr) {
  PaintText(cr, "The Vx-4: Diving bomber", kWidth / 2.0, 120, 50, palette::kBrassLight, TTextAlign::kInkCentre,
            TTextStyle::kEngraved);
  cairo_rectangle(cr, kWidth / 2.0 - 260, 138, 520, 4);
  SetColor(cr, palette::kBrass);
  cairo_fill(cr);
}

bool DrawBackground(const std::string& root) {
  TCanvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.cr();
  PaintSky(cr);
  PaintCloud(cr, 700, 250, 1.3);
  PaintCloud(cr, 90, 330, 0.9);
  PaintCloud(cr, 830, 420, 0.8);
  PaintCloud(cr, 420, 470, 0.6);
  PaintLand(cr);
  PaintSmoke(cr, 640, kHorizon + 44, 150);
  PaintSmoke(cr, 790, kHorizon + 40, 110);
  PaintPlayerAircraft(cr, 430, 330, 32, 1.15 * 340);
  PaintTitle(cr);
  return canvas.Save(root, "ui\\placeholder\\background.png");
}

// One brass plate with an engraved caption, pressed plates sit deeper.
void PaintButton(cairo_t* cr, double left, const char* caption, bool pressed) {
  const double kInset = 2;
  double w = kButtonWidth - 2 * kInset;
  double h = kButtonHeight - 2 * kInset;
  double x = left + kInset;
  double y = kInset;

  RoundedRect(cr, x, y, w, h, 9);
  cairo_pattern_t* plate = cairo_pattern_create_linear(0, y, 0, y + h);
  const TRgb& top = pressed ? palette::kBrass : palette::kBrassLight;
  const TRgb& bottom = pressed ? Rgb(96, 70, 28) : palette::kBrassDark;
  cairo_pattern_add_color_stop_rgb(plate, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(plate, 0.5, palette::kBrass.r * (pressed ? 0.85 : 1),
                                   palette::kBrass.g * (pressed ? 0.85 : 1), palette::kBrass.b * (pressed ? 0.85 : 1));
  cairo_pattern_add_color_stop_rgb(plate, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, plate);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(plate);
  cairo_set_line_width(cr, 2.0);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);

  // Bevel: light above, dark below; reversed when pressed.
  RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 6);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, pressed ? palette::kBrassDark : palette::kBrassLight, 0.9);
  cairo_stroke(cr);

  // Slotted screws at both ends.
  for (double sx : {x + 14, x + w - 14}) {
    double sy = y + h / 2;
    cairo_arc(cr, sx, sy, 4.5, 0, 2 * M_PI);
    SetVerticalGradient(cr, sy - 4.5, palette::kSteelLight, sy + 4.5, palette::kSteelDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, palette::kOutline);
    cairo_stroke(cr);
    cairo_move_to(cr, sx - 3, sy + 1.5);
    cairo_line_to(cr, sx + 3, sy - 1.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }

  // Engraved caption: a dark cut with a light lip below it.
  SelectBoldFont(cr, 24);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, caption, &extents);
  double shift = pressed ? 1 : 0;
  double tx = left + (kButtonWidth - extents.width) / 2 - extents.x_bearing + shift;
  double ty = (kButtonHeight - extents.height) / 2 - extents.y_bearing + shift;
  cairo_move_to(cr, tx + 1, ty + 1);
  cairo_text_path(cr, caption);
  SetColor(cr, palette::kBrassLight, 0.8);
  cairo_fill(cr);
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, caption);
  SetColor(cr, Rgb(58, 40, 14));
  cairo_fill(cr);
}

bool DrawButtons(const std::string& root) {
  TCanvas canvas(4 * kButtonWidth, kButtonHeight);
  cairo_t* cr = canvas.cr();
  PaintButton(cr, 0 * kButtonWidth, "Start", false);
  PaintButton(cr, 1 * kButtonWidth, "Start", true);
  PaintButton(cr, 2 * kButtonWidth, "Back", false);
  PaintButton(cr, 3 * kButtonWidth, "Back", true);
  return canvas.Save(root, "ui\\placeholder\\buttons.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_title RESOURCE_FOLDER\n");
    return 2;
  }
  std::string root = argv[1];
  bool ok = DrawBackground(root) && DrawButtons(root);
  return ok ? 0 : 1;
}
