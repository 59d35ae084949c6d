// Writes the post-flight pictures: the results sheet, the strip of 22
// badges, the empty medal place, one picture per award of data/awards.ini
// and the strip of 37 medal ribbons of the profile card:
//   vx4gen_postfly RESOURCE_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "panel_paint.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kBadgeW = 46, kBadgeH = 40, kBadgeFrames = 22;
constexpr int kRibbonFrame = 40, kRibbonBits = 37;
constexpr int kMedalW = 190, kMedalH = 262;

void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// --- the awards ---------------------------------------------------------------

enum class TShape { kDisc, kStar, kCross, kGoldStar };

// One award: its first bit and grades (as in data/awards.ini), its picture
// and the look of its ribbon and medal.
struct TAwardArt {
  int id;
  int grades;
  const char* file;
  TRgb ribbon[3];  // edge, middle, centre stripe
  TShape shape;
  TRgb metal;
};

constexpr TRgb kSilver = Rgb(200, 204, 210), kGold = Rgb(236, 196, 84), kRed = Rgb(196, 40, 36);
constexpr TRgb kGrey = Rgb(130, 134, 140), kBlue = Rgb(60, 92, 170), kGreen = Rgb(58, 128, 70);
constexpr TRgb kYellow = Rgb(240, 210, 70), kWhite = Rgb(240, 240, 236), kBlack = Rgb(30, 30, 30);
constexpr TRgb kOrange = Rgb(236, 130, 40), kClaret = Rgb(120, 24, 40), kSky = Rgb(110, 170, 220);

const std::vector<TAwardArt>& Awards() {
  static const std::vector<TAwardArt> awards = {
      {0, 1, "courage.png", {kGrey, kGrey, kBlue}, TShape::kDisc, kSilver},
      {1, 1, "battle_merit.png", {kGrey, kYellow, kGrey}, TShape::kDisc, kSilver},
      {2, 1, "odessa.png", {kOrange, kSky, kOrange}, TShape::kDisc, kSilver},
      {3, 1, "sevastopol.png", {kBlue, kGreen, kBlue}, TShape::kDisc, kSilver},
      {4, 1, "leningrad.png", {kGreen, kOrange, kGreen}, TShape::kDisc, kSilver},
      {5, 1, "caucasus.png", {kGreen, kBlue, kWhite}, TShape::kDisc, kSilver},
      {6, 1, "polar.png", {kSky, kWhite, kGreen}, TShape::kDisc, kSilver},
      {7, 1, "belgrade.png", {kGreen, kBlue, kRed}, TShape::kDisc, kSilver},
      {8, 1, "warsaw.png", {kBlue, kRed, kWhite}, TShape::kDisc, kSilver},
      {9, 1, "prague.png", {kBlue, kWhite, kRed}, TShape::kDisc, kSilver},
      {10, 1, "budapest.png", {kOrange, kBlue, kOrange}, TShape::kDisc, kSilver},
      {11, 1, "vienna.png", {kSky, kBlue, kSky}, TShape::kDisc, kSilver},
      {12, 1, "koenigsberg.png", {kOrange, kBlack, kGreen}, TShape::kDisc, kSilver},
      {13, 1, "berlin.png", {kRed, kBlack, kOrange}, TShape::kDisc, kSilver},
      {14, 1, "victory.png", {kRed, kBlack, kOrange}, TShape::kDisc, kGold},
      {15, 5, "red_star.png", {kClaret, kClaret, kGrey}, TShape::kStar, kRed},
      {20, 4, "red_banner.png", {kRed, kWhite, kRed}, TShape::kCross, kGold},
      {24, 2, "patriotic_war.png", {kClaret, kRed, kClaret}, TShape::kStar, kGold},
      {26, 3, "nevsky.png", {kBlue, kSky, kBlue}, TShape::kCross, kSilver},
      {29, 1, "moscow.png", {kRed, kGreen, kRed}, TShape::kDisc, kGold},
      {30, 1, "stalingrad.png", {palette::kOlive, kRed, palette::kOlive}, TShape::kDisc, kSilver},
      {31, 1, "kiev.png", {kBlue, kYellow, kBlue}, TShape::kDisc, kSilver},
      {32, 1, "kutuzov.png", {kBlue, kOrange, kBlue}, TShape::kCross, kGold},
      {33, 1, "khmelnitsky.png", {kSky, kGold, kSky}, TShape::kStar, kSilver},
      {34, 3, "gold_star.png", {kRed, kRed, kRed}, TShape::kGoldStar, kGold},
  };
  return awards;
}

