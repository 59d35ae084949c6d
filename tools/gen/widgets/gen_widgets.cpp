// Writes the widget pictures: the message-box frame tiles and button, and
// the scroll arrows and slider thumb of the scrolling text boxes, all in the
// look of an aircraft's riveted, olive-painted steel with brass fittings:
// vx4gen_widgets RESOURCE_FOLDER
#include <cmath>
#include <cstdio>
#include <string>

#include "paint.h"

namespace {

constexpr int kTile = 30;

// A domed rivet: dark rim, lit from the top left.
void Rivet(cairo_t* cr, double x, double y, double radius) {
  cairo_arc(cr, x + 0.6, y + 0.8, radius + 0.4, 0, 2 * M_PI);
  SetColor(cr, palette::kOutline, 0.55);
  cairo_fill(cr);
  cairo_pattern_t* dome = cairo_pattern_create_radial(x - radius * 0.4, y - radius * 0.4, 0.2, x, y, radius);
  cairo_pattern_add_color_stop_rgb(dome, 0, palette::kSteelLight.r, palette::kSteelLight.g, palette::kSteelLight.b);
  cairo_pattern_add_color_stop_rgb(dome, 1, palette::kSteelDark.r, palette::kSteelDark.g, palette::kSteelDark.b);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_set_source(cr, dome);
  cairo_fill(cr);
  cairo_pattern_destroy(dome);
}

// The frame of a 90 x 90 window: a 13-pixel band of olive plate around the
// opening; the rest of each 30-pixel tile is the same shaded dark as the
// inside the game draws (black at 0.65), so that a box's caption, which the
// game writes 21 pixels below the box's top, sits on the dark inside and not
// on the plate. Along each side the band only changes across its width, so
// the middle tiles repeat seamlessly.
constexpr double kBand = 13;
void DrawWindow(cairo_t* cr) {
  const double size = 3 * kTile;
  // The dark inside reaching out to the band.
  cairo_rectangle(cr, kBand, kBand, size - 2 * kBand, size - 2 * kBand);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.65);
  cairo_fill(cr);
  // Outer rim, slightly rounded at the corners.
  RoundedRect(cr, 0.5, 0.5, size - 1, size - 1, 5);
  cairo_rectangle(cr, kBand, kBand, size - 2 * kBand, size - 2 * kBand);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  // The plate: olive drab with a lit upper-left bevel and a shaded lower right.
  RoundedRect(cr, 2, 2, size - 4, size - 4, 4);
  cairo_rectangle(cr, kBand - 1, kBand - 1, size - 2 * kBand + 2, size - 2 * kBand + 2);
  SetColor(cr, palette::kOlive);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (int side = 0; side < 4; ++side) {
    // Light on top and left, shade on bottom and right, 2 pixels each.
    bool lit = side < 2;
    cairo_new_path(cr);
    if (side == 0) cairo_rectangle(cr, 2, 2, size - 4, 2);
    if (side == 1) cairo_rectangle(cr, 2, 2, 2, size - 4);
    if (side == 2) cairo_rectangle(cr, 2, size - 4, size - 4, 2);
    if (side == 3) cairo_rectangle(cr, size - 4, 2, 2, size - 4);
    SetColor(cr, lit ? palette::kKhaki : palette::kOliveDark, lit ? 0.55 : 0.9);
    cairo_fill(cr);
  }
  // A brass strip around the opening.
  cairo_rectangle(cr, kBand - 2.5, kBand - 2.5, size - 2 * kBand + 5, size - 2 * kBand + 5);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kBrass);
  cairo_stroke(cr);
  cairo_rectangle(cr, kBand - 3.5, kBand - 3.5, size - 2 * kBand + 7, size - 2 * kBand + 7);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kBrassLight, 0.8);
  cairo_stroke(cr);
  // The opening's dark lip, so the inside reads as set into the plate.
  cairo_rectangle(cr, kBand - 0.5, kBand - 0.5, size - 2 * kBand + 1, size - 2 * kBand + 1);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  // Rivets along the band, one in the middle of every tile.
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;
      const double cx = i == 0 ? 5.5 : i == 2 ? size - 5.5 : i * kTile + 15;
      const double cy = j == 0 ? 5.5 : j == 2 ? size - 5.5 : j * kTile + 15;
      Rivet(cr, cx, cy, 1.8);
    }
  }
}

