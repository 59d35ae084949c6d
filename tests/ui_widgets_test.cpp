// The message box (placement, fade, buttons and keys, driven by an input
// script on the harness clock) and the scrolling text box (selection,
// automatic scrolling, wheel and slider).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/mission_clock.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "res/pak.h"
#include "scratch_folder.h"
#include "ui/font.h"
#include "ui/message_box.h"
#include "ui/scroll_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLine = 16;

// Frame tile k of the test picture is a solid colour of its own.
uint32_t TileColour(int k) { return 0x103050u + static_cast<uint32_t>(k) * 0x140000u; }
constexpr uint32_t kButtonColour = 0x2040C0u;

void SolidFont() {
  TPixmap glyph(5, kLine);
  std::fill(glyph.pixels.begin(), glyph.pixels.end(), 0xFFFFFFFFu);
  ClearFont(0);
  for (int code = 33; code < 127; ++code) SetGlyph(0, code, LoadImage(glyph, 0));
}

uint32_t Rgb(const TPixmap& p, int x, int y) { return ReadPixel(p, x, y) & 0xFFFFFFu; }

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "ui" / "ui_sdk");
    TPixmap tiles(240, 30);
    for (int k = 0; k < 8; ++k)
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) WritePixel(tiles, k * 30 + x, y, 0xFF000000u | TileColour(k));
    ASSERT_TRUE(SavePixmapPng(tiles, (dir_ / "ui" / "ui_sdk" / "stdwin.png").string()));
    TPixmap button(120, 32);
    std::fill(button.pixels.begin(), button.pixels.end(), 0xFF000000u | kButtonColour);
    ASSERT_TRUE(SavePixmapPng(button, (dir_ / "ui" / "ui_sdk" / "std_button.png").string()));

    savedLoose_ = LooseDataFolder();
    RegisterPakStreams();
    UnmountAll();
    SetLooseDataFolder(dir_.string());
    ClearFont(0);
    UseFakeClock(true);
    ResetInput();
    ResetMouseState();
    ResetRenderState();
  }

  void TearDown() override {
    StopInputScript();
    ClearCloseRequest();
    UseFakeClock(false);
    ResetInput();
    ResetMouseState();
    SetLooseDataFolder(savedLoose_);
  }

  // Shows a box over a white screen while the script runs.
  int Run(int flags, const std::string& script, int width = 460, int height = 200,
          const std::string& text = "Leave the mission?") {
    ClearScreen();
    SetColor(255, 255, 255);
    DrawRect(0, 0, kScreenWidth, kScreenHeight);
    std::ofstream(dir_ / "script.txt") << script;
    EXPECT_TRUE(LoadInputScript((dir_ / "script.txt").string()));
    int choice = MessageBox(282, 304, width, height, text, flags);
    StopInputScript();
    ClearCloseRequest();
    ResetInput();
    return choice;
  }

  // Each test process gets its own folder: two tests of this fixture running
  // at once must not rewrite the pictures the other one is reading.
  TScratchFolder scratch_{"message_box"};
  const fs::path dir_ = scratch_.path();
  std::string savedLoose_;
};

}  // namespace

TEST(MessageBoxLayout, WholeTilesCentredAndButtonsSpaced) {
  struct Case {
    int x, y, width, height, flags;
    int boxX, boxY, boxW, boxH, buttons, first, last;
  } cases[] = {
      {0, 0, 460, 200, 26, 287, 294, 450, 180, 2, 384, 520},
      {282, 304, 460, 130, 2, 282, 304, 450, 120, 2, 379, 515},
      {0, 0, 300, 150, 57, 362, 309, 300, 150, 1, 452, 452},
      {5, 0, 550, 450, 4 | 16, 5, 159, 540, 450, 3, 79, 351},
      {5, 7, 100, 100, 0, 5, 7, 90, 90, 1, 0, 0},  // no button bit: one button all the same
  };
  for (const Case& c : cases) {
    TMessageBoxLayout box = MessageBoxLayout(c.x, c.y, c.width, c.height, c.flags, 120, 32);
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(box.x, c.boxX);
    EXPECT_EQ(box.y, c.boxY);
    EXPECT_EQ(box.width, c.boxW);
    EXPECT_EQ(box.height, c.boxH);
    EXPECT_EQ(box.buttons, c.buttons);
    EXPECT_EQ(box.buttonY, c.boxY + c.boxH - 30 - 32);
    if (c.flags != 0) {
      EXPECT_EQ(box.buttonX[0], c.first);
      EXPECT_EQ(box.buttonX[box.buttons - 1], c.last);
    }
  }
  EXPECT_EQ(MessageBoxGrey(0), 255);
  EXPECT_EQ(MessageBoxGrey(999), 127);
  EXPECT_EQ(MessageBoxGrey(1000), 128);
  EXPECT_EQ(MessageBoxGrey(60000), 128);
}

