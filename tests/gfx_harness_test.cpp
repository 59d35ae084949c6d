// Input scripts: parsing, and scripted input applied frame by frame through
// PresentFrame on the harness clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/platform_internal.h"
#include "gfx/render.h"

namespace fs = std::filesystem;

namespace {

TEST(ScriptParseTest, GoodLinesKeptBadLinesReportedWithTheirNumbers) {
  std::vector<std::string> errors;
  auto lines = ParseInputScript(
      "# a comment\n"
      "5 key 65 down   # trailing comment\n"
      "\n"
      "3 tap 13\r\n"
      "7 text Hello # world\n"
      "8 mouse -4 900\n"
      "9 click 10 20\n"
      "9 button 2 up\n"
      "10 wheel -3\n"
      "11 shot out.png\n"
      "12 quit\n"
      "13 key 300 down\n"   // code out of range
      "x tap 13\n"          // no frame
      "14 jump\n"           // unknown command
      "15 button 4 down\n"  // no such button
      "16 key 65 sideways\n"
      "17 tap 13 extra\n"
      "18 mouse 1\n",
      &errors);
  // Lines are numbered from 1, comment and blank lines included. Nine lines survive: the comment,
  // the blank line and the seven bad lines are dropped.
  ASSERT_EQ(lines.size(), 9u);
  // The tap at frame 3 comes before the key at frame 5.
  EXPECT_EQ(lines[0].frame, 3u) << "sorted by frame";
  EXPECT_EQ(lines[0].op, TScriptOp::kTap);
  EXPECT_EQ(lines[0].a, 13);
  EXPECT_EQ(lines[1].op, TScriptOp::kKey);
  EXPECT_TRUE(lines[1].down);
  EXPECT_EQ(lines[1].lineNumber, 2);
  // A text line keeps the rest of its line, '#' included, while the key line's trailing comment is
  // stripped. The "\r\n" ending on the tap line is accepted too.
  EXPECT_EQ(lines[2].text, "Hello # world");
  // Mouse coordinates keep negative values and values beyond the screen.
  EXPECT_EQ(lines[3].a, -4);
  EXPECT_EQ(lines[3].b, 900);
  EXPECT_EQ(lines[4].op, TScriptOp::kClick) << "same frame keeps file order";
  EXPECT_EQ(lines[5].op, TScriptOp::kButton);
  EXPECT_EQ(lines[6].a, -3);
  EXPECT_EQ(lines[7].text, "out.png");
  EXPECT_EQ(lines[8].op, TScriptOp::kQuit);

  ASSERT_EQ(errors.size(), 7u);
  const char* expectedLines[] = {"line 12:", "line 13:", "line 14:", "line 15:", "line 16:", "line 17:", "line 18:"};
  // rfind with position 0 is a prefix test: each error starts with "line N:" for the rejected
  // line.
  for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(expectedLines[i], 0), 0u) << errors[i];
}

// Fake clock, input state and close request are reset both before and after, and each run gets its
// own folder named after the process id.
class ScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseFakeClock(true);
    ResetInput();
    ClearCloseRequest();
    folder_ = fs::temp_directory_path() / ("vx4_script_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    StopInputScript();
    UseFakeClock(false);
    ResetInput();
    ClearCloseRequest();
    fs::remove_all(folder_);
  }
  void Load(const std::string& text) {
    fs::path path = folder_ / "script.txt";
    std::ofstream(path) << text;
    // The ASSERT inside Load stops only this helper. It is not a fatal failure for the calling
    // test.
    ASSERT_TRUE(LoadInputScript(path.string()));
  }
  fs::path folder_;
};

// The first PresentFrame after loading runs frame 1. A tap or click presses in its frame and
// releases in the next, leaving one hit counted.
TEST_F(ScriptRunTest, TapAndClickReleaseOneFrameLater) {
  Load("1 tap 32\n1 click 100 200\n3 key 65 down\n3 text ok\n4 wheel 2\n");
  PresentFrame(0);  // frame 1
  EXPECT_TRUE(KeyDown(vk::kSpace));
  EXPECT_TRUE(MouseDown(1));
  EXPECT_EQ(MouseX(), 100);
  EXPECT_EQ(MouseY(), 200);
  PresentFrame(0);  // frame 2
  EXPECT_FALSE(KeyDown(vk::kSpace));
  EXPECT_FALSE(MouseDown(1));
  EXPECT_EQ(KeyHit(vk::kSpace), 1);
  EXPECT_EQ(MouseHit(1), 1);
  EXPECT_FALSE(KeyDown('A'));
  PresentFrame(0);  // frame 3
  EXPECT_TRUE(KeyDown('A'));
  // A text line queues its characters, which GetChar returns one at a time.
  EXPECT_EQ(GetChar(), 'o');
  EXPECT_EQ(GetChar(), 'k');
  PresentFrame(0);  // frame 4
  EXPECT_EQ(MouseZ(), 2);
  // Running the last line does not ask to close in that same frame.
  EXPECT_FALSE(AppCloseRequested());
}

