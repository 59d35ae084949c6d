/*
 * Blocks while the application is suspended, polling every half second, and returns once it
 * resumes or a close is requested.
 */
#include "app/suspend.h"

#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/timing.h"

void WaitWhileSuspended() {
  PollSystem();
  if (!AppSuspended()) return;
  while (AppSuspended() && !AppCloseRequested()) {
    PollSystem();
    Sleep(500);
  }
}
