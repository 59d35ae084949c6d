// Pixel-exact collision layers. A placed frame is sampled at the screen
// pixels it covers, at the same points the drawing rounds to.
#include "gfx/collision.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gfx/image_internal.h"
#include "gfx/placement_internal.h"

namespace {

// A placed frame (or solid rectangle), ready to be asked "is this screen
// point covered by an opaque texel?".
struct TCollisionShape {
  // The four transformed corners of the placed quad. The min and max below are their bounding box,
  // which limits the pixels ShapesOverlap samples.
  float cornerX[4] = {}, cornerY[4] = {};
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Screen point to texel: u = inverse[0]*dx + inverse[1]*dy, v = inverse[2]*dx + inverse[3]*dy
  // with (dx, dy) taken from texel (0, 0)'s screen position.
  float originX = 0, originY = 0;
  // Inverse of the 2x2 matrix with columns (uX, uY) and (vX, vY); it stays all zeros while the
  // shape is empty.
  float inverse[4] = {};
  int texW = 0, texH = 0;
  std::shared_ptr<const TPixmap> pixels;  // null: solid
  // Also set when the frame has zero width or height.
  bool empty = true;                      // squashed to nothing (a scale of 0)

  bool Covers(float x, float y) const {
    float dx = x - originX, dy = y - originY;
    float u = inverse[0] * dx + inverse[1] * dy;
    float v = inverse[2] * dx + inverse[3] * dy;
    // Written as a negated test so that a NaN u or v also counts as outside the texture.
    if (!(u >= 0 && v >= 0 && u < static_cast<float>(texW) && v < static_cast<float>(texH))) return false;
    // ReadPixel guards against pixels changed (even resized) since the placement.
    return !pixels || (ReadPixel(*pixels, static_cast<int>(u), static_cast<int>(v)) >> 24) != 0;
  }
};

struct TCollisionEntry {
  TCollisionShape shape;
  TCollisionId id;
};

// One layer per bit of a uint32_t mask.
constexpr int kLayerCount = 32;
std::array<std::vector<TCollisionEntry>, kLayerCount> layers;

TCollisionShape MakeShape(const TPlacement& placement, std::shared_ptr<const TPixmap> pixels) {
  TCollisionShape shape;
  placement.Corners(shape.cornerX, shape.cornerY);
  shape.minX = *std::min_element(shape.cornerX, shape.cornerX + 4);
  shape.maxX = *std::max_element(shape.cornerX, shape.cornerX + 4);
  shape.minY = *std::min_element(shape.cornerY, shape.cornerY + 4);
  shape.maxY = *std::max_element(shape.cornerY, shape.cornerY + 4);
  shape.originX = placement.originX;
  shape.originY = placement.originY;
  shape.texW = placement.texW;
  shape.texH = placement.texH;
  shape.pixels = std::move(pixels);
  // For example, uX=2, uY=0, vX=0, vY=3 give a determinant of 6 and an inverse of {0.5, 0, 0,
  // 1/3}, so a screen offset of (4, 3) maps to texel (2, 1). A near-zero determinant (a scale of
  // 0) returns the shape still empty.
  double determinant = double{placement.uX} * placement.vY - double{placement.vX} * placement.uY;
  if (std::fabs(determinant) < 1e-12 || shape.texW <= 0 || shape.texH <= 0) return shape;
  shape.inverse[0] = static_cast<float>(placement.vY / determinant);
  shape.inverse[1] = static_cast<float>(-placement.vX / determinant);
  shape.inverse[2] = static_cast<float>(-placement.uY / determinant);
  shape.inverse[3] = static_cast<float>(placement.uX / determinant);
  shape.empty = false;
  return shape;
}

bool ShapesOverlap(const TCollisionShape& a, const TCollisionShape& b) {
  if (a.empty || b.empty) return false;
  // Only the intersection of the two bounding boxes is sampled; if it has no area, nothing can
  // overlap.
  float left = std::max(a.minX, b.minX), right = std::min(a.maxX, b.maxX);
  float top = std::max(a.minY, b.minY), bottom = std::min(a.maxY, b.maxY);
  if (!(left < right && top < bottom)) return false;
  // Pixel rows and columns are found from the box edges and tested at their sample points. The
  // work grows with the area of the intersection, and the loop stops at the first pixel both
  // shapes cover.
  int64_t firstColumn = FirstPixelFrom(left), endColumn = FirstPixelFrom(right);
  int64_t firstRow = FirstPixelFrom(top), endRow = FirstPixelFrom(bottom);
  for (int64_t row = firstRow; row < endRow; ++row) {
    float y = SamplePoint(row);
    for (int64_t column = firstColumn; column < endColumn; ++column) {
      float x = SamplePoint(column);
      if (a.Covers(x, y) && b.Covers(x, y)) return true;
    }
  }
  return false;
}

TCollisionShape ImageShape(const TImage& image, float x, float y, int frame) {
  TImageFrame* placed = ImageFrame(image, frame);
  // A missing frame gives a default shape, which is empty, so it meets nothing and is never
  // recorded.
  if (!placed) return {};
  // Same arguments as DrawImageRect: the negated handle, the image's drawn size, and the current
  // rotation and scale from RenderState.
  TPlacement placement =
      PlaceQuad(placed->pixels->width, placed->pixels->height, -image.handleX, -image.handleY,
                static_cast<float>(image.width), static_cast<float>(image.height), x, y, RenderState());
  return MakeShape(placement, placed->pixels);
}

// An id met in several layers (or entries) is reported once: a caller applies
// one hit per id.
std::vector<TCollisionId> CollideAndRecord(const TCollisionShape& shape, uint32_t collideMask, uint32_t writeMask,
                                           TCollisionId id) {
  std::vector<TCollisionId> hits;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (!(collideMask & (1u << layer))) continue;
    const std::vector<TCollisionEntry>& entries = layers[layer];
    // The newest entries are read first. An id already hit is skipped before the costly pixel
    // test.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (std::find(hits.begin(), hits.end(), entry->id) != hits.end()) continue;
      if (ShapesOverlap(shape, entry->shape)) hits.push_back(entry->id);
    }
  }
  // Testing happens before recording, so a shape never meets itself even when the two masks share
  // a layer.
  if (!shape.empty) {
    for (int layer = 0; layer < kLayerCount; ++layer)
      if (writeMask & (1u << layer)) layers[layer].push_back({shape, id});
  }
  return hits;
}

}  // namespace

