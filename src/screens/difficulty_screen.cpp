/*
 * Runs the difficulty panel over a dimmed copy of the screen until the player confirms or cancels.
 * DifficultyScreen seeds the choice from the current user's options, empties the input queues and
 * grabs the backdrop. It then calls TDifficultyScreen::Frame once per frame and draws the cursor
 * and presents only while the screen stays open. Frame samples the mouse, draws the backdrop and
 * panel, and tests OK and Enter before Cancel and Escape. Only then does it apply switch clicks,
 * so the switch pictures and description show this frame's state.
 */
#include "screens/difficulty_screen.h"

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "res/music.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "ui/suspend.h"

namespace {

constexpr int kPanelX = 259, kPanelY = 142;
constexpr int kButtonW = 200, kButtonH = 32;
constexpr int kOkX = 301, kCancelX = 530, kButtonY = 578;

// Click areas of the two switch rows: the arcade row has "on" on the left,
// the hardcore row "off".
constexpr int kLeftX = 385, kRightX = 513;
constexpr int kArcadeY = 222, kHardcoreY = 306, kSwitchAreaH = 21;
constexpr int kLeftW = 128, kArcadeRightW = 160, kHardcoreRightW = 128;

// Where the switch picture stands for each state.
constexpr int kSwitchLeftX = 474, kSwitchRightX = 513;
constexpr int kArcadeSwitchY = 225, kHardcoreSwitchY = 309;

constexpr int kDescriptionX = 526, kDescriptionY = 364;
constexpr int kHelpW = 371, kHelpH = 73;
constexpr int kArcadeHelpY = 192, kHardcoreHelpY = 275, kHelpAreaX = 327;
constexpr int kHelpTextX = 274, kHelpTextY = 415, kHelpTextW = 474;

// Text numbers of the help shown while the pointer is over a row.
constexpr int kArcadeHelpText = 17, kHardcoreHelpText = 71;

// Plays at full volume when no user options are available.
void Click() {
  const TUserOptions* options = CurrentUserOptions();
  TSoundFx::Play("BUTTON_CLICK", options ? options->soundVolume : 100, 512);
}

// Acts only in a frame whose clickState is 2, the same state in which Button reports a press.
bool Clicked(int x, int y, int w, int h) { return clickState == 2 && MouseInRect(x, y, w, h); }

}  // namespace

// Arcade off adds 1 and hardcore on adds 2, each from any nonzero value: arcade on and hardcore
// off gives 78; both off gives 79; both on gives 80; arcade off and hardcore on gives 81.
int DifficultyTextNumber(const TDifficultyChoice& choice) {
  return 78 + 2 * (choice.hardcore ? 1 : 0) + (choice.arcade ? 0 : 1);
}

TDifficultyImages LoadDifficultyImages() {
  TDifficultyImages images;
  images.panel = RequireImage(ResourcePrefix + "ui/Difficulty/Difficulty.png");
  images.ok = RequireImage(ResourcePrefix + "ui/options/ok.png");
  images.cancel = RequireImage(ResourcePrefix + "ui/options/cancel.png");
  images.switches = RequireAnimImage(ResourcePrefix + "ui/Difficulty/switch.png", 39, 15, 0, 2);
  return images;
}

TDifficultyScreen::TDifficultyScreen(const TDifficultyImages* images, const TImage* backdrop, TDifficultyChoice start,
                                     uint32_t openedMs)
    : images_(images), backdrop_(backdrop), choice_(start), openedMs_(openedMs) {}

// Shows the pressed picture while the pointer is over the button and clickState is nonzero, but
// reports a press only when it is 2; a null picture only skips the drawing.
bool TDifficultyScreen::Button(const TImage* pressed, int x, int y) {
  if (!MouseInRect(x, y, kButtonW, kButtonH) || clickState == 0) return false;
  if (pressed) DrawImage(*pressed, static_cast<float>(x), static_cast<float>(y));
  return clickState == 2;
}

void TDifficultyScreen::Switches() {
  struct TArea {
    int x, y, w;
    uint8_t TDifficultyChoice::*flag;
    uint8_t value;
  };
  // Each area sets its flag to a fixed value rather than toggling it, so clicking the side already
  // chosen only plays the click.
  const TArea areas[] = {
      {kLeftX, kArcadeY, kLeftW, &TDifficultyChoice::arcade, 1},
      {kRightX, kArcadeY, kArcadeRightW, &TDifficultyChoice::arcade, 0},
      {kLeftX, kHardcoreY, kLeftW, &TDifficultyChoice::hardcore, 0},
      {kRightX, kHardcoreY, kHardcoreRightW, &TDifficultyChoice::hardcore, 1},
  };
  for (const TArea& area : areas) {
    if (!Clicked(area.x, area.y, area.w, kSwitchAreaH)) continue;
    Click();
    choice_.*area.flag = area.value;
  }
}

