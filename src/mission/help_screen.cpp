#include "mission/help_screen.h"

#include "base/mission_clock.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/music.h"
#include "res/sound_fx.h"
#include "ui/required.h"

void ShowHelpScreen() {
  const uint32_t start = TimeMs();
  TSoundFx::PauseAll();
  FlushKeys();
  ImagePtr frozen = CreateImage(kScreenWidth, kScreenHeight, 1, 0);
  GrabImage(*frozen, 0, 0);
  ImagePtr help = RequireImage(ResourcePrefix + "ui\\help\\helpF1.png");
  SetColor(255, 255, 255);
  for (;;) {
    UpdateMouseState();
    ClearScreen();
    DrawImage(*frozen, 0, 0);
    DrawImage(*help, 0, 0);
    // Missions are silent unless the music marker is there; the help screen
    // must not start a track the mission would then carry on playing.
    if (currentUser && musicMod) musicPlayer.Update();
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
    if (KeyHit(vk::kF1) > 0 || AppCloseRequested()) break;
  }
  frameStart += TimeMs() - start;
  FlushMouse();
  FlushKeys();
  clickState = 0;
  TSoundFx::ResumeAll();
}
