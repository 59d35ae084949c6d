#include "app/victory.h"

#include "app/about.h"
#include "app/markup.h"
#include "app/required.h"
#include "app/suspend.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "res/music.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"

void VictoryScreen() {
  TSoundFx::StopAll();
  FlushKeys();
  const std::string textPath = ResourcePrefix + "ui\\end\\victory.txt";
  const std::string text = ResourceExists(textPath) ? JoinLines(LoadTextLines(textPath)) : "";
  ImagePtr background = RequireImage(ResourcePrefix + "ui\\end\\Victory.png");
  ImagePtr ok = RequireImage(ResourcePrefix + "ui\\options\\ok.png");
  SetColor(255, 255, 255);
  for (;;) {
    ClearScreen();
    UpdateMouseState();
    DrawImage(*background, 0, 0);
    DrawMarkup(text, 460, 158, 0, kAlignWrap, 484);
    const bool over = MouseInRect(kPageOkX, kPageOkY, kPageOkW, kPageOkH);
    if (over && clickState == 1) DrawImage(*ok, kPageOkX, kPageOkY);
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
