// The mission date of a campaign stage: month text and year.
#include <gtest/gtest.h>

#include "campaign/mission_date.h"
#include "res/texts.h"

TEST(MissionDate, StagesCountMonthsFromJune1941) {
  const std::array<std::string, kTextCount> kept = texts;
  for (int m = 0; m < 12; ++m) texts[static_cast<size_t>(49 + m)] = "M" + std::to_string(m + 1);
  const struct {
    int stage;
    const char* date;
  } cases[] = {{1, "M6 1941"},  {7, "M12 1941"}, {8, "M1 1942"}, {12, "M5 1942"},
               {48, "M5 1945"}, {0, "M6 1941"},  {-3, "M6 1941"}};  // a profile before its first stage
  for (const auto& c : cases) EXPECT_EQ(MissionDateText(c.stage), c.date) << c.stage;
  texts = kept;
}
