// The panel draws what its readouts decide at the places the layout gives:
// checked with plain one-colour pictures on the back buffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>

#include "base/mission_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/render.h"
#include "mission/instrument_panel.h"
#include "profile/user.h"
#include "world/level.h"

namespace {

ImagePtr Solid(int w, int h, uint32_t argb, int frames = 1) {
  TPixmap p(w * frames, h);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        p.pixels[static_cast<size_t>(y * p.width + f * w + x)] = argb + static_cast<uint32_t>(f);
  return frames > 1 ? LoadAnimImage(p, w, h, 0, frames, 0) : LoadImage(p, 0);
}

uint32_t ScreenPixel(int x, int y) { return ReadPixel(*GrabPixmap(x, y, 1, 1), 0, 0) & 0xFFFFFFu; }

constexpr uint32_t kRed = 0xFFC00000u, kYellow = 0xFFC0C000u, kDigits = 0xFF202000u, kPercent = 0xFF0000F0u;
constexpr uint32_t kDone = 0xFF00C000u, kFailed = 0xFF800080u, kLowFuel = 0xFFFF8000u;

class InstrumentPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRenderState();
    SDL_FillRect(BackBufferSurface(), nullptr, 0xFF000000u);
    for (ImagePtr* red : {&images_.hullRedImage, &images_.engine1RedImage, &images_.engine2RedImage})
      *red = Solid(6, 6, kRed);
    for (ImagePtr* yellow : {&images_.hullYellowImage, &images_.engine1YellowImage, &images_.engine2YellowImage})
      *yellow = Solid(6, 6, kYellow);
    images_.digitImages = Solid(8, 12, kDigits, 10);  // frame n has blue n
    images_.percentImage = Solid(8, 12, kPercent);
    images_.doneImage = Solid(10, 10, kDone);
    images_.failedImage = Solid(10, 10, kFailed);
    images_.lowFuelImage = Solid(20, 20, kLowFuel);
    aircraft_.hullFull = 1000;
    aircraft_.engineFull = 200;
    aircraft_.hull = 1000;
    aircraft_.engine1 = aircraft_.engine2 = 200;
    aircraft_.fuel = 20;
    missionTime = 0;
  }
  void TearDown() override { missionTime = 0; }
  bool Draw() { return DrawInstrumentPanel(images_, &aircraft_, level_, "", warning_); }

  TPanelImages images_;
  TPanelAircraft aircraft_;
  TLevel level_;
  TLowFuelWarning warning_;
};

TEST_F(InstrumentPanelTest, LampsAndPercentagesAtTheirPlaces) {
  aircraft_.hull = 250;     // 25 %: red, "25%"
  aircraft_.engine1 = 120;  // 60 %: yellow
  aircraft_.engine2 = 122;  // 61 %: no lamp
  Draw();
  EXPECT_EQ(ScreenPixel(13, 657), kRed & 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(30, 689), kYellow & 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(122, 707), 0u);
  EXPECT_EQ(ScreenPixel(70, 682), (kDigits + 2) & 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(78, 682), (kDigits + 5) & 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(86, 682), kPercent & 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(219, 752), (kDigits + 6) & 0xFFFFFFu);  // engine 2: "61%"
  EXPECT_EQ(ScreenPixel(227, 752), (kDigits + 1) & 0xFFFFFFu);
}

// A damaged level's load of two billion bombs and rounds: one mark per place
// the panel has, the last ones still at their places left of the edge (one
// mark per round would not draw a second frame).
TEST_F(InstrumentPanelTest, LoadBeyondThePanelShowsTheMarksThatFit) {
  constexpr uint32_t kBomb = 0xFF10A0A0u, kShell23 = 0xFFA010A0u, kShell762 = 0xFFA0A010u;
  images_.bombImage = Solid(4, 4, kBomb);
  images_.shell23Image = Solid(2, 4, kShell23);
  images_.shell762Image = Solid(2, 4, kShell762);
  aircraft_.bombs = aircraft_.rounds23 = aircraft_.rounds762 = std::numeric_limits<int>::max();
  Draw();
  EXPECT_EQ(ScreenPixel(768 + 22 * 11 + 1, 682), kBomb & 0xFFFFFFu);  // the twelfth bomb
  EXPECT_EQ(ScreenPixel(921 + 4 * 25, 658), kShell23 & 0xFFFFFFu);    // the 26th 23 mm mark
  EXPECT_EQ(ScreenPixel(857 + 3 * 55, 743), kShell762 & 0xFFFFFFu);   // the last of the upper row
}

TEST_F(InstrumentPanelTest, TargetMarksFollowTheirStates) {
  level_.targets[0].state = 1;
  level_.targets[1].state = 2;
  Draw();  // without fonts every text is empty, so the marks stack from y 670
  EXPECT_EQ(ScreenPixel(310, 672), kFailed & 0xFFFFFFu);
  level_.targets[1].state = 0;
  SDL_FillRect(BackBufferSurface(), nullptr, 0xFF000000u);
  Draw();
  EXPECT_EQ(ScreenPixel(310, 672), kDone & 0xFFFFFFu);
}

TEST_F(InstrumentPanelTest, LowFuelWarningShowsAfterOneSecondAwayFromHome) {
  aircraft_.x = 900;  // far from the home airfield at 100, standing, engine consuming
  aircraft_.homeAirfieldX = 100;
  aircraft_.fuelPerStep = 0.01f;
  missionTime = 2000;
  EXPECT_FALSE(Draw());
  missionTime = 3001;
  EXPECT_TRUE(Draw());
  EXPECT_EQ(ScreenPixel(555, 655), kLowFuel & 0xFFFFFFu);
  aircraft_.x = 100;  // above home: it stops at once
  EXPECT_FALSE(Draw());
  EXPECT_EQ(warning_.lowFuelSince, 0u);
}

}  // namespace
