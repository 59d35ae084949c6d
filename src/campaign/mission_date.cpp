/*
 * Builds a month-and-year caption from a campaign stage number.
 */
#include "campaign/mission_date.h"

#include <algorithm>

#include "res/texts.h"

namespace {
constexpr int kFirstMonthText = 49;  // January; December is 60
}

std::string MissionDateText(int stage) {
  const int n = std::max(stage, 1);
  // Stage 8: n + 4 = 12, so text 49 + 0 and year digit 12 / 12 + 1 = 2, giving 1942.
  return texts[static_cast<size_t>(kFirstMonthText + (n + 4) % 12)] + " 194" + std::to_string((n + 4) / 12 + 1);
}
