/*
 * Runs a modal page loop. Each frame redraws the background and the caller's body, and shows the
 * OK button pressed while the mouse holds it (clickState 1). The loop ends on clickState 2 over
 * the button, or on a close request. The pressed button is then drawn once more and the click
 * sound plays.
 */
#include "ui/page.h"

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "res/music.h"
#include "res/sound_fx.h"
#include "ui/required.h"
#include "ui/suspend.h"

void RunPage(const ImagePtr& background, const std::function<void()>& drawBody) {
  ImagePtr ok = RequireImage(ResourcePrefix + "ui\\options\\ok.png");
  ReportScriptEvent("page");
  for (;;) {
    ClearScreen();
    UpdateMouseState();
    DrawImage(*background, 0, 0);
    drawBody();
    const bool over = MouseInRect(kPageOkX, kPageOkY, kPageOkW, kPageOkH);
    if (over && clickState == 1) DrawImage(*ok, kPageOkX, kPageOkY);
    // Breaking here skips this frame's present, so the final pressed image is drawn after the
    // loop.
    if ((over && clickState == 2) || AppCloseRequested()) break;
    WaitWhileSuspended();
    musicPlayer.Update();
    DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
  DrawImage(*ok, kPageOkX, kPageOkY);
  const TUserOptions* options = CurrentUserOptions();
  TSoundFx::Play("BUTTON_CLICK", options ? options->soundVolume : 100, 512);
}
