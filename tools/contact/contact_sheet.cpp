// vx4contact OUT.png LABEL=FILE.png...
// Lays screenshots out in rows of four at a third of their size, each under
// its label, on one sheet. A missing or unreadable shot leaves a grey cell
// that says so, so a screen that did not open shows on the sheet.
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 4;
constexpr double kScale = 1.0 / 3.0;
constexpr int kShotWidth = 1024, kShotHeight = 768;
// A third of a 1024x768 shot, rounded up to whole pixels: 1024 / 3 = 341.3 gives 342, and 768 / 3
// = 256 exactly.
constexpr int kCellWidth = 342, kCellHeight = 256;
constexpr int kLabelHeight = 20, kGap = 6;

struct TShot {
  std::string label, file;
};

void DrawLabel(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 13);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.9);
  cairo_move_to(cr, x + 2, y + 14);
  cairo_show_text(cr, text.c_str());
}

void DrawShot(cairo_t* cr, double x, double y, const TShot& shot) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(shot.file.c_str());
  // A missing or unreadable file yields a cairo error surface rather than null, so this status
  // check chooses the grey cell and the destroy below covers both branches.
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_rectangle(cr, x, y, kCellWidth, kCellHeight);
    cairo_fill(cr);
    DrawLabel(cr, x + 8, y + kCellHeight / 2.0, "no screenshot");
  } else {
    // Saved and restored so the translate and the one-third scale touch only this picture, not the
    // next label or cell.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, kScale, kScale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Filling 1024x768 in unscaled units draws only that much of the shot, which lands on the
    // 342x256 cell.
    cairo_rectangle(cr, 0, 0, kShotWidth, kShotHeight);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(picture);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vx4contact OUT.png LABEL=FILE.png...\n");
    return 2;
  }
  std::vector<TShot> shots;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "vx4contact: \"%s\" is not LABEL=FILE\n", argv[i]);
      return 2;
    }
    shots.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
  }
  // Rounds up: five shots need two rows.
  const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
  // With four columns the sheet is 4 * (342 + 6) + 6 = 1398 px wide; two rows make it 2 * (256 +
  // 20 + 6) + 6 = 570 px high.
  const int width = kColumns * (kCellWidth + kGap) + kGap;
  const int height = rows * (kCellHeight + kLabelHeight + kGap) + kGap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_paint(cr);
  for (size_t i = 0; i < shots.size(); ++i) {
    // Shot 5 (zero-based) sits in column 1 of row 1: x = 6 + 348 = 354, y = 6 + 282 = 288; its
    // picture starts 20 px lower, under the label.
    const double x = kGap + static_cast<double>(i % kColumns) * (kCellWidth + kGap);
    const double y = kGap + static_cast<double>(i / kColumns) * (kCellHeight + kLabelHeight + kGap);
    DrawLabel(cr, x, y, shots[i].label);
    DrawShot(cr, x, y + kLabelHeight, shots[i]);
  }
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(sheet, argv[1]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  if (!written) std::fprintf(stderr, "vx4contact: cannot write %s\n", argv[1]);
  return written ? 0 : 1;
}
