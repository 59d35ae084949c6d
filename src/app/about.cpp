/*
 * Shows the about page: the credits text, when the resource exists, scrolls over the page picture
 * until OK is clicked or the app is asked to close, and then a button click sound plays. Mouse and
 * key input and the click state are cleared first, so a click left over from the screen before
 * cannot end the page at once.
 */
#include "app/about.h"

#include "app/required.h"
#include "app/scroll_text.h"
#include "app/suspend.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "res/music.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"

// An empty list gives an empty string, and the last line also ends with a line feed.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

void AboutScreen() {
  FlushMouse();
  FlushKeys();
  clickState = 0;
  ResetMouseState();
  const std::string creditsPath = ResourcePrefix + "ui\\about\\credits.txt";
  const std::string credits = ResourceExists(creditsPath) ? JoinLines(LoadTextLines(creditsPath)) : "";
  TScrollText scroll = TScrollText::Create(68, 325, 895, 373, true, false);
  scroll.autoScroll = true;
  scroll.SetText(std::string(22, '\n') + credits);
  scroll.textSetTime = TimeMs() - 25000;  // scrolling starts at once
  scroll.noScrollBar = true;
  ImagePtr background = RequireImage(ResourcePrefix + "ui/about/about.png");
  ImagePtr ok = RequireImage(ResourcePrefix + "ui/options/ok.png");
  for (;;) {
    ClearScreen();
    UpdateMouseState();
    DrawImage(*background, 0, 0);
    // The OK picture shows only while clickState is 1 over the button, and the loop leaves only on
    // clickState 2 over it or on a close request.
    const bool over = MouseInRect(kPageOkX, kPageOkY, kPageOkW, kPageOkH);
    if (over && clickState == 1) DrawImage(*ok, kPageOkX, kPageOkY);
    if ((over && clickState == 2) || AppCloseRequested()) break;
    scroll.Draw();
    WaitWhileSuspended();
    musicPlayer.Update();
    DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
  // OK is drawn pressed once more after the loop, but no frame is presented here.
  DrawImage(*ok, kPageOkX, kPageOkY);
  const TUserOptions* options = CurrentUserOptions();
  // With no current user options the click plays at volume 100.
  TSoundFx::Play("BUTTON_CLICK", options ? options->soundVolume : 100, 512);
}
