/*
 * Implements the helpers the picture generators share. A TCanvas owns one ARGB32 cairo surface and
 * one context on it; the painting functions draw through that context, and Save turns a resource
 * path into a file under the root with ResourceFile and writes the surface as PNG. PaintText sets
 * the font through SelectBoldFont before measuring, so the measured extents match the glyphs it
 * paints. AddGrain works on the raw pixels, so it flushes the surface first and marks it dirty
 * afterwards, letting cairo drawing carry on around it.
 */
#include "paint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

// Members are initialised in declaration order (width_, height_, surface_, cr_), and cr_ needs
// surface_ to exist, so that order in the header must stay as it is.
TCanvas::TCanvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

// Copying is deleted in the header, so each surface and context pair is released exactly once.
TCanvas::~TCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Example: root "/data" and "ui\\Museum\\p07.png" become "ui/Museum/p07.png", then everything
// before the last slash is lowered, giving "/data/ui/museum/p07.png". A path with no slash is only
// joined to the root.
std::string ResourceFile(const std::string& root, const std::string& resourcePath) {
  std::string path = resourcePath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // Folders are stored in lower case; the file name keeps its spelling.
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    for (size_t i = 0; i < slash; ++i) path[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
  }
  return root + "/" + path;
}

bool TCanvas::Save(const std::string& root, const std::string& resourcePath) const {
  std::filesystem::path file = ResourceFile(root, resourcePath);
  std::error_code error;
  // The error is ignored here: if the folders cannot be made, the PNG write below fails and
  // reports it.
  std::filesystem::create_directories(file.parent_path(), error);
  // Flush so any pending drawing reaches the pixels before they are written.
  cairo_surface_flush(surface_);
  cairo_status_t status = cairo_surface_write_to_png(surface_, file.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

void SetColor(cairo_t* cr, const TRgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void SetVerticalGradient(cairo_t* cr, double y0, const TRgb& top, double y1, const TRgb& bottom) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
  // cairo_set_source takes its own reference, so the pattern stays the source after this release.
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double kQuarter = M_PI / 2;
  // The new sub-path keeps the first arc from being joined by a line to any current point. The
  // four corners are traced clockwise from the top right.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -kQuarter, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kQuarter);
  cairo_arc(cr, x + radius, y + h - radius, radius, kQuarter, 2 * kQuarter);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

void SelectBoldFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  // Gray antialiasing and no hinting are set explicitly, so glyph shapes and metrics do not follow
  // the machine's font defaults.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void PaintText(cairo_t* cr, const std::string& text, double x, double baseline, double size, const TRgb& colour,
               TTextAlign align, TTextStyle style) {
  SelectBoldFont(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  double left = x;
  // Example: with an x_advance of 40, kCentre at x 100 starts the text at 80, and kRight starts it
  // at 60. The ink modes use the bearing and inked width instead.
  if (align == TTextAlign::kCentre)
    left = x - 0.5 * extents.x_advance;
  else if (align == TTextAlign::kRight)
    left = x - extents.x_advance;
  else if (align == TTextAlign::kInkLeft)
    left = x - extents.x_bearing;
  else if (align == TTextAlign::kInkCentre)
    left = x - extents.width / 2 - extents.x_bearing;
  if (style == TTextStyle::kFlat) {
    cairo_move_to(cr, left, baseline);
    SetColor(cr, colour);
    cairo_show_text(cr, text.c_str());
    return;
  }
  // Engraved: the shadow is filled first at one pixel down and right in 60% black, and the glyphs
  // are filled over it in the colour.
  cairo_move_to(cr, left + 1, baseline + 1);
  cairo_text_path(cr, text.c_str());
  SetColor(cr, Rgb(0, 0, 0), 0.6);
  cairo_fill(cr);
  cairo_move_to(cr, left, baseline);
  cairo_text_path(cr, text.c_str());
  SetColor(cr, colour);
  cairo_fill(cr);
}

void AddGrain(cairo_surface_t* surface, double amount, uint32_t seed) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      // Transparent pixels are skipped without advancing the seed, so the grain series depends on
      // which pixels are covered.
      if (a == 0) continue;
      seed = seed * 1664525u + 1013904223u;
      // Premultiplied: the step is scaled by the alpha and kept under it.
      const int step = static_cast<int>((static_cast<double>(seed >> 24) / 255.0 - 0.5) * 2 * amount * a / 255.0);
      uint32_t out = a << 24;
      for (int shift : {16, 8, 0}) {
        // Each channel is clamped to 0..alpha, so the pixel stays a valid premultiplied value.
        const int c = std::clamp(static_cast<int>((p >> shift) & 255) + step, 0, static_cast<int>(a));
        out |= static_cast<uint32_t>(c) << shift;
      }
      row[x] = out;
    }
  }
  // Tells cairo the pixels changed behind its back, so later drawing and saving see the grain.
  cairo_surface_mark_dirty(surface);
}
