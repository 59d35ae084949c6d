// The program body's command line and the one-frame click.
#include <gtest/gtest.h>

#include "app/program.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/input.h"

// The table shows that ParseCommandLine looks at args[1] only: with "-w" before "-ed" it sets
// windowed but not editor, and the reverse order sets editor but not windowed. A flag must match
// exactly, so "--window" and "-W" set neither flag.
TEST(CommandLine, OnlyTheFirstArgumentCounts) {
  struct Case {
    std::vector<std::string> args;
    bool editor;
    bool window;
  } cases[] = {
      {{"vx4"}, false, false},
      {{"vx4", "-w"}, false, true},
      {{"vx4", "-ed"}, true, false},
      {{"vx4", "-w", "-ed"}, false, true},
      {{"vx4", "-ed", "-w"}, true, false},
      {{"vx4", "--window"}, false, false},
      {{"vx4", "-W"}, false, false},
  };
  for (const Case& c : cases) {
    TCommandLine line = ParseCommandLine(c.args);
    // The last argument labels a failing case.
    EXPECT_EQ(line.editorMode, c.editor) << c.args.back();
    EXPECT_EQ(line.windowed, c.window) << c.args.back();
  }
}

class ClickTest : public ::testing::Test {
 protected:
  // Both resets run before each test so that events and click state left by an earlier test do not
  // leak into the next one.
  void SetUp() override {
    ResetInput();
    ResetMouseState();
  }
};

// The click states step through a fixed cycle. A press gives 1, and it stays 1 while held. The
// first update after the release gives 2 with the cursor at (100, 200), and the next gives 0.
TEST_F(ClickTest, ClickIsSeenOnceInTheFrameAfterTheRelease) {
  InputMouseMoveEvent(100, 200);
  InputMouseButtonEvent(1, true);
  UpdateMouseState();
  EXPECT_EQ(clickState, 1);
  UpdateMouseState();  // still held: pressed look, no action
  EXPECT_EQ(clickState, 1);
  InputMouseButtonEvent(1, false);
  UpdateMouseState();
  EXPECT_EQ(clickState, 2);
  EXPECT_EQ(mouseX, 100);
  EXPECT_EQ(mouseY, 200);
  UpdateMouseState();
  EXPECT_EQ(clickState, 0);
  UpdateMouseState();
  EXPECT_EQ(clickState, 0);
}

// A press and release that both arrive before one update are not lost. That update still shows 1,
// the next shows 2, then 0.
TEST_F(ClickTest, TapBetweenTwoFramesStillClicksOnce) {
  InputMouseButtonEvent(1, true);
  InputMouseButtonEvent(1, false);
  UpdateMouseState();
  EXPECT_EQ(clickState, 1);
  UpdateMouseState();
  EXPECT_EQ(clickState, 2);
  UpdateMouseState();
  EXPECT_EQ(clickState, 0);
}

// Each update reports only the wheel change since the previous update. After 3 arrives, an update
// with no new events gives 0.
TEST_F(ClickTest, WheelDeltaIsTheChangeSinceTheLastFrame) {
  InputWheelEvent(3);
  UpdateMouseState();
  EXPECT_EQ(wheelDelta, 3);
  UpdateMouseState();
  EXPECT_EQ(wheelDelta, 0);
  InputWheelEvent(-2);
  UpdateMouseState();
  EXPECT_EQ(wheelDelta, -2);
}

// With the mouse at (10, 20), the bounds are strict. The rect (9, 19, 2, 2) spans x 9..11, so 10
// lies inside. The rect (10, 19, 5, 5) puts x on its left edge, and (5, 15, 5, 10) ends at 5 + 5 =
// 10, so x is on its right edge.
TEST_F(ClickTest, MouseInRectExcludesTheBorders) {
  InputMouseMoveEvent(10, 20);
  UpdateMouseState();
  EXPECT_TRUE(MouseInRect(9, 19, 2, 2));
  EXPECT_FALSE(MouseInRect(10, 19, 5, 5));  // on the left edge
  EXPECT_FALSE(MouseInRect(5, 15, 5, 10));  // on the right edge
  EXPECT_FALSE(MouseInRect(0, 0, 10, 30));
}
