// Bomb, bullets, the parachute, and the two sighting aids of the aircraft:
// the supply-drop column and the camera's field of view.
#include <cmath>
#include <cstdint>

#include "art.h"
#include "effects.h"

namespace {

// The bomb points its nose to the left: the game turns it by its path
// angle, which is -90 for a bomb falling straight down.
bool DrawBomb(const std::string& root) {
  TCanvas canvas(23, 7);
  cairo_t* cr = canvas.cr();
  // Box tail fins.
  cairo_move_to(cr, 15.5, 3.5);
  cairo_line_to(cr, 21.5, 0.6);
  cairo_line_to(cr, 22.4, 0.6);
  cairo_line_to(cr, 22.4, 6.4);
  cairo_line_to(cr, 21.5, 6.4);
  cairo_close_path(cr);
  FlatOutline(cr, Rgb(70, 78, 52), 0.8);
  // Body: round nose, taper to the tail.
  cairo_move_to(cr, 17.5, 2.3);
  cairo_curve_to(cr, 12, 0.6, 6, 0.6, 3.5, 0.8);
  cairo_curve_to(cr, 0.4, 1.2, 0.4, 5.8, 3.5, 6.2);
  cairo_curve_to(cr, 6, 6.4, 12, 6.4, 17.5, 4.7);
  cairo_close_path(cr);
  FillOutline(cr, Rgb(88, 98, 62), 0.9);
  // A red band behind the nose.
  SetColor(cr, palette::kSignalRed);
  cairo_rectangle(cr, 5, 1.1, 1.4, 4.8);
  cairo_fill(cr);
  return canvas.Save(root, "units/weapon/fab100.png");
}

// A glowing 23 mm round pointing right (along its angle): white-hot head,
// orange trail.
bool DrawCannonRound(const std::string& root) {
  TCanvas canvas(11, 3);
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 11, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.3, 0.05, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1.0, 0.6, 0.15, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 0.85, 1.0, 0.92, 0.55, 1.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 1.0, 0.9, 1.0);
  cairo_set_source(cr, g);
  cairo_move_to(cr, 0, 1.2);
  cairo_line_to(cr, 9.5, 0);
  cairo_curve_to(cr, 11.2, 0, 11.2, 3, 9.5, 3);
  cairo_line_to(cr, 0, 1.8);
  cairo_close_path(cr);
  cairo_fill(cr);
  return canvas.Save(root, "units/weapon/23.png");
}

// The 7.62 mm round, a one-pixel streak pointing right. Its pixels are the
// hit shape of every bullet and flak shell, so each of them is fully
// opaque; only the colour runs from the dark tail to the bright head.
bool DrawRifleRound(const std::string& root) {
  TCanvas canvas(17, 1);
  cairo_surface_t* surface = cairo_get_target(canvas.cr());
  cairo_surface_flush(surface);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  for (int x = 0; x < 17; ++x) {
    const double t = x / 16.0;
    const int r = 200 + static_cast<int>(55 * t);
    const int g = 90 + static_cast<int>(160 * t * t);
    const int b = 30 + static_cast<int>(150 * t * t * t);
    row[x] = 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
  }
  cairo_surface_mark_dirty(surface);
  return canvas.Save(root, "units/weapon/762.png");
}

