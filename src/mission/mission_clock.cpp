/*
 * Defines the shared mission clock values, both starting at zero.
 */
#include "mission/mission_clock.h"

uint32_t missionTime = 0;
uint32_t frameStart = 0;