TDifficultyScreen::TOutcome TDifficultyScreen::Frame(uint32_t now) {
  ClearScreen();
  UpdateMouseState();
  ClearScreen();
  Draw(now);
  // Returning here skips the switch handling, so the frame that confirms keeps the choice as the
  // previous frame left it.
  if (Button(images_ ? images_->ok.get() : nullptr, kOkX, kButtonY) || KeyHit(vk::kEnter) > 0) {
    Click();
    return TOutcome::kConfirmed;
  }
  if (Button(images_ ? images_->cancel.get() : nullptr, kCancelX, kButtonY) || KeyHit(vk::kEscape) > 0) {
    Click();
    return TOutcome::kCancelled;
  }
  Switches();

  // The switches and the words for them, as this frame's clicks left them.
  if (images_ && images_->switches) {
    const TImage& strip = *images_->switches;
    // Frame 0 of the strip stands at the left position and frame 1 at the right.
    if (choice_.arcade)
      DrawImage(strip, kSwitchLeftX, kArcadeSwitchY, 0);
    else
      DrawImage(strip, kSwitchRightX, kArcadeSwitchY, 1);
    if (choice_.hardcore)
      DrawImage(strip, kSwitchRightX, kHardcoreSwitchY, 1);
    else
      DrawImage(strip, kSwitchLeftX, kHardcoreSwitchY, 0);
  }
  DrawMarkup(texts[DifficultyTextNumber(choice_)], kDescriptionX, kDescriptionY, 0, kAlignLeft, 0);
  int help = -1;
  // No help is drawn while the pointer is over neither row area.
  if (MouseInRect(kHelpAreaX, kHardcoreHelpY, kHelpW, kHelpH)) help = kHardcoreHelpText;
  if (MouseInRect(kHelpAreaX, kArcadeHelpY, kHelpW, kHelpH)) help = kArcadeHelpText;
  if (help >= 0) DrawMarkupClipped(texts[help], kHelpTextX, kHelpTextY, 0, kHelpTextW, 134);
  return TOutcome::kOpen;
}

void TDifficultyScreen::Draw(uint32_t now) const {
  if (backdrop_) {
    // The grey level follows the milliseconds since the screen opened, through MessageBoxGrey.
    const int grey = MessageBoxGrey(now - openedMs_);
    SetColor(grey, grey, grey);
    DrawImage(*backdrop_, 0, 0);
  }
  SetColor(255, 255, 255);
  if (images_ && images_->panel) DrawImage(*images_->panel, kPanelX, kPanelY);
}

std::optional<TDifficultyChoice> DifficultyScreen() {
  // Without a user the defaults stand: arcade on, hardcore off.
  TDifficultyChoice start;
  if (const TUserOptions* options = CurrentUserOptions()) {
    start.arcade = options->arcade;
    start.hardcore = options->hardcore;
  }
  // Emptying the queues and zeroing clickState keeps the key or click that opened the screen from
  // acting in its first frame.
  FlushKeys();
  FlushMouse();
  ResetMouseState();
  clickState = 0;
  const TDifficultyImages images = LoadDifficultyImages();
  // Grabbed before the first frame draws, so it holds the screen the player came from.
  ImagePtr backdrop = CreateImage(kScreenWidth, kScreenHeight, 1, 0);
  GrabImage(*backdrop, 0, 0);
  ReportScriptEvent("difficulty");
  TDifficultyScreen screen(&images, backdrop.get(), start, TimeMs());
  for (;;) {
    WaitWhileSuspended();
    // A close request counts as a cancel.
    if (AppCloseRequested()) return std::nullopt;
    switch (screen.Frame(TimeMs())) {
      case TDifficultyScreen::TOutcome::kConfirmed:
        return screen.choice();
      case TDifficultyScreen::TOutcome::kCancelled:
        return std::nullopt;
      case TDifficultyScreen::TOutcome::kOpen:
        break;
    }
    musicPlayer.Update();
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
}
