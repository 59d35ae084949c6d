// The post-flight rating: the bonus table, awards, badges and the aircraft
// won and lost.
#include <gtest/gtest.h>

#include <algorithm>

#include "profile/user.h"
#include "screens/awards.h"
#include "screens/bonus.h"
#include "screens/postflight_rating.h"

namespace {

// Parses the given lines into a fresh table and returns it, so each test starts from a table built
// only from its own lines.
TBonusTable Table(const std::vector<std::string>& lines) {
  TBonusTable table;
  table.Parse(lines);
  return table;
}

TEST(BonusTableTest, ReadsEntriesTiersAndKinds) {
  TBonusTable table = Table({"' comment", "name=taran", "bonus=-2mp", "", "no equals sign", "NAME=second_target",
                             "Bonus=4wp", "bonus=1UP", "keyvalue=0", "bonus=0wp", "name=x", "keyvalue=5", "bonus=3"});
  const std::vector<TBonus>& e = table.Entries();
  // Four entries come from these thirteen lines. The comment, the empty line and the line without
  // '=' add none, and neither does the keyvalue=0 / bonus=0wp pair. Key names match whatever their
  // case ("NAME", "Bonus").
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].name, "taran");
  EXPECT_EQ(e[0].amount, -2);
  EXPECT_EQ(e[0].kind, kPointsMP);
  // An entry with no keyvalue line before its bonus keeps -1.
  EXPECT_EQ(e[0].keyValue, -1);
  EXPECT_EQ(e[1].kind, kPointsWP);
  EXPECT_EQ(e[2].kind, kPointsUP);  // the suffix ignores case
  EXPECT_EQ(e[3].name, "x");
  EXPECT_EQ(e[3].keyValue, 5);
  EXPECT_EQ(e[3].kind, kPointsWP);  // no suffix pays WP
}

TEST(BonusTableTest, TheFirstTierReachedPays) {
  TBonusTable table = Table(
      {"name=bullet_accuraty", "keyvalue=80", "bonus=3mp", "keyvalue=50", "bonus=2mp", "keyvalue=20", "bonus=1mp"});
  const struct {
    double x;
    int tier, mp;
    std::string text;
  } cases[] = {{65.5, 2, 2, "+2"}, {80, 1, 3, "+3"}, {20, 3, 1, "+1"}, {10.5, 0, 0, ""}};
  for (const auto& c : cases) {
    int32_t wp = 0, mp = 0, up = 0;
    EXPECT_EQ(table.Apply("bullet_accuraty", c.x, true, wp, mp, up), c.text) << c.x;
    EXPECT_EQ(table.tier, c.tier) << c.x;
    EXPECT_EQ(mp, c.mp) << c.x;
    EXPECT_EQ(wp + up, 0);
  }
  // Lower is better: each threshold is a ceiling.
  int32_t wp = 0, mp = 0, up = 0;
  // 30 is under the first ceiling of 80, so tier 1 pays 3 MP.
  table.Apply("bullet_accuraty", 30, false, wp, mp, up);
  EXPECT_EQ(table.tier, 1);
  // 90 is above every ceiling: tier 0, and mp keeps the 3 paid by the call before.
  table.Apply("bullet_accuraty", 90, false, wp, mp, up);
  EXPECT_EQ(table.tier, 0);
  EXPECT_EQ(mp, 3);
}

TEST(BonusTableTest, NegativeAmountsNeverTakeACounterBelowZero) {
  TBonusTable table = Table({"name=friend_kill", "bonus=-4wp", "name=solder_kill", "bonus=1wp", "bonus=2wp"});
  int32_t wp = 3, mp = 0, up = 0;
  // wp starts at 3, and 3 - 4 is held at 0 rather than -1.
  EXPECT_EQ(table.Apply("friend_kill", 0, false, wp, mp, up), "-4");
  EXPECT_EQ(wp, 0);
  // Unconditional entries all pay; the text is the last one.
  EXPECT_EQ(table.Apply("solder_kill", 0, false, wp, mp, up), "+2");
  EXPECT_EQ(wp, 3);
  EXPECT_EQ(table.tier, 0);
}

std::vector<std::string> AwardLines() {
  // Four awards are listed. NoInfo has no info line, so ParseAwards keeps only three.
  return {"section=unic",
          "name=Graded",
          "mission=8",
          "file=g.png",
          "info=three grades",
          "max=3",
          "id=4",
          "name=Next",
          "mission=8",
          "file=n.png",
          "info=after the grades",
          "id=10",
          "name=Blocked",
          "mission=9",
          "info=needs bit 2",
          "check=2",
          "id=12",
          "name=NoInfo",
          "mission=9",
          "id=13"};
}

