// Writes the hangar's pictures: the interior with the aircraft seen from
// above, its bay, racks, ammunition box places and fuel cell rack, the
// plates of the load controls, the exits strip and the pressed looks of the
// buttons:
//   vx4gen_hangar RESOURCE_FOLDER
// The interior is drawn in screen coordinates: the game puts it at
// (109, 42) and draws the movable parts at fixed screen positions over it.
#include <cmath>
#include <cstdio>
#include <string>

#include "panel_paint.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kMainX = 109, kMainY = 42, kMainW = 806, kMainH = 678;
constexpr int kExitW = 183, kExitH = 22;

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

// A framed plate; `pressed` sinks it and lights its face.
void Button(cairo_t* cr, double x, double y, double w, double h, const std::string& label, double size, bool pressed) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, std::min(6.0, h / 3));
  if (pressed)
    SetVerticalGradient(cr, y, palette::kBrass, y + h, palette::kBrassLight);
  else
    SetVerticalGradient(cr, y, palette::kBrassLight, y + h, palette::kBrassDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  const double shift = pressed ? 1 : 0;
  PaintText(cr, label, x + w / 2 + shift, y + h / 2 + size * 0.36 + shift, size, palette::kOutline,
            TTextAlign::kInkCentre);
}

// The plus and minus signs of a load button, 25 x 18.
void SignButton(cairo_t* cr, double x, double y, bool plus, bool pressed) {
  RoundedRect(cr, x + 0.5, y + 0.5, 24, 17, 4);
  if (pressed)
    SetVerticalGradient(cr, y, plus ? Rgb(60, 140, 50) : Rgb(160, 50, 36), y + 18,
                        plus ? Rgb(120, 210, 96) : Rgb(230, 110, 86));
  else
    SetVerticalGradient(cr, y, palette::kKhakiLight, y + 18, palette::kKhaki);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  const double cx = x + 12.5 + (pressed ? 0.5 : 0), cy = y + 9 + (pressed ? 0.5 : 0);
  cairo_set_line_width(cr, 3);
  SetColor(cr, pressed ? Rgb(255, 255, 255) : palette::kOutline);
  cairo_move_to(cr, cx - 5, cy);
  cairo_line_to(cr, cx + 5, cy);
  if (plus) {
    cairo_move_to(cr, cx, cy - 5);
    cairo_line_to(cr, cx, cy + 5);
  }
  cairo_stroke(cr);
}

// --- the movable parts --------------------------------------------------------

// A 100 kg bomb lying nose right, w x h.
void Bomb(cairo_t* cr, double x, double y, double w, double h, bool ghost) {
  const double cy = y + h / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x + h * 0.6, y + 1);
  cairo_line_to(cr, x + w - h * 0.8, y + 1);
  cairo_curve_to(cr, x + w - 1, y + 1, x + w - 1, y + h - 1, x + w - h * 0.8, y + h - 1);
  cairo_line_to(cr, x + h * 0.6, y + h - 1);
  cairo_close_path(cr);
  if (ghost) {
    // A free place: the bomb's shape stencilled in pale paint on the
    // hangar floor, as the armourers mark where a load goes.
    SetColor(cr, palette::kKhakiLight, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, palette::kKhakiLight, 0.55);
    cairo_stroke(cr);
    Polygon(cr, {{x + h * 0.6, cy - 1}, {x + 1, y}, {x + 1, y + h}, {x + h * 0.6, cy + 1}});
    SetColor(cr, palette::kKhakiLight, 0.3);
    cairo_fill(cr);
    return;
  }
  SetVerticalGradient(cr, y, palette::kSteelLight, y + h, palette::kSteelDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  // Tail fins and a yellow band.
  Polygon(cr, {{x + h * 0.6, cy - 1}, {x + 1, y}, {x + 1, y + h}, {x + h * 0.6, cy + 1}});
  FillAndOutline(cr, palette::kSteelDark, 1);
  cairo_rectangle(cr, x + w * 0.55, y + 2, 3, h - 4);
  SetColor(cr, palette::kBrassLight);
  cairo_fill(cr);
}

void PaintRackBombs(const std::string& root) {
  for (int slot = 2; slot <= 7; ++slot) {
    for (bool ghost : {false, true}) {
      TCanvas canvas(40, 16);
      Bomb(canvas.cr(), 0, 0, 40, 16, ghost);
      canvas.Save(root, "ui/weapon/" + std::to_string(slot) + (ghost ? "c-a.png" : "c.png"));
    }
  }
}

// The bomb bay seen from below: empty (doors open, stencilled places) or with
// its four bombs.
void PaintBay(const std::string& root, bool full) {
  TCanvas canvas(110, 60);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 1, 1, 108, 58, 8);
  SetColor(cr, Rgb(36, 38, 30), full ? 1.0 : 0.85);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kBrassDark);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) Bomb(cr, 14, 5 + i * 13, 82, 12, !full);
  canvas.Save(root, full ? "ui/weapon/1c4b.png" : "ui/weapon/ghost4.png");
}

