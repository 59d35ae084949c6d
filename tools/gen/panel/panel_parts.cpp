// The small pictures the panel draws over its sections: lamps, digits,
// target marks, ammunition marks, switches, throttle lever, fuel pointer
// and the map marker.
#include <cmath>
#include <string>

#include "art.h"
#include "panel.h"
#include "panel_style.h"

namespace {

// Each lamp picture is a square this many pixels on a side.
constexpr int kLampSize = 16;

bool Lamp(const std::string& root, const char* path, const TRgb& colour) {
  TCanvas canvas(kLampSize, kLampSize);
  LitLamp(canvas.cr(), kLampSize, colour);
  return canvas.Save(root, path);
}

// Readout glyph in a cell of 8 x 12: bright on the dark window, with a dark
// edge so it also reads on the plate.
void Glyph(cairo_t* cr, double cellX, const char* text) {
  SelectBoldFont(cr, 11.5);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Centres the inked glyph in its 8-px cell. Example: at cell 16, a glyph 6 wide with bearing 0.5
  // starts at 16 + 1 - 0.5 = 16.5. The baseline is at y 11 of the 12.
  const double x = cellX + (8 - e.width) / 2 - e.x_bearing, y = 11;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, Rgb(10, 10, 8), 0.8);
  // Preserving the path lets the fill reuse it. The fill covers the inner half of the 1.6 px dark
  // stroke, leaving a dark edge of about 0.8 px outside the glyph.
  cairo_stroke_preserve(cr);
  SetColor(cr, panel::kReadout);
  cairo_fill(cr);
}

bool Digits(const std::string& root) {
  TCanvas canvas(80, 12);
  for (int d = 0; d < 10; ++d) {
    const std::string text(1, char('0' + d));
    cairo_save(canvas.cr());
    // Each digit is clipped to its own 8 px cell (digit 3 to x 24..32), so its dark edge cannot
    // spill into a neighbour; the restore drops the clip.
    cairo_rectangle(canvas.cr(), d * 8, 0, 8, 12);
    cairo_clip(canvas.cr());
    Glyph(canvas.cr(), d * 8, text.c_str());
    cairo_restore(canvas.cr());
  }
  return canvas.Save(root, "ui\\pannel\\num.png");
}

bool PercentSign(const std::string& root) {
  TCanvas canvas(8, 12);
  cairo_t* cr = canvas.cr();
  // The same path is stroked twice: first a 3 px dark line, then a 1.3 px readout-coloured line
  // over it, giving the same dark edge as the digits.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_set_line_width(cr, pass == 0 ? 3 : 1.3);
    SetColor(cr, pass == 0 ? Rgb(10, 10, 8) : panel::kReadout, pass == 0 ? 0.8 : 1);
    cairo_new_path(cr);
    cairo_arc(cr, 2.2, 3.2, 1.5, 0, 2 * M_PI);
    // Without a new sub-path, the second arc would be joined to the first circle by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 5.8, 8.8, 1.5, 0, 2 * M_PI);
    cairo_move_to(cr, 6.5, 1.5);
    cairo_line_to(cr, 1.5, 10.5);
    cairo_stroke(cr);
  }
  return canvas.Save(root, "ui\\pannel\\num1.png");
}

// Achieved: a green tick; failed: a red cross.
bool TargetMark(const std::string& root, bool done) {
  TCanvas canvas(14, 14);
  cairo_t* cr = canvas.cr();
  if (done) {
    cairo_move_to(cr, 2, 7.5);
    cairo_line_to(cr, 5.5, 11);
    cairo_line_to(cr, 12, 2.5);
  } else {
    cairo_move_to(cr, 2.5, 2.5);
    cairo_line_to(cr, 11.5, 11.5);
    cairo_move_to(cr, 11.5, 2.5);
    cairo_line_to(cr, 2.5, 11.5);
  }
  // Round caps and joins give the tick and the cross round ends. The 4.2 px outline stroke under
  // the 2.4 px coloured stroke leaves 0.9 px of outline on each side.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4.2);
  SetColor(cr, palette::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.4);
  SetColor(cr, done ? Rgb(96, 212, 72) : panel::kLampRed);
  cairo_stroke(cr);
  return canvas.Save(root, done ? "ui\\pannel\\yes.png" : "ui\\pannel\\no.png");
}

