// Writes the difficulty screen's pictures and the shared OK and Cancel
// buttons' pressed looks:
// vx4gen_difficulty RESOURCE_FOLDER
//
// The panel is drawn at (259, 142) over the greyed screen; every position
// below is the screen position the game uses minus that corner.
#include <cmath>
#include <cstdio>
#include <string>

#include "panel_paint.h"

namespace {

constexpr int kPanelX = 259, kPanelY = 142;
constexpr int kPanelW = 506, kPanelH = 484;
constexpr int kButtonW = 200, kButtonH = 32;
constexpr int kKnobW = 39, kKnobH = 15;

double LocalX(int screenX) { return screenX - kPanelX; }
double LocalY(int screenY) { return screenY - kPanelY; }

// The slot a switch knob slides in, from the "left" to the "right" place.
void SwitchTrack(cairo_t* cr, int screenY) {
  const double x = LocalX(474) - 3, y = LocalY(screenY) - 3;
  RoundedRect(cr, x, y, 2 * kKnobW + 6, kKnobH + 6, 7);
  SetColor(cr, Rgb(20, 22, 16));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOlive);
  cairo_stroke(cr);
}

// One switch row: the question above, the two words either side of the slot.
void SwitchRow(cairo_t* cr, int areaY, const char* title, const char* left, const char* right) {
  PaintText(cr, title, LocalX(345), LocalY(areaY) - 10, 17, palette::kBrassLight);
  SwitchTrack(cr, areaY + 3);
  PaintText(cr, left, LocalX(474) - 12, LocalY(areaY) + 16, 15, palette::kKhakiLight, TTextAlign::kRight);
  PaintText(cr, right, LocalX(552) + 12, LocalY(areaY) + 16, 15, palette::kKhakiLight);
}

bool Panel(const std::string& root) {
  TCanvas canvas(kPanelW, kPanelH);
  cairo_t* cr = canvas.cr();
  PaintOlivePanel(cr, kPanelW, kPanelH, 10, 7);
  PaintRivets(cr, 12, kPanelW - 6, 28, {8.0, kPanelH - 8.0});

  PaintText(cr, "Difficulty", kPanelW / 2.0, 40, 24, palette::kBrassLight, TTextAlign::kCentre);
  cairo_rectangle(cr, 60, 48, kPanelW - 120, 2);
  SetColor(cr, palette::kBrass, 0.8);
  cairo_fill(cr);

  // Both switches run the same way: the easier choice on the left, the
  // harder one on the right (the game keeps arcade flying on the left).
  SwitchRow(cr, 222, "Take-off and landing", "Automatic", "By hand");
  SwitchRow(cr, 306, "Points and upgrades", "Standard", "Hardcore");

  PaintText(cr, "Chosen:", LocalX(526) - 10, LocalY(364) + 14, 15, palette::kKhaki, TTextAlign::kRight);
  PaintWell(cr, LocalX(274) - 4, LocalY(415) - 6, 474 + 8, 134 + 10);

  PaintBrassButton(cr, LocalX(301), LocalY(578), "OK", false);
  PaintBrassButton(cr, LocalX(530), LocalY(578), "Cancel", false);
  return canvas.Save(root, "ui/Difficulty/Difficulty.png");
}

// Two frames of the knob: frame 0 stands in the left place, frame 1 in the
// right one; each has its lamp towards the word it selects.
bool Switch(const std::string& root) {
  TCanvas canvas(2 * kKnobW, kKnobH);
  cairo_t* cr = canvas.cr();
  for (int frame = 0; frame < 2; ++frame) {
    const double x = frame * kKnobW;
    RoundedRect(cr, x + 1, 1, kKnobW - 2, kKnobH - 2, 6);
    SetVerticalGradient(cr, 0, palette::kBrassLight, kKnobH, palette::kBrassDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, palette::kOutline);
    cairo_stroke(cr);
    for (double groove = 14; groove <= 25; groove += 4) {
      cairo_move_to(cr, x + groove, 4);
      cairo_line_to(cr, x + groove, kKnobH - 4);
    }
    SetColor(cr, palette::kBrassDark);
    cairo_stroke(cr);
    const double lampX = frame == 0 ? x + 7 : x + kKnobW - 7;
    cairo_arc(cr, lampX, kKnobH / 2.0, 3.2, 0, 2 * M_PI);
    SetColor(cr, Rgb(120, 230, 90));
    cairo_fill(cr);
  }
  return canvas.Save(root, "ui/Difficulty/switch.png");
}

bool PressedButton(const std::string& root, const char* label, const std::string& path) {
  TCanvas canvas(kButtonW, kButtonH);
  PaintBrassButton(canvas.cr(), 0, 0, label, true);
  return canvas.Save(root, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_difficulty RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  const bool ok = Panel(root) && Switch(root) && PressedButton(root, "OK", "ui/options/ok.png") &&
                  PressedButton(root, "Cancel", "ui/options/cancel.png");
  return ok ? 0 : 1;
}
