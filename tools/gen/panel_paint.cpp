/*
 * Drawing helpers shared by the screen generators, each painting straight onto the caller's
 * context. FillAndOutline works on whatever path the caller has built and consumes it. The other
 * helpers build their own paths. PaintCardLabels draws only fixed captions and two divider lines
 * at offsets from (ox, oy). The brass button has a fixed 200 x 32 size; only its position and
 * pressed state vary.
 */
#include "panel_paint.h"

#include <cmath>

void PaintWell(cairo_t* cr, double x, double y, double w, double h, const TWellLook& look) {
  cairo_rectangle(cr, x, y, w, h);
  SetColor(cr, look.inside, look.insideAlpha);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  // The 2-px edges are inset by 1: the top-left in the shade colour and the bottom-right in the
  // light colour, so the well reads as sunk.
  cairo_move_to(cr, x + 1, y + h);
  cairo_line_to(cr, x + 1, y + 1);
  cairo_line_to(cr, x + w, y + 1);
  SetColor(cr, look.shade);
  cairo_stroke(cr);
  cairo_move_to(cr, x + w - 1, y + 1);
  cairo_line_to(cr, x + w - 1, y + h - 1);
  cairo_line_to(cr, x + 1, y + h - 1);
  SetColor(cr, look.light);
  cairo_stroke(cr);
}

void PaintRivets(cairo_t* cr, double first, double end, double step, std::initializer_list<double> rows) {
  // The range is half-open: first 10, end 40, step 10 gives x 10, 20 and 30. The step must be
  // positive for the loop to end.
  for (double x = first; x < end; x += step) {
    for (double y : rows) {
      cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
      SetColor(cr, palette::kSteelLight, 0.7);
      cairo_fill(cr);
    }
  }
}

void PaintOlivePanel(cairo_t* cr, double w, double h, double bodyRadius, double lineRadius) {
  // The body is inset 2 px so its 3-px outline stays on the canvas; the brass line sits 8 px in.
  RoundedRect(cr, 2, 2, w - 4, h - 4, bodyRadius);
  SetVerticalGradient(cr, 0, palette::kOlive, h, palette::kOliveDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  RoundedRect(cr, 8, 8, w - 16, h - 16, lineRadius);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kBrass, 0.8);
  cairo_stroke(cr);
}

void PaintBrassButton(cairo_t* cr, double x, double y, const std::string& label, bool pressed) {
  constexpr double kW = 200, kH = 32;
  // The 1-px inset keeps the 2-px outline within the 200 x 32 box.
  RoundedRect(cr, x + 1, y + 1, kW - 2, kH - 2, 5);
  // Pressed reverses the shading to dark at the top, with a light label.
  if (pressed)
    SetVerticalGradient(cr, y, palette::kBrassDark, y + kH, palette::kBrass);
  else
    SetVerticalGradient(cr, y, palette::kBrassLight, y + kH, palette::kBrassDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  // Pressed moves the label 1.5 px down and right. At (0, 0) it is centred at x 101.5 with its
  // baseline at 23.5.
  const double shift = pressed ? 1.5 : 0;
  PaintText(cr, label, x + kW / 2.0 + shift, y + 22 + shift, 16, pressed ? palette::kKhakiLight : palette::kOutline,
            TTextAlign::kCentre);
}

// The caller must have built the path. The fill keeps it for the stroke, and the stroke consumes
// it.
void FillAndOutline(cairo_t* cr, const TRgb& fill, double width) {
  SetColor(cr, fill);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, width);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
}

void PaintCardLabels(cairo_t* cr, double ox, double oy, bool badgesCaption) {
  const TRgb caption = palette::kKhakiLight;
  const struct {
    const char* text;
    double y;
  } record[] = {{"Flight time", 89}, {"Sorties", 106}, {"Missions", 123}, {"Date", 140}};
  // Smaller than the other captions: the values are centred at x 206 and a
  // long flight time reaches back towards them.
  for (const auto& r : record) PaintText(cr, r.text, ox + 94, oy + r.y + 12, 10.5, caption);
  const struct {
    const char* text;
    double y;
  } kills[] = {
      {"Aircraft shot down", 36}, {"Vehicles destroyed", 88}, {"Buildings destroyed", 141}, {"Soldiers killed", 190}};
  // Kill captions sit 4 px above each row's y, centred at ox + 356 between the dividers at 286 and
  // 430.
  for (const auto& k : kills) PaintText(cr, k.text, ox + 356, oy + k.y - 4, 12, caption, TTextAlign::kInkCentre);
  if (badgesCaption) PaintText(cr, "Badges", ox + 567, oy + 230, 12, caption, TTextAlign::kInkCentre);
  PaintText(cr, "Awards", ox + 15, oy + 150, 12, caption);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kBrass, 0.5);
  const double bottom = oy + (badgesCaption ? 236 : 212);  // a lower panel ends sooner
  // Both dividers go into one path and take a single stroke.
  cairo_move_to(cr, ox + 286, oy + 8);
  cairo_line_to(cr, ox + 286, bottom);
  cairo_move_to(cr, ox + 430, oy + 8);
  cairo_line_to(cr, ox + 430, bottom);
  cairo_stroke(cr);
}