void PaintCamera(const std::string& root) {
  TCanvas canvas(86, 36);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 2, 4, 70, 28, 5);
  FillAndOutline(cr, Rgb(50, 52, 48), 2);
  cairo_arc(cr, 72, 18, 13, 0, 2 * kPi);
  FillAndOutline(cr, palette::kSteelDark, 2);
  cairo_arc(cr, 72, 18, 7, 0, 2 * kPi);
  SetColor(cr, Rgb(120, 170, 200));
  cairo_fill(cr);
  cairo_arc(cr, 70, 16, 2.5, 0, 2 * kPi);
  SetColor(cr, Rgb(240, 250, 255));
  cairo_fill(cr);
  PaintText(cr, "AFA", 10, 23, 12, palette::kKhakiLight);
  canvas.Save(root, "ui/weapon/recon.png");
}

void PaintCrate(const std::string& root) {
  TCanvas canvas(86, 34);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, 2, 2, 82, 30);
  FillAndOutline(cr, Rgb(150, 112, 62), 2);
  SetColor(cr, Rgb(96, 66, 34));
  cairo_set_line_width(cr, 2);
  for (double y : {12.0, 22.0}) {
    cairo_move_to(cr, 3, y);
    cairo_line_to(cr, 83, y);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, 4, 4);
  cairo_line_to(cr, 82, 30);
  cairo_stroke(cr);
  PaintText(cr, "+", 43, 24, 20, palette::kSignalRed, TTextAlign::kInkCentre);
  canvas.Save(root, "ui/weapon/woodbox.png");
}

// An ammunition box, 48 x 24; `free` is the stencilled place of a box.
void AmmoBox(const std::string& root, const std::string& name, const std::string& label, const TRgb& colour,
             bool free) {
  TCanvas canvas(48, 24);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, 1.5, 4.5, 45, 18);
  if (free) {
    // The box's place stencilled on the floor, with its handle and calibre.
    SetColor(cr, palette::kKhakiLight, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, palette::kKhakiLight, 0.55);
    cairo_stroke(cr);
    cairo_rectangle(cr, 16.5, 1.5, 15, 4);
    cairo_stroke(cr);
    PaintText(cr, label, 24, 18, 10, palette::kKhakiLight, TTextAlign::kInkCentre);
  } else {
    SetVerticalGradient(cr, 4, colour, 23, palette::kOliveDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, palette::kOutline);
    cairo_stroke(cr);
    cairo_rectangle(cr, 16, 1, 16, 5);
    FillAndOutline(cr, palette::kSteel, 1);
    PaintText(cr, label, 24, 18, 10, palette::kBrassLight, TTextAlign::kInkCentre);
  }
  canvas.Save(root, "ui/weapon/" + name);
}

// A fuel cell: a small drum, 24 x 24.
void PaintFuelCell(const std::string& root) {
  TCanvas canvas(24, 24);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 2, 2, 20, 20, 4);
  SetVerticalGradient(cr, 2, Rgb(210, 80, 50), 22, Rgb(120, 34, 20));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  SetColor(cr, palette::kBrassLight);
  cairo_rectangle(cr, 9, 0.5, 6, 3);
  cairo_fill(cr);
  SetColor(cr, Rgb(255, 255, 255), 0.35);
  cairo_rectangle(cr, 5, 5, 3, 14);
  cairo_fill(cr);
  canvas.Save(root, "ui/weapon/fuel.png");
}

// --- buttons --------------------------------------------------------------------

void PaintSignButtons(const std::string& root) {
  for (bool plus : {true, false}) {
    TCanvas canvas(25, 18);
    SignButton(canvas.cr(), 0, 0, plus, true);
    canvas.Save(root, plus ? "ui/weapon/plus.png" : "ui/weapon/minus.png");
  }
}

// The full-fuel button: a fuel pump nozzle over "FULL".
void FullFuelButton(cairo_t* cr, double x, double y, bool pressed) {
  RoundedRect(cr, x + 1, y + 1, 64, 59, 8);
  if (pressed)
    SetVerticalGradient(cr, y, Rgb(120, 34, 20), y + 61, Rgb(220, 96, 60));
  else
    SetVerticalGradient(cr, y, Rgb(210, 80, 50), y + 61, Rgb(110, 30, 18));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  const double s = pressed ? 1 : 0;
  RoundedRect(cr, x + 20 + s, y + 8 + s, 18, 26, 3);
  FillAndOutline(cr, palette::kKhakiLight, 1.5);
  cairo_set_line_width(cr, 3);
  SetColor(cr, palette::kOutline);
  cairo_move_to(cr, x + 38 + s, y + 14 + s);
  cairo_line_to(cr, x + 48 + s, y + 14 + s);
  cairo_line_to(cr, x + 48 + s, y + 30 + s);
  cairo_stroke(cr);
  PaintText(cr, "FULL", x + 33 + s, y + 52 + s, 13, palette::kKhakiLight, TTextAlign::kInkCentre);
}

