// The panel's sections, drawn at the places the game puts them: damage at
// (0, 650), objectives at (298, 650), instruments at (549, 650), weapons at
// (727, 650), each 118 high; the top bar at (0, 0) and the overview map at
// (664, 0). Coordinates below are inside each section. The windows, sockets
// and slots sit exactly where the game draws lamps, digits, marks and
// levers.
#include <cmath>
#include <string>

#include "art.h"
#include "panel.h"
#include "panel_style.h"

namespace {

constexpr int kPanelH = 118;

// A digit window for "100%" (four 8-px cells) whose first cell is at (x, y).
void DigitWindow(cairo_t* cr, double x, double y) { Recess(cr, x - 4, y - 3, 40, 18); }

// Top view of the aircraft in engraved lines, nose up, centred at (cx, cy).
void AircraftDiagram(cairo_t* cr, double cx, double cy) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_set_line_width(cr, 1.4);
  SetColor(cr, panel::kEngrave, 0.55);
  cairo_save(cr);
  cairo_scale(cr, 5, 34);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_stroke(cr);
  cairo_move_to(cr, -52, -4);
  cairo_line_to(cr, 52, -4);
  cairo_line_to(cr, 48, 6);
  cairo_line_to(cr, -48, 6);
  cairo_close_path(cr);
  cairo_move_to(cr, -18, 26);
  cairo_line_to(cr, 18, 26);
  cairo_line_to(cr, 18, 31);
  cairo_line_to(cr, -18, 31);
  cairo_close_path(cr);
  cairo_stroke(cr);
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, side * 20, -2);
    cairo_scale(cr, 4.5, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Engrave(cr, cx - 20, cy - 20, "1", 8, 0.5);
  Engrave(cr, cx + 20, cy - 20, "2", 8, 0.5);
}

bool DamageSection(const std::string& root) {
  TCanvas canvas(298, kPanelH);
  cairo_t* cr = canvas.cr();
  PanelPlate(cr, 298, kPanelH);
  AircraftDiagram(cr, 232, 48);
  // Hull: lamp (11, 5), digits from (68, 30).
  LampSocket(cr, 11, 5, 16);
  Engrave(cr, 32, 17, "HULL", 10);
  DigitWindow(cr, 68, 30);
  // Engine 1: lamp (28, 37), digits from (38, 100).
  LampSocket(cr, 28, 37, 16);
  Engrave(cr, 22, 63, "ENGINE 1", 9);
  Engrave(cr, 40, 92, "ENG 1", 8);
  DigitWindow(cr, 38, 100);
  // Engine 2: lamp (120, 55), digits from (217, 100).
  LampSocket(cr, 120, 55, 16);
  Engrave(cr, 140, 67, "ENGINE 2", 9);
  Engrave(cr, 219, 92, "ENG 2", 8);
  DigitWindow(cr, 217, 100);
  AddGrain(cairo_get_target(canvas.cr()), 7, 90);  // worn paint on the plates
  return canvas.Save(root, "ui/pannel/Dam.png");
}

// Target lines are written in white from (27, 20), 212 wide, with their
// marks at x 10.
bool ObjectivesSection(const std::string& root) {
  TCanvas canvas(251, kPanelH);
  cairo_t* cr = canvas.cr();
  PanelPlate(cr, 251, kPanelH);
  Recess(cr, 5, 16, 241, 97);
  Engrave(cr, 125, 12, "OBJECTIVES", 9, 0.5);
  AddGrain(cairo_get_target(canvas.cr()), 7, 91);  // worn paint on the plates
  return canvas.Save(root, "ui/pannel/obj.png");
}

// Fuel scale: the pointer (14 x 5) is drawn at x 13, its top at
// 106 - 4.9 x cells, so its tip points at 108 - 4.9 x cells.
double FuelMarkY(double cells) { return 108.5 - 4.9 * cells; }

