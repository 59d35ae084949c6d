#pragma once
// Turning a floating-point value that came from a file into an integer: the
// conversion is undefined outside the integer's range, so the value is held
// to it first. Not a number gives 0.
#include <cmath>
#include <limits>

template <typename Int>
Int ClampedInt(double value) {
  if (std::isnan(value)) return 0;
  // The largest doubles strictly inside the range: the integer's own limit
  // may round up to a double just outside it.
  constexpr double kLow = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double kHigh = static_cast<double>(std::numeric_limits<Int>::max());
  if (value <= kLow) return std::numeric_limits<Int>::min();
  if (value >= kHigh) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}
