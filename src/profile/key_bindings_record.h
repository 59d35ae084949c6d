#pragma once
// The control bindings of a profile: one code per flight action, in the
// order the profile keeps them in memory. The file order differs (see the
// profile file) and the preset loader addresses actions by name.
#include <cstdint>

struct TKeyBindings {
  uint8_t engine = 69;  // E
  uint8_t up = 40;      // Down arrow: pulling back raises the nose
  uint8_t down = 38;    // Up arrow
  uint8_t low = 65;     // A
  uint8_t medium = 83;  // S
  uint8_t high = 68;    // D
  uint8_t bombs = 67;   // C
  uint8_t gun762 = 90;  // Z
  uint8_t gun23 = 88;   // X
  uint8_t wheels = 71;  // G
  uint8_t left = 37;    // Left arrow
  uint8_t right = 39;   // Right arrow
  uint8_t gunall = 78;  // N
  uint8_t bombw = 86;   // V: the reconnaissance camera
};
static_assert(sizeof(TKeyBindings) == 14, "the bindings are fourteen bytes");