void PaintFullFuel(const std::string& root) {
  TCanvas canvas(66, 61);
  FullFuelButton(canvas.cr(), 0, 0, true);
  canvas.Save(root, "ui/weapon/fuel_full.png");
}

constexpr const char* kExitLabels[4] = {"FINISH MISSION", "END MISSION", "GIVE UP", "REPLAY"};

// One exit button, 183 x 22, at (x, y): normal, pressed or greyed out.
enum class TExitLook { kNormal, kPressed, kGrey };
void ExitButton(cairo_t* cr, double x, double y, const std::string& label, TExitLook look) {
  if (look != TExitLook::kGrey) {
    Button(cr, x, y, kExitW, kExitH, label, 13, look == TExitLook::kPressed);
    return;
  }
  RoundedRect(cr, x + 0.5, y + 0.5, kExitW - 1, kExitH - 1, 6);
  SetVerticalGradient(cr, y, Rgb(120, 120, 114), y + kExitH, Rgb(70, 70, 66));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  PaintText(cr, label, x + kExitW / 2.0, y + 16, 13, Rgb(150, 150, 144), TTextAlign::kInkCentre);
}

// Frames 0..2 the greyed finish, end and give-up buttons, 3 unused, 4..7
// the four buttons pressed.
void PaintExits(const std::string& root) {
  TCanvas canvas(kExitW * 8, kExitH);
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < 3; ++i) ExitButton(cr, i * kExitW, 0, kExitLabels[i], TExitLook::kGrey);
  for (int i = 0; i < 4; ++i) ExitButton(cr, (4 + i) * kExitW, 0, kExitLabels[i], TExitLook::kPressed);
  canvas.Save(root, "ui/weapon/exits.png");
}

// --- the interior ---------------------------------------------------------------

// A control plate: its title, the plus and minus buttons at (bx, by) and
// room below them for the stock count.
void ControlPlate(cairo_t* cr, double x, double y, const std::string& title, double bx, double by) {
  RoundedRect(cr, x, y, 141, 64, 7);
  SetColor(cr, Rgb(30, 32, 24), 0.88);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kBrass);
  cairo_stroke(cr);
  PaintText(cr, title, x + 8, y + 16, 11, palette::kBrassLight);
  SignButton(cr, bx, by, true, false);
  SignButton(cr, bx + 27, by, false, false);
}

void Aircraft(cairo_t* cr) {
  // Wing with both engine nacelles, the fuselage over it, tail at the lower
  // right, nose and guns towards the ammunition at the upper left.
  Polygon(cr, {{250, 470}, {300, 440}, {720, 300}, {760, 300}, {730, 385}, {250, 548}});
  SetVerticalGradient(cr, 300, Rgb(104, 116, 72), 548, Rgb(70, 80, 48));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  for (auto [ex, ey] : {std::pair{330.0, 458.0}, std::pair{640.0, 355.0}}) {
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_rotate(cr, -1.05);
    cairo_scale(cr, 1.0, 0.42);
    cairo_arc(cr, 0, 0, 62, 0, 2 * kPi);
    cairo_restore(cr);
    FillAndOutline(cr, Rgb(84, 94, 58), 2);
  }
  cairo_save(cr);
  cairo_translate(cr, 470, 380);
  cairo_rotate(cr, 0.98);
  cairo_scale(cr, 1.0, 0.22);
  cairo_arc(cr, 0, 0, 250, 0, 2 * kPi);
  cairo_restore(cr);
  SetVerticalGradient(cr, 150, Rgb(120, 132, 84), 600, Rgb(74, 84, 50));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  // Tail plane.
  Polygon(cr, {{560, 560}, {610, 520}, {650, 505}, {640, 545}, {600, 575}});
  FillAndOutline(cr, Rgb(92, 102, 62), 2);
  // Cockpit glazing near the nose.
  cairo_save(cr);
  cairo_translate(cr, 395, 262);
  cairo_rotate(cr, 0.98);
  cairo_scale(cr, 1.0, 0.45);
  cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
  cairo_restore(cr);
  SetColor(cr, Rgb(150, 190, 210), 0.85);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  // Red stars on the wing.
  for (auto [sx, sy] : {std::pair{300.0, 505.0}, std::pair{700.0, 330.0}}) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
      const double a = -kPi / 2 + i * kPi / 5;
      const double r = i % 2 == 0 ? 13 : 5;
      cairo_line_to(cr, sx + r * std::cos(a), sy + r * std::sin(a));
    }
    cairo_close_path(cr);
    FillAndOutline(cr, palette::kSignalRed, 1);
  }
}

