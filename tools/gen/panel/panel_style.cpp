/*
 * Paints the instrument-panel pieces onto the caller's cairo context: a shaded plate with a
 * two-tone bevel and corner rivets, a dark recessed window, engraved text with a drop shadow, and
 * lamps either unlit or lit. Each function builds and consumes its own path and sets its own
 * source, so later calls paint over earlier ones and the plate must come first. LampSocket draws
 * at (x, y), while LitLamp always draws at the origin to fill a picture of its size. Both lamp
 * functions share the same bezel geometry and free their radial pattern after filling.
 */
#include "panel_style.h"

#include <cmath>

#include "art.h"

void PanelPlate(cairo_t* cr, double w, double h) {
  SetVerticalGradient(cr, 0, Lighter(panel::kPlate, 0.12), h, Darker(panel::kPlate, 0.25));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // Bevel: light top-left edge, dark bottom-right edge.
  cairo_set_line_width(cr, 2);
  // Both bevel strokes are 2 wide and centred one pixel in, so they cover pixels 0..2 along the
  // edges and stay on the canvas.
  SetColor(cr, Lighter(panel::kPlate, 0.4), 0.8);
  cairo_move_to(cr, 1, h - 1);
  cairo_line_to(cr, 1, 1);
  cairo_line_to(cr, w - 1, 1);
  cairo_stroke(cr);
  SetColor(cr, Darker(panel::kPlate, 0.6), 0.9);
  cairo_move_to(cr, w - 1, 1);
  cairo_line_to(cr, w - 1, h - 1);
  cairo_line_to(cr, 1, h - 1);
  cairo_stroke(cr);
  // Each corner gets a rivet 5 px in. For w 100 and h 60 the centres are (5,5), (5,55), (95,5) and
  // (95,55); a dark disc is drawn first, then a smaller light dot shifted half a pixel up-left.
  for (double x : {5.0, w - 5}) {
    for (double y : {5.0, h - 5}) {
      cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
      SetColor(cr, Darker(panel::kPlate, 0.5));
      cairo_fill(cr);
      cairo_arc(cr, x - 0.5, y - 0.5, 0.9, 0, 2 * M_PI);
      SetColor(cr, Lighter(panel::kPlate, 0.5));
      cairo_fill(cr);
    }
  }
}

void Recess(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, 2.5);
  SetColor(cr, panel::kRecess);
  // The preserved path is reused for the rim stroke.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Lighter(panel::kPlate, 0.45), 0.7);
  cairo_stroke(cr);
  // Shadow along the inner top edge.
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, Rgb(0, 0, 0), 0.6);
  // The shadow line stops 2 px short of each end, keeping it inside the rounded corners.
  cairo_move_to(cr, x + 2, y + 1.5);
  cairo_line_to(cr, x + w - 2, y + 1.5);
  cairo_stroke(cr);
}

void Engrave(cairo_t* cr, double x, double y, const char* text, double size, double align) {
  SelectBoldFont(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  // The advance width is scaled by align. Text 60 wide with align 0.5 at x 100 starts at 70.
  const double left = x - align * extents.x_advance;
  // The half-alpha black copy is offset 0.8 down-right and painted first, so the coloured text
  // lands on top.
  SetColor(cr, Rgb(0, 0, 0), 0.5);
  cairo_move_to(cr, left + 0.8, y + 0.8);
  cairo_show_text(cr, text);
  SetColor(cr, panel::kEngrave);
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, text);
}

void LampSocket(cairo_t* cr, double x, double y, double size) {
  // For size 20: centre 10, r 9.5 (half a pixel of margin), glass radius 7.5, leaving a 2 px bezel
  // ring.
  const double c = size / 2, r = size / 2 - 0.5;
  cairo_arc(cr, x + c, y + c, r, 0, 2 * M_PI);
  SetColor(cr, Rgb(150, 150, 140));
  cairo_fill(cr);
  cairo_arc(cr, x + c, y + c, r - 2, 0, 2 * M_PI);
  // The inner circle is offset 2 px up-left of the centre, which puts the glass's highlight there.
  cairo_pattern_t* g = cairo_pattern_create_radial(x + c - 2, y + c - 2, 0, x + c, y + c, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.3, 0.28, 0.24);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.08, 0.07);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void LitLamp(cairo_t* cr, double size, const TRgb& colour) {
  const double c = size / 2, r = size / 2 - 0.5;
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  SetColor(cr, Rgb(150, 150, 140));
  cairo_fill(cr);
  cairo_arc(cr, c, c, r - 2, 0, 2 * M_PI);
  // The gradient runs from a lighter core through the pure colour at 0.55 to 60% of it at the
  // glass edge, r - 2.
  const TRgb hot = Lighter(colour, 0.7);
  cairo_pattern_t* g = cairo_pattern_create_radial(c - 1.5, c - 1.5, 0, c, c, r - 2);
  cairo_pattern_add_color_stop_rgb(g, 0, hot.r, hot.g, hot.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, colour.r, colour.g, colour.b);
  cairo_pattern_add_color_stop_rgb(g, 1, colour.r * 0.6, colour.g * 0.6, colour.b * 0.6);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}