TEST(AwardsTest, ReadsAwardsThatHaveAnInfoLine) {
  const std::vector<TAward> awards = ParseAwards(AwardLines());
  ASSERT_EQ(awards.size(), 3u);
  EXPECT_EQ(awards[0].name, "Graded");
  EXPECT_EQ(awards[0].max, 3);  // keys after "info" still count
  EXPECT_EQ(awards[0].id, 4);
  EXPECT_EQ(awards[0].missions[0], 8);
  EXPECT_EQ(awards[0].section, "unic");
  EXPECT_EQ(awards[2].check, 2);
}

TEST(AwardsTest, GradesThenTheNextAwardAndPrerequisites) {
  const std::vector<TAward> awards = ParseAwards(AwardLines());
  int64_t bits = 0;
  // Graded has id 4 and max 3, so each visit sets the next bit up from bit 4. That gives 16, then
  // 48, then 112, and the call returns index 0 each time.
  for (int visit = 0; visit < 3; ++visit) {
    EXPECT_EQ(GrantAward(awards, 8, bits, true), 0);
    EXPECT_EQ(bits, ((int64_t{1} << (visit + 1)) - 1) << 4);
  }
  // With Graded's three grades set, the next award for mission 8 is Next (index 1, bit 10). A
  // further call finds nothing and returns -1.
  EXPECT_EQ(GrantAward(awards, 8, bits, true), 1);
  EXPECT_TRUE(bits & (int64_t{1} << 10));
  EXPECT_EQ(GrantAward(awards, 8, bits, true), -1);

  EXPECT_EQ(GrantAward(awards, 9, bits, true), -1);  // bit 2 not set
  bits |= 1 << 2;
  int64_t untouched = bits;
  // Blocked (index 2, check 2) is found once bit 2 is set. With false as the last argument, the
  // bits are not written.
  EXPECT_EQ(GrantAward(awards, 9, untouched, false), 2);
  EXPECT_EQ(untouched, bits);
}

class RatingTest : public ::testing::Test {
 protected:
  // A campaign pilot at mission 5 with three reserve aircraft, one aircraft in the mission and no
  // unit highlighting. The bonus table and all three targets are shared by the tests below.
  RatingTest() {
    user_.mission = 5;
    user_.plane.SVX4 = 3;
    user_.planesInMission = 1;
    user_.missionResult = 1;
    user_.options.highlightUnits = 0;
    bonus_.Parse({"name=second_target", "bonus=4wp", "name=bullet_accuraty", "keyvalue=80", "bonus=3mp", "keyvalue=50",
                  "bonus=2mp", "keyvalue=20", "bonus=1mp", "name=double_combo", "bonus=1up", "name=triple_combo",
                  "bonus=2up", "name=taran", "bonus=-2mp"});
    for (TTarget& t : targets_) t.kind = kTargetDestroy;
  }
  // Rates the fixture's current state. Some tests check user_ right after this call, because
  // rating itself can change the profile (reserve aircraft, award bits).
  TPostFlightRating Rate(bool quick = false) { return RateFlight(user_, targets_, bonus_, awards_, quick); }
  // True when some item of the sheet is a badge drawn with the given frame.
  static bool HasBadge(const TPostFlightRating& r, int frame) {
    return std::any_of(r.items.begin(), r.items.end(),
                       [frame](const TPostFlightItem& i) { return i.badge && i.frame == frame; });
  }

  TUser user_;
  TBonusTable bonus_;
  std::vector<TAward> awards_;
  // Value-initialised, so each target starts with a zero state until a test sets one.
  std::array<TTarget, 3> targets_{};
};

TEST_F(RatingTest, GunAccuracyTiersEarnTheirBadge) {
  // 65 hits out of 100 shots is 65, which reaches the 50 tier: 2 MP and the second accuracy badge.
  user_.flight.shots = 100;
  user_.flight.hits = 65;
  TPostFlightRating r = Rate();
  EXPECT_EQ(r.mp, 2);
  EXPECT_EQ(r.badges.gunAccuracy2, 1);
  EXPECT_TRUE(HasBadge(r, 9));

  user_.flight.hits = 10;
  r = Rate();
  EXPECT_EQ(r.mp, 0);
  EXPECT_EQ(r.badges.gunAccuracy1 + r.badges.gunAccuracy2 + r.badges.gunAccuracy3, 0);

  // Without a shot the line shows "-" like the other lines with nothing done.
  user_.flight.shots = user_.flight.hits = 0;
  r = Rate();
  const auto line =
      std::find_if(r.items.begin(), r.items.end(), [](const TPostFlightItem& i) { return !i.badge && i.y == 302; });
  ASSERT_NE(line, r.items.end());
  EXPECT_EQ(line->text, "-");
}

