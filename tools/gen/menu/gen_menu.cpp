// Writes the main menu, its buttons, the pictures a player can have on it,
// the log-out door, the about and victory pages and our logos:
// vx4gen_menu RESOURCE_FOLDER
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "menu_paint.h"
#include "panel_paint.h"
#include "photo.h"
#include "portrait.h"
#include "scene.h"

namespace {

using namespace menu_paint;

constexpr int kButtonW = 219, kButtonH = 49;
constexpr const char* kCaptions[8] = {"Quick missions", "New campaign", "Continue", "Web page",
                                      "Museum",         "About",        "Options",  "Exit"};
constexpr int kPictureX = 63, kPictureW = 620;

// The scenery cropped and tinted for one menu picture: where the window onto
// the 1024 x 768 scene lies, how large it is shown, the bomber's place and a
// colour wash for the time of day.
struct TView {
  double left, top, zoom;
  double bomberX, bomberY, angle, bomberScale;
  TRgb wash;
  double washAlpha;
};

void PaintView(cairo_t* cr, int w, int h, const TView& v) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_scale(cr, v.zoom, v.zoom);
  cairo_translate(cr, -v.left, -v.top);
  PaintSky(cr);
  PaintCloud(cr, 160, 200, 1.1);
  PaintCloud(cr, 700, 150, 0.8);
  PaintCloud(cr, 880, 330, 0.6);
  PaintLand(cr);
  PaintSmoke(cr, 640, 600, 150);
  PaintSmoke(cr, 820, 615, 110);
  PaintPlayerAircraft(cr, v.bomberX, v.bomberY, v.angle, v.bomberScale * 340);
  cairo_restore(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  SetColor(cr, v.wash, v.washAlpha);
  cairo_fill(cr);
}

// A picture frame of brass around (x, y, w, h).
void PaintFrame(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x - 6, y - 6, w + 12, h + 12);
  cairo_set_line_width(cr, 8);
  SetVerticalGradient(cr, y - 6, palette::kBrassLight, y + h + 6, palette::kBrassDark);
  cairo_stroke(cr);
  cairo_rectangle(cr, x - 10, y - 10, w + 20, h + 20);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
}

void PaintTitle(cairo_t* cr, const std::string& text, double x, double y, double size) {
  PaintText(cr, text, x, y, size, palette::kBrassLight, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  cairo_rectangle(cr, x - 180, y + 12, 360, 3);
  SetColor(cr, palette::kBrass);
  cairo_fill(cr);
}

// The log-out door with its sign; lit when pressed.
void PaintDoor(cairo_t* cr, double x, double y, bool pressed) {
  const TRgb light = pressed ? palette::kBrassLight : palette::kKhaki;
  RoundedRect(cr, x + 2, y + 2, 70, 58, 6);
  SetColor(cr, pressed ? Rgb(70, 60, 30) : Rgb(30, 34, 28));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, pressed ? palette::kBrassLight : palette::kSteelDark);
  cairo_stroke(cr);
  // Door frame, half open, and an arrow going out.
  cairo_rectangle(cr, x + 12, y + 10, 24, 36);
  SetColor(cr, light);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 12, y + 10);
  cairo_line_to(cr, x + 24, y + 14);
  cairo_line_to(cr, x + 24, y + 50);
  cairo_line_to(cr, x + 12, y + 46);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, x + 40, y + 28);
  cairo_line_to(cr, x + 60, y + 28);
  cairo_stroke(cr);
  PaintArrow(cr, x + 52, y + 20, 16, 16, 1, light);
  PaintText(cr, "Log out", x + 37, y + 58, 10, light, TTextAlign::kInkCentre, TTextStyle::kEngraved);
}