void DrawInstruments(cairo_t* cr, bool lowFuelLit) {
  // Fuel tube and scale.
  Recess(cr, 3, FuelMarkY(20) - 4, 8, FuelMarkY(0) - FuelMarkY(20) + 8);
  SetColor(cr, panel::kEngrave, 0.9);
  cairo_set_line_width(cr, 1);
  for (int cell = 0; cell <= 20; ++cell) {
    const double y = std::floor(FuelMarkY(cell)) + 0.5;
    cairo_move_to(cr, cell % 5 == 0 ? 7 : 9, y);
    cairo_line_to(cr, 12, y);
  }
  cairo_stroke(cr);
  Engrave(cr, 29, FuelMarkY(20) + 4, "F", 8);
  Engrave(cr, 29, FuelMarkY(10) + 4, "1/2", 7);
  Engrave(cr, 29, FuelMarkY(0) + 3, "E", 8);
  // Low-fuel lamp.
  Recess(cr, 36, 98, 30, 15);
  SelectBoldFont(cr, 9);
  SetColor(cr, lowFuelLit ? Rgb(255, 90, 60) : Rgb(90, 30, 24));
  cairo_move_to(cr, 39.5, 109);
  cairo_show_text(cr, "LOW");
  // Switches: gear at (73, 17), engine at (73, 63), each 24 x 30.
  Recess(cr, 70, 14, 30, 36);
  Recess(cr, 70, 60, 30, 36);
  Engrave(cr, 66, 30, "GEAR", 8, 1);
  Engrave(cr, 66, 40, "UP", 7, 1);
  Engrave(cr, 66, 76, "ENGINE", 8, 1);
  Engrave(cr, 66, 86, "ON", 7, 1);
  // Throttle slot: the lever (36 x 36 at x 116) stops at y 4, 47 and 78.
  Recess(cr, 130, 8, 8, 104);
  Engrave(cr, 156, 18, "MAX", 8);
  Engrave(cr, 156, 61, "NOR", 8);
  Engrave(cr, 156, 92, "MIN", 8);
}

bool InstrumentsSection(const std::string& root) {
  TCanvas canvas(178, kPanelH);
  PanelPlate(canvas.cr(), 178, kPanelH);
  DrawInstruments(canvas.cr(), false);
  AddGrain(cairo_get_target(canvas.cr()), 7, 92);  // worn paint on the plates
  return canvas.Save(root, "ui/pannel/prib.png");
}

// Drawn over the instruments while fuel runs short: the scale glows red and
// the low-fuel lamp is lit; everything else stays transparent.
bool LowFuelOverlay(const std::string& root) {
  TCanvas canvas(178, kPanelH);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 1, FuelMarkY(20) - 6, 12, FuelMarkY(0) - FuelMarkY(20) + 12, 3);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, panel::kLampRed, 0.9);
  cairo_stroke(cr);
  RoundedRect(cr, 34, 96, 34, 19, 4);
  SetColor(cr, panel::kLampRed, 0.35);
  cairo_fill(cr);
  Recess(cr, 36, 98, 30, 15);
  SelectBoldFont(cr, 9);
  SetColor(cr, Rgb(255, 110, 80));
  cairo_move_to(cr, 39.5, 109);
  cairo_show_text(cr, "LOW");
  return canvas.Save(root, "ui/pannel/fuel2.png");
}

// Bombs (16 x 40) from (41, 31) every 22 px; 23 mm marks from (194, 7)
// every 4 px; 7.62 mm marks from (150, 85) every 3 px, a second row from
// (130, 92).
bool WeaponsSection(const std::string& root) {
  TCanvas canvas(297, kPanelH);
  cairo_t* cr = canvas.cr();
  PanelPlate(cr, 297, kPanelH);
  Recess(cr, 36, 27, 226, 48);
  Engrave(cr, 36, 22, "BOMBS", 9);
  Recess(cr, 190, 3, 103, 20);
  Engrave(cr, 184, 17, "23 mm", 9, 1);
  Recess(cr, 126, 81, 167, 22);
  Engrave(cr, 120, 96, "7.62 mm", 9, 1);
  AddGrain(cairo_get_target(canvas.cr()), 7, 93);  // worn paint on the plates
  return canvas.Save(root, "ui/pannel/weapon.png");
}