// The cargo parachute, hanging from its reference point at the top centre
// (12, 0); the lines meet 26 px below it, where the load's top hangs.
bool DrawParachute(const std::string& root) {
  TCanvas canvas(25, 27);
  cairo_t* cr = canvas.cr();
  const double cx = 12.5;
  // Rigging lines.
  SetColor(cr, Rgb(60, 58, 50), 0.9);
  cairo_set_line_width(cr, 0.7);
  for (double x : {1.6, 6.5, 12.5, 18.5, 23.4}) {
    cairo_move_to(cr, x, 9.5);
    cairo_line_to(cr, cx, 26.5);
  }
  cairo_stroke(cr);
  // Canopy: a dome of alternating gores with a scalloped hem.
  auto canopy = [&] {
    cairo_move_to(cr, 0.8, 10);
    cairo_curve_to(cr, 0.8, 2.5, 5, 0.6, cx, 0.6);
    cairo_curve_to(cr, 20, 0.6, 24.2, 2.5, 24.2, 10);
    for (int k = 5; k >= 0; --k) {
      const double x0 = 0.8 + 23.4 * (k + 1) / 6, x1 = 0.8 + 23.4 * k / 6;
      cairo_curve_to(cr, x0 - 1, 8.2, x1 + 1, 8.2, x1, 10);
    }
    cairo_close_path(cr);
  };
  canopy();
  ShadedFillPreserve(cr, Rgb(226, 220, 196));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  SetColor(cr, Rgb(196, 176, 120));
  for (int k = 1; k < 6; k += 2) {
    const double x0 = 0.8 + 23.4 * k / 6, x1 = 0.8 + 23.4 * (k + 1) / 6;
    cairo_move_to(cr, cx + (x0 - cx) * 0.25, 0);
    cairo_line_to(cr, x0, 11);
    cairo_line_to(cr, x1, 11);
    cairo_line_to(cr, cx + (x1 - cx) * 0.25, 0);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  canopy();
  StrokeOutline(cr, 1.0);
  return canvas.Save(root, "ui/main/ShuteUni.png");
}

// The supply-drop column: a fading beam straight down from the aircraft
// (handle (10, 1)) with arrows marking where the crate will fall.
bool DrawDropColumn(const std::string& root) {
  constexpr int kW = 21, kH = 480;
  TCanvas canvas(kW, kH);
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, 0, kH);
  cairo_pattern_add_color_stop_rgba(beam, 0, 1, 0.95, 0.6, 0.45);
  cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.95, 0.6, 0.0);
  cairo_set_source(cr, beam);
  cairo_rectangle(cr, 6, 0, 9, kH);
  cairo_fill(cr);
  cairo_pattern_destroy(beam);
  for (int y = 24; y < kH - 20; y += 36) {
    const double alpha = 0.95 * (1 - double(y) / kH);
    cairo_move_to(cr, 3, y);
    cairo_line_to(cr, 10.5, y + 8);
    cairo_line_to(cr, 18, y);
    cairo_line_to(cr, 18, y + 4);
    cairo_line_to(cr, 10.5, y + 12);
    cairo_line_to(cr, 3, y + 4);
    cairo_close_path(cr);
    SetColor(cr, Rgb(255, 226, 96), alpha);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kOutline, alpha * 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  return canvas.Save(root, "ui/main/Stolbik.png");
}

// The camera's field of view for an aircraft facing left at (408, 16): a
// 45-degree wedge from level flight to 45 degrees down, 400 px long, with
// the frame corners of a viewfinder and range rings.
bool DrawCameraField(const std::string& root) {
  constexpr double kX = 408, kY = 16, kRange = 400;
  TCanvas canvas(416, 310);
  cairo_t* cr = canvas.cr();
  const double a0 = M_PI, a1 = M_PI * 0.75;  // level forward, 45 degrees down (y grows downwards)
  cairo_pattern_t* fill = cairo_pattern_create_radial(kX, kY, 0, kX, kY, kRange);
  cairo_pattern_add_color_stop_rgba(fill, 0, 0.85, 1, 0.85, 0.35);
  cairo_pattern_add_color_stop_rgba(fill, 1, 0.85, 1, 0.85, 0.05);
  cairo_move_to(cr, kX, kY);
  cairo_arc_negative(cr, kX, kY, kRange, a0, a1);
  cairo_close_path(cr);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  // Edges and range arcs.
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, Rgb(210, 255, 210), 0.85);
  cairo_move_to(cr, kX + kRange * std::cos(a0), kY + kRange * std::sin(a0));
  cairo_line_to(cr, kX, kY);
  cairo_line_to(cr, kX + kRange * std::cos(a1), kY + kRange * std::sin(a1));
  cairo_stroke(cr);
  const double dashes[] = {6, 5};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 1);
  for (double r : {kRange / 3, 2 * kRange / 3, kRange}) {
    cairo_arc_negative(cr, kX, kY, r, a0, a1);
    cairo_stroke(cr);
  }
  // The camera axis.
  const double axis = (a0 + a1) / 2;
  cairo_move_to(cr, kX, kY);
  cairo_line_to(cr, kX + kRange * std::cos(axis), kY + kRange * std::sin(axis));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // Viewfinder corners across the axis at two thirds of the range.
  const double cx = kX + kRange * 0.66 * std::cos(axis), cy = kY + kRange * 0.66 * std::sin(axis);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, axis);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Rgb(230, 255, 230), 0.9);
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      cairo_move_to(cr, sx * 30, sy * 20 - sy * 8);
      cairo_line_to(cr, sx * 30, sy * 20);
      cairo_line_to(cr, sx * 30 - sx * 10, sy * 20);
    }
  cairo_stroke(cr);
  cairo_restore(cr);
  return canvas.Save(root, "units/weapon/PhotoObjective.png");
}

}  // namespace

bool DrawOrdnance(const std::string& root) {
  bool ok = DrawBomb(root);
  ok = DrawCannonRound(root) && ok;
  ok = DrawRifleRound(root) && ok;
  ok = DrawParachute(root) && ok;
  ok = DrawDropColumn(root) && ok;
  ok = DrawCameraField(root) && ok;
  return ok;
}
