// Headless graphics, frame pacing on the harness clock, display modes and
// the operating-system services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx/backbuffer.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/render.h"
#include "gfx/system.h"
#include "gfx/timing.h"

namespace fs = std::filesystem;

namespace {

// Each test here runs on the harness's fake clock, and TearDown reopens graphics at 60 Hz so a
// test that changed the rate does not hand it on to the next.
class FakeClockTest : public ::testing::Test {
 protected:
  void SetUp() override { UseFakeClock(true); }
  void TearDown() override {
    UseFakeClock(false);
    OpenGraphics(kScreenWidth, kScreenHeight, 0, 60);
  }
  // The clock's step over each of `frames` presents.
  std::vector<uint32_t> Steps(int sync, int frames) {
    // TimeMs is read before and after each PresentFrame, so each entry is how far the clock moved
    // during that one present. The tests pass -1 where they check software pacing, 1 for vsync and
    // 0 for unpaced frames.
    std::vector<uint32_t> steps;
    for (int i = 0; i < frames; ++i) {
      uint32_t before = TimeMs();
      PresentFrame(sync);
      steps.push_back(TimeMs() - before);
    }
    return steps;
  }
};

TEST_F(FakeClockTest, SoftwarePacingKeepsWholeSecondsAtAnyRate) {
  for (int hertz : {60, 75, 85, 144}) {
    ASSERT_TRUE(OpenGraphics(kScreenWidth, kScreenHeight, 0, hertz));
    // Two seconds' worth of frames at each rate.
    std::vector<uint32_t> steps = Steps(-1, hertz * 2);
    uint32_t total = 0;
    for (uint32_t step : steps) {
      // 1000 / hertz rounds down, so each step is that or one more. At 75 Hz the steps are 13 or
      // 14 ms, and since 150 frames must total 2000 ms, fifty of them take the extra millisecond
      // instead of the rate drifting.
      EXPECT_TRUE(step == 1000u / hertz || step == 1000u / hertz + 1) << hertz << " Hz: " << step;
      total += step;
    }
    EXPECT_EQ(total, 2000u) << hertz << " Hz";
  }
  ASSERT_TRUE(OpenGraphics(kScreenWidth, kScreenHeight, 0, 60));
  // Three frames at 60 Hz take exactly 50 ms, so the leftover fraction carries from frame to
  // frame: 16, then 17, then 17.
  EXPECT_EQ(Steps(-1, 3), (std::vector<uint32_t>{16, 17, 17}));
}

TEST_F(FakeClockTest, LateFrameRestartsTheDeadlineFromNow) {
  ASSERT_TRUE(OpenGraphics(kScreenWidth, kScreenHeight, 0, 60));
  Steps(-1, 3);
  // Jumping 500 ms puts the next deadline well in the past.
  AdvanceClock(500);  // a slow frame
  std::vector<uint32_t> steps = Steps(-1, 2);
  EXPECT_EQ(steps[0], 0u) << "no waiting once behind";
  EXPECT_GE(steps[1], 16u) << "and no rushing to catch up";
}

TEST_F(FakeClockTest, VsyncAndUnpacedFramesMoveTheClock) {
  ASSERT_TRUE(OpenGraphics(kScreenWidth, kScreenHeight, 0, 75));
  // The vsync path also moves the fake clock by exactly one second over one second of frames.
  std::vector<uint32_t> blank = Steps(1, 75);
  uint32_t total = 0;
  for (uint32_t step : blank) total += step;
  EXPECT_EQ(total, 1000u);
  // Each unpaced present still moves the fake clock by one millisecond.
  EXPECT_EQ(Steps(0, 3), (std::vector<uint32_t>{1, 1, 1}));
}

TEST_F(FakeClockTest, ClockWrapsAndPacingCrossesTheWrap) {
  // Starts the clock 16 ms before the 32-bit counter wraps.
  UseFakeClock(true, 0xFFFFFFF0u);
  // A negative sleep leaves the clock where it was.
  Sleep(-5);
  EXPECT_EQ(TimeMs(), 0xFFFFFFF0u);
  Sleep(32);
  // 32 ms from 16 ms before the wrap lands at 16.
  EXPECT_EQ(TimeMs(), 16u);
  UseFakeClock(true, 0xFFFFFFF8u);
  ASSERT_TRUE(OpenGraphics(kScreenWidth, kScreenHeight, 0, 60));
  // The deadline crosses zero here, yet the unsigned subtraction in Steps still gives the same 16,
  // 17, 17 as far from the wrap.
  EXPECT_EQ(Steps(-1, 3), (std::vector<uint32_t>{16, 17, 17}));
}

TEST(GraphicsTest, HeadlessOpenPresentAndRefusedDepth) {
  ASSERT_TRUE(IsHeadless());
  // A rate of 0 is reported as 60 Hz.
  ASSERT_TRUE(OpenGraphics(kScreenWidth, kScreenHeight, 0, 0));
  EXPECT_TRUE(GraphicsOpen());
  EXPECT_EQ(GraphicsHertz(), 60);
  ASSERT_TRUE(OpenGraphics(kScreenWidth, kScreenHeight, 32, 85));
  EXPECT_EQ(GraphicsHertz(), 85);
  uint64_t frames = FrameCount();
  UseFakeClock(true);
  PresentFrame(0);
  UseFakeClock(false);
  EXPECT_EQ(FrameCount(), frames + 1);
  // Depth 32 is accepted above, but depth 8 is refused.
  EXPECT_FALSE(OpenGraphics(kScreenWidth, kScreenHeight, 8, 60));
  EndGraphics();
  EXPECT_FALSE(GraphicsOpen());
  // Reopens graphics so later tests still have a back buffer.
  ASSERT_TRUE(OpenGraphics(kScreenWidth, kScreenHeight, 0, 60));
}

TEST(GraphicsTest, ClearScreenIgnoresTheClipRectangle) {
  // White first, so any pixel a clipped clear skipped would show as non-black.
  SDL_FillRect(BackBufferSurface(), nullptr, 0xFFFFFFFFu);
  SDL_Rect clip{10, 10, 20, 20};
  SDL_RenderSetClipRect(BackBufferRenderer(), &clip);
  ClearScreen();
  SDL_RenderSetClipRect(BackBufferRenderer(), nullptr);
  PixmapPtr screen = GrabPixmap(0, 0, kScreenWidth, kScreenHeight);
  ASSERT_TRUE(screen);
  // Points both inside and outside the clip rectangle must come out black.
  for (auto [x, y] : {std::pair{15, 15}, std::pair{0, 0}, std::pair{1023, 767}, std::pair{600, 5}})
    EXPECT_EQ(ReadPixel(*screen, x, y) & 0xFFFFFFu, 0u) << x << "," << y;
}

TEST(GraphicsTest, ModeQueriesTreatZeroAsWildcard) {
  ASSERT_GT(CountGraphicsModes(), 0) << "the dummy display lists a mode";
  TGraphicsMode mode = GetGraphicsMode(0);
  EXPECT_GT(mode.width, 0);
  EXPECT_TRUE(mode.depth == 16 || mode.depth == 24 || mode.depth == 32) << mode.depth;
  EXPECT_TRUE(GraphicsModeExists(mode.width, mode.height, mode.depth, mode.hertz));
  // Zero in any field matches every mode. A real field still filters, as the 12345 width and 999
  // Hz queries show.
  EXPECT_TRUE(GraphicsModeExists(0, 0, 0, 0));
  EXPECT_TRUE(GraphicsModeExists(mode.width, 0, 0, 0));
  EXPECT_TRUE(GraphicsModeExists(0, mode.height, mode.depth, 0));
  EXPECT_FALSE(GraphicsModeExists(12345, 0, 0, 0));
  EXPECT_FALSE(GraphicsModeExists(mode.width, mode.height, 0, 999));
  // An index one past the last mode gives a zeroed mode.
  TGraphicsMode none = GetGraphicsMode(CountGraphicsModes());
  EXPECT_EQ(none.width, 0);
}

TEST(SystemTest, BrowserAddresses) {
  EXPECT_EQ(BrowserAddress("http://localhost/vx4/"), "http://localhost/vx4/");
  EXPECT_EQ(BrowserAddress("https://example.org"), "https://example.org");
  // The scheme is recognised whatever its case, and the address passes through unchanged.
  EXPECT_EQ(BrowserAddress("FILE:///tmp/a.htm"), "FILE:///tmp/a.htm");
  // A plain path becomes a file address with its space percent-encoded.
  EXPECT_EQ(BrowserAddress("/srv/help page.htm"), "file:///srv/help%20page.htm");
  // Backslashes become slashes, and a relative path is made absolute from the current folder.
  EXPECT_EQ(BrowserAddress("docs\\editor_help.htm"), "file://" + CurrentFolder() + "/docs/editor_help.htm");
}

TEST(SystemTest, HeadlessDialogsReturnAtOnce) {
  // With no display, the file request answers with an empty string and opening an address fails.
  EXPECT_EQ(RequestFile("Select file", "lvl", false, "level\\"), "");
  EXPECT_FALSE(OpenUrl("http://localhost/"));
}

TEST(SystemTest, FolderQueries) {
  // The process id in the name keeps test processes running in parallel from sharing a folder.
  fs::path folder = fs::temp_directory_path() / ("vx4_folder_" + std::to_string(getpid()));
  fs::create_directories(folder / "sub");
  std::ofstream(folder / "b.pak") << "x";
  std::ofstream(folder / "a.txt") << "y";
  EXPECT_TRUE(PathExists((folder / "b.pak").string()));
  EXPECT_TRUE(PathExists((folder / "sub").string()));
  EXPECT_FALSE(PathExists((folder / "missing").string()));
  EXPECT_TRUE(IsFolder((folder / "sub").string()));
  EXPECT_FALSE(IsFolder((folder / "a.txt").string()));
  // The listing is sorted by name and includes subfolders. A missing path or a plain file lists
  // nothing.
  EXPECT_EQ(ListFolder(folder.string()), (std::vector<std::string>{"a.txt", "b.pak", "sub"}));
  EXPECT_TRUE(ListFolder((folder / "missing").string()).empty());
  EXPECT_TRUE(ListFolder((folder / "a.txt").string()).empty());
  fs::remove_all(folder);
  EXPECT_FALSE(CurrentFolder().empty());
}

}  // namespace
