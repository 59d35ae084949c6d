#pragma once
// Shared helpers of the picture generators: an owned cairo canvas, the
// palette every picture draws from, and writing a picture to its place in
// the resource folder.
#include <cairo.h>

#include <cstdint>
#include <string>

struct TRgb {
  double r = 0, g = 0, b = 0;
};

// Colours from 0..255 components, so the palette reads like a paint chart.
constexpr TRgb Rgb(int r, int g, int b) { return TRgb{r / 255.0, g / 255.0, b / 255.0}; }

namespace palette {
constexpr TRgb kOutline = Rgb(28, 30, 22);  // near-black olive, every outline
constexpr TRgb kOliveDark = Rgb(62, 70, 42);
constexpr TRgb kOlive = Rgb(98, 108, 64);
constexpr TRgb kKhaki = Rgb(189, 176, 126);
constexpr TRgb kKhakiLight = Rgb(226, 216, 172);
constexpr TRgb kBrassDark = Rgb(120, 88, 34);
constexpr TRgb kBrass = Rgb(184, 146, 62);
constexpr TRgb kBrassLight = Rgb(247, 228, 137);
constexpr TRgb kSteelDark = Rgb(66, 74, 80);
constexpr TRgb kSteel = Rgb(128, 138, 144);
constexpr TRgb kSteelLight = Rgb(196, 204, 206);
constexpr TRgb kSignalRed = Rgb(178, 44, 30);
constexpr TRgb kSkyHigh = Rgb(92, 122, 146);
constexpr TRgb kSkyLow = Rgb(214, 200, 160);
}  // namespace palette

// An ARGB32 picture, transparent at the start, with one drawing context.
class TCanvas {
 public:
  TCanvas(int width, int height);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the picture as PNG under root at the resource path (folders in
  // lower case, "\" taken as "/"), creating folders as needed. False with a
  // message on stderr when the file cannot be written.
  bool Save(const std::string& root, const std::string& resourcePath) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The file a resource path lives at in the loose data folder.
std::string ResourceFile(const std::string& root, const std::string& resourcePath);

void SetColor(cairo_t* cr, const TRgb& c, double alpha = 1.0);
// A vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void SetVerticalGradient(cairo_t* cr, double y0, const TRgb& top, double y1, const TRgb& bottom);
// Rounded rectangle path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Bold sans-serif text with fixed font options, so the glyphs come out the
// same on every run.
void SelectBoldFont(cairo_t* cr, double size);

// Where a label stands against x: the left or right end or the centre of
// its advance, or the left end or centre of its inked shape (which ignores
// the space a glyph leaves before or after it).
enum class TTextAlign { kLeft, kCentre, kRight, kInkLeft, kInkCentre };
// How a label is laid on: flat glyphs, or engraved: filled outlines over a
// soft dark shadow one pixel down and to the right.
enum class TTextStyle { kFlat, kEngraved };

// Bold text with its baseline at `baseline`.
void PaintText(cairo_t* cr, const std::string& text, double x, double baseline, double size, const TRgb& colour,
               TTextAlign align = TTextAlign::kLeft, TTextStyle style = TTextStyle::kFlat);

// Paint grain: every pixel's colour moved by up to `amount` (0..255 steps)
// from a fixed random series, its alpha kept, so flat fills read as painted
// or printed surfaces. Costs nothing in the game: the grain is in the picture.
void AddGrain(cairo_surface_t* surface, double amount, uint32_t seed);
