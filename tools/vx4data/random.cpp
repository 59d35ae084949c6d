// vx4data random: series of the game's random generator from one seed, so
// its sequence can be compared with a reference.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "commands.h"
#include "gfx/timing.h"

namespace {

// Accepts only text that strtoll reads completely as a base-10 number within low..high; an
// overflowing number sets errno and fails too. Value is written even when false is returned.
bool ParseLong(const std::string& text, long long low, long long high, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  // The end check rejects trailing characters, so "12x" fails, while leading whitespace is still
  // skipped by strtoll.
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

struct TSeries {
  const char* name;
  std::function<std::string()> step;  // one generator call, its value as JSON
};

}  // namespace

int RunRandom(const TArgs& args) {
  if (args.size() != 2) return UsageError("random needs a seed and a count");
  long long seed = 0;
  long long count = 0;
  if (!ParseLong(args[0], INT32_MIN, INT32_MAX, seed)) return UsageError("seed must be a 32-bit integer");
  if (!ParseLong(args[1], 0, INT32_MAX, count)) return UsageError("count must be a non-negative integer");

  const TSeries series[] = {
      {"states",
       [] {
         // The generator is advanced once before its state is read, so entry n is the state after
         // n+1 calls.
         RandomFloat();
         return std::to_string(RandomState());
       }},
      {"randomFloat", [] { return JsonReal(RandomFloat()); }},
      {"randomInt(1,5)", [] { return std::to_string(RandomInt(1, 5)); }},
      {"randomInt(5,1)", [] { return std::to_string(RandomInt(5, 1)); }},
      {"randomInt(0,100)", [] { return std::to_string(RandomInt(0, 100)); }},
      {"randomInt(-5,5)", [] { return std::to_string(RandomInt(-5, 5)); }},
      {"randomRange(-0.2,0.2)", [] { return JsonReal(RandomRange(-0.2, 0.2)); }},
      {"randomRange(10,2)", [] { return JsonReal(RandomRange(10, 2)); }},
  };
  std::fputs("{", stdout);
  bool first = true;
  for (const TSeries& s : series) {
    // Each series reseeds with the same value, so every series starts from the identical generator
    // state and can be checked against the reference on its own, whatever the series before it
    // consumed.
    SeedRandom(static_cast<int32_t>(seed));
    // Every key after the first is preceded by a comma, and each key starts a new line.
    std::printf("%s\n%s:[", first ? "" : ",", JsonString(s.name).c_str());
    first = false;
    // A count of 0 gives an empty array for every series.
    for (long long i = 0; i < count; ++i) std::printf("%s%s", i ? "," : "", s.step().c_str());
    std::fputs("]", stdout);
  }
  std::fputs("\n}\n", stdout);
  return 0;
}
