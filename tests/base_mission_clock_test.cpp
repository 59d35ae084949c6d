// The fixed-step mission clock: whole 13 ms steps, at most seven per frame,
// modal screens excluded from mission time.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/mission_clock.h"

namespace {

constexpr uint32_t kStart = 100000;

int Steps(uint32_t now) {
  int calls = 0;
  const int taken = RunFrameSteps(now, [&] { ++calls; });
  EXPECT_EQ(taken, calls);
  return taken;
}

TEST(MissionClockTest, FirstFrameTakesOneStep) {
  StartMissionClock(kStart);
  EXPECT_EQ(UnsimulatedMs(kStart), 14);
  EXPECT_EQ(Steps(kStart), 1);
  EXPECT_EQ(simulatedUntil, kStart - 1);
}

TEST(MissionClockTest, SlowFrameTakesSevenStepsAndSkipsTheRest) {
  StartMissionClock(kStart);
  Steps(kStart);
  EXPECT_EQ(Steps(kStart + 200), 7);
  EXPECT_LT(UnsimulatedMs(kStart + 200), kStep);  // the other 8 are not owed
  EXPECT_GT(UnsimulatedMs(kStart + 200), -kStep);
  EXPECT_EQ(UnsimulatedMs(kStart + 200), 4);
  EXPECT_EQ(Steps(kStart + 200 + 2), 0);
}

TEST(MissionClockTest, FrameJustAfterAStepTakesNone) {
  StartMissionClock(kStart);
  Steps(kStart);
  EXPECT_EQ(Steps(kStart + 12), 1);
  EXPECT_EQ(Steps(kStart + 15), 0);  // 3 ms after that step: drawn, not stepped
  EXPECT_EQ(Steps(kStart + 25), 1);
}

TEST(MissionClockTest, SteadyFramesAdvanceThirteenMsPerStep) {
  struct Case {
    uint32_t frameMs;
    int frames;
  };
  for (const Case c : {Case{20, 65}, Case{7, 200}, Case{50, 40}, Case{13, 100}}) {
    StartMissionClock(kStart);
    Steps(kStart);  // the first, already due
    int total = 0, most = 0;
    for (int i = 1; i <= c.frames; ++i) {
      const int n = Steps(kStart + static_cast<uint32_t>(i) * c.frameMs);
      total += n;
      most = std::max(most, n);
    }
    const int expected = static_cast<int>(c.frameMs) * c.frames / 13;
    EXPECT_NEAR(total, expected, 1) << c.frameMs << " ms frames";
    EXPECT_LE(most, kMaxStepsPerFrame);
  }
}

TEST(MissionClockTest, ClockWrapsWithTheSystemClock) {
  const uint32_t nearWrap = 0xFFFFFFF0u;
  StartMissionClock(nearWrap);
  Steps(nearWrap);
  EXPECT_EQ(Steps(nearWrap + 40), 3);  // wraps past zero
}

TEST(MissionClockTest, ModalTimeIsNotMissionTime) {
  StartMissionClock(kStart);
  frameStart = kStart + 100;
  frameStart += 5000;  // a message box stayed open for 5 s
  EndFrameClock(kStart + 5120);
  EXPECT_EQ(missionTime, 20u);
  frameStart = kStart + 5120;
  EndFrameClock(kStart + 5136);
  EXPECT_EQ(missionTime, 36u);
}

TEST(MissionClockTest, FramesPerSecondCountsEachFullSecond) {
  StartMissionClock(kStart);
  for (uint32_t t = 0; t < 1000; t += 25) CountFrame(kStart + t);
  EXPECT_EQ(framesPerSecond, 0);  // the first second is not over yet
  CountFrame(kStart + 1000);
  EXPECT_EQ(framesPerSecond, 41);
  EXPECT_EQ(framesThisSecond, 0);
}

}  // namespace