// One bomb in the bay, nose down, 16 x 40.
bool BayBomb(const std::string& root) {
  TCanvas canvas(16, 40);
  cairo_t* cr = canvas.cr();
  // The fins are drawn first; the body starts at y 8, inside the fins that end at y 12, so it
  // covers where they meet. The red band runs across y 29..31.
  cairo_move_to(cr, 8, 12);
  cairo_line_to(cr, 2, 1);
  cairo_line_to(cr, 14, 1);
  cairo_close_path(cr);
  FlatOutline(cr, Rgb(70, 78, 52), 1);
  cairo_move_to(cr, 5.5, 8);
  cairo_curve_to(cr, 3, 18, 2.5, 30, 3.5, 34);
  cairo_curve_to(cr, 5, 39.5, 11, 39.5, 12.5, 34);
  cairo_curve_to(cr, 13.5, 30, 13, 18, 10.5, 8);
  cairo_close_path(cr);
  FillOutline(cr, Rgb(92, 102, 66), 1.1);
  SetColor(cr, palette::kSignalRed);
  cairo_rectangle(cr, 3.5, 29, 9, 2);
  cairo_fill(cr);
  return canvas.Save(root, "ui/pannel/fab100.png");
}

// A cartridge mark: brass case, copper tip.
bool Cartridge(const std::string& root, const char* path, int w, int h) {
  TCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  // The copper tip takes a quarter of the height, but at least 2 px. For 23 mm (3 x 12) the tip is
  // 3 and the case 9; for 7.62 mm (2 x 7), 7 / 4 is 1, so the tip is 2 and the case 5.
  const int tip = std::max(2, h / 4);
  SetColor(cr, Rgb(196, 112, 60));
  cairo_rectangle(cr, 0, 0, w, tip);
  cairo_fill(cr);
  // The gradient runs across the case's width, light on the left and darker brass on the right. It
  // is released only after the fill that uses it.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, palette::kBrassLight.r, palette::kBrassLight.g, palette::kBrassLight.b);
  cairo_pattern_add_color_stop_rgb(g, 1, palette::kBrass.r, palette::kBrass.g, palette::kBrass.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, tip, w, h - tip);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  return canvas.Save(root, path);
}

// A toggle switch, 24 x 30: a chrome lever in a round base, up or down.
bool Switch(const std::string& root, bool up) {
  TCanvas canvas(24, 30);
  cairo_t* cr = canvas.cr();
  cairo_arc(cr, 12, 15, 7, 0, 2 * M_PI);
  SetColor(cr, Rgb(160, 160, 150));
  cairo_fill_preserve(cr);
  StrokeOutline(cr, 1);
  cairo_arc(cr, 12, 15, 3.5, 0, 2 * M_PI);
  SetColor(cr, Rgb(60, 60, 56));
  cairo_fill(cr);
  // The lever narrows from 4 px at the base centre to 3 px at its tip. A knob of radius 3 at y 3
  // spans 0..6, and at y 27 it spans 24..30, so both positions fit the 30 px height.
  const double tipY = up ? 3 : 27;
  cairo_move_to(cr, 10, 15);
  cairo_line_to(cr, 14, 15);
  cairo_line_to(cr, 13.5, tipY);
  cairo_line_to(cr, 10.5, tipY);
  cairo_close_path(cr);
  FillOutline(cr, Rgb(220, 222, 216), 1);
  cairo_arc(cr, 12, tipY, 3, 0, 2 * M_PI);
  FillOutline(cr, Rgb(236, 236, 230), 1);
  return canvas.Save(root, up ? "ui/pannel/swup.png" : "ui/pannel/swdn.png");
}

