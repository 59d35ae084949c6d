#pragma once
// The player's aircraft reserve across a mission: the aircraft taken into a
// mission leave the reserve at its start, and those not lost come back.
#include <cstdint>

// Takes up to `perMission` aircraft from `reserve` and returns how many were
// taken (all of them when the reserve holds that many, else what is left).
int32_t TakeMissionAircraft(uint8_t& reserve, uint8_t perMission);

// Puts `count` aircraft back; the reserve is a byte, so it stops at 255.
void ReturnAircraft(uint8_t& reserve, int32_t count);
