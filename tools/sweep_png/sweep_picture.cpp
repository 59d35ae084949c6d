// vx4sweeppng ROWS.tsv OUT.png
// Draws the sweep's campaign picture: one row per campaign stage (month),
// the arcade flights on the left and the hardcore ones on the right, and
// for each mission of the stage its three targets (green achieved, red
// failed, grey left open), the hull left as a bar and one red mark per
// aircraft lost; a mission won has a green frame. So the difficulty curve
// over the 48 months shows at a glance.
//
// ROWS.tsv has one line per flight, tab-separated:
//   stage  level  difficulty(0|1)  won(0|1)  targets  hull  aircraftLost
// with targets as "kind:state" items joined by commas (kind 0: no target).
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Rows are drawn for stages 1..48 only; stages outside that range in the file are read but never
// drawn.
constexpr int kStages = 48;
constexpr int kMissionsShown = 3;  // a stage offers at most three missions
// Row height, top margin above the first row, and width of the stage label column.
constexpr int kRowH = 16, kTop = 44, kLabelW = 92;
constexpr int kCell = 12, kBarW = 44, kLostW = 34;
// Width of one mission cell: 40 + 42 + 4 + 44 + 4 + 34 + 8 = 176. This makes each side 528 wide,
// the picture 92 + 1056 + 20 = 1168 wide and 44 + 768 + 30 = 842 tall.
constexpr int kMissionW = 40 + 3 * (kCell + 2) + 4 + kBarW + 4 + kLostW + 8;
constexpr int kSideW = kMissionsShown * kMissionW;
constexpr int kWidth = kLabelW + 2 * kSideW + 20;
constexpr int kHeight = kTop + kStages * kRowH + 30;

struct TFlight {
  std::string level;
  bool won = false;
  std::vector<std::pair<int, int>> targets;  // kind, state
  int hull = 0;
  int lost = 0;
};

// "3:1,0:0,2:2" gives (3,1), (0,0), (2,2); items that don't read as two integers are skipped, and
// empty text gives an empty list.
std::vector<std::pair<int, int>> ParseTargets(const std::string& text) {
  std::vector<std::pair<int, int>> targets;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    int kind = 0, state = 0;
    if (std::sscanf(item.c_str(), "%d:%d", &kind, &state) == 2) targets.emplace_back(kind, state);
  }
  return targets;
}