// A vertical ribbon block w x h at (x, y) in three stripe colours.
void Ribbon(cairo_t* cr, double x, double y, double w, double h, const TRgb (&c)[3]) {
  const double widths[] = {0.2, 0.2, 0.2, 0.2, 0.2};
  const TRgb stripes[] = {c[0], c[1], c[2], c[1], c[0]};
  double sx = x;
  for (int i = 0; i < 5; ++i) {
    cairo_rectangle(cr, sx, y, w * widths[i] + 0.5, h);
    SetColor(cr, stripes[i]);
    cairo_fill(cr);
    sx += w * widths[i];
  }
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
}

// The medal itself centred on (cx, cy) with radius r.
void MedalBody(cairo_t* cr, const TAwardArt& a, double cx, double cy, double r) {
  switch (a.shape) {
    case TShape::kDisc:
      cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
      FillAndOutline(cr, a.metal, 2);
      cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * kPi);
      cairo_set_line_width(cr, 1.5);
      SetColor(cr, palette::kOutline, 0.6);
      cairo_stroke(cr);
      Star(cr, cx, cy, r * 0.45, r * 0.18);
      FillAndOutline(cr, kRed, 1);
      break;
    case TShape::kStar:
      Star(cr, cx, cy, r * 1.1, r * 0.5);
      FillAndOutline(cr, a.metal, 2);
      cairo_arc(cr, cx, cy, r * 0.35, 0, 2 * kPi);
      FillAndOutline(cr, kSilver, 1);
      break;
    case TShape::kCross:
      for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * kPi / 2);
        cairo_move_to(cr, -r * 0.25, 0);
        cairo_line_to(cr, -r * 0.45, -r * 1.05);
        cairo_line_to(cr, r * 0.45, -r * 1.05);
        cairo_line_to(cr, r * 0.25, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        FillAndOutline(cr, a.metal, 1.5);
      }
      cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * kPi);
      FillAndOutline(cr, kRed, 1.5);
      Star(cr, cx, cy, r * 0.3, r * 0.12);
      FillAndOutline(cr, kGold, 0.8);
      break;
    case TShape::kGoldStar:
      Star(cr, cx, cy, r * 1.05, r * 0.45);
      SetVerticalGradient(cr, cy - r, Rgb(255, 236, 150), cy + r, Rgb(190, 140, 40));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2);
      SetColor(cr, palette::kOutline);
      cairo_stroke(cr);
      break;
  }
}

// The ribbon's pentagon of the medal picture.
void RibbonPath(cairo_t* cr, double cx) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 50, 10);
  cairo_line_to(cr, cx + 50, 10);
  cairo_line_to(cr, cx + 50, 90);
  cairo_line_to(cr, cx, 120);
  cairo_line_to(cr, cx - 50, 90);
  cairo_close_path(cr);
}

// The award's picture on the results sheet: a ribbon pentagon and the
// medal hanging from it.
void PaintMedal(const std::string& root, const TAwardArt& a) {
  TCanvas canvas(kMedalW, kMedalH);
  cairo_t* cr = canvas.cr();
  const double cx = kMedalW / 2.0;
  cairo_save(cr);
  RibbonPath(cr, cx);
  cairo_clip(cr);
  Ribbon(cr, cx - 50, 10, 100, 112, a.ribbon);
  cairo_restore(cr);
  RibbonPath(cr, cx);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, 118);
  cairo_line_to(cr, cx, 140);
  cairo_set_line_width(cr, 4);
  SetColor(cr, a.metal);
  cairo_stroke(cr);
  MedalBody(cr, a, cx, 190, 56);
  canvas.Save(root, std::string("ui/postfly/medals/") + a.file);
}

// The ribbon of one award bit on the profile card: a 16 x 32 ribbon at the
// frame's top left with the small medal under it; a higher grade carries
// more stars, drawn over the lower one.
void PaintRibbon(cairo_t* cr, const TAwardArt& a, int grade, double x) {
  Ribbon(cr, x, 0, 16, 18, a.ribbon);
  MedalBody(cr, a, x + 8, 25, 6.5);
  for (int g = 0; g < grade; ++g) {
    Star(cr, x + 3 + (g % 3) * 5, 4 + (g / 3) * 6, 2.6, 1.1);
    FillAndOutline(cr, kGold, 0.5);
  }
}