void Interior(cairo_t* cr) {
  // The frame of the whole picture.
  RoundedRect(cr, kMainX + 2, kMainY + 2, kMainW - 4, kMainH - 4, 14);
  SetVerticalGradient(cr, kMainY, palette::kOliveDark, kMainY + kMainH, palette::kOutline);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetColor(cr, palette::kBrass);
  cairo_stroke(cr);
  PaintText(cr, "HANGAR", 300, 86, 30, palette::kBrassLight, TTextAlign::kInkCentre);
  // The floor: concrete slabs in perspective.
  RoundedRect(cr, 122, 100, 780, 474, 8);
  SetVerticalGradient(cr, 100, Rgb(70, 72, 66), 574, Rgb(122, 120, 108));
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Rgb(40, 42, 36), 0.5);
  for (int i = 0; i <= 12; ++i) {
    cairo_move_to(cr, 512 + (i - 6) * 20, 100);
    cairo_line_to(cr, 512 + (i - 6) * 90, 574);
  }
  for (double y : {140.0, 200.0, 280.0, 380.0, 500.0}) {
    cairo_move_to(cr, 122, y);
    cairo_line_to(cr, 902, y);
  }
  cairo_stroke(cr);
  Aircraft(cr);
  // The fuel cell rack at the right.
  Polygon(cr, {{698, 214}, {812, 156}, {870, 180}, {870, 306}, {756, 362}, {698, 336}});
  SetColor(cr, Rgb(30, 32, 24), 0.55);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kSteel);
  cairo_stroke(cr);
  PaintText(cr, "FUEL CELLS", 800, 148, 11, palette::kBrassLight, TTextAlign::kInkCentre);
  // The load readout.
  RoundedRect(cr, 460, 140, 223, 52, 7);
  SetColor(cr, Rgb(30, 32, 24), 0.9);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kBrass);
  cairo_stroke(cr);
  PaintText(cr, "LOAD", 472, 162, 13, palette::kBrassLight);
  PaintText(cr, "FREE CAPACITY", 472, 180, 13, palette::kKhakiLight);
  // The control plates: title, buttons, stock count.
  ControlPlate(cr, 123, 234, "23 MM BOXES", 167, 257);
  ControlPlate(cr, 146, 328, "7.62 MM BOXES", 190, 351);
  ControlPlate(cr, 168, 424, "BOMBS", 212, 447);
  ControlPlate(cr, 542, 226, "SUPPLY CRATE", 586, 249);
  ControlPlate(cr, 586, 476, "CAMERA", 630, 499);
  ControlPlate(cr, 742, 349, "FUEL", 786, 372);
  FullFuelButton(cr, 801, 472, false);
  // The help line and the take-off button.
  RoundedRect(cr, 128, 582, 533, 52, 6);
  SetColor(cr, Rgb(24, 26, 20), 0.95);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kBrassDark);
  cairo_stroke(cr);
  Button(cr, 687, 591, 199, 32, "TAKE OFF", 18, false);
  // The exits.
  PaintText(cr, "LEAVE THE MISSION", 512, 648, 11, palette::kKhaki, TTextAlign::kInkCentre);
  ExitButton(cr, 314, 655, kExitLabels[0], TExitLook::kNormal);
  ExitButton(cr, 314, 685, kExitLabels[1], TExitLook::kNormal);
  ExitButton(cr, 524, 655, kExitLabels[2], TExitLook::kNormal);
  ExitButton(cr, 524, 685, kExitLabels[3], TExitLook::kNormal);
}

void PaintMain(const std::string& root) {
  TCanvas canvas(kMainW, kMainH);
  cairo_t* cr = canvas.cr();
  cairo_translate(cr, -kMainX, -kMainY);
  Interior(cr);
  canvas.Save(root, "ui/weapon/main.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_hangar RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  PaintMain(root);
  PaintSignButtons(root);
  PaintFullFuel(root);
  PaintExits(root);
  PaintFuelCell(root);
  PaintCamera(root);
  PaintCrate(root);
  PaintBay(root, true);
  PaintBay(root, false);
  PaintRackBombs(root);
  AmmoBox(root, "23.png", "23 MM", Rgb(120, 110, 60), false);
  AmmoBox(root, "23-a.png", "23 MM", Rgb(0, 0, 0), true);
  AmmoBox(root, "762.png", "7.62", Rgb(90, 110, 70), false);
  AmmoBox(root, "762-a.png", "7.62", Rgb(0, 0, 0), true);
  return 0;
}
