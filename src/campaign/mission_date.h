#pragma once
// The date a mission shows in the top bar: the month of a campaign stage.
#include <string>

// Stage 1 is June 1941, one stage a month; stages below 1 count as stage 1.
// The month name is the numbered text of that month.
std::string MissionDateText(int stage);
