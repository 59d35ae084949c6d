#pragma once
// The victory page, shown once when the player has finished the campaign:
// the page's text beside the squadron's print, and the pilot's own campaign
// (months at the front, figures, the ribbons of the awards received).
#include <cstdint>
#include <vector>

#include "screens/awards.h"

// The months a pilot at campaign stage `mission` has spent at the front: one
// a stage flown, so 48 for a finished campaign and 0 before the first.
int FrontMonths(int32_t mission);

// The award bits to show as ribbons, in the file's order of the awards: for
// each award received, the bit of its highest grade received.
std::vector<int> RibbonBits(const std::vector<TAward>& awards, int64_t awardBits);

void VictoryScreen();
