// Editor test entry: the game's drawing runs headless with SDL's dummy
// drivers; the window tests start their own virtual X server.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/process_state.h"
#include "gfx/graphics.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  InitPlatform(true);
  editorMode = true;
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  ShutdownPlatform();
  return result;
}
