// Writes the options screen: the background with every control in its
// resting look, and the small pictures that mark a control pressed or
// chosen, each the size of its control: vx4gen_options RESOURCE_FOLDER
#include <cstdio>
#include <string>

#include "menu_paint.h"

namespace {

using namespace menu_paint;

// Every picture this program writes goes under this folder, inside the resource root given on the
// command line.
const std::string kFolder = "ui/options/";

// A control's area in screen pixels: top-left corner x, y and size w, h. The same boxes place the
// resting controls on the background and give each marker picture its size.
struct TBox {
  double x, y, w, h;
};

// The three colour-depth plates, 62 by 27, side by side. Their captions, in the same order, also
// become the marker file names 16.png, 24.png and 32.png.
constexpr TBox kDepth[3] = {{92, 145, 62, 27}, {158, 145, 62, 27}, {223, 145, 62, 27}};
constexpr const char* kDepthCaption[3] = {"16", "24", "32"};
// The value field between these two is the 55-wide socket at x 160, which has no box constant of
// its own.
constexpr TBox kRefreshDown{125, 214, 32, 27}, kRefreshUp{218, 214, 32, 27};
// The first three checkboxes stack 44 px apart in the left panel. The fourth sits in the middle
// panel, so DrawBackground draws it on its own with the flying options.
constexpr TBox kChecks[4] = {{262, 262, 42, 27}, {262, 306, 42, 27}, {262, 350, 42, 27}, {562, 130, 42, 27}};
constexpr const char* kCheckCaption[4] = {"Smooth images", "Vertical sync", "In a window", "Highlight units"};
// Aiming-marker pair at y 363 and key-set pair at y 500, with the left arrows at x 376 and the
// right ones at x 577. DrawBackground picks each arrow's direction from its x.
constexpr TBox kArrows[4] = {{376, 363, 25, 27}, {577, 363, 25, 27}, {376, 500, 25, 27}, {577, 500, 25, 27}};
// The index also selects the pictogram kind in PaintMouseAndKeys: 0 Mouse, 1 Keys, 2 Pad.
constexpr TBox kModes[3] = {{366, 409, 73, 53}, {453, 409, 75, 53}, {540, 409, 73, 53}};
constexpr const char* kModeCaption[3] = {"Mouse", "Keys", "Pad"};
// Index 0 is the music row and index 1 the sound row, 69 px lower. kOff, kMinus, kPlus and kSlider
// share this index.
constexpr TBox kOff[2] = {{56, 429, 31, 24}, {56, 498, 31, 24}};
constexpr TBox kMinus[2] = {{99, 428, 32, 27}, {99, 497, 32, 27}};
constexpr TBox kPlus[2] = {{279, 428, 32, 27}, {279, 497, 32, 27}};
constexpr TBox kSlider[2] = {{134, 430, 142, 23}, {134, 499, 142, 23}};
constexpr TBox kButtons[3] = {{708, 570, 200, 32}, {708, 625, 200, 32}, {708, 680, 200, 32}};
constexpr const char* kButtonCaption[3] = {"OK", "Cancel", "Default"};
// Pairs by index with kKeyRowY. Rows step 21 px within a group, and the wider gaps (222 to 262,
// 346 to 387) leave room for the group headings.
constexpr const char* kKeyLabels[14] = {
    "Nose up",       "Nose down",    "Turn left",  "Turn right",  "Engines",  "Throttle low", "Throttle normal",
    "Throttle high", "Landing gear", "23 mm guns", "7.62 mm gun", "All guns", "Bombs",        "Camera, crates"};
constexpr int kKeyRowY[14] = {159, 180, 201, 222, 262, 283, 304, 325, 346, 387, 408, 429, 450, 471};

const TRgb kLabel = palette::kBrassLight;
const TRgb kSubLabel = palette::kKhakiLight;

// Draws the pictogram for mode `kind` with its top-left key cap at (x, y). Kind 0 gives a key cap
// beside a mouse, 1 gives two key caps 24 px apart, and any other value gives a pad with a cross
// and a button. The line width is left at 2.
void PaintMouseAndKeys(cairo_t* cr, double x, double y, int kind, const TRgb& colour) {
  // Small pictograms: a key cap, a mouse, or a pad.
  SetColor(cr, colour);
  cairo_set_line_width(cr, 2);
  // Only the pad goes without the key cap at the origin, because it draws its own wider outline.
  if (kind != 2) {
    RoundedRect(cr, x, y, 18, 16, 3);
    cairo_stroke(cr);
  }
  if (kind == 0) {
    RoundedRect(cr, x + 26, y - 4, 14, 22, 7);
    cairo_stroke(cr);
    // The mouse's button divider, running 9 px down from its top.
    cairo_move_to(cr, x + 33, y - 4);
    cairo_line_to(cr, x + 33, y + 5);
    cairo_stroke(cr);
  } else if (kind == 1) {
    RoundedRect(cr, x + 24, y, 18, 16, 3);
    cairo_stroke(cr);
  } else {
    RoundedRect(cr, x + 2, y, 38, 18, 8);
    cairo_stroke(cr);
    // 6.3 radians is just over 2π, so this is a full filled circle.
    cairo_arc(cr, x + 30, y + 9, 2.5, 0, 6.3);
    cairo_fill(cr);
    cairo_move_to(cr, x + 8, y + 9);
    cairo_line_to(cr, x + 16, y + 9);
    cairo_move_to(cr, x + 12, y + 5);
    cairo_line_to(cr, x + 12, y + 13);
    cairo_stroke(cr);
  }
}

// Paints back to front, so each panel must come before the sockets on it. Later paint covers
// earlier paint. Returns whether options.png was saved.
bool DrawBackground(const std::string& root) {
  TCanvas canvas(1024, 768);
  cairo_t* cr = canvas.cr();
  PaintWall(cr, 1024, 768);
  PaintText(cr, "OPTIONS", 512, 62, 40, kLabel, TTextAlign::kInkCentre, TTextStyle::kEngraved);

  // Left: video and sound.
  PaintPanel(cr, 36, 96, 298, 452);
  PaintText(cr, "Colour depth", 56, 136, 16, kSubLabel, TTextAlign::kInkLeft, TTextStyle::kEngraved);
  for (int i = 0; i < 3; ++i)
    PaintPlate(cr, kDepth[i].x, kDepth[i].y, kDepth[i].w, kDepth[i].h, kDepthCaption[i], false, 15);
  PaintText(cr, "Refresh rate (Hz)", 56, 205, 16, kSubLabel, TTextAlign::kInkLeft, TTextStyle::kEngraved);
  PaintSocket(cr, kRefreshDown.x, kRefreshDown.y, kRefreshDown.w, kRefreshDown.h);
  PaintSign(cr, kRefreshDown.x, kRefreshDown.y, kRefreshDown.w, kRefreshDown.h, false, palette::kSteel);
  PaintSocket(cr, kRefreshUp.x, kRefreshUp.y, kRefreshUp.w, kRefreshUp.h);
  PaintSign(cr, kRefreshUp.x, kRefreshUp.y, kRefreshUp.w, kRefreshUp.h, true, palette::kSteel);
  PaintSocket(cr, 160, 214, 55, 27);
  for (int i = 0; i < 3; ++i) {
    // A baseline 19 px below the box top lines the caption up with the middle of the 27-high
    // socket.
    PaintText(cr, kCheckCaption[i], 56, kChecks[i].y + 19, 16, kSubLabel, TTextAlign::kInkLeft, TTextStyle::kEngraved);
    PaintSocket(cr, kChecks[i].x, kChecks[i].y, kChecks[i].w, kChecks[i].h);
  }
  const char* volumeCaption[2] = {"Music", "Sound"};
  for (int i = 0; i < 2; ++i) {
    PaintText(cr, volumeCaption[i], 56, kOff[i].y - 8, 16, kSubLabel, TTextAlign::kInkLeft, TTextStyle::kEngraved);
    PaintSocket(cr, kOff[i].x, kOff[i].y, kOff[i].w, kOff[i].h);
    // Centred on the socket: 56 + 31 / 2 = 71.5, with its baseline 16 px below the top.
    PaintText(cr, "off", kOff[i].x + kOff[i].w / 2, kOff[i].y + 16, 11, palette::kSteel, TTextAlign::kInkCentre,
              TTextStyle::kEngraved);
    PaintSocket(cr, kMinus[i].x, kMinus[i].y, kMinus[i].w, kMinus[i].h);
    PaintSign(cr, kMinus[i].x, kMinus[i].y, kMinus[i].w, kMinus[i].h, false, palette::kSteel);
    PaintSocket(cr, kPlus[i].x, kPlus[i].y, kPlus[i].w, kPlus[i].h);
    PaintSign(cr, kPlus[i].x, kPlus[i].y, kPlus[i].w, kPlus[i].h, true, palette::kSteel);
    // Slider track, the knob runs along its middle.
    const TBox& s = kSlider[i];
    PaintSocket(cr, s.x, s.y, s.w, s.h);
    // A 2-px groove centred in the track: for the music slider, 430 + 11.5 - 1 = 440.5.
    cairo_rectangle(cr, s.x + 2, s.y + s.h / 2 - 1, s.w - 4, 2);
    SetColor(cr, palette::kBrassDark);
    cairo_fill(cr);
    for (int t = 0; t <= 10; ++t) {
      // Eleven ticks, t = 0 to 10, spread over w - 2 = 140 px, one every 14 px from x 135 to 275.
      cairo_rectangle(cr, s.x + 1 + t * (s.w - 2) / 10.0, s.y + s.h - 5, 1, 4);
      SetColor(cr, palette::kSteel, 0.8);
      cairo_fill(cr);
    }
  }

  // Middle: flying options.
  PaintPanel(cr, 346, 96, 288, 452);
  // Caption at x 376, the left edge of the middle panel's content.
  PaintText(cr, kCheckCaption[3], 376, kChecks[3].y + 19, 16, kSubLabel, TTextAlign::kInkLeft, TTextStyle::kEngraved);
  PaintSocket(cr, kChecks[3].x, kChecks[3].y, kChecks[3].w, kChecks[3].h);
  PaintText(cr, "Aiming marker", 489, 352, 16, kSubLabel, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  PaintText(cr, "Key set", 489, 490, 16, kSubLabel, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  for (const TBox& a : kArrows) {
    PaintSocket(cr, a.x, a.y, a.w, a.h);
    // Arrows right of x 500 point right (+1), the others left (-1).
    PaintArrow(cr, a.x, a.y, a.w, a.h, a.x > 500 ? 1 : -1, palette::kSteel);
  }
  // The two display fields sit between each arrow pair, from x 404 to 574.
  PaintSocket(cr, 404, 363, 170, 27);
  PaintSocket(cr, 404, 500, 170, 27);
  for (int i = 0; i < 3; ++i) {
    PaintSocket(cr, kModes[i].x, kModes[i].y, kModes[i].w, kModes[i].h);
    // The offset (15, 10) and the caption baseline 46 are repeated in the glowing marker pictures,
    // plus their 5-px margin, so the two line up.
    PaintMouseAndKeys(cr, kModes[i].x + 15, kModes[i].y + 10, i, palette::kSteel);
    PaintText(cr, kModeCaption[i], kModes[i].x + kModes[i].w / 2, kModes[i].y + 46, 12, palette::kSteel,
              TTextAlign::kInkCentre, TTextStyle::kEngraved);
  }

  // Right: the key list.
  PaintPanel(cr, 646, 96, 334, 452);
  PaintText(cr, "Controls", 813, 130, 18, kLabel, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  for (int i = 0; i < 14; ++i) {
    PaintText(cr, kKeyLabels[i], 664, kKeyRowY[i] + 14, 14, kSubLabel, TTextAlign::kInkLeft, TTextStyle::kEngraved);
    // Raised 2 px so that the 21-high socket frames the row's text.
    PaintSocket(cr, 862, kKeyRowY[i] - 2, 107, 21);  // wider than the click cell: long key names
  }
  // Each heading sits about 9 px above the first row of its group: 159 → 150, 262 → 254, 387 →
  // 379.
  PaintText(cr, "Flight", 664, 150, 11, palette::kSteel, TTextAlign::kInkLeft, TTextStyle::kEngraved);
  PaintText(cr, "Engines and gear", 664, 254, 11, palette::kSteel, TTextAlign::kInkLeft, TTextStyle::kEngraved);
  PaintText(cr, "Weapons", 664, 379, 11, palette::kSteel, TTextAlign::kInkLeft, TTextStyle::kEngraved);

  // Bottom: help line and the three buttons.
  PaintPanel(cr, 36, 558, 598, 190);
  for (int i = 0; i < 3; ++i)
    PaintPlate(cr, kButtons[i].x, kButtons[i].y, kButtons[i].w, kButtons[i].h, kButtonCaption[i], false);
  return canvas.Save(root, kFolder + "options.png");
}

// One marking picture of w x h drawn by `paint` at its origin.
template <typename Paint>
bool Marker(const std::string& root, const std::string& name, double w, double h, Paint paint) {
  // The sizes are whole numbers, so the int cast loses nothing. The canvas origin stands for the
  // control's top-left corner.
  TCanvas canvas(static_cast<int>(w), static_cast<int>(h));
  paint(canvas.cr());
  return canvas.Save(root, kFolder + name);
}

bool DrawMarkers(const std::string& root) {
  // `ok &=` still attempts every marker after a failure, and returns false if any Save failed.
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    // Capturing i by reference holds, because Marker calls the lambda before the loop moves on.
    ok &= Marker(root, std::string(kDepthCaption[i]) + ".png", 62, 27,
                 [&](cairo_t* cr) { PaintLitSocket(cr, 0, 0, 62, 27, kDepthCaption[i]); });
  }
  ok &= Marker(root, "plus.png", 32, 27, [](cairo_t* cr) {
    // An empty caption makes PaintLitSocket skip its text.
    PaintLitSocket(cr, 0, 0, 32, 27, "");
    PaintSign(cr, 0, 0, 32, 27, true, palette::kOutline);
  });
  ok &= Marker(root, "minus.png", 32, 27, [](cairo_t* cr) {
    PaintLitSocket(cr, 0, 0, 32, 27, "");
    PaintSign(cr, 0, 0, 32, 27, false, palette::kOutline);
  });
  ok &= Marker(root, "arrowL.png", 25, 27, [](cairo_t* cr) {
    PaintLitSocket(cr, 0, 0, 25, 27, "");
    PaintArrow(cr, 0, 0, 25, 27, -1, palette::kOutline);
  });
  ok &= Marker(root, "arrowR.png", 25, 27, [](cairo_t* cr) {
    PaintLitSocket(cr, 0, 0, 25, 27, "");
    PaintArrow(cr, 0, 0, 25, 27, 1, palette::kOutline);
  });
  // The checked look is the dark resting socket with a brass check, not a lit socket.
  ok &= Marker(root, "check.png", 42, 27, [](cairo_t* cr) {
    PaintSocket(cr, 0, 0, 42, 27);
    PaintCheck(cr, 0, 0, 42, 27, palette::kBrassLight);
  });
  // Lit red instead of PaintLitSocket's default brass light.
  ok &= Marker(root, "off.png", 31, 24, [](cairo_t* cr) { PaintLitSocket(cr, 0, 0, 31, 24, "", Rgb(230, 70, 50)); });
  // The control-mode pictures are drawn 5 px up and left of their areas,
  // with a glow around them.
  const char* modeFiles[3] = {"key-mouse.png", "key-only.png", "key-joy.png"};
  for (int i = 0; i < 3; ++i) {
    // 10 px larger than the box, for a 5-px glow margin on each side: Mouse 73 by 53 gives 83 by
    // 63.
    const double w = kModes[i].w + 10, h = kModes[i].h + 10;
    ok &= Marker(root, modeFiles[i], w, h, [&](cairo_t* cr) {
      RoundedRect(cr, 1, 1, w - 2, h - 2, 8);
      SetColor(cr, palette::kBrassLight, 0.35);
      cairo_fill(cr);
      PaintLitSocket(cr, 5, 5, kModes[i].w, kModes[i].h, "");
      // Here (20, 15) is the 5-px margin plus the background's (15, 10) offset, and 51 is 5 + 46.
      PaintMouseAndKeys(cr, 20, 15, i, palette::kOutline);
      PaintText(cr, kModeCaption[i], 5 + kModes[i].w / 2, 51, 12, palette::kOutline, TTextAlign::kInkCentre,
                TTextStyle::kEngraved);
    });
  }
  // The knob is 9 by 24, one pixel taller than the 23-high track.
  ok &= Marker(root, "slider.png", 9, 24, [](cairo_t* cr) {
    RoundedRect(cr, 0.5, 0.5, 8, 23, 3);
    SetVerticalGradient(cr, 0, palette::kBrassLight, 24, palette::kBrassDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, palette::kOutline);
    cairo_stroke(cr);
  });
  // The pressed OK and Cancel are shared with the other screens (the
  // difficulty screen's generator writes them); Default is ours alone.
  ok &= Marker(root, "default.png", 200, 32,
               [&](cairo_t* cr) { PaintPlate(cr, 0, 0, 200, 32, kButtonCaption[2], true); });
  return ok;
}

}  // namespace

// Exits with 2 on wrong arguments, 1 if any picture fails, and 0 otherwise. Through &&,
// DrawMarkers is skipped when the background fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_options RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  return DrawBackground(root) && DrawMarkers(root) ? 0 : 1;
}
