// Writes the pointer pictures shared by every screen and the arcade landing
// arrows: vx4gen_ui RESOURCE_FOLDER
#include <cmath>
#include <cstdio>
#include <string>

#include "paint.h"

namespace {

// Arrow pointer, 24 x 32, tip at pixel (3, 3) where the program puts the mouse.
bool DrawPointer(const std::string& root) {
  TCanvas canvas(24, 32);
  cairo_t* cr = canvas.cr();
  // Half a pixel in, so the rounded tip lands inside pixel (3, 3).
  cairo_translate(cr, 0.5, 0.5);
  auto outline = [cr](double dx, double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, 3 + dx, 3 + dy);
    cairo_line_to(cr, 3 + dx, 24 + dy);
    cairo_line_to(cr, 8.5 + dx, 19.5 + dy);
    cairo_line_to(cr, 12 + dx, 27.5 + dy);
    cairo_line_to(cr, 15.5 + dx, 26 + dy);
    cairo_line_to(cr, 12 + dx, 18 + dy);
    cairo_line_to(cr, 18.5 + dx, 18 + dy);
    cairo_close_path(cr);
  };
  // Soft shadow first, so the pointer reads on light and dark backgrounds.
  outline(2, 2);
  SetColor(cr, palette::kOutline, 0.35);
  cairo_fill(cr);
  outline(0, 0);
  cairo_pattern_t* brass = cairo_pattern_create_linear(3, 3, 14, 26);
  cairo_pattern_add_color_stop_rgb(brass, 0, palette::kBrassLight.r, palette::kBrassLight.g, palette::kBrassLight.b);
  cairo_pattern_add_color_stop_rgb(brass, 1, palette::kBrass.r, palette::kBrass.g, palette::kBrass.b);
  cairo_set_source(cr, brass);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(brass);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.4);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  return canvas.Save(root, "ui\\main\\Normal.png");
}

// Gun sight, 29 x 29, centred on pixel (14, 14).
bool DrawTarget(const std::string& root) {
  TCanvas canvas(29, 29);
  cairo_t* cr = canvas.cr();
  const double c = 14.5;  // centre of pixel 14
  auto sight = [cr, c]() {
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 9.5, 0, 2 * M_PI);
    for (int side = 0; side < 4; ++side) {
      double dx = side == 0 ? 1 : side == 1 ? -1 : 0;
      double dy = side == 2 ? 1 : side == 3 ? -1 : 0;
      cairo_move_to(cr, c + dx * 4, c + dy * 4);
      cairo_line_to(cr, c + dx * 13, c + dy * 13);
    }
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  sight();
  cairo_set_line_width(cr, 3.4);
  SetColor(cr, palette::kOutline, 0.85);
  cairo_stroke(cr);
  sight();
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kBrassLight);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, 1.6, 0, 2 * M_PI);
  SetColor(cr, palette::kSignalRed);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.8);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  return canvas.Save(root, "ui\\main\\Target.png");
}

// Aiming-line dot, 9 x 9, centred on pixel (4, 4).
bool DrawDot(const std::string& root) {
  TCanvas canvas(9, 9);
  cairo_t* cr = canvas.cr();
  cairo_arc(cr, 4.5, 4.5, 3.0, 0, 2 * M_PI);
  SetColor(cr, palette::kBrassLight);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, palette::kOutline, 0.85);
  cairo_stroke(cr);
  return canvas.Save(root, "ui\\main\\Dot.png");
}

// Landing arrows, 66 x 36: three chevrons stepping down to the right along
// the glide path. The program draws the picture left of the airfield and a
// mirrored copy right of it, so both point at the runway.
bool DrawArrows(const std::string& root) {
  TCanvas canvas(66, 36);
  cairo_t* cr = canvas.cr();
  const double kSlope = 0.4;  // glide path, y per x
  auto chevron = [cr, kSlope](double cx, double cy) {
    // One chevron pointing along the glide path, built in its own frame.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, std::atan(kSlope));
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -7);
    cairo_line_to(cr, 3, 0);
    cairo_line_to(cr, -6, 7);
    cairo_restore(cr);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 3; ++i) {
    double cx = 12 + 20 * i;
    double cy = 12 + 20 * i * kSlope;
    chevron(cx, cy);
    cairo_set_line_width(cr, 6.5);
    SetColor(cr, palette::kOutline, 0.8);
    cairo_stroke(cr);
    chevron(cx, cy);
    cairo_set_line_width(cr, 3.5);
    // Brighter towards the runway, so the eye follows them down.
    TRgb shade = i == 2 ? palette::kBrassLight : i == 1 ? palette::kKhakiLight : palette::kKhaki;
    SetColor(cr, shade);
    cairo_stroke(cr);
  }
  return canvas.Save(root, "ui/main/Arrows.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_ui RESOURCE_FOLDER\n");
    return 2;
  }
  std::string root = argv[1];
  bool ok = DrawPointer(root) && DrawTarget(root) && DrawDot(root) && DrawArrows(root);
  return ok ? 0 : 1;
}
