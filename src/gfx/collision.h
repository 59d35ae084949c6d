#pragma once
// Pixel-exact collision layers. A placed frame is kept as its four
// transformed corners and its pixels; two placements collide where a
// non-transparent pixel of one covers a non-transparent pixel of the other.
#include <cstdint>
#include <vector>

#include "gfx/render.h"

using TCollisionId = void*;

void ResetCollisions(uint32_t mask);  // 0 empties all 32 layers
// Placed exactly as DrawImage would place it. Returns the ids met in the
// layers of collideMask (bit 0 first, newest entry first in each layer), then
// records the placement in every layer of writeMask.
std::vector<TCollisionId> CollideImage(const TImage& image, float x, float y, int frame, uint32_t collideMask,
                                       uint32_t writeMask, TCollisionId id);
// The same for a solid rectangle placed as DrawRect would place it.
std::vector<TCollisionId> CollideRect(float x, float y, float w, float h, uint32_t collideMask, uint32_t writeMask,
                                      TCollisionId id);
bool ImagesCollide(const TImage& image1, float x1, float y1, int frame1, float rotation1, float scaleX1, float scaleY1,
                   const TImage& image2, float x2, float y2, int frame2, float rotation2, float scaleX2, float scaleY2);