TEST_F(RatingTest, TargetLinesPayOnlyInHardcoreButCombosAlways) {
  // Two double combos at 1 UP each plus one triple combo at 2 UP give 4 UP. The second target's 4
  // WP is paid only once hardcore is set.
  targets_[0].state = targets_[1].state = 1;
  user_.flight.doubleCombos = 2;
  user_.flight.tripleCombos = 1;
  TPostFlightRating r = Rate();
  EXPECT_EQ(r.wp, 0);
  EXPECT_EQ(r.up, 4);
  EXPECT_EQ(r.badges.secondTargets, 1);
  EXPECT_EQ(r.badges.tripleCombos, 1);
  EXPECT_EQ(r.badges.doubleCombos, 0);
  EXPECT_EQ(r.badges.failedMissions, 0);

  user_.hardcore = 1;
  r = Rate();
  EXPECT_EQ(r.wp, 4);
  EXPECT_EQ(r.up, 4);
}

TEST_F(RatingTest, AMissionWithoutMajorAndSecondTargetIsFailed) {
  // State 2 on the first target with only the third target done marks the mission failed. The
  // ram's -2 MP meets an empty counter.
  targets_[0].state = 2;
  targets_[2].state = 1;
  user_.flight.rams = 1;
  const TPostFlightRating r = Rate();
  EXPECT_EQ(r.badges.failedMissions, 1);
  EXPECT_EQ(r.badges.additionalTargets, 0);
  EXPECT_EQ(r.badges.rams, 1);
  EXPECT_EQ(r.mp, 0);  // the ramming's cost stops at 0
  EXPECT_TRUE(HasBadge(r, 18));
  EXPECT_TRUE(HasBadge(r, 20));
}

TEST_F(RatingTest, ExtraAircraftEveryFourthMissionOutsideHardcore) {
  // Mission 8 earns the extra aircraft and mission 7 does not. The reserve of 3 grows only when
  // AcceptRating is called.
  user_.mission = 8;
  TPostFlightRating r = Rate();
  EXPECT_TRUE(r.extraAircraft);
  AcceptRating(user_, r);
  EXPECT_EQ(user_.plane.SVX4, 4);
  user_.hardcore = 1;
  EXPECT_FALSE(Rate().extraAircraft);
  user_.hardcore = 0;
  user_.mission = 7;
  EXPECT_FALSE(Rate().extraAircraft);
}

TEST_F(RatingTest, GivingUpCostsAnAircraftPerFailedTarget) {
  // Giving up (result 3) with a failed first target costs two aircraft. Rate takes them from the
  // reserve at once: 3 - 2 = 1.
  user_.missionResult = 3;
  targets_[0].state = 2;
  TPostFlightRating r = Rate();
  EXPECT_EQ(r.aircraftLost, 2);
  EXPECT_EQ(user_.plane.SVX4, 1);
  EXPECT_FALSE(r.campaignLost);

  // The reserve never wraps: with nothing left the campaign is lost.
  user_.plane.SVX4 = 0;
  user_.planesInMission = 1;
  r = Rate();
  EXPECT_EQ(r.aircraftLost, 1);
  EXPECT_EQ(user_.plane.SVX4, 0);
  EXPECT_EQ(user_.planesInMission, 0);
  EXPECT_TRUE(r.campaignLost);
}

TEST_F(RatingTest, OkKeepsPointsBadgesAndAwardWhileQuickMissionsChangeNothing) {
  // Medal for mission 5 takes bit 3. Hardcore with every target done pays the second target's 4
  // WP. 9 hits out of 10 shots reaches the 80 tier for 3 MP.
  awards_ = ParseAwards({"name=Medal", "mission=5", "info=i", "id=3"});
  for (TTarget& t : targets_) t.state = 1;
  user_.hardcore = 1;
  user_.missionResult = 3;
  user_.flight.shots = 10;
  user_.flight.hits = 9;
  const TUser before = user_;

  TPostFlightRating quick = Rate(true);
  EXPECT_EQ(quick.award, 0);
  EXPECT_EQ(quick.wp, 4);
  EXPECT_EQ(user_.awardBits, before.awardBits);
  EXPECT_EQ(user_.plane.SVX4, before.plane.SVX4);

  TPostFlightRating r = Rate();
  EXPECT_EQ(r.award, 0);
  // The award is index 0 in awards_, so r.award is 0 as well. Its bit is already in the profile
  // before AcceptRating, while the balances change only in AcceptRating.
  EXPECT_EQ(user_.awardBits, 1 << 3);  // set while the sheet is built
  EXPECT_EQ(user_.plane.wpBalance, 0);
  AcceptRating(user_, r);
  EXPECT_EQ(user_.plane.wpBalance, 4);
  EXPECT_EQ(user_.plane.mpBalance, 3);
  EXPECT_EQ(user_.stats.secondTargets, 1);
  EXPECT_EQ(user_.stats.gunAccuracy1, 1);
}

}  // namespace
