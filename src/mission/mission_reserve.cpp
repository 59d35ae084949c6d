/*
 * Moves aircraft out of and back into the player's one-byte reserve around a mission.
 */
#include "mission/mission_reserve.h"

#include <algorithm>

int32_t TakeMissionAircraft(uint8_t& reserve, uint8_t perMission) {
  const uint8_t taken = std::min(reserve, perMission);
  reserve = static_cast<uint8_t>(reserve - taken);
  return taken;
}

void ReturnAircraft(uint8_t& reserve, int32_t count) {
  // Negative counts add nothing.
  const int32_t total = std::clamp(static_cast<int32_t>(reserve) + std::max(count, 0), 0, 255);
  reserve = static_cast<uint8_t>(total);
}
