// The victory page's record of the pilot's campaign: the months at the front
// and which ribbons it shows for the awards received.
#include <gtest/gtest.h>

#include "screens/victory.h"

namespace {

TEST(VictoryRecord, MonthsAtTheFrontAreTheStagesFlown) {
  const std::pair<int32_t, int> cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 1}, {25, 24}, {49, 48}, {200, 48}};
  for (const auto& [mission, months] : cases) EXPECT_EQ(FrontMonths(mission), months) << "stage " << mission;
}

TEST(VictoryRecord, OneRibbonPerAwardReceivedAtItsHighestGrade) {
  const std::vector<TAward> awards = ParseAwards({
      "name=Medal", "info=a", "id=0",            // one grade: bit 0
      "name=Order", "info=b", "max=5", "id=15",  // grades at bits 15..19
      "name=Star", "info=c", "max=3", "id=34",   // grades at bits 34..36
      "name=Other medal", "info=d", "id=29",     // bit 29
  });
  ASSERT_EQ(awards.size(), 4u);
  struct TCase {
    int64_t bits;
    std::vector<int> ribbons;
  };
  const TCase cases[] = {
      {0, {}},
      {1, {0}},
      {(1 << 15) | (1 << 16) | (1 << 17), {17}},                   // three grades: the third
      {1 << 18, {18}},                                             // a grade without the ones below
      {(int64_t{1} << 34) | (1 << 29) | 1, {0, 34, 29}},           // file order, not bit order
      {(int64_t{1} << 36) | (int64_t{1} << 40) | (1 << 5), {36}},  // bits no award owns are left out
  };
  for (const TCase& c : cases) EXPECT_EQ(RibbonBits(awards, c.bits), c.ribbons) << "bits " << c.bits;
}

}  // namespace