void ResetCollisions(uint32_t mask) {
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (mask == 0 || (mask & (1u << layer))) layers[layer].clear();
}

std::vector<TCollisionId> CollideImage(const TImage& image, float x, float y, int frame, uint32_t collideMask,
                                       uint32_t writeMask, TCollisionId id) {
  return CollideAndRecord(ImageShape(image, x, y, frame), collideMask, writeMask, id);
}

std::vector<TCollisionId> CollideRect(float x, float y, float w, float h, uint32_t collideMask, uint32_t writeMask,
                                      TCollisionId id) {
  const TRenderState& state = RenderState();
  // A 1x1 texture stretched to w x h with no pixels makes a solid rectangle.
  TPlacement placement = PlaceQuad(1, 1, -state.handleX, -state.handleY, w, h, x, y, state);
  return CollideAndRecord(MakeShape(placement, nullptr), collideMask, writeMask, id);
}

bool ImagesCollide(const TImage& image1, float x1, float y1, int frame1, float rotation1, float scaleX1, float scaleY1,
                   const TImage& image2, float x2, float y2, int frame2, float rotation2, float scaleX2,
                   float scaleY2) {
  const TRenderState& state = RenderState();
  // ImageShape reads rotation and scale from the shared render state, so both are saved here and
  // restored afterwards. Neither shape is recorded in any layer.
  float rotation = state.rotation, scaleX = state.scaleX, scaleY = state.scaleY;
  SetRotation(rotation1);
  SetScale(scaleX1, scaleY1);
  TCollisionShape first = ImageShape(image1, x1, y1, frame1);
  SetRotation(rotation2);
  SetScale(scaleX2, scaleY2);
  TCollisionShape second = ImageShape(image2, x2, y2, frame2);
  SetRotation(rotation);
  SetScale(scaleX, scaleY);
  return ShapesOverlap(first, second);
}
