#pragma once
// The collision line rules shared by the level world and the level writer:
// ground from the land line, and silhouettes of units standing on it.
#include <cstdint>
#include <vector>

#include "world/level_records.h"

// groundY of one column from its land line value; 199 and more are gaps.
inline int32_t GroundFromLandLine(uint8_t landLine) {
  int32_t y = landLine + kBandTop;
  return y > kPlayfieldBottom - 2 ? kNoGroundY : y;
}

// Raises groundY to the first pixel (alpha above 0x80) of each column of a
// unit's frame. The frame is `w` x `h` ARGB pixels, rows `stride` apart; the
// unit's handle x is its middle column, the frame's bottom row sits on y.
// Columns without such a pixel, or outside the line, are left as they are.
inline void ApplySilhouette(std::vector<int32_t>& groundY, double unitX, double unitY, int w, int h,
                            const uint32_t* pixels, int stride) {
  const int half = w / 2;
  const int64_t size = static_cast<int64_t>(groundY.size());
  for (int i = 0; i < w; ++i) {
    const int64_t column = static_cast<int64_t>(unitX + (i - half));
    if (column < 0 || column >= size) continue;
    for (int j = 0; j < h; ++j) {
      if ((pixels[static_cast<size_t>(j) * static_cast<size_t>(stride) + static_cast<size_t>(i)] >> 24) > 0x80) {
        groundY[static_cast<size_t>(column)] = static_cast<int32_t>(unitY - h + j);
        break;
      }
    }
  }
}
