/*
 * Implements the shared menu pieces with cairo: each function builds a path with the paint.h
 * helpers, sets a colour or gradient source, then fills or strokes it. The functions share nothing
 * but the cairo context they are given. Most of them leave a changed line width behind, so every
 * caller sets its own width before stroking. PaintSign and PaintCheck put the line cap back to
 * butt, but PaintCheck leaves the line join round. Output depends only on the arguments, so
 * repeated runs give the same pictures.
 */
#include "menu_paint.h"

#include <algorithm>
#include <cmath>

namespace menu_paint {

void PaintWall(cairo_t* cr, int width, int height) {
  cairo_rectangle(cr, 0, 0, width, height);
  SetVerticalGradient(cr, 0, Rgb(58, 64, 52), height, Rgb(30, 34, 28));
  cairo_fill(cr);
  // Grain: thin vertical streaks of fixed widths, the same on every run.
  for (int x = 0; x < width; x += 7) {
    // The shade spans about -0.01 to 0.09, so fabs keeps the alpha from going negative.
    const double shade = 0.04 + 0.03 * std::sin(x * 0.37) + 0.02 * std::sin(x * 0.11);
    // Streak widths cycle 2, 3, 4 as x/7 counts up.
    cairo_rectangle(cr, x, 0, 2 + (x / 7) % 3, height);
    // With x stepping by 7, x % 14 alternates, so white and black streaks take turns.
    SetColor(cr, x % 14 ? Rgb(0, 0, 0) : Rgb(255, 255, 255), std::fabs(shade));
    cairo_fill(cr);
  }
}

void PaintPanel(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, 10);
  SetVerticalGradient(cr, y, Rgb(40, 44, 36), y + h, Rgb(24, 27, 22));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  // The inner bevel line, 3 px inside the outer edge.
  RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 8);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, palette::kOlive, 0.7);
  cairo_stroke(cr);
  // Four rivets, each 10 px in from a corner.
  for (double rx : {x + 10, x + w - 10})
    for (double ry : {y + 10, y + h - 10}) {
      cairo_arc(cr, rx, ry, 3.2, 0, 2 * M_PI);
      SetVerticalGradient(cr, ry - 3, palette::kSteelLight, ry + 3, palette::kSteelDark);
      cairo_fill(cr);
    }
}

void PaintPlate(cairo_t* cr, double x, double y, double w, double h, const std::string& caption, bool pressed,
                double textSize) {
  // Radius min(8, h/4): a 27-high plate gets 6.75 and a 32-high one gets 8.
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::min(8.0, h / 4));
  const TRgb top = pressed ? palette::kBrass : palette::kBrassLight;
  const TRgb bottom = pressed ? Rgb(90, 64, 24) : palette::kBrassDark;
  SetVerticalGradient(cr, y, top, y + h, bottom);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::min(5.0, h / 6));
  cairo_set_line_width(cr, 1);
  SetColor(cr, pressed ? palette::kBrassDark : palette::kBrassLight, 0.9);
  cairo_stroke(cr);
  if (caption.empty()) return;
  SelectBoldFont(cr, textSize);
  cairo_text_extents_t e;
  cairo_text_extents(cr, caption.c_str(), &e);
  const double shift = pressed ? 1 : 0;
  // Centres the ink, not the advance box, by subtracting the bearings. A pressed plate shifts its
  // text 1 px down and right so it looks sunk.
  const double tx = x + (w - e.width) / 2 - e.x_bearing + shift;
  const double ty = y + (h - e.height) / 2 - e.y_bearing + shift;
  // A pale copy 1 px below-right is filled first, then the dark text on top, which gives the
  // engraved edge.
  cairo_move_to(cr, tx + 1, ty + 1);
  cairo_text_path(cr, caption.c_str());
  SetColor(cr, palette::kBrassLight, 0.7);
  cairo_fill(cr);
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, caption.c_str());
  SetColor(cr, Rgb(58, 40, 14));
  cairo_fill(cr);
}

void PaintSocket(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, 4);
  SetVerticalGradient(cr, y, Rgb(14, 16, 12), y + h, Rgb(44, 48, 40));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kSteelDark);
  cairo_stroke(cr);
}

void PaintLitSocket(cairo_t* cr, double x, double y, double w, double h, const std::string& caption,
                    const TRgb& light) {
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, 4);
  // The glow runs from the centre out to radius max(w, h), so the socket's edges approach 55% of
  // `light`.
  cairo_pattern_t* glow = cairo_pattern_create_radial(x + w / 2, y + h / 2, 1, x + w / 2, y + h / 2, std::max(w, h));
  cairo_pattern_add_color_stop_rgb(glow, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(glow, 1, light.r * 0.55, light.g * 0.55, light.b * 0.55);
  cairo_set_source(cr, glow);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glow);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  if (!caption.empty())
    PaintText(cr, caption, x + w / 2, y + h / 2 + 6, 16, palette::kOutline, TTextAlign::kInkCentre,
              TTextStyle::kEngraved);
}

void PaintArrow(cairo_t* cr, double x, double y, double w, double h, int direction, const TRgb& colour) {
  // s is 0.32 of the smaller side: a 25 by 27 box gives 8. The tip lies at cx + direction·s, and
  // the base is 2s tall.
  const double cx = x + w / 2, cy = y + h / 2, s = std::min(w, h) * 0.32;
  cairo_move_to(cr, cx + direction * s, cy);
  cairo_line_to(cr, cx - direction * s, cy - s);
  cairo_line_to(cr, cx - direction * s, cy + s);
  cairo_close_path(cr);
  SetColor(cr, colour);
  cairo_fill(cr);
}

void PaintSign(cairo_t* cr, double x, double y, double w, double h, bool plus, const TRgb& colour) {
  // s is 0.3 of the smaller side: a 32 by 27 box gives arms 8.1 px each way from the centre.
  const double cx = x + w / 2, cy = y + h / 2, s = std::min(w, h) * 0.3;
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - s, cy);
  cairo_line_to(cr, cx + s, cy);
  if (plus) {
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx, cy + s);
  }
  SetColor(cr, colour);
  cairo_stroke(cr);
  // Restores butt caps so that later strokes are not rounded.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void PaintCheck(cairo_t* cr, double x, double y, double w, double h, const TRgb& colour) {
  // s is 0.34 of the smaller side: for 42 by 27, s = 9.18. The stroke runs down-right to the low
  // point, then up to 1.1s right of the centre.
  const double cx = x + w / 2, cy = y + h / 2, s = std::min(w, h) * 0.34;
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx - s, cy);
  cairo_line_to(cr, cx - s * 0.3, cy + s * 0.8);
  cairo_line_to(cr, cx + s * 1.1, cy - s);
  SetColor(cr, colour);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

}  // namespace menu_paint
