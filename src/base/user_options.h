#pragma once
// A player's settings (11 bytes in the profile file, each one byte).
#include <cstdint>

struct TUserOptions {
  uint8_t smoothImages = 1;
  uint8_t arcade = 1;
  uint8_t highlightUnits = 1;
  uint8_t musicVolume = 50;
  uint8_t soundVolume = 100;
  uint8_t musicOff = 0;
  uint8_t soundOff = 0;
  uint8_t hardcore = 0;
  uint8_t preset = 1;
  uint8_t controlMode = 0;
  uint8_t aimMarker = 1;
};

// The options of the logged-in player, or null when nobody is logged in.
// The login sets it; sound and music consult it.
TUserOptions* CurrentUserOptions();
void SetCurrentUserOptions(TUserOptions* options);
