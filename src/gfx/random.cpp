// Park-Miller minimal standard generator, multiplier 48271, modulus 2^31 - 1,
// stepped with Schrage's method so no product overflows 32 bits.
#include <cmath>
#include <cstdlib>

#include "gfx/timing.h"

namespace {

constexpr int32_t kModulus = 2147483647;
constexpr int32_t kMultiplier = 48271;
constexpr int32_t kQuotient = 44488;  // kModulus / kMultiplier
constexpr int32_t kRemainder = 3399;  // kModulus % kMultiplier
constexpr int32_t kDefaultSeed = 4660;

int32_t state = kDefaultSeed;

int32_t Step() {
  int32_t next = kMultiplier * (state % kQuotient) - kRemainder * (state / kQuotient);
  if (next < 0) next += kModulus;
  state = next;
  return state;
}

// Two steps give the 58 bits of a double in [0, 1).
double RandomDouble() {
  double high = Step() & 0x1FFFFFFC;
  double low = Step() & 0x1FFFFFF8;
  return (high + low / 134217728.0) / 536870912.0;  // 2^27, 2^29
}

}  // namespace

void SeedRandom(int32_t seed) {
  state = seed & kModulus;
  // 0 would stay 0 forever, and so would the modulus itself (seed -1 or
  // 0x7FFFFFFF).
  if (state == 0 || state == kModulus) state = kDefaultSeed;
}

int32_t RandomState() { return state; }

float RandomFloat() { return static_cast<float>(Step() & 0x0FFFFFF0) / 268435456.0f; }  // 2^28

double RandomRange(double a, double b) {
  double low = a < b ? a : b;
  return low + RandomDouble() * std::fabs(b - a);
}

int RandomInt(int a, int b) {
  int low = a < b ? a : b;
  int high = a < b ? b : a;
  double span = static_cast<double>(high) - static_cast<double>(low) + 1;
  // Floor, not truncation toward zero: truncation would fold the lowest
  // negative value into its neighbour.
  double value = std::floor(static_cast<double>(low) + RandomDouble() * span);
  if (value < low) return low;
  if (value > high) return high;
  return static_cast<int>(value);
}