TEST_F(MessageBoxTest, KeysAndClicksChooseTheButtons) {
  struct Case {
    int flags;
    const char* script;
    int expected;
  } cases[] = {
      {26, "1 tap 27\n", 3},        {26, "1 tap 13\n", 2},        {26, "1 tap 32\n", 2},
      {25, "1 tap 27\n", 1},        {25, "1 tap 13\n", 1},        {4 | 24, "1 tap 27\n", 4},
      {4 | 24, "1 tap 13\n", 2},    {26, "1 click 580 428\n", 3},  // the right button
      {26, "1 click 440 428\n", 2}, {26, "1 quit\n", 3},           // closing answers as Escape
      {0 | 24, "1 tap 27\n", 1},
  };
  for (const Case& c : cases) {
    frameStart = 1000;
    EXPECT_EQ(Run(c.flags, c.script), c.expected) << c.flags << ": " << c.script;
    EXPECT_EQ(clickState, 0);
    EXPECT_GT(frameStart, 1000u) << "the time the box was open is not mission time";
  }
}

TEST_F(MessageBoxTest, FrameTilesButtonsAndFadingBackground) {
  std::string early = (dir_ / "early.png").string(), late = (dir_ / "late.png").string();
  EXPECT_EQ(Run(26, "0 shot " + early + "\n80 shot " + late + "\n81 tap 27\n"), 3);
  PixmapPtr shot = LoadPixmap(early);
  ASSERT_TRUE(shot);
  // The 450 x 180 box at (287, 294): tiles from (x + 1, y + 1) every 30 pixels.
  const int left = 288, right = 287 + 421, top = 295, bottom = 294 + 151;
  EXPECT_EQ(Rgb(*shot, left, top), TileColour(0));
  EXPECT_EQ(Rgb(*shot, right + 29, top), TileColour(1));
  EXPECT_EQ(Rgb(*shot, right, bottom + 29), TileColour(2));
  EXPECT_EQ(Rgb(*shot, left, bottom), TileColour(3));
  EXPECT_EQ(Rgb(*shot, left + 30, top), TileColour(4));
  EXPECT_EQ(Rgb(*shot, right, top + 30), TileColour(5));
  EXPECT_EQ(Rgb(*shot, right - 30, bottom), TileColour(6));
  EXPECT_EQ(Rgb(*shot, left, bottom - 30), TileColour(7));
  EXPECT_EQ(Rgb(*shot, 286, 300), 0xFFFFFFu);
  EXPECT_EQ(Rgb(*shot, right + 30, 300), 0xFFFFFFu);
  // The open middle darkens the frozen screen; the buttons sit on it.
  uint32_t inside = Rgb(*shot, 400, 340);
  EXPECT_NEAR(static_cast<int>(inside & 0xFF), 89, 2);
  EXPECT_EQ(Rgb(*shot, 386, 414), kButtonColour);
  EXPECT_EQ(Rgb(*shot, 520 + 119, 412 + 31), kButtonColour);
  EXPECT_NE(Rgb(*shot, 520 + 120, 412 + 31), kButtonColour);

  // After the first second the frozen screen stays at half grey.
  PixmapPtr later = LoadPixmap(late);
  ASSERT_TRUE(later);
  EXPECT_EQ(Rgb(*later, 10, 10), 0x808080u);
}

// Text longer than the box holds is cut above the buttons instead of
// running over them and out of the box.
TEST_F(MessageBoxTest, LongTextStaysAboveTheButtons) {
  SolidFont();
  std::string text;
  for (int line = 0; line < 40; ++line) text += "xxxxxxxxxxxxxxxxxxxx\n";
  const std::string shot = (dir_ / "long.png").string();
  EXPECT_EQ(Run(26, "0 shot " + shot + "\n1 tap 27\n", 460, 200, text), 3);
  ClearFont(0);
  PixmapPtr p = LoadPixmap(shot);
  ASSERT_TRUE(p);
  // The 450 x 180 box at (287, 294), its buttons from y 412; text from x 318.
  auto whiteInRows = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 318; x < 380; ++x)
        if (Rgb(*p, x, y) == 0xFFFFFFu) return true;
    return false;
  };
  EXPECT_TRUE(whiteInRows(330, 410));
  EXPECT_FALSE(whiteInRows(411, 444)) << "beside the buttons";
}

