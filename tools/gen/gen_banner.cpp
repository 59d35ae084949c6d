// Writes the music title banner: a strip of 30 frames of 291 x 65, a brass
// framed plate whose middle stays dark and quiet for the track title (drawn
// over it, centred 145 px in and 23 px down), with a spinning record on the
// left and a dancing level meter on the right. Frame k is shown at
// (now / 67) mod 30, so the strip loops in two seconds.
//   vx4gen_banner RESOURCE_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "paint.h"

namespace {

constexpr int kFrameW = 291;
constexpr int kFrameH = 65;
constexpr int kFrames = 30;

// The plate: shadow, brass rim, dark olive face with a sunken title slot.
void DrawPlate(cairo_t* cr) {
  RoundedRect(cr, 3, 4, kFrameW - 5, kFrameH - 6, 10);
  SetColor(cr, palette::kOutline, 0.45);
  cairo_fill(cr);
  RoundedRect(cr, 1, 1, kFrameW - 5, kFrameH - 6, 10);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 1, 0, kFrameH - 5);
  cairo_pattern_add_color_stop_rgb(rim, 0, palette::kBrassLight.r, palette::kBrassLight.g, palette::kBrassLight.b);
  cairo_pattern_add_color_stop_rgb(rim, 0.5, palette::kBrass.r, palette::kBrass.g, palette::kBrass.b);
  cairo_pattern_add_color_stop_rgb(rim, 1, palette::kBrassDark.r, palette::kBrassDark.g, palette::kBrassDark.b);
  cairo_set_source(cr, rim);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(rim);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);

  RoundedRect(cr, 5, 5, kFrameW - 13, kFrameH - 14, 7);
  SetVerticalGradient(cr, 5, palette::kOliveDark, kFrameH - 9, palette::kOutline);
  cairo_fill(cr);

  // The title slot, from x 62 to 228: the text is centred at x 145.
  RoundedRect(cr, 62, 12, 166, 29, 5);
  SetColor(cr, palette::kOutline, 0.85);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kBrassDark);
  cairo_stroke(cr);

  // Rivets in the corners of the face.
  for (double x : {10.0, kFrameW - 14.0})
    for (double y : {10.0, kFrameH - 14.0}) {
      cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
      SetColor(cr, palette::kBrassLight);
      cairo_fill(cr);
    }
}

// A record turning one groove mark per frame: a full turn takes the loop.
void DrawRecord(cairo_t* cr, int frame) {
  const double cx = 34, cy = 28, r = 19;
  const double turn = 2 * M_PI * frame / kFrames;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.7);
  for (double g = 7; g < r - 1; g += 2.4) {
    cairo_arc(cr, cx, cy, g, 0, 2 * M_PI);
    SetColor(cr, palette::kSteelDark, 0.8);
    cairo_stroke(cr);
  }
  // The sheen sits still while the label turns under it.
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, r - 1, -2.4, -1.9);
  cairo_close_path(cr);
  SetColor(cr, palette::kSteelLight, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
  SetColor(cr, palette::kSignalRed);
  cairo_fill(cr);
  cairo_move_to(cr, cx + 1.5 * std::cos(turn), cy + 1.5 * std::sin(turn));
  cairo_line_to(cr, cx + 5.5 * std::cos(turn), cy + 5.5 * std::sin(turn));
  cairo_set_line_width(cr, 1.4);
  SetColor(cr, palette::kKhakiLight);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 1.2, 0, 2 * M_PI);
  SetColor(cr, palette::kOutline);
  cairo_fill(cr);
  // The tone arm rests on the outer grooves.
  cairo_move_to(cr, cx + 21, cy - 16);
  cairo_line_to(cr, cx + 10, cy + 9);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kSteelLight);
  cairo_stroke(cr);
}

// Five bars whose heights follow slow waves that all repeat within the loop.
void DrawMeter(cairo_t* cr, int frame) {
  const double left = 238, bottom = 45, barW = 6, gap = 3, maxH = 30;
  const double t = 2 * M_PI * frame / kFrames;
  for (int i = 0; i < 5; ++i) {
    const double level = 0.35 + 0.3 * std::sin(t * (i % 3 + 1) + i * 1.3) + 0.25 * std::sin(t * 2 + i * 2.1);
    const int lit = static_cast<int>(std::lround(std::clamp(level, 0.1, 1.0) * 8));
    const double x = left + i * (barW + gap);
    for (int k = 0; k < 8; ++k) {
      const double y = bottom - (k + 1) * (maxH / 8);
      cairo_rectangle(cr, x, y + 0.5, barW, maxH / 8 - 1);
      const TRgb& c = k >= 6 ? palette::kSignalRed : palette::kBrassLight;
      SetColor(cr, k < lit ? c : palette::kOliveDark, k < lit ? 1.0 : 0.9);
      cairo_fill(cr);
    }
  }
}

bool DrawBanner(const std::string& root) {
  TCanvas canvas(kFrameW * kFrames, kFrameH);
  cairo_t* cr = canvas.cr();
  for (int frame = 0; frame < kFrames; ++frame) {
    cairo_save(cr);
    cairo_rectangle(cr, frame * kFrameW, 0, kFrameW, kFrameH);
    cairo_clip(cr);
    cairo_translate(cr, frame * kFrameW, 0);
    DrawPlate(cr);
    DrawRecord(cr, frame);
    DrawMeter(cr, frame);
    cairo_restore(cr);
  }
  return canvas.Save(root, "ui/main/gl.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_banner RESOURCE_FOLDER\n");
    return 2;
  }
  return DrawBanner(argv[1]) ? 0 : 1;
}