// Draws with its baseline at y, in whatever colour the caller last set.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size = 11) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Fill leaves its colour as the source, so callers set the text colour again after it, as the
// legend does.
void Fill(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void DrawFlight(cairo_t* cr, double x, double y, const TFlight& f) {
  if (f.won) {
    cairo_set_source_rgb(cr, 0.2, 0.65, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, x - 1, y + 1, kMissionW - 6, kRowH - 2);
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  // Only the level's text up to its first '.' is shown; with no '.', find returns npos and the
  // whole text is kept.
  Text(cr, x + 2, y + 12, f.level.substr(0, f.level.find('.')));
  double cx = x + 40;
  // There are always three slots. Missing targets count as kind 0 and stay blank, but cx still
  // advances, so the columns line up across rows.
  for (size_t i = 0; i < 3; ++i) {
    const int kind = i < f.targets.size() ? f.targets[i].first : 0;
    const int state = i < f.targets.size() ? f.targets[i].second : 0;
    if (kind != 0) {
      // State 1 is green, 2 is red, and any other state is grey.
      if (state == 1)
        Fill(cr, cx, y + 2, kCell, kCell, 0.25, 0.7, 0.3);
      else if (state == 2)
        Fill(cr, cx, y + 2, kCell, kCell, 0.85, 0.2, 0.15);
      else
        Fill(cr, cx, y + 2, kCell, kCell, 0.65, 0.65, 0.65);
    }
    cx += kCell + 2;
  }
  cx += 4;
  Fill(cr, cx, y + 4, kBarW, kCell - 4, 0.88, 0.86, 0.8);
  // The hull is clamped to 0..100. Hull 50 gives a 22-pixel bar coloured (0.6, 0.5, 0.2); hull 100
  // gives the full 44 pixels in (0.3, 0.7, 0.2).
  const double hull = f.hull < 0 ? 0 : f.hull > 100 ? 100 : f.hull;
  const double shade = hull / 100.0;
  Fill(cr, cx, y + 4, kBarW * shade, kCell - 4, 0.9 - 0.6 * shade, 0.3 + 0.4 * shade, 0.2);
  cx += kBarW + 4;
  // At most six marks, 5 pixels apart. Beyond six, a "+" is drawn at cx + 31, just past the sixth
  // mark, which ends at 28.
  for (int i = 0; i < f.lost && i < 6; ++i) Fill(cr, cx + i * 5, y + 3, 3, kCell - 2, 0.75, 0.05, 0.05);
  if (f.lost > 6) {
    cairo_set_source_rgb(cr, 0.75, 0.05, 0.05);
    Text(cr, cx + 31, y + 12, "+", 10);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vx4sweeppng ROWS.tsv OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "vx4sweeppng: cannot read %s\n", argv[1]);
    return 2;
  }
  // stage -> difficulty -> the stage's flights in file order
  std::map<int, std::map<int, std::vector<TFlight>>> stages;
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string stage, level, difficulty, won, targets, hull, lost;
    // Lines with fewer than seven tab-separated fields are skipped; the last field runs to the end
    // of the line.
    if (!std::getline(fields, stage, '\t') || !std::getline(fields, level, '\t') ||
        !std::getline(fields, difficulty, '\t') || !std::getline(fields, won, '\t') ||
        !std::getline(fields, targets, '\t') || !std::getline(fields, hull, '\t') || !std::getline(fields, lost))
      continue;
    // std::atoi turns non-numeric text into 0.
    TFlight f{level, won == "1", ParseTargets(targets), std::atoi(hull.c_str()), std::atoi(lost.c_str())};
    // Any nonzero difficulty counts as hardcore (1); flights keep their file order within a stage
    // and difficulty.
    stages[std::atoi(stage.c_str())][std::atoi(difficulty.c_str()) ? 1 : 0].push_back(f);
  }

  // RGB24 has no alpha, so the picture is filled with the paper colour first.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  Fill(cr, 0, 0, kWidth, kHeight, 0.97, 0.96, 0.92);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  Text(cr, 8, 16, "Autopilot sweep: the campaign month by month", 13);
  Text(cr, kLabelW, 36, "arcade");
  Text(cr, kLabelW + kSideW + 10, 36, "hardcore");
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int s = 1; s <= kStages; ++s) {
    const double y = kTop + (s - 1) * kRowH;
    // Even stages get a darker stripe across the whole width.
    if (s % 2 == 0) Fill(cr, 0, y, kWidth, kRowH, 0.92, 0.91, 0.86);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    // Stage 1 gives kMonths[5] in the base year; stage 8 gives (8 + 4) % 12 = 0, which is
    // kMonths[0] of the base year plus 1.
    const std::string label =
        std::to_string(s) + " " + kMonths[(s + 4) % 12] + " " + std::to_string(1941 + (s + 4) / 12);
    Text(cr, 6, y + 12, label);
    for (int d = 0; d < 2; ++d) {
      // operator[] inserts an empty list for stages without flights, which then draw nothing.
      const std::vector<TFlight>& flights = stages[s][d];
      for (size_t m = 0; m < flights.size() && m < kMissionsShown; ++m)
        DrawFlight(cr, kLabelW + d * (kSideW + 10) + static_cast<double>(m) * kMissionW, y, flights[m]);
    }
  }
  // The legend sits 20 pixels below the last row.
  const double legendY = kTop + kStages * kRowH + 20;
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  Fill(cr, 8, legendY - 10, kCell, kCell, 0.25, 0.7, 0.3);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  Text(cr, 24, legendY, "achieved");
  Fill(cr, 90, legendY - 10, kCell, kCell, 0.85, 0.2, 0.15);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  Text(cr, 106, legendY, "failed");
  Fill(cr, 160, legendY - 10, kCell, kCell, 0.65, 0.65, 0.65);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  Text(cr, 176, legendY, "open    bar: hull left    red marks: aircraft lost    green frame: won");
  cairo_destroy(cr);
  // The surface is destroyed whether or not the write succeeded; a failed write exits with 1.
  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "vx4sweeppng: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