namespace {

class ScrollTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SolidFont();
    UseFakeClock(true);
    ResetInput();
    ResetMouseState();
    ResetRenderState();
  }
  void TearDown() override {
    ClearFont(0);
    UseFakeClock(false);
    ResetInput();
    ResetMouseState();
  }

  static std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\nline" : "line") + std::to_string(i);
    return text;
  }

  // One frame whose click (press and release before it) lands at (x, y).
  static void ClickFrame(TScrollText& box, int x, int y) {
    ResetMouseState();
    FlushMouse();
    InputMouseMoveEvent(x, y);
    InputMouseButtonEvent(1, true);
    UpdateMouseState();
    box.Draw();
    InputMouseButtonEvent(1, false);
    UpdateMouseState();
    box.Draw();
  }
};

}  // namespace

TEST_F(ScrollTextTest, ClickSelectsTheLineUnderThePointer) {
  TScrollText list = TScrollText::Create(100, 100, 300, 200, true, false);
  list.SetText(Lines(20));
  EXPECT_EQ(list.contentHeight, 20 * kLine);
  struct Case {
    float scroll;
    int x, y;
    int expected;
  } cases[] = {
      {0, 200, 100 + 6 * kLine + 5, 6},  // the seventh visible line
      {32, 200, 100 + 6 * kLine + 5, 8},
      {120, 200, 299, 19},
      {0, 105, 150, 19},  // left of the text column: no change
      {0, 380, 150, 19},  // over the scroll bar: no change
  };
  for (const Case& c : cases) {
    list.scroll = c.scroll;
    ClickFrame(list, c.x, c.y);
    EXPECT_EQ(list.selectedLine, c.expected) << c.scroll << " " << c.y;
  }
  EXPECT_EQ(list.firstVisibleLine, 0);

  // Below the last line of a short list nothing is selected.
  list.SetText(Lines(3));
  ClickFrame(list, 200, 100 + 5 * kLine + 5);
  EXPECT_EQ(list.selectedLine, -1);
}

TEST_F(ScrollTextTest, AutoScrollMovesALineEveryTwoSecondsAndStartsOver) {
  TScrollText credits = TScrollText::Create(0, 100, 300, 64, true, false);
  credits.SetText(Lines(5));  // 80 pixels
  credits.noScrollBar = true;
  credits.autoScroll = true;
  credits.textSetTime = TimeMs() - 25000;
  credits.Draw();
  EXPECT_EQ(credits.scroll, 0);
  for (int step = 1; step <= 6; ++step) {
    AdvanceClock(2000);
    credits.Draw();
    EXPECT_FLOAT_EQ(credits.scroll, static_cast<float>(step * kLine));
  }
  AdvanceClock(2000);
  credits.Draw();  // the text has left the box: the clock starts over
  AdvanceClock(1000);
  credits.Draw();
  EXPECT_FLOAT_EQ(credits.scroll, kLine / 2.0f);

  // With a scroll bar the text stops at its end.
  TScrollText museum = TScrollText::Create(0, 100, 300, 64, true, false);
  museum.SetText(Lines(5));
  museum.autoScroll = true;
  museum.textSetTime = TimeMs() - 60000;
  museum.Draw();
  EXPECT_FLOAT_EQ(museum.scroll, 80 - 64);
}

TEST_F(ScrollTextTest, WheelAndSliderScrollWithinTheText) {
  TScrollText list = TScrollText::Create(100, 100, 300, 200, true, false);
  list.SetText(Lines(20));  // 320 pixels in 200: 120 to scroll over a 120-pixel track
  list.autoScroll = true;
  InputMouseMoveEvent(200, 150);
  InputWheelEvent(-2);
  UpdateMouseState();
  list.Draw();
  EXPECT_FLOAT_EQ(list.scroll, 2 * kLine);
  EXPECT_FALSE(list.autoScroll);
  InputWheelEvent(-20);
  UpdateMouseState();
  list.Draw();
  EXPECT_FLOAT_EQ(list.scroll, 120);

  // Drag the thumb (now at the bottom of its track) up by 45 pixels.
  list.scroll = 60;
  const int thumbX = 100 + 300 - 30 + 10, thumbY = 100 + 32 + 60 + 8;
  InputMouseMoveEvent(thumbX, thumbY);
  UpdateMouseState();
  list.Draw();
  InputMouseButtonEvent(1, true);
  UpdateMouseState();
  list.Draw();
  EXPECT_TRUE(list.dragging);
  InputMouseMoveEvent(thumbX, thumbY - 45);
  UpdateMouseState();
  list.Draw();
  EXPECT_FLOAT_EQ(list.scroll, 15);
  InputMouseMoveEvent(thumbX, thumbY - 200);
  UpdateMouseState();
  list.Draw();
  EXPECT_FLOAT_EQ(list.scroll, 0);
  InputMouseButtonEvent(1, false);
  UpdateMouseState();
  list.Draw();
  EXPECT_FALSE(list.dragging);
}