// Frames 0..7: corners top-left, top-right, bottom-right, bottom-left, then
// the top, right, bottom and left edges.
bool DrawFrameTiles(const std::string& root) {
  TCanvas window(3 * kTile, 3 * kTile);
  DrawWindow(window.cr());
  cairo_surface_t* source = cairo_get_target(window.cr());
  const int cells[8][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}};
  TCanvas strip(8 * kTile, kTile);
  cairo_t* cr = strip.cr();
  for (int frame = 0; frame < 8; ++frame) {
    cairo_save(cr);
    cairo_rectangle(cr, frame * kTile, 0, kTile, kTile);
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, frame * kTile - cells[frame][0] * kTile, -cells[frame][1] * kTile);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  return strip.Save(root, "ui\\ui_sdk\\stdwin.png");
}

// A riveted olive plate with a brass rim; the caption is drawn on it in
// white by the game.
bool DrawButton(const std::string& root) {
  const int w = 120, h = 32;
  TCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 6);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 5);
  SetVerticalGradient(cr, 1.5, palette::kBrassLight, h - 1.5, palette::kBrassDark);
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, w - 8, h - 8, 3);
  SetVerticalGradient(cr, 4, palette::kOlive, h - 4, palette::kOliveDark);
  cairo_fill(cr);
  // A lit top edge on the plate.
  cairo_move_to(cr, 7, 4.5);
  cairo_line_to(cr, w - 7, 4.5);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kKhakiLight, 0.45);
  cairo_stroke(cr);
  for (double x : {9.0, w - 9.0}) {
    Rivet(cr, x, h / 2.0, 2.2);
  }
  return canvas.Save(root, "ui\\ui_sdk\\std_button.png");
}

// The pressed look of a scroll arrow: a brass key pushed into its housing,
// with an engraved arrow.
bool DrawArrow(const std::string& root, bool up) {
  const int w = 28, h = 32;
  TCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  RoundedRect(cr, 2, 2, w - 4, h - 4, 3);
  // Pressed in: darker at the top, where the housing shades it.
  SetVerticalGradient(cr, 2, palette::kBrassDark, h - 2, palette::kBrass);
  cairo_fill(cr);
  RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, 3);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kOutline, 0.6);
  cairo_stroke(cr);
  const double cx = w / 2.0, cy = h / 2.0 + 1;
  const double dir = up ? -1 : 1;
  auto arrow = [&](double dx, double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dx, cy + dir * 7 + dy);
    cairo_line_to(cr, cx + 8 + dx, cy - dir * 4 + dy);
    cairo_line_to(cr, cx - 8 + dx, cy - dir * 4 + dy);
    cairo_close_path(cr);
  };
  arrow(0, 1);
  SetColor(cr, palette::kBrassLight, 0.7);
  cairo_fill(cr);
  arrow(0, 0);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  return canvas.Save(root, up ? "ui/museum/ScrollUp.png" : "ui/museum/ScrollDown.png");
}

// The slider thumb: a small brass plate with grip grooves.
bool DrawSlider(const std::string& root) {
  const int w = 31, h = 16;
  TCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 3);
  SetVerticalGradient(cr, 1.5, palette::kBrassLight, h - 1.5, palette::kBrassDark);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  for (int i = -1; i <= 1; ++i) {
    double x = w / 2.0 + i * 4;
    cairo_move_to(cr, x - 0.5, 4);
    cairo_line_to(cr, x - 0.5, h - 4);
    SetColor(cr, palette::kOutline, 0.7);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 0.5, 4);
    cairo_line_to(cr, x + 0.5, h - 4);
    SetColor(cr, palette::kBrassLight, 0.8);
    cairo_stroke(cr);
  }
  return canvas.Save(root, "ui/museum/SliderScroll.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  bool ok = DrawFrameTiles(root);
  ok = DrawButton(root) && ok;
  ok = DrawArrow(root, true) && ok;
  ok = DrawArrow(root, false) && ok;
  ok = DrawSlider(root) && ok;
  return ok ? 0 : 1;
}