// Frames count from the load, so the two presents before it do not bring frame 2 any closer.
TEST_F(ScriptRunTest, FramesCountFromTheLoadAndTheEndAsksToClose) {
  PresentFrame(0);
  PresentFrame(0);
  Load("2 key 13 down\n2 quit\n");
  PresentFrame(0);
  EXPECT_FALSE(KeyDown(vk::kEnter));
  PresentFrame(0);
  EXPECT_TRUE(KeyDown(vk::kEnter));
  EXPECT_TRUE(AppCloseRequested());
  ClearCloseRequest();
  for (int i = 0; i < 3; ++i) {
    PresentFrame(0);
    EXPECT_TRUE(AppCloseRequested()) << "a finished script keeps asking";
    ClearCloseRequest();
  }
  // Once the script is stopped, presents stop asking to close.
  StopInputScript();
  PresentFrame(0);
  EXPECT_FALSE(AppCloseRequested());
}

TEST_F(ScriptRunTest, ShotWritesTheBackBufferAsPng) {
  fs::path shot = folder_ / "shot.png";
  Load("1 shot " + shot.string() + "\n");
  // The back buffer is cleared to black, so the shot must read black at its centre.
  ClearScreen();
  PresentFrame(0);
  PixmapPtr picture = LoadPixmap(shot.string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, kScreenWidth);
  EXPECT_EQ(picture->height, kScreenHeight);
  EXPECT_EQ(ReadPixel(*picture, 500, 400) & 0xFFFFFFu, 0u);
}

TEST_F(ScriptRunTest, MissingScriptFailsAndClosesAtOnce) {
  // A failed load still leaves the next present asking to close.
  EXPECT_FALSE(LoadInputScript((folder_ / "none.txt").string()));
  PresentFrame(0);
  EXPECT_TRUE(AppCloseRequested());
}

TEST(ScriptParseTest, WaitLinesKeepTheirPlaceAndSortOnlyTheirOwnStretch) {
  std::vector<std::string> errors;
  auto lines = ParseInputScript(
      "9 tap 1\n3 tap 2\n5 wait ready\n4 tap 3\n0 tap 4\n1 wait mission 300 # comment\n2 tap 5\n"
      "6 wait\n7 wait ready 0\n8 wait ready x\n",
      &errors);
  // The three wait lines at the end are rejected. A wait with no limit gets 20000 frames. The
  // waits' own frame numbers do not move them, and each stretch between waits is sorted
  // separately.
  ASSERT_EQ(lines.size(), 7u);
  // Taps carry their order in the key code, waits their frame limit.
  const int a[] = {2, 1, 20000, 4, 3, 300, 5};
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].a, a[i]) << i;
  EXPECT_EQ(lines[2].op, TScriptOp::kWait);
  EXPECT_EQ(lines[2].text, "ready");
  EXPECT_EQ(lines[5].text, "mission");
  EXPECT_EQ(errors.size(), 3u) << "a wait needs an event and a positive limit";
}

TEST_F(ScriptRunTest, WaitHoldsUntilTheEventAndCountsFromThere) {
  Load("1 wait ready\n2 tap 32\n2 wait mission 5\n0 key 65 down\n");
  // Six frames pass while the first wait holds back the frame-2 tap.
  for (int i = 0; i < 6; ++i) PresentFrame(0);
  EXPECT_EQ(KeyHit(vk::kSpace), 0) << "held";
  ReportScriptEvent("mission");  // not the awaited event
  PresentFrame(0);
  ReportScriptEvent("ready");
  PresentFrame(0);  // the wait ends here: frame 0 of the next stretch
  PresentFrame(0);
  EXPECT_EQ(KeyHit(vk::kSpace), 0);
  PresentFrame(0);
  EXPECT_EQ(KeyHit(vk::kSpace), 1) << "two frames after the wait ended";
  PresentFrame(0);
  // The "mission" event was reported while "ready" was still awaited, so it does not satisfy the
  // later wait.
  EXPECT_FALSE(KeyDown('A')) << "an event before the previous wait ended does not count";
  ReportScriptEvent("mission");
  PresentFrame(0);
  EXPECT_TRUE(KeyDown('A'));
  EXPECT_FALSE(AppCloseRequested());
}

TEST_F(ScriptRunTest, EventsReportedInOneFrameEndTwoWaitsInOrder) {
  // The hangar opens in the frame the mission starts: a wait for the mission
  // followed by a wait for the hangar must not lose the second event, and an
  // event reported before the awaited one is dropped with it.
  Load("0 wait mission 5\n0 wait hangar 5\n0 key 65 down\n0 wait results 5\n0 key 66 down\n");
  // All three events arrive between the same pair of presents. "results" comes before "mission",
  // so it is dropped once the mission wait ends.
  PresentFrame(0);
  ReportScriptEvent("results");
  ReportScriptEvent("mission");
  ReportScriptEvent("hangar");
  PresentFrame(0);
  EXPECT_TRUE(KeyDown('A')) << "both waits end in the same frame";
  PresentFrame(0);
  EXPECT_FALSE(KeyDown('B')) << "a results event before the mission's does not count";
  ReportScriptEvent("results");
  PresentFrame(0);
  EXPECT_TRUE(KeyDown('B'));
}

// The three frames without the event pass quietly, and the fourth asks to close. The event
// reported afterwards does not resume the script, so the key is never pressed.
TEST_F(ScriptRunTest, AWaitThatSeesNothingEndsTheScript) {
  Load("0 wait mission 3\n0 key 65 down\n");
  for (int i = 0; i < 3; ++i) {
    PresentFrame(0);
    EXPECT_FALSE(AppCloseRequested());
  }
  PresentFrame(0);
  EXPECT_TRUE(AppCloseRequested());
  ReportScriptEvent("mission");
  PresentFrame(0);
  EXPECT_FALSE(KeyDown('A'));
}

}  // namespace