// Small engraved icons ending just left of each counter of the top bar.
void CounterIcon(cairo_t* cr, double right, int kind) {
  cairo_save(cr);
  cairo_translate(cr, right - 18, 7);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, panel::kEngrave);
  switch (kind) {
    case 0:  // aircraft left
    case 2:  // aircraft destroyed
      cairo_move_to(cr, 1, 8);
      cairo_line_to(cr, 15, 8);
      cairo_move_to(cr, 6, 3);
      cairo_line_to(cr, 9, 8);
      cairo_line_to(cr, 6, 13);
      cairo_move_to(cr, 14, 5);
      cairo_line_to(cr, 15, 8);
      cairo_stroke(cr);
      break;
    case 1:  // vehicles
      cairo_rectangle(cr, 1, 8, 14, 5);
      cairo_rectangle(cr, 5, 5, 6, 3);
      cairo_move_to(cr, 11, 6);
      cairo_line_to(cr, 16, 6);
      cairo_stroke(cr);
      break;
    case 3:  // soldiers
      cairo_arc(cr, 8, 3.5, 2, 0, 2 * M_PI);
      cairo_move_to(cr, 8, 6);
      cairo_line_to(cr, 8, 11);
      cairo_line_to(cr, 5, 15);
      cairo_move_to(cr, 8, 11);
      cairo_line_to(cr, 11, 15);
      cairo_move_to(cr, 4, 8);
      cairo_line_to(cr, 12, 8);
      cairo_stroke(cr);
      break;
    case 4:  // buildings
      cairo_move_to(cr, 1, 15);
      cairo_line_to(cr, 1, 7);
      cairo_line_to(cr, 8, 2);
      cairo_line_to(cr, 15, 7);
      cairo_line_to(cr, 15, 15);
      cairo_close_path(cr);
      cairo_rectangle(cr, 6, 10, 4, 5);
      cairo_stroke(cr);
      break;
    case 5:  // targets achieved
      cairo_move_to(cr, 2, 8);
      cairo_line_to(cr, 6, 12);
      cairo_line_to(cr, 14, 3);
      SetColor(cr, Rgb(120, 220, 96));
      cairo_stroke(cr);
      break;
    case 6:  // targets failed
      cairo_move_to(cr, 3, 3);
      cairo_line_to(cr, 13, 13);
      cairo_move_to(cr, 13, 3);
      cairo_line_to(cr, 3, 13);
      SetColor(cr, Rgb(236, 90, 70));
      cairo_stroke(cr);
      break;
    default:  // sorties: a take-off arrow
      cairo_move_to(cr, 1, 14);
      cairo_line_to(cr, 14, 3);
      cairo_move_to(cr, 8, 3);
      cairo_line_to(cr, 14, 3);
      cairo_line_to(cr, 14, 9);
      cairo_stroke(cr);
      break;
  }
  if (kind == 2) {  // a burst over the destroyed aircraft
    SetColor(cr, Rgb(236, 90, 70));
    cairo_arc(cr, 12, 4, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Texts are written from y 7 in font 0: the date at x 5, the aircraft left
// centred on 162, the counters from x 242, 314, 378, 454, 513, 563, 636.
bool TopBar(const std::string& root) {
  TCanvas canvas(664, 30);
  cairo_t* cr = canvas.cr();
  PanelPlate(cr, 664, 30);
  Recess(cr, 2, 3, 128, 24);
  Recess(cr, 132, 3, 50, 24);
  CounterIcon(cr, 150, 0);
  const int counters[] = {242, 314, 378, 454, 513, 563, 636};
  const int kinds[] = {1, 2, 3, 4, 5, 6, 7};
  for (int i = 0; i < 7; ++i) {
    Recess(cr, counters[i] - 22, 3, i + 1 < 7 ? counters[i + 1] - counters[i] - 4 : 664 - counters[i] + 18, 24);
    CounterIcon(cr, counters[i] - 2, kinds[i]);
  }
  AddGrain(cairo_get_target(canvas.cr()), 7, 94);  // worn paint on the plates
  return canvas.Save(root, "ui/pannel/topbar.png");
}

// The overview map: the 6144-px level on 360 px, with a mark at every
// screen width.
bool OverviewMap(const std::string& root) {
  TCanvas canvas(360, 30);
  cairo_t* cr = canvas.cr();
  SetVerticalGradient(cr, 0, Rgb(70, 92, 110), 30, Rgb(56, 72, 46));
  cairo_rectangle(cr, 0, 0, 360, 30);
  cairo_fill(cr);
  SetColor(cr, Rgb(98, 90, 60));
  cairo_rectangle(cr, 0, 22, 360, 8);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, panel::kEngrave, 0.35);
  for (int screen = 1; screen < 6; ++screen) {
    cairo_move_to(cr, screen * 60 + 0.5, 2);
    cairo_line_to(cr, screen * 60 + 0.5, 28);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, 0.5, 0.5, 359, 29);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  return canvas.Save(root, "ui/pannel/map.png");
}

}  // namespace

bool DrawPanelSections(const std::string& root) {
  bool ok = DamageSection(root);
  ok = ObjectivesSection(root) && ok;
  ok = InstrumentsSection(root) && ok;
  ok = LowFuelOverlay(root) && ok;
  ok = WeaponsSection(root) && ok;
  ok = TopBar(root) && ok;
  ok = OverviewMap(root) && ok;
  return ok;
}