bool DrawMain(const std::string& root) {
  TCanvas canvas(1024, 768);
  cairo_t* cr = canvas.cr();
  PaintWall(cr, 1024, 768);
  PaintTitle(cr, "The Vx-4: Diving bomber", 373, 56, 34);
  // The player's picture hangs here (1..4 at y 132, 5..7 taller from y 92).
  PaintFrame(cr, kPictureX, 92, kPictureW, 380);
  cairo_rectangle(cr, kPictureX, 92, kPictureW, 380);
  SetColor(cr, Rgb(20, 22, 18));
  cairo_fill(cr);
  // The shorter pictures leave a band at the top: a caption lives there.
  PaintText(cr, "From the squadron's album", kPictureX + kPictureW / 2.0, 119, 16, palette::kKhaki,
            TTextAlign::kInkCentre, TTextStyle::kEngraved);
  // The profile card below it, with the log-out door at its left.
  PaintPanel(cr, 53, 486, 640, 220);
  PaintDoor(cr, 78, 501, false);
  PaintCardLabels(cr, 63, 486, false);
  // The button column.
  PaintPanel(cr, 730, 96, 259, 610);
  PaintText(cr, "Fly", 859, 112, 13, palette::kSteel, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  PaintText(cr, "Squadron", 859, 424, 13, palette::kSteel, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  PaintText(cr, "Leave", 859, 630, 13, palette::kSteel, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  return canvas.Save(root, "ui/main/main.png");
}

bool DrawButtonStrips(const std::string& root) {
  TCanvas normal(16 * kButtonW, kButtonH);
  for (int k = 0; k < 8; ++k) {
    PaintPlate(normal.cr(), 2 * k * kButtonW, 0, kButtonW, kButtonH, kCaptions[k], false, 21);
    PaintPlate(normal.cr(), (2 * k + 1) * kButtonW, 0, kButtonW, kButtonH, kCaptions[k], true, 21);
  }
  // Disabled: a dull steel plate with the caption worn off to grey.
  TCanvas disabled(8 * kButtonW, kButtonH);
  cairo_t* cr = disabled.cr();
  for (int k = 0; k < 8; ++k) {
    const double x = k * kButtonW;
    RoundedRect(cr, x + 1, 1, kButtonW - 2, kButtonH - 2, 8);
    SetVerticalGradient(cr, 0, Rgb(92, 96, 90), kButtonH, Rgb(52, 56, 50));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, palette::kOutline);
    cairo_stroke(cr);
    PaintText(cr, kCaptions[k], x + kButtonW / 2.0, 32, 21, Rgb(128, 132, 124), TTextAlign::kInkCentre,
              TTextStyle::kEngraved);
  }
  return normal.Save(root, "ui/main/Buttons2.png") && disabled.Save(root, "ui/main/Buttons3.png");
}

bool DrawPictures(const std::string& root) {
  const TView views[7] = {
      {180, 140, 1.0, 430, 330, 32, 1.15, Rgb(0, 0, 0), 0.0},       // the dive at dusk
      {40, 220, 1.0, 330, 380, -8, 0.9, Rgb(255, 190, 120), 0.15},  // low over the fields, sunset
      {300, 60, 0.9, 620, 260, 12, 1.3, Rgb(60, 90, 140), 0.25},    // climbing into the blue
      {260, 300, 1.25, 600, 470, 45, 0.8, Rgb(40, 20, 10), 0.2},    // steep dive at the smoke
      {120, 100, 0.85, 420, 300, 20, 1.0, Rgb(0, 0, 0), 0.0},       // wide sky
      {0, 80, 0.8, 520, 380, -4, 1.4, Rgb(20, 30, 60), 0.45},       // night sortie
      {200, 40, 0.8, 560, 220, 28, 0.7, Rgb(255, 240, 200), 0.12},  // high and far
  };
  bool ok = true;
  for (int i = 0; i < 7; ++i) {
    const int h = i < 4 ? 340 : 380;
    TCanvas canvas(kPictureW, h);
    PaintView(canvas.cr(), kPictureW, h, views[i]);
    ok &= canvas.Save(root, "ui/main/0" + std::to_string(i + 1) + ".png");
  }
  return ok;
}

bool DrawLogout(const std::string& root) {
  TCanvas canvas(74, 62);
  PaintDoor(canvas.cr(), 0, 0, true);
  return canvas.Save(root, "ui/login/logout.png");
}

// A page: the scene at the top, a title, a text panel and the OK plate.
bool DrawPage(const std::string& root, const std::string& path, const std::string& title, const TView& view,
              double panelX, double panelY, double panelW, double panelH,
              const std::function<void(cairo_t*)>& extra = nullptr) {
  TCanvas canvas(1024, 768);
  cairo_t* cr = canvas.cr();
  PaintWall(cr, 1024, 768);
  PaintView(cr, 1024, 768, view);
  cairo_rectangle(cr, 0, 0, 1024, 768);
  SetVerticalGradient(cr, 0, Rgb(0, 0, 0), 768, Rgb(0, 0, 0));
  cairo_paint_with_alpha(cr, 0.0);
  PaintTitle(cr, title, 512, 72, 40);
  PaintPanel(cr, panelX, panelY, panelW, panelH);
  cairo_rectangle(cr, panelX + 8, panelY + 8, panelW - 16, panelH - 16);
  SetColor(cr, Rgb(16, 18, 14), 0.75);
  cairo_fill(cr);
  PaintPlate(cr, 414, 719, 200, 32, "OK", false);
  if (extra) extra(cr);
  return canvas.Save(root, path);
}

// The victory page's left half: a print of the squadron in formation over
// the fields, pinned above the pilot's service record (face, dates, ribbons:
// the game writes it on the dark plate below the print).
constexpr int kPrintX = 78, kPrintY = 150;
constexpr int kRecordX = 40, kRecordY = 454, kRecordW = 392, kRecordH = 246;

void PaintVictoryPrint(cairo_t* cr) {
  constexpr int kW = 330, kH = 250;
  cairo_surface_t* photo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* p = cairo_create(photo);
  cairo_save(p);
  cairo_scale(p, kW / 700.0, kW / 700.0);
  cairo_translate(p, -160, -260);
  PaintSky(p);
  PaintCloud(p, 300, 330, 1.0);
  PaintCloud(p, 700, 300, 0.8);
  PaintLand(p);
  PaintSmoke(p, 720, 600, 140);
  cairo_restore(p);
  PaintPlayerAircraft(p, 150, 110, -6, 120);
  PaintPlayerAircraft(p, 245, 70, -6, 90);
  PaintPlayerAircraft(p, 70, 62, -6, 80);
  cairo_destroy(p);
  AgePhotograph(photo, 1945);
  PaintPrint(cr, photo, kPrintX, kPrintY, 10, -3);
  cairo_surface_destroy(photo);
  cairo_save(cr);
  cairo_translate(cr, kPrintX + kW / 2.0, kPrintY + kH / 2.0);
  cairo_rotate(cr, -3 * M_PI / 180);
  PaintText(cr, "Our squadron over the front, May 1945", 0, kH / 2.0 + 21, 13, Rgb(60, 56, 48), TTextAlign::kInkCentre);
  cairo_restore(cr);
  PaintPanel(cr, kRecordX, kRecordY, kRecordW, kRecordH);
  cairo_rectangle(cr, kRecordX + 8, kRecordY + 8, kRecordW - 16, kRecordH - 16);
  SetColor(cr, Rgb(16, 18, 14), 0.75);
  cairo_fill(cr);
}

bool DrawPages(const std::string& root) {
  const TView about{180, 140, 1.0, 430, 300, 20, 1.2, Rgb(0, 0, 0), 0.1};
  const TView victory{0, 60, 1.0, 230, 360, 10, 1.0, Rgb(255, 200, 120), 0.2};
  return DrawPage(root, "ui/about/about.png", "About the game", about, 56, 313, 919, 397) &&
         DrawPage(root, "ui\\end\\Victory.png", "Victory", victory, 446, 140, 512, 560, PaintVictoryPrint);
}

// Our logos: the team's emblem (a brass-rimmed badge with the red star and
// our diving aircraft, over a ribbon with the name), then the tools the
// game is made with.
bool DrawLogos(const std::string& root) {
  TCanvas team(520, 300);
  cairo_t* cr = team.cr();
  const double cx = 260, cy = 112, r = 92;
  // The badge: brass rim, dark enamel field lit from the top left.
  cairo_arc(cr, cx, cy, r + 8, 0, 2 * M_PI);
  SetVerticalGradient(cr, cy - r, palette::kBrassLight, cy + r, palette::kBrassDark);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* field = cairo_pattern_create_radial(cx - 30, cy - 30, 10, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(field, 0, 0.27, 0.31, 0.22);
  cairo_pattern_add_color_stop_rgb(field, 1, 0.10, 0.12, 0.08);
  cairo_set_source(cr, field);
  cairo_fill(cr);
  cairo_pattern_destroy(field);
  cairo_arc(cr, cx, cy, r - 7, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kBrass, 0.8);
  cairo_stroke(cr);
  // The star, and the aircraft diving across it.
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, sr = i % 2 ? 26 : 66;
    cairo_line_to(cr, cx + sr * std::cos(a), cy + 4 + sr * std::sin(a));
  }
  cairo_close_path(cr);
  SetVerticalGradient(cr, cy - 66, Rgb(220, 70, 50), cy + 66, palette::kSignalRed);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, palette::kBrassLight);
  cairo_stroke(cr);
  PaintPlayerAircraft(cr, cx + 4, cy + 2, 28, 170);
  // The ribbon: a scroll across the foot of the badge with folded ends.
  const double top = 186, h = 40;
  for (int side : {-1, 1}) {
    const double outer = cx + side * 230, inner = cx + side * 170;
    cairo_move_to(cr, inner, top + 12);
    cairo_line_to(cr, outer, top + 12);
    cairo_line_to(cr, outer - side * 18, top + 12 + h / 2);
    cairo_line_to(cr, outer, top + 12 + h);
    cairo_line_to(cr, inner, top + 12 + h);
    cairo_close_path(cr);
    SetColor(cr, Rgb(120, 26, 20));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, cx - 190, top, 380, h);
  SetVerticalGradient(cr, top, Rgb(206, 60, 44), top + h, Rgb(140, 30, 22));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kBrassLight);
  cairo_stroke(cr);
  PaintText(cr, "VX-4 WORKSHOP", cx, top + 30, 28, palette::kBrassLight, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  PaintText(cr, "presents", cx, 288, 18, palette::kKhaki, TTextAlign::kInkCentre, TTextStyle::kEngraved);

  TCanvas tools(620, 200);
  cr = tools.cr();
  PaintText(cr, "Made with free software", 310, 50, 28, palette::kKhakiLight, TTextAlign::kInkCentre,
            TTextStyle::kEngraved);
  PaintText(cr, "SDL2  -  cairo  -  libpng  -  libjpeg-turbo  -  libvorbis  -  FLTK", 310, 110, 18,
            palette::kBrassLight, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  PaintText(cr, "on Debian GNU/Linux", 310, 160, 18, palette::kKhaki, TTextAlign::kInkCentre, TTextStyle::kEngraved);
  return team.Save(root, "ui\\logos\\workshop.png") && tools.Save(root, "ui\\logos\\made_with.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_menu RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  const bool ok = DrawMain(root) && DrawButtonStrips(root) && DrawPictures(root) && DrawLogout(root) &&
                  DrawPages(root) && DrawLogos(root);
  return ok ? 0 : 1;
}