void PaintRibbons(const std::string& root) {
  TCanvas canvas(kRibbonFrame * kRibbonBits, kRibbonFrame);
  cairo_t* cr = canvas.cr();
  for (const TAwardArt& a : Awards())
    for (int g = 0; g < a.grades; ++g) PaintRibbon(cr, a, a.grades > 1 ? g : 0, (a.id + g) * kRibbonFrame);
  canvas.Save(root, "ui/main/medals_mini.png");
}

// A sortie without an award: the velvet of the case pressed where the
// ribbon and the medal would lie, lit from the top left like every picture,
// and a small engraved line under it.
void PaintEmptyMedal(const std::string& root) {
  TCanvas canvas(kMedalW, kMedalH);
  cairo_t* cr = canvas.cr();
  const double cx = kMedalW / 2.0;
  for (int pass = 0; pass < 3; ++pass) {
    // Shadow on the upper left rim, light on the lower right, then the floor.
    const double dx = pass == 0 ? -1.5 : pass == 1 ? 1.5 : 0;
    const TRgb colour = pass == 0 ? Rgb(20, 4, 6) : pass == 1 ? Rgb(150, 70, 70) : Rgb(52, 12, 16);
    const double alpha = pass == 2 ? 0.9 : 0.8;
    cairo_save(cr);
    cairo_translate(cr, dx, dx);
    RibbonPath(cr, cx);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, 190, 56, 0, 2 * kPi);
    SetColor(cr, colour, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The pin's slot between them.
  cairo_rectangle(cr, cx - 2, 118, 4, 18);
  SetColor(cr, Rgb(30, 6, 8), 0.9);
  cairo_fill(cr);
  PaintText(cr, "No award", cx, 196, 15, Rgb(170, 120, 100), TTextAlign::kInkCentre, TTextStyle::kEngraved);
  PaintText(cr, "this sortie", cx, 214, 11, Rgb(150, 100, 86), TTextAlign::kInkCentre, TTextStyle::kEngraved);
  canvas.Save(root, "ui/postfly/empty.png");
}

// --- badges -------------------------------------------------------------------

// A badge: a shield in a colour with a short mark. Tier badges grow from
// bronze (3) through silver (2) to gold (1).
struct TBadgeArt {
  const char* mark;
  TRgb colour;
};
constexpr TRgb kBronze = Rgb(176, 110, 60);

void PaintBadges(const std::string& root) {
  const TBadgeArt badges[kBadgeFrames] = {
      {"1", kSky},              // 0 major target only (the pilot's card only)
      {"2", kGreen},            // 1 second target
      {"+", kSky},              // 2 additional target
      {"B", kBronze},           // 3 bomb accuracy tier 3
      {"B", kSilver},           // 4 tier 2
      {"B", kGold},             // 5 tier 1
      {"x2", kOrange},          // 6 double combo
      {"x3", kRed},             // 7 triple combo
      {"G", kBronze},           // 8 gun accuracy tier 3
      {"G", kSilver},           // 9 tier 2
      {"G", kGold},             // 10 tier 1
      {"T", kBlue},             // 11 vehicle by gunfire
      {"S", kGreen},            // 12 soldier by gunfire
      {"D", Rgb(90, 40, 30)},   // 13 maximum damage tier 3
      {"D", Rgb(150, 60, 40)},  // 14 tier 2
      {"D", Rgb(210, 90, 50)},  // 15 tier 1
      {"A", kSilver},           // 16 average damage tier 2
      {"A", kBronze},           // 17 average damage tier 3
      {"!", kBlack},            // 18 failed mission
      {"F", kClaret},           // 19 friendly fire
      {"R", kGrey},             // 20 ramming
      {"A", kGold},             // 21 average damage tier 1
  };
  TCanvas canvas(kBadgeW * kBadgeFrames, kBadgeH);
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < kBadgeFrames; ++i) {
    const double x = i * kBadgeW;
    cairo_new_path(cr);
    cairo_move_to(cr, x + 8, 3);
    cairo_line_to(cr, x + 38, 3);
    cairo_line_to(cr, x + 38, 20);
    cairo_curve_to(cr, x + 38, 30, x + 30, 34, x + 23, 38);
    cairo_curve_to(cr, x + 16, 34, x + 8, 30, x + 8, 20);
    cairo_close_path(cr);
    const TRgb& c = badges[i].colour;
    SetVerticalGradient(
        cr, 3,
        Rgb(static_cast<int>(std::min(255.0, c.r * 255 + 50)), static_cast<int>(std::min(255.0, c.g * 255 + 50)),
            static_cast<int>(std::min(255.0, c.b * 255 + 50))),
        38, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, palette::kOutline);
    cairo_stroke(cr);
    PaintText(cr, badges[i].mark, x + 23, 26, 14, i == 18 ? kRed : palette::kOutline, TTextAlign::kInkCentre);
  }
  canvas.Save(root, "ui/postfly/badges.png");
}

