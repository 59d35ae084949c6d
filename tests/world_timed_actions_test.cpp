/*
 * Tests the timed-action scheduler and the object list it is built on. SetUp turns on the fake
 * clock, sets missionTime to 1000 and empties the global timedActions list and the handler table,
 * and TearDown does the same and turns the fake clock off, so no test sees another's actions.
 * Schedule adds an action, ProcessTimedActions runs and expires actions, and Cancel removes one. A
 * handler set with SetTimedActionHandler gets each step's value, elapsed time and expiry flag.
 * ObjectListTest checks that TObjectList can be changed during ForEach and that lists built with
 * true are emptied by ClearMissionLists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mission_clock.h"
#include "gfx/harness.h"
#include "world/timed_actions.h"
#include "world/unit_classes.h"
#include "world/world_lists.h"

namespace {

class TimedActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Real time comes from the fake clock, so AdvanceClock can move it while missionTime stays
    // where the test puts it.
    UseFakeClock(true, 50000);
    missionTime = 1000;
    timedActions.Clear();
    ClearTimedActionHandlers();
  }
  void TearDown() override {
    timedActions.Clear();
    ClearTimedActionHandlers();
    UseFakeClock(false);
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    // A trailing "@" marks actions that have a target, so expectations can tell targeted from
    // untargeted actions with the same name.
    for (const auto& a : timedActions.Items()) out.push_back(a->name + (a->target ? "@" : ""));
    return out;
  }
};

TEST_F(TimedActionsTest, EachActionExpiresOnlyOnItsOwnClock) {
  Schedule("BOMB_CHARGE", 500, 0, nullptr, true);
  Schedule("PHOTO_MORPHING_ON", 500, 0, nullptr, false);
  // Real time runs while the mission clock stands still (a modal screen).
  AdvanceClock(501);
  // Only PHOTO_MORPHING_ON, scheduled with false, runs on real time, so the 501 ms of AdvanceClock
  // expire it and leave photoMorphFactor at 1 while BOMB_CHARGE keeps waiting on the mission
  // clock.
  ProcessTimedActions();
  EXPECT_EQ(Names(), std::vector<std::string>{"BOMB_CHARGE"});
  EXPECT_FLOAT_EQ(photoMorphFactor, 1.0f);
  // Expiry needs the clock strictly past start + duration.
  missionTime += 500;
  // Start 1000 plus duration 500 gives 1500; missionTime 1500 is not past it, so the action stays
  // until 1501.
  ProcessTimedActions();
  EXPECT_EQ(Names(), std::vector<std::string>{"BOMB_CHARGE"});
  missionTime += 1;
  ProcessTimedActions();
  EXPECT_TRUE(timedActions.Empty());
}

TEST_F(TimedActionsTest, CancelRemovesOnlyTheFirstMatchAndNullMatchesNull) {
  TBuilding unit;
  Schedule("PIKE", 60000, 1, nullptr, true);
  Schedule("PIKE", 60000, 2, &unit, true);
  Schedule("PIKE", 60000, 3, nullptr, true);
  // A null target matches only the untargeted actions, and only the first of them, param 1, goes;
  // the param 3 copy stays.
  Cancel("PIKE", nullptr);
  ASSERT_EQ(timedActions.Size(), 2u);
  EXPECT_EQ(timedActions.Items()[0]->param, 2);
  EXPECT_EQ(timedActions.Items()[1]->param, 3);
  Cancel("RAZVOROT", nullptr);  // not scheduled: harmless
  // With the unit as target, the param 2 action is removed and the untargeted param 3 one is left.
  Cancel("PIKE", &unit);
  EXPECT_EQ(Names(), std::vector<std::string>{"PIKE"});
}

TEST_F(TimedActionsTest, HandlersGetTheTableValuesWhileRunningAndOnExpiry) {
  std::vector<std::pair<float, bool>> gear;
  SetTimedActionHandler("SHASSI_OFF",
                        [&](TTimedAction&, const TTimedActionStep& s) { gear.emplace_back(s.value, s.expired); });
  Schedule("SHASSI_OFF", 300, 0, nullptr, true);
  // Over a 300 ms action the handler sees the values 0, 1, 2 and 3 at elapsed 0, 100, 200 and 300,
  // then one last call with expired set at 301 that keeps the value 3.
  for (int t : {0, 100, 200, 300, 301}) {
    missionTime = 1000 + static_cast<uint32_t>(t);
    ProcessTimedActions();
  }
  const std::vector<std::pair<float, bool>> want = {{0, false}, {1, false}, {2, false}, {3, false}, {3, true}};
  EXPECT_EQ(gear, want);
  EXPECT_TRUE(timedActions.Empty());
}

TEST_F(TimedActionsTest, SwapPlaneWaitsItsParamThenStartsTheTurn) {
  TAirUnit plane;
  std::vector<int64_t> turnSteps;
  SetTimedActionHandler("SWAP_PLANE_PHASE2", [&](TTimedAction& a, const TTimedActionStep& s) {
    EXPECT_EQ(a.target, &plane);
    EXPECT_EQ(a.duration, 800);
    turnSteps.push_back(s.expired ? -1 : s.elapsed);
  });
  // After its param of 200 ms, SWAP_PLANE turns into SWAP_PLANE_PHASE2 on the same aircraft with
  // the duration 800; the turn gets a step at elapsed 0 and, 801 ms later, its expiry.
  Schedule("SWAP_PLANE", 800, 200, &plane, true);
  Schedule("SWAP_PLANE", 800, 200, nullptr, true);  // no aircraft: ignored
  missionTime += 201;
  ProcessTimedActions();
  EXPECT_EQ(Names(), std::vector<std::string>{"SWAP_PLANE_PHASE2@"});
  missionTime += 801;
  ProcessTimedActions();
  EXPECT_EQ(turnSteps, (std::vector<int64_t>{0, -1}));
  EXPECT_TRUE(timedActions.Empty());
}

TEST_F(TimedActionsTest, ShotDownAircraftSpinsAndTipsItsNoseUntilVertical) {
  TAirUnit plane;
  plane.dir = -1;
  plane.angle = -89.9f;
  // The nose starts 0.1 degrees short of vertical, so three passes must bring it to -90 or
  // slightly past it, while the spin moves the frame into 40..68.
  Schedule("PLANE_PIKE", 60000, 0, &plane, true);
  for (int i = 0; i < 3; ++i) ProcessTimedActions();
  EXPECT_LE(plane.angle, -90.0f);
  EXPECT_GT(plane.angle, -90.2f);
  EXPECT_GE(plane.frame, 40);
  EXPECT_LE(plane.frame, 68);
}

TEST_F(TimedActionsTest, AUnitThatGoesAwayTakesItsActionsWithIt) {
  {
    TAirUnit plane;
    Schedule("PLANE_PIKE", 60000, 0, &plane, true);
    Schedule("PIKE", 60000, 0, nullptr, true);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"PIKE"});
}

TEST(ObjectListTest, WalkSurvivesRemovalOfAnyElementAndVisitsAppendedOnes) {
  TObjectList<int> list;
  for (int v : {1, 2, 3, 4, 5}) list.Add(std::make_shared<int>(v));
  std::vector<int> seen;
  list.ForEach([&](int& v) {
    seen.push_back(v);
    // Removing the current element, and then element 4 before it is reached, must not break the
    // walk: 4 is never visited, and 6, added during the walk, is.
    if (v == 2) list.Remove(&v);                                  // itself
    if (v == 3) list.RemoveFirst([](int& o) { return o == 4; });  // one ahead
    if (v == 5) list.Add(std::make_shared<int>(6));
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 5, 6}));
  std::vector<int> left;
  for (const auto& p : list.Items()) left.push_back(*p);
  EXPECT_EQ(left, (std::vector<int>{1, 3, 5, 6}));
  EXPECT_EQ(list.Size(), 4u);
  // Clearing the list from inside its own walk must end the walk and leave both the count and the
  // items empty.
  list.ForEach([&](int&) { list.Clear(); });
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(list.Items().empty());
}

TEST(ObjectListTest, MissionEndEmptiesTheRegisteredLists) {
  static TObjectList<int> missionList(true);
  TObjectList<int> keptList;
  missionList.Add(std::make_shared<int>(1));
  keptList.Add(std::make_shared<int>(1));
  Schedule("PIKE", 100, 0, nullptr, true);
  // ClearMissionLists empties the list built with true and timedActions, while keptList, built
  // without the flag, keeps its element.
  ClearMissionLists();
  EXPECT_TRUE(missionList.Empty());
  EXPECT_TRUE(timedActions.Empty());
  EXPECT_EQ(keptList.Size(), 1u);
}

}  // namespace
