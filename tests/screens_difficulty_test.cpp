// The difficulty screen driven frame by frame with injected clicks: it starts
// from the user's options, the switches set the flags, OK returns them and
// Cancel returns nothing, and the options are never touched.
#include <gtest/gtest.h>

#include "base/mouse_state.h"
#include "base/user_options.h"
#include "gfx/input.h"
#include "screens/difficulty_screen.h"

namespace {

using TOutcome = TDifficultyScreen::TOutcome;

class DifficultyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInput();
    ResetMouseState();
  }
  void TearDown() override {
    ResetInput();
    ResetMouseState();
  }

  // Press and release over (x, y); the outcome of the frame that sees the click.
  TOutcome Click(TDifficultyScreen& screen, int x, int y) {
    screen.Frame(now_ += 16);
    InputMouseMoveEvent(x, y);
    InputMouseButtonEvent(1, true);
    screen.Frame(now_ += 16);
    InputMouseButtonEvent(1, false);
    return screen.Frame(now_ += 16);
  }

  uint32_t now_ = 1000;
};

constexpr int kOk[2] = {400, 594}, kCancel[2] = {630, 594};
constexpr int kArcadeOn[2] = {450, 232}, kArcadeOff[2] = {590, 232};
constexpr int kHardcoreOff[2] = {450, 316}, kHardcoreOn[2] = {580, 316};

TEST_F(DifficultyTest, DescriptionTextForEachCombination) {
  EXPECT_EQ(DifficultyTextNumber({1, 0}), 78);
  EXPECT_EQ(DifficultyTextNumber({0, 0}), 79);
  EXPECT_EQ(DifficultyTextNumber({1, 1}), 80);
  EXPECT_EQ(DifficultyTextNumber({0, 1}), 81);
}

TEST_F(DifficultyTest, SwitchesSetTheFlagsAndOkReturnsThem) {
  const TDifficultyChoice starts[] = {{1, 0}, {0, 1}};
  for (const TDifficultyChoice& start : starts) {
    TDifficultyScreen unchanged(nullptr, nullptr, start, now_);
    ASSERT_EQ(Click(unchanged, kOk[0], kOk[1]), TOutcome::kConfirmed);
    EXPECT_EQ(unchanged.choice().arcade, start.arcade);
    EXPECT_EQ(unchanged.choice().hardcore, start.hardcore);
  }

  TDifficultyScreen screen(nullptr, nullptr, {1, 0}, now_);
  EXPECT_EQ(Click(screen, kArcadeOff[0], kArcadeOff[1]), TOutcome::kOpen);
  EXPECT_EQ(Click(screen, kHardcoreOn[0], kHardcoreOn[1]), TOutcome::kOpen);
  EXPECT_EQ(screen.choice().arcade, 0);
  EXPECT_EQ(screen.choice().hardcore, 1);
  Click(screen, kArcadeOn[0], kArcadeOn[1]);
  Click(screen, kHardcoreOff[0], kHardcoreOff[1]);
  Click(screen, kHardcoreOff[0], kHardcoreOff[1]);  // setting, not toggling
  EXPECT_EQ(screen.choice().arcade, 1);
  EXPECT_EQ(screen.choice().hardcore, 0);
  Click(screen, 700, 232);  // past the arcade "off" area's right edge
  EXPECT_EQ(screen.choice().arcade, 1);
  EXPECT_EQ(Click(screen, kOk[0], kOk[1]), TOutcome::kConfirmed);
}

TEST_F(DifficultyTest, CancelReturnsNothingAndTheOptionsKeepTheirFlags) {
  TUserOptions options;
  options.arcade = 1;
  options.hardcore = 0;
  SetCurrentUserOptions(&options);
  TDifficultyScreen screen(nullptr, nullptr, {options.arcade, options.hardcore}, now_);
  Click(screen, kHardcoreOn[0], kHardcoreOn[1]);
  EXPECT_EQ(Click(screen, kCancel[0], kCancel[1]), TOutcome::kCancelled);
  EXPECT_EQ(options.arcade, 1);
  EXPECT_EQ(options.hardcore, 0);
  SetCurrentUserOptions(nullptr);
}

}  // namespace
