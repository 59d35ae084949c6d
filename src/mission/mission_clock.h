#pragma once
// The mission clock. It stands still while modal screens are open: a modal
// screen adds the real time it spent to frameStart, so the running mission's
// step loop does not count it.
#include <cstdint>

extern uint32_t missionTime;  // ms of mission time
extern uint32_t frameStart;   // real time the mission loop last caught up to
