// The terrain band: generated from the ground pattern and the land line, or
// the land line taken from a silhouette picture.
#include <algorithm>

#include "gfx/render.h"
#include "gfx/system.h"
#include "gfx/timing.h"
#include "res/image_files.h"
#include "world/level.h"

namespace {

// Number of rows below the land line that get darkened.
constexpr int kShadeDepth = 35;

// Scales each colour channel by e, truncating, and forces full alpha: 0xFF808080 at e 0.5 gives
// 0xFF404040.
uint32_t Shade(uint32_t argb, float e) {
  auto channel = [&](int shift) {
    return static_cast<uint32_t>(static_cast<float>((argb >> shift) & 0xFF) * e) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

// Tiles the pattern across the band, clears pixels above the land line to 0, paints the edge pixel
// in the pattern's top-left colour and darkens the rows below. It then wraps the band into the
// front image and rebuilds the ground line from it.
void GenerateFront(TLevel& level) {
  if (!level.patternImage || ImageFrames(*level.patternImage) < 1) return;
  const TPixmap* pattern = LockImage(*level.patternImage, 0);
  if (!pattern || pattern->width <= 0 || pattern->height <= 0) return;
  level.edgeColor = ReadPixel(*pattern, 0, 0);

  TPixmap band(kLevelWidth, kBandHeight);
  // Tiles every 200 pixels; a wider pattern is overdrawn by the next tile.
  for (int x0 = 0; x0 < kLevelWidth; x0 += kBandHeight) {
    const int columns = std::min(pattern->width, kLevelWidth - x0);
    const int rows = std::min(pattern->height, kBandHeight);
    for (int y = 0; y < rows; ++y)
      std::copy_n(pattern->pixels.begin() + static_cast<ptrdiff_t>(y) * pattern->width, columns,
                  band.pixels.begin() + static_cast<ptrdiff_t>(y) * kLevelWidth + x0);
  }
  auto pixel = [&](int x, int y) -> uint32_t& { return band.pixels[static_cast<size_t>(y) * kLevelWidth + x]; };
  for (int x = 0; x < kLevelWidth; ++x) {
    // Land line values are clamped to the last band row. A column at 0 keeps its pattern top and
    // gets no edge pixel, but it is still shaded.
    const int b = std::min<int>(level.landLine[x], kBandHeight - 1);
    if (b > 0) {
      for (int y = 0; y < b; ++y) pixel(x, y) = 0;
      pixel(x, b) = level.edgeColor;
    }
    for (int j = 1; j <= kShadeDepth && b + j < kBandHeight; ++j) {
      // The depth ramp runs from about 0.27 just under the edge to 1.0 at j 34, plus up to ±0.2 of
      // noise, so the band is darkest right below the surface.
      float e = 0.25f + (static_cast<float>(j) / 34.0f) * 0.75f + static_cast<float>(RandomRange(-0.2, 0.2));
      e = std::clamp(e, 0.0f, 1.0f);
      pixel(x, b + j) = Shade(pixel(x, b + j), e);
    }
  }
  // Six frames of 1024 pixels span the band, and the handle sits at its bottom-left corner.
  ImagePtr image = LoadAnimImage(band, 1024, kBandHeight, 0, 6, kImageDynamic);
  if (!image) return;
  SetImageHandle(*image, 0, kBandHeight);
  level.front.name = "<gen>";
  level.front.image = std::move(image);
  RebuildGroundY(level, nullptr);
}

bool ImportLandLine(TLevel& level, const std::string& pngPath) {
  PixmapPtr picture = CanOpenFile(pngPath) ? LoadPixmap(pngPath) : nullptr;
  if (!picture || picture->width != kLevelWidth) {
    Notify("File must be 6144px width!\nImport failed.", false);
    return false;
  }
  const int h = picture->height;
  for (int x = 0; x < kLevelWidth; ++x) {
    int value = 0;
    for (int n = h - 1; n >= 0; --n) {
      // Rows are scanned bottom-up for the first mostly transparent pixel (alpha under 0x20).
      // Taking the band as 200 rows: a 300-row picture hit at row 150 gives 50, a 120-row picture
      // hit at row 40 gives 41, and an all-opaque column gives 0. Every result stays below the
      // band height, so it fits the byte.
      if ((ReadPixel(*picture, x, n) >> 24) >= 0x20) continue;
      // Tall pictures stand on their bottom edge; rows above the band give 0.
      value = h >= kBandHeight ? std::max(n - (h - kBandHeight), 0) : n + 1;
      break;
    }
    level.landLine[x] = static_cast<uint8_t>(value);
  }
  GenerateFront(level);
  return true;
}
