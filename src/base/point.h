#pragma once
// A pair of 32-bit integer coordinates.
#include <cstdint>

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};
