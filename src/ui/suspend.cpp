/*
 * Polls events, and while the app is suspended pauses all sound and music, polling every 500 ms
 * until it resumes or closing is requested.
 */
#include "ui/suspend.h"

#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "res/music.h"
#include "res/sound_fx.h"

void WaitWhileSuspended() {
  PollSystem();
  if (!AppSuspended()) return;
  TSoundFx::PauseAll();
  musicPlayer.Pause();
  while (AppSuspended() && !AppCloseRequested()) {
    PollSystem();
    Sleep(500);
  }
  TSoundFx::ResumeAll();
  musicPlayer.Resume();
}
