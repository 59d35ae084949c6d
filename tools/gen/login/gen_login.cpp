// Writes the login screen's pictures: the background, the strip of 60 pilot
// faces, the selection frame, the arrow buttons and the three buttons:
// vx4gen_login RESOURCE_FOLDER
#include <cmath>
#include <cstdio>
#include <string>

#include "faces.h"
#include "panel_paint.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kArrowW = 21, kArrowH = 41;
constexpr int kButtonW = 164, kButtonH = 37;

// Builds the 1024 x 768 login backdrop in layers: wall gradient, board seams, console, headings,
// then the recessed wells and card labels.
bool Background(const std::string& root) {
  TCanvas canvas(kScreenW, kScreenH);
  cairo_t* cr = canvas.cr();
  // Hangar wall at dusk behind an olive console.
  SetVerticalGradient(cr, 0, palette::kSkyHigh, kScreenH, Rgb(46, 52, 40));
  cairo_paint(cr);
  // Nine seams 120 pixels apart, at x 0 to 960.
  for (int i = 0; i < 9; ++i) {  // corrugated wall boards
    cairo_rectangle(cr, i * 120, 0, 4, kScreenH);
    SetColor(cr, palette::kOutline, 0.25);
    cairo_fill(cr);
  }
  // The console.
  RoundedRect(cr, 180, 120, 664, 600, 10);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  RoundedRect(cr, 184, 124, 656, 592, 8);
  SetVerticalGradient(cr, 124, palette::kOlive, 716, palette::kOliveDark);
  cairo_fill(cr);
  PaintRivets(cr, 184 + 10, 840 - 4, 24, {124.0 + 8, 716.0 - 8});

  PaintText(cr, "PILOT ROSTER", 512, 104, 40, palette::kBrassLight, TTextAlign::kInkCentre);
  PaintText(cr, "New pilot", 212, 204, 15, palette::kBrassLight);
  PaintText(cr, "Pilots", 428, 204, 15, palette::kBrassLight);

  PaintWell(cr, 212, 214, 206, 34);                                      // the typed name
  PaintWell(cr, 254, 251, 86, 72);                                       // the face being chosen
  PaintWell(cr, 530, 212, 290, 32);                                      // the selected pilot's name
  // Four wells 98 pixels apart, at x 428, 526, 624 and 722.
  for (int i = 0; i < 4; ++i) PaintWell(cr, 428 + 98 * i, 251, 84, 72);  // the profile row
  PaintWell(cr, 204, 374, 616, 326);                                     // the pilot's card

  PaintCardLabels(cr, 209, 378, true);
  return canvas.Save(root, "ui/login/main.png");
}

bool Faces(const std::string& root) {
  // 60 portraits of 76 pixels make a 4560 x 64 strip; portrait i starts at x i * 76.
  TCanvas canvas(kFaceWidth * kFaceCount, kFaceHeight);
  for (int i = 0; i < kFaceCount; ++i) DrawFace(canvas.cr(), i, i * kFaceWidth, 0);
  return canvas.Save(root, "ui/login/faces.png");
}

// Brass frame around a 76 x 64 slot with 6 pixels to spare on each side.
bool SelectionFrame(const std::string& root) {
  TCanvas canvas(kFaceWidth + 12, kFaceHeight + 12);
  cairo_t* cr = canvas.cr();
  // With even-odd filling, the inner rectangle cuts a 76 x 64 hole at (6, 6), so only the frame
  // ring is filled and both its edges are outlined.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRect(cr, 0.5, 0.5, kFaceWidth + 11, kFaceHeight + 11, 5);
  cairo_rectangle(cr, 6, 6, kFaceWidth, kFaceHeight);
  SetVerticalGradient(cr, 0, palette::kBrassLight, kFaceHeight + 12, palette::kBrassDark);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return canvas.Save(root, "ui/login/ramka.png");
}

// A brass arrow plate pointing left or right; pressed it sinks and darkens.
bool Arrow(const std::string& root, const char* path, bool right, bool pressed) {
  TCanvas canvas(kArrowW, kArrowH);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 0.5, 0.5, kArrowW - 1, kArrowH - 1, 4);
  SetVerticalGradient(cr, 0, pressed ? palette::kBrass : palette::kBrassLight, kArrowH,
                      pressed ? palette::kBrassDark : palette::kBrass);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Pressed moves the triangle one pixel down and right.
  double shift = pressed ? 1 : 0;
  // Right: tip at x 16, base at x 6; left: tip at x 5, base at x 15. The base runs from y 9 to y
  // 32, the tip sits at y 20.5.
  double tip = right ? kArrowW - 5 : 5, back = right ? 6 : kArrowW - 6;
  cairo_move_to(cr, tip + shift, kArrowH / 2.0 + shift);
  cairo_line_to(cr, back + shift, 9 + shift);
  cairo_line_to(cr, back + shift, kArrowH - 9 + shift);
  cairo_close_path(cr);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  return canvas.Save(root, path);
}

// Frames 0..2 Create, Select, Delete; 3..5 the same lit up.
bool Buttons(const std::string& root) {
  const char* labels[3] = {"CREATE", "SELECT", "DELETE"};
  // Six 164-pixel frames, 984 wide; labels[f % 3] makes frame 4 the lit SELECT.
  TCanvas canvas(kButtonW * 6, kButtonH);
  cairo_t* cr = canvas.cr();
  for (int f = 0; f < 6; ++f) {
    bool lit = f >= 3;
    double x = f * kButtonW;
    RoundedRect(cr, x + 0.5, 0.5, kButtonW - 1, kButtonH - 1, 6);
    SetVerticalGradient(cr, 0, lit ? palette::kBrassLight : palette::kOlive, kButtonH,
                        lit ? palette::kBrass : palette::kOliveDark);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    PaintText(cr, labels[f % 3], x + kButtonW / 2.0, 25, 17, lit ? palette::kOutline : palette::kKhakiLight,
              TTextAlign::kInkCentre);
  }
  return canvas.Save(root, "ui/login/buttons.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_login RESOURCE_FOLDER\n");
    return 2;
  }
  std::string root = argv[1];
  // The && chain stops at the first failing save and skips the remaining files, giving exit code
  // 1; a wrong argument count gives 2.
  bool ok = Background(root) && Faces(root) && SelectionFrame(root) && Arrow(root, "ui/login/left.png", false, false) &&
            Arrow(root, "ui/login/leftp.png", false, true) && Arrow(root, "ui/login/right.png", true, false) &&
            Arrow(root, "ui/login/rightp.png", true, true) && Buttons(root);
  return ok ? 0 : 1;
}
