// Pixmaps: plain ARGB pixel arrays, and reading the back buffer into one.
#include <algorithm>
#include <cstring>

#include "gfx/backbuffer.h"
#include "gfx/render.h"

namespace {

// Both sides must be 1..kMaxImageSide; zero or negative sizes are refused.
bool SizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Row-major offset in size_t so large products cannot overflow int: width 10, (3, 2) gives 23.
size_t Index(const TPixmap& pixmap, int x, int y) {
  return static_cast<size_t>(y) * static_cast<size_t>(pixmap.width) + static_cast<size_t>(x);
}

// Also checks the buffer really holds that index, so a pixmap whose stated size exceeds its pixels
// reads 0 and ignores writes there.
bool Inside(const TPixmap& pixmap, int x, int y) {
  return x >= 0 && y >= 0 && x < pixmap.width && y < pixmap.height && Index(pixmap, x, y) < pixmap.pixels.size();
}

}  // namespace

PixmapPtr CreatePixmap(int width, int height) {
  if (!SizeAllowed(width, height)) return nullptr;
  return std::make_shared<TPixmap>(width, height);
}

uint32_t ReadPixel(const TPixmap& pixmap, int x, int y) {
  return Inside(pixmap, x, y) ? pixmap.pixels[Index(pixmap, x, y)] : 0u;
}

void WritePixel(TPixmap& pixmap, int x, int y, uint32_t argb) {
  if (Inside(pixmap, x, y)) pixmap.pixels[Index(pixmap, x, y)] = argb;
}

// Pasting at (-x, -y) puts source pixel (x, y) at (0, 0) of the copy: x = 5, y = 3, w = 4, h = 2
// takes columns 5..8 of rows 3..4. Parts outside the source keep the value the new pixmap was
// created with.
PixmapPtr CopyPixmapRect(const TPixmap& pixmap, int x, int y, int w, int h) {
  PixmapPtr copy = CreatePixmap(w, h);
  if (!copy) return nullptr;
  PastePixmap(*copy, pixmap, -x, -y);
  return copy;
}

void PastePixmap(TPixmap& target, const TPixmap& source, int x, int y) {
  // Clip the source rectangle to the target, in 64 bits so huge offsets cannot wrap.
  int64_t left = std::max<int64_t>(0, x), top = std::max<int64_t>(0, y);
  int64_t right = std::min<int64_t>(target.width, int64_t{x} + source.width);
  int64_t bottom = std::min<int64_t>(target.height, int64_t{y} + source.height);
  // No overlap, nothing to copy.
  if (left >= right || top >= bottom) return;
  // A buffer shorter than its stated size makes the whole paste do nothing.
  if (source.pixels.size() < static_cast<size_t>(source.width) * static_cast<size_t>(source.height) ||
      target.pixels.size() < static_cast<size_t>(target.width) * static_cast<size_t>(target.height))
    return;
  // Each clipped row is one memcpy: a 30-wide source at x = -10 on a 100-wide target gives left 0,
  // right 20, copying 20 pixels from source column 10.
  size_t rowBytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
  for (int64_t row = top; row < bottom; ++row) {
    const uint32_t* from = &source.pixels[Index(source, static_cast<int>(left - x), static_cast<int>(row - y))];
    std::memcpy(&target.pixels[Index(target, static_cast<int>(left), static_cast<int>(row))], from, rowBytes);
  }
}

PixmapPtr GrabPixmap(int x, int y, int w, int h) {
  PixmapPtr grab = CreatePixmap(w, h);
  SDL_Surface* screen = BackBufferSurface();
  // Without a back buffer the blank pixmap is still returned, not null.
  if (!grab || !screen) return grab;
  // Pixels off the screen stay 0; the rest are opaque, as the screen has no transparency.
  int64_t left = std::max<int64_t>(0, x), right = std::min<int64_t>(screen->w, int64_t{x} + w);
  // Rows are reached through the surface's pitch in bytes and read as 32-bit words.
  for (int row = 0; row < h; ++row) {
    int64_t screenY = int64_t{y} + row;
    if (screenY < 0 || screenY >= screen->h || left >= right) continue;
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) +
                                                         static_cast<size_t>(screenY) * screen->pitch);
    for (int64_t screenX = left; screenX < right; ++screenX)
      grab->pixels[Index(*grab, static_cast<int>(screenX - x), row)] = line[screenX] | 0xFF000000u;
  }
  return grab;
}
