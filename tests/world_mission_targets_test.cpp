/*
 * Tests the mission targets. Each test fills the level's target slots, adds units, then alternates
 * steps of mission time with reports (destroyed, left, photographed, load landed, landing, crash,
 * mission end) and checks each target's active flag, counters and state. The tests read state 0 as
 * undecided, 1 as achieved and 2 as failed, and the outcome field picks which of the last two
 * meeting the condition gives. The fixture installs effect callbacks that record into file-level
 * lists, a text template and a fresh user, and restores the text and user afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/mission_clock.h"
#include "profile/user.h"
#include "res/texts.h"
#include "world/level.h"
#include "world/mission_targets.h"
#include "world/unit.h"
#include "world/unit_def.h"

namespace {

// Group 0 stands for "no group": a target with group 0 counts only ungrouped units.
constexpr uint8_t kGroupA = 1, kGroupB = 2, kGroupC = 3;

// Start and end are seconds of mission time, 0 by default as most tests use.
TTarget Target(uint8_t kind, uint8_t group, int32_t count, uint8_t outcome, int32_t start = 0, int32_t end = 0) {
  TTarget t;
  t.kind = kind;
  t.group = group;
  t.count = count;
  t.outcome = outcome;
  t.startTime = start;
  t.endTime = end;
  return t;
}

struct TFloatingText {
  std::string text;
  int x, y;
};
// File-level so the capture-free lambdas given to targetEffects can record into them; SetUp clears
// both.
std::vector<TFloatingText> floatingTexts;
std::vector<int> zoneSmokeDurations;

class MissionTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    missionTime = 0;
    floatingTexts.clear();
    zoneSmokeDurations.clear();
    targetEffects.floatingText = [](const std::string& text, int x, int y) { floatingTexts.push_back({text, x, y}); };
    targetEffects.zoneSmoke = [](int, int, int durationMs) { zoneSmokeDurations.push_back(durationMs); };
    // The supply target formats its counter into this entry's %1, so a landed crate shows "Crates
    // delivered: 1"; the old entry is restored in TearDown.
    savedText_ = texts[48];
    texts[48] = "Crates delivered: %1";
    savedUser_ = currentUser;
    // A fresh user gives each test live counters starting from zero.
    currentUser = std::make_shared<TUser>();
    // Targets are written into level_ only after this call, so the running targets must read those
    // slots on later steps and reports.
    StartTargets(level_);
  }
  void TearDown() override {
    // Stopped before the globals are restored; once stopped, reports leave every target unchanged.
    StopTargets();
    targetEffects = TTargetEffects{};
    texts[48] = savedText_;
    currentUser = savedUser_;
    missionTime = 0;
  }

  // Units are held by shared pointer, so the returned reference stays valid as level_.units grows.
  TUnit& Add(uint8_t group, double x = 1000) {
    auto u = std::make_shared<TUnit>();
    u->level = &level_;
    u->group = group;
    u->x = x;
    u->alive = 1;
    u->health = 100;
    level_.units.push_back(u);
    return *u;
  }
  // Destroys through the unit base, as the game does.
  void Destroy(TUnit& u) {
    u.health = 0;
    u.OnDestroyed();
  }
  // Steps the targets at `seconds` of mission time.
  void StepAt(double seconds) {
    // Tests step 20 ms past a start or end time: at exactly that time the target is not yet
    // started or timed out.
    missionTime = static_cast<uint32_t>(seconds * 1000);
    UpdateTargets();
  }
  int32_t State(int i) const { return level_.targets[static_cast<size_t>(i)].state; }

  TLevel level_;
  std::string savedText_;
  UserPtr savedUser_;
};

TEST_F(MissionTargetsTest, DestroyIgnoresKillsBeforeItsStartAndDecidesByOutcome) {
  // Slot 0 (outcome 1) is achieved by meeting the condition and slot 1 (outcome 0) is failed by
  // it. The kills at 30 s and at exactly 60 s happen while inactive, so the counter reaches only 2
  // after tanks 2 and 3.
  level_.targets[0] = Target(kTargetDestroy, kGroupB, 3, 1, 60);
  level_.targets[1] = Target(kTargetDestroy, kGroupB, 3, 0, 60);
  std::vector<TUnit*> tanks;
  for (int i = 0; i < 5; ++i) tanks.push_back(&Add(kGroupB));
  StepAt(30);
  Destroy(*tanks[0]);  // before the start: not counted
  StepAt(60);          // exactly at the start time: not started yet
  EXPECT_EQ(level_.targets[0].active, 0);
  Destroy(*tanks[1]);
  StepAt(60.02);
  EXPECT_EQ(level_.targets[0].active, 1);
  Destroy(*tanks[2]);
  Destroy(*tanks[3]);
  EXPECT_EQ(State(0), 0);
  EXPECT_EQ(level_.targets[0].counter, 2);
  Destroy(*tanks[4]);
  EXPECT_EQ(State(0), 1);  // SUCCESS: the third kill achieves it
  EXPECT_EQ(State(1), 2);  // FAIL: the same kill fails it
}

TEST_F(MissionTargetsTest, EndTimeMissesTheConditionOnlyOnceActive) {
  level_.targets[0] = Target(kTargetDestroy, kGroupB, 1, 0, 10, 20);  // FAIL: achieved when time runs out
  level_.targets[1] = Target(kTargetDestroy, kGroupB, 1, 1, 10, 20);  // SUCCESS: failed when time runs out
  level_.targets[2] = Target(kTargetNone, kGroupB, 1, 1, 0, 5);       // never decided
  Add(kGroupB);
  // Activation happens on this step; the time-out is checked only on a later step, so expiry is
  // decided at 25.02.
  StepAt(25);  // the end time already lies behind, but the target starts first
  EXPECT_EQ(level_.targets[0].active, 1);
  EXPECT_EQ(State(0), 0);
  StepAt(25.02);
  // Running out of time achieves the outcome-0 target and fails the outcome-1 one.
  EXPECT_EQ(State(0), 1);
  EXPECT_EQ(State(1), 2);
  EXPECT_EQ(State(2), 0);
  // Decided targets never change again.
  Destroy(*level_.units[0]);
  ReportMissionEnd();
  StepAt(30);
  EXPECT_EQ(State(0), 1);
  EXPECT_EQ(State(1), 2);
  EXPECT_EQ(State(2), 0);
}

TEST_F(MissionTargetsTest, DestroyWithoutGroupCountsUngroupedUnitsOnly) {
  // The grouped kill is ignored; the two loose kills reach count 2.
  level_.targets[0] = Target(kTargetDestroy, 0, 2, 1);
  TUnit& grouped = Add(kGroupA);
  TUnit& loose1 = Add(0);
  TUnit& loose2 = Add(0);
  StepAt(0.02);
  Destroy(grouped);
  Destroy(loose1);
  EXPECT_EQ(State(0), 0);
  Destroy(loose2);
  EXPECT_EQ(State(0), 1);
}

TEST_F(MissionTargetsTest, DestroyFailsWhenAnAircraftOfItsGroupLeaves) {
  // Group C has exactly three units; once one leaves, only two remain and three can no longer be
  // destroyed, so the target fails.
  level_.targets[0] = Target(kTargetDestroy, kGroupC, 3, 1);
  TUnit& bomber = Add(kGroupC);
  Add(kGroupC);
  Add(kGroupC);
  Add(kGroupA);
  StepAt(0.02);
  ReportLeft(bomber);
  EXPECT_EQ(State(0), 2);
}

TEST_F(MissionTargetsTest, DefenceHoldsUntilTooFewAreLeftAndIsAchievedAtItsEnd) {
  // count 2 over a group of three, end time 120 s.
  level_.targets[0] = Target(kTargetDefence, kGroupA, 2, 1, 0, 120);
  level_.targets[1] = Target(kTargetDefence, kGroupA, 2, 1, 0, 120);
  level_.targets[1].group = kGroupB;  // a second, separate defence over group B
  std::vector<TUnit*> a = {&Add(kGroupA), &Add(kGroupA), &Add(kGroupA)};
  std::vector<TUnit*> b = {&Add(kGroupB), &Add(kGroupB), &Add(kGroupB)};
  StepAt(0.02);
  Destroy(*a[0]);
  EXPECT_EQ(State(0), 0);
  Destroy(*a[1]);
  EXPECT_EQ(State(0), 2);  // one left, two to protect
  Destroy(*b[0]);
  // Group B lost one of three and keeps two, so slot 1 is not yet decided at exactly 120 s and is
  // achieved on the step after.
  StepAt(120);
  EXPECT_EQ(State(1), 0);
  StepAt(120.02);
  EXPECT_EQ(State(1), 1);  // the group held out
}

TEST_F(MissionTargetsTest, DefenceIsAchievedWhenItsOrGroupIsGone) {
  level_.targets[0] = Target(kTargetDefence, kGroupA, 2, 1, 0, 120);
  // orCounter counts orGroup units gone, whether destroyed or left; once it equals the group's two
  // units, the defence is achieved.
  level_.targets[0].orGroup = kGroupB;
  Add(kGroupA);
  Add(kGroupA);
  TUnit& attacker1 = Add(kGroupB);
  TUnit& attacker2 = Add(kGroupB);
  StepAt(0.02);
  Destroy(attacker1);
  EXPECT_EQ(State(0), 0);
  EXPECT_EQ(level_.targets[0].orCounter, 1);
  ReportLeft(attacker2);  // the last one flies off: the threat is gone
  EXPECT_EQ(State(0), 1);
  EXPECT_EQ(level_.targets[0].orCounter, 2);
}

// A ship or an aircraft going under was destroyed already: the counters of
// a defence (its own group and its "or" group) no longer count it.
TEST_F(MissionTargetsTest, DefenceCountsNoSinkingShipOrAircraft) {
  struct Case {
    uint8_t kind;
    uint8_t sinkingState;
  } cases[] = {{kKindShip, 2}, {kKindAircraft, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    level_.units.clear();
    level_.targets[0] = Target(kTargetDefence, kGroupA, 2, 1, 0, 120);
    level_.targets[1] = Target(kTargetDefence, kGroupC, 1, 1, 0, 120);
    level_.targets[1].orGroup = kGroupB;
    auto def = std::make_shared<TGObject>();
    def->kind = c.kind;
    std::vector<TUnit*> a = {&Add(kGroupA), &Add(kGroupA), &Add(kGroupA)};
    std::vector<TUnit*> b = {&Add(kGroupB), &Add(kGroupB)};
    Add(kGroupC);
    for (TUnit* u : a) u->def = def;
    for (TUnit* u : b) u->def = def;
    // Alive values 2 (ship) and 10 (aircraft) mark a unit going under. In group A, a[0] no longer
    // counts, so destroying a[1] leaves one; in group B, b[0] already counts as gone, so
    // destroying b[1] brings orCounter to 2.
    a[0]->alive = c.sinkingState;
    b[0]->alive = c.sinkingState;
    StepAt(0.02);
    Destroy(*a[1]);
    EXPECT_EQ(State(0), 2) << "one afloat, two to protect";
    Destroy(*b[1]);
    EXPECT_EQ(State(1), 1) << "the attackers are gone";
  }
}

TEST_F(MissionTargetsTest, DefenceOfAircraftCountsOneThatGetsAwayAsSafe) {
  level_.targets[0] = Target(kTargetDefence, kGroupA, 3, 1);
  TUnit& first = Add(kGroupA);
  TUnit& second = Add(kGroupA);
  TUnit& third = Add(kGroupA);
  StepAt(0.02);
  // Getting away lowers the count to protect from 3 to 2, so when second is destroyed, one remains
  // and the target fails.
  ReportLeft(first);
  // The unit is removed after its report, in that order.
  level_.units.erase(level_.units.begin());  // removed after its report
  EXPECT_EQ(level_.targets[0].count, 2);
  EXPECT_EQ(State(0), 0);
  Destroy(second);
  EXPECT_EQ(State(0), 2);
  (void)third;
}

TEST_F(MissionTargetsTest, ReconCountsPhotographsAndFailsWhenTooFewAreLeft) {
  // Slot 0 is achieved after two photographs of group C. Slot 1 fails once fewer than two group A
  // units are left to take photographs.
  level_.targets[0] = Target(kTargetRecon, kGroupC, 2, 1);
  level_.targets[1] = Target(kTargetRecon, kGroupA, 2, 1);
  TUnit& depot1 = Add(kGroupC);
  TUnit& depot2 = Add(kGroupC);
  TUnit& plane = Add(kGroupA);
  Add(kGroupA);
  Add(kGroupA);
  Add(kGroupA);
  StepAt(0.02);
  ReportPhotographed(depot1);
  EXPECT_EQ(State(0), 0);
  ReportPhotographed(depot2);
  EXPECT_EQ(State(0), 1);
  // Aircraft are destroyed without the recon report.
  plane.alive = 0;
  ReportDestroyed(plane, false);
  EXPECT_EQ(State(1), 0);
  // units[3] to units[5] are the three extra group A aircraft; after plane and units[3] are gone,
  // two are left.
  Destroy(*level_.units[3]);
  EXPECT_EQ(State(1), 0);  // two left to photograph: still possible
  Destroy(*level_.units[4]);
  EXPECT_EQ(State(1), 2);
}

TEST_F(MissionTargetsTest, SupplyCountsLoadsInsideTheRadiusOnceActive) {
  level_.targets[0] = Target(kTargetSupply, 0, 2, 1, 10, 100);
  level_.targets[0].pointX = 3000;
  level_.targets[0].pointY = 500;
  level_.targets[0].radius = 100;
  // Radius 100 around x 3000: 3099 and 2901 lie inside, and 3100, exactly on the radius, lies
  // outside.
  TUnit& inside = Add(0, 3099);
  TUnit& outside = Add(0, 3100);
  TUnit& left = Add(0, 2901);
  StepAt(5);
  ReportLoadLanded(inside);  // not active yet
  EXPECT_EQ(level_.targets[0].counter, 0);
  EXPECT_FALSE(level_.dropPoint);
  StepAt(10.02);
  ASSERT_TRUE(level_.dropPoint);
  EXPECT_EQ(level_.dropPoint->x, 3000);
  // On activation the marker is placed at the target point, with this scale for radius 100.
  EXPECT_FLOAT_EQ(level_.dropPointScale, 200.0f / 101.0f);
  // 90000 ms matches the active span, end 100 s minus start 10 s.
  EXPECT_EQ(zoneSmokeDurations, std::vector<int>{90000});
  ReportLoadLanded(outside);
  EXPECT_EQ(level_.targets[0].counter, 0);
  ReportLoadLanded(inside);
  ASSERT_EQ(floatingTexts.size(), 1u);
  EXPECT_EQ(floatingTexts[0].text, "Crates delivered: 1");
  // The text appears 50 px above pointY 500.
  EXPECT_EQ(floatingTexts[0].y, 450);
  ReportLoadLanded(left);
  EXPECT_EQ(State(0), 1);
  // Reaching count 2 achieves the target and removes the marker.
  EXPECT_FALSE(level_.dropPoint);
  EXPECT_EQ(floatingTexts.back().text, "Crates delivered: 2");
}

TEST_F(MissionTargetsTest, TwoSupplyTargetsShareTheMarker) {
  for (int i = 0; i < 2; ++i) {
    // Slot 0 runs from 10 s to 40 s at x 1000, slot 1 from 20 s to 80 s at x 3000.
    level_.targets[static_cast<size_t>(i)] = Target(kTargetSupply, 0, 1, 1, 10 + 10 * i, 40 + 40 * i);
    level_.targets[static_cast<size_t>(i)].pointX = 1000 + 2000 * i;
    level_.targets[static_cast<size_t>(i)].radius = 50;
  }
  StepAt(10.02);
  StepAt(20.02);
  ASSERT_TRUE(level_.dropPoint);
  EXPECT_EQ(level_.dropPoint->x, 3000);  // the one started last owns it
  // Slot 0 times out and fails, and the marker is cleared although it shows slot 1's point.
  StepAt(40.02);                         // the first one's end clears it
  EXPECT_EQ(State(0), 2);
  EXPECT_FALSE(level_.dropPoint);
  EXPECT_EQ(State(1), 0);
}

TEST_F(MissionTargetsTest, LandingCrashAndMissionEndDecideTheirKinds) {
  level_.targets[0] = Target(kTargetSecondAirfield, 0, 0, 0, 500);  // outcome and start do not matter
  level_.targets[1] = Target(kTargetWithoutLoss, 0, 0, 1);
  level_.targets[2] = Target(kTargetWithoutLoss, 0, 0, 1);
  // A landing achieves the second-airfield target even though its start time of 500 s has not been
  // reached.
  ReportLanding();
  EXPECT_EQ(State(0), 1);
  ReportMissionEnd();
  EXPECT_EQ(State(1), 1);

  // Rewriting the slot resets it to undecided for the crash case.
  level_.targets[1] = Target(kTargetWithoutLoss, 0, 0, 1);
  ReportCrash();
  ReportMissionEnd();
  EXPECT_EQ(State(1), 2);  // the crash came first
}

TEST_F(MissionTargetsTest, LiveCountersMirrorTheDecidedTargetsEveryStep) {
  level_.targets[0] = Target(kTargetWithoutLoss, 0, 0, 1);
  level_.targets[1] = Target(kTargetSecondAirfield, 0, 0, 1);
  level_.targets[2] = Target(kTargetDestroy, kGroupA, 1, 1, 0, 30);
  Add(kGroupA);
  StepAt(0.02);
  ReportLanding();
  StepAt(1);
  EXPECT_EQ(currentUser->liveCounters.targetsAchieved, 1);
  ReportCrash();
  // Slot 2's time-out at 30 s fails it; with the crash, that makes two failures against one
  // achievement.
  StepAt(30.02);
  // Later steps must not add the decided targets again.
  for (double t : {30.04, 31.0}) {
    StepAt(t);
    EXPECT_EQ(currentUser->liveCounters.targetsAchieved, 1);
    EXPECT_EQ(currentUser->liveCounters.targetsFailed, 2);
  }
}

// No step follows the mission's end, yet the player's counters (added to
// the profile right after) must count the target it decided.
TEST_F(MissionTargetsTest, LiveCountersCountTheTargetTheMissionEndDecides) {
  level_.targets[0] = Target(kTargetDestroy, kGroupA, 1, 1);
  level_.targets[1] = Target(kTargetWithoutLoss, 0, 0, 1);
  TUnit& u = Add(kGroupA);
  StepAt(0.02);
  Destroy(u);
  StepAt(1);
  ASSERT_EQ(currentUser->liveCounters.targetsAchieved, 1);
  // The mission end updates the counters itself: the without-loss target adds one to the destroy
  // target's one.
  ReportMissionEnd();
  EXPECT_EQ(currentUser->liveCounters.targetsAchieved, 2);
  EXPECT_EQ(currentUser->liveCounters.targetsFailed, 0);
}

TEST_F(MissionTargetsTest, ReportsWithoutARunningMissionChangeNothing) {
  level_.targets[0] = Target(kTargetDestroy, kGroupA, 1, 1);
  TUnit& u = Add(kGroupA);
  StepAt(0.02);
  // After stopping, the kill, crash and step that follow must leave the target and counters as
  // they were.
  StopTargets();
  Destroy(u);
  ReportCrash();
  UpdateTargets();
  EXPECT_EQ(State(0), 0);
  EXPECT_EQ(currentUser->liveCounters.targetsAchieved, 0);
}

}  // namespace