// --- the sheet ------------------------------------------------------------------

void Block(cairo_t* cr, double x, double y, double w, double h, const std::string& title) {
  RoundedRect(cr, x, y, w, h, 8);
  SetColor(cr, Rgb(30, 32, 24), 0.85);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, palette::kBrass);
  cairo_stroke(cr);
  if (!title.empty()) PaintText(cr, title, x + 12, y + 16, 11, palette::kBrassLight);
}

void Row(cairo_t* cr, const std::string& label, double y) {
  PaintText(cr, label, 60, y + 14, 15, palette::kKhakiLight);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kKhaki, 0.25);
  cairo_move_to(cr, 60, y + 20);
  cairo_line_to(cr, 650, y + 20);
  cairo_stroke(cr);
}

void PaintSheet(const std::string& root) {
  TCanvas canvas(kScreenW, kScreenH);
  cairo_t* cr = canvas.cr();
  SetVerticalGradient(cr, 0, palette::kOliveDark, kScreenH, palette::kOutline);
  cairo_paint(cr);
  PaintText(cr, "FLIGHT REPORT", 340, 52, 34, palette::kBrassLight, TTextAlign::kInkCentre);
  PaintText(cr, "VALUE", 460, 76, 11, palette::kKhaki, TTextAlign::kInkCentre);
  PaintText(cr, "POINTS", 563, 76, 11, palette::kKhaki, TTextAlign::kInkCentre);
  PaintText(cr, "BADGE", 626, 76, 11, palette::kKhaki, TTextAlign::kInkCentre);
  Block(cr, 25, 83, 634, 118, "");
  Block(cr, 25, 203, 634, 82, "");
  Block(cr, 25, 287, 634, 118, "");
  Block(cr, 25, 407, 634, 82, "");
  Block(cr, 25, 491, 634, 118, "");
  const struct {
    const char* label;
    double y;
  } rows[] = {{"Major target", 98},
              {"Second target", 135},
              {"Additional target", 172},
              {"Bomb accuracy", 217},
              {"Bomb combos", 253},
              {"Gun accuracy", 302},
              {"Vehicles destroyed by guns", 338},
              {"Soldiers killed by guns", 374},
              {"Maximum damage", 424},
              {"Average damage at landing", 459},
              {"Failed targets", 508},
              {"Own units destroyed", 542},
              {"Rammings", 580}};
  for (const auto& r : rows) Row(cr, r.label, r.y);
  // The award.
  Block(cr, 663, 83, 316, 322, "");
  RoundedRect(cr, 716, 88, 210, 272, 6);
  SetColor(cr, Rgb(70, 20, 24), 0.9);
  cairo_fill(cr);
  // The points.
  Block(cr, 663, 407, 316, 125, "POINTS EARNED");
  PaintText(cr, "Weapon points (WP)", 690, 461, 14, Rgb(255, 116, 79));
  PaintText(cr, "Mechanic points (MP)", 690, 485, 14, Rgb(88, 197, 76));
  PaintText(cr, "Upgrade points (UP)", 690, 509, 14, Rgb(255, 255, 255));
  // OK and Replay.
  RoundedRect(cr, 721.5, 541.5, 199, 31, 8);
  SetVerticalGradient(cr, 541, palette::kBrassLight, 573, palette::kBrassDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  PaintText(cr, "OK", 821, 564, 18, palette::kOutline, TTextAlign::kInkCentre);
  RoundedRect(cr, 729.5, 580.5, 182, 21, 6);
  SetVerticalGradient(cr, 580, palette::kBrassLight, 602, palette::kBrassDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kOutline);
  cairo_stroke(cr);
  PaintText(cr, "REPLAY", 821, 596, 13, palette::kOutline, TTextAlign::kInkCentre);
  // The help line.
  Block(cr, 25, 612, 974, 140, "");
  AddGrain(cairo_get_target(cr), 6, 1944);  // the sheet's paper and paint
  canvas.Save(root, "ui/postfly/postfly.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_postfly RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  PaintSheet(root);
  PaintBadges(root);
  PaintEmptyMedal(root);
  for (const TAwardArt& a : Awards()) PaintMedal(root, a);
  PaintRibbons(root);
  return 0;
}
