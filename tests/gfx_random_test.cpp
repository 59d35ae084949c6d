// The generator against a reference written straight from its definition:
// state = state * 48271 mod (2^31 - 1), in 64-bit arithmetic.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "gfx/harness.h"
#include "gfx/timing.h"

namespace {

// Seeds are cut to 31 bits. 0 would stay 0 forever, and 2^31 - 1 is 0 modulo the modulus, so both
// fall back to 4660.
struct Reference {
  int64_t state;

  explicit Reference(int32_t seed) {
    state = seed & 0x7FFFFFFF;
    if (state == 0 || state == 0x7FFFFFFF) state = 4660;
  }
  int64_t Step() { return state = state * 48271 % 2147483647; }
  // The mask keeps bits 4..27, at most 2^28 - 16, so the result is always below 1.
  float Float() { return static_cast<float>(static_cast<double>(Step() & 0x0FFFFFF0) / 268435456.0); }
  double Double() {
    double s1 = static_cast<double>(Step() & 0x1FFFFFFC);
    double s2 = static_cast<double>(Step() & 0x1FFFFFF8);
    // s1 is under 2^29 and s2 / 2^27 is under 4, so the sum stays below 2^29 and the result below
    // 1.
    return (s1 + s2 / std::pow(2.0, 27)) / std::pow(2.0, 29);
  }
};

// INT32_MIN masks to 0 and -1 masks to 0x7FFFFFFF, so these seeds take the fallback too.
const int32_t kSeeds[] = {1, 4660, 12345, 2147483646, -5, 0, -1, INT32_MIN, 0x7FFFFFFF};

TEST(RandomTest, StatesAndFloatsFollowTheReference) {
  for (int32_t seed : kSeeds) {
    SeedRandom(seed);
    Reference reference(seed);
    ASSERT_EQ(RandomState(), reference.state) << "seed " << seed;
    for (int i = 0; i < 2000; ++i) {
      float value = RandomFloat();
      ASSERT_EQ(value, reference.Float()) << "seed " << seed << " step " << i;
      ASSERT_EQ(RandomState(), reference.state);
      ASSERT_GE(value, 0.0f);
      ASSERT_LT(value, 1.0f);
    }
  }
}

TEST(RandomTest, RangesFollowTheReference) {
  for (int32_t seed : kSeeds) {
    SeedRandom(seed);
    Reference reference(seed);
    for (int i = 0; i < 500; ++i) {
      // Bounds may come high first: RandomRange(10, 2) is 2 + d * 8. RandomInt(lo, hi) is floor(lo
      // + d * (hi - lo + 1)).
      ASSERT_DOUBLE_EQ(RandomRange(10, 2), 2 + reference.Double() * 8) << "seed " << seed;
      ASSERT_DOUBLE_EQ(RandomRange(-0.2, 0.2), -0.2 + reference.Double() * 0.4);
      ASSERT_EQ(RandomInt(0, 100), static_cast<int>(std::floor(reference.Double() * 101)));
      ASSERT_EQ(RandomInt(-5, 5), static_cast<int>(std::floor(-5 + reference.Double() * 11)));
    }
  }
}

TEST(RandomTest, IntegersCoverTheWholeRangeEvenly) {
  SeedRandom(777);
  std::array<int, 5> reversed{};
  std::array<int, 11> signedRange{};
  const int draws = 22000;
  for (int i = 0; i < draws; ++i) {
    int a = RandomInt(5, 1);
    ASSERT_GE(a, 1);
    ASSERT_LE(a, 5);
    ++reversed[static_cast<size_t>(a - 1)];
    int b = RandomInt(-5, 5);
    ASSERT_GE(b, -5);
    ASSERT_LE(b, 5);
    ++signedRange[static_cast<size_t>(b + 5)];
  }
  // Each of the 5 values needs over 3520 draws. Each of the 11 values needs 2000 ± 400.
  for (int count : reversed) EXPECT_GT(count, draws / 5 * 8 / 10);
  // Rounding toward zero would starve -5 and double -4.
  for (int count : signedRange) EXPECT_NEAR(count, draws / 11, draws / 11 / 5);
  EXPECT_EQ(RandomInt(7, 7), 7);
}

}  // namespace

// The start-up seed comes from TimeMs, so it must be the system's counter
// (time since boot) and not a count that starts near zero with each run.
TEST(ClockTest, TimeMsIsTheSystemCounter) {
  // The fake clock's setting is saved and restored before the check. The difference is unsigned,
  // so a TimeMs earlier than the system count wraps large and fails.
  const bool fake = FakeClockOn();
  UseFakeClock(false);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint32_t system = static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + now.tv_nsec / 1000000);
  const uint32_t ours = TimeMs();
  UseFakeClock(fake);
  EXPECT_LT(ours - system, 1000u) << "TimeMs " << ours << ", system counter " << system;
}