// The throttle lever, 36 x 36: a knob on an arm riding in the slot, with the
// position lit on its side.
bool Throttle(const std::string& root, const char* path, const TRgb& lit) {
  TCanvas canvas(36, 36);
  cairo_t* cr = canvas.cr();
  // The arm is drawn before the knob, so the knob covers its top. A 25% white strip lights the
  // knob, and the lit disc below shows the position.
  cairo_rectangle(cr, 15, 8, 6, 26);
  FillOutline(cr, Rgb(150, 152, 146), 1);
  RoundedRect(cr, 4, 6, 28, 12, 5);
  FillOutline(cr, Rgb(34, 34, 32), 1.2);
  RoundedRect(cr, 7, 8.5, 22, 3, 1.5);
  SetColor(cr, Rgb(255, 255, 255), 0.25);
  cairo_fill(cr);
  cairo_arc(cr, 18, 27, 3.5, 0, 2 * M_PI);
  SetColor(cr, lit);
  cairo_fill_preserve(cr);
  StrokeOutline(cr, 1);
  return canvas.Save(root, path);
}

// The fuel pointer, 14 x 5, pointing left at the scale.
bool FuelPointer(const std::string& root) {
  TCanvas canvas(14, 5);
  cairo_t* cr = canvas.cr();
  // The point sits at x 0.5, on the vertical middle of the 5 px height; the body runs to x 13.5.
  cairo_move_to(cr, 0.5, 2.5);
  cairo_line_to(cr, 6, 0.5);
  cairo_line_to(cr, 13.5, 0.5);
  cairo_line_to(cr, 13.5, 4.5);
  cairo_line_to(cr, 6, 4.5);
  cairo_close_path(cr);
  FlatOutline(cr, Rgb(255, 150, 40), 1);
  return canvas.Save(root, "ui/pannel/fuel.png");
}

// The aircraft on the overview map: a yellow wedge pointing down, 9 x 7.
bool MapMarker(const std::string& root) {
  TCanvas canvas(9, 7);
  cairo_t* cr = canvas.cr();
  // The corners are kept 0.7 px inside the 9 x 7 canvas, so the outline is not cut off at the
  // edges.
  cairo_move_to(cr, 0.7, 0.7);
  cairo_line_to(cr, 8.3, 0.7);
  cairo_line_to(cr, 4.5, 6.3);
  cairo_close_path(cr);
  FlatOutline(cr, Rgb(255, 222, 60), 1);
  return canvas.Save(root, "ui/pannel/mapsl.png");
}

}  // namespace

bool DrawPanelParts(const std::string& root) {
  // Each line calls the picture before `&& ok`, so every picture is still attempted after a
  // failure, and ok keeps that failure.
  bool ok = true;
  ok = Lamp(root, "ui\\pannel\\Conr.png", panel::kLampRed) && ok;
  ok = Lamp(root, "ui\\pannel\\Cony.png", panel::kLampYellow) && ok;
  ok = Lamp(root, "ui\\pannel\\Eng1r.png", panel::kLampRed) && ok;
  ok = Lamp(root, "ui\\pannel\\Eng1y.png", panel::kLampYellow) && ok;
  ok = Lamp(root, "ui\\pannel\\Eng2r.png", panel::kLampRed) && ok;
  ok = Lamp(root, "ui\\pannel\\Eng2y.png", panel::kLampYellow) && ok;
  ok = Digits(root) && ok;
  ok = PercentSign(root) && ok;
  ok = TargetMark(root, true) && ok;
  ok = TargetMark(root, false) && ok;
  ok = BayBomb(root) && ok;
  ok = Cartridge(root, "ui/pannel/23mm.png", 3, 12) && ok;
  ok = Cartridge(root, "ui/pannel/762mm.png", 2, 7) && ok;
  ok = Switch(root, true) && ok;
  ok = Switch(root, false) && ok;
  ok = Throttle(root, "ui/pannel/ThrLow.png", Rgb(96, 212, 72)) && ok;
  ok = Throttle(root, "ui/pannel/ThrNor.png", panel::kLampYellow) && ok;
  ok = Throttle(root, "ui/pannel/ThrHi.png", panel::kLampRed) && ok;
  ok = FuelPointer(root) && ok;
  ok = MapMarker(root) && ok;
  return ok;
}
