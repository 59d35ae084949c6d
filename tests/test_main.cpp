// Test entry: everything runs headless, with SDL's dummy video and audio.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/graphics.h"
#include "screens/mission_screens.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  InitPlatform(true);
  InstallMissionScreens();
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  ShutdownPlatform();
  return result;
}
