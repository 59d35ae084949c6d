/*
 * Runs the main menu for a logged-in player. MainMenu alternates the login and a TMainMenu, and
 * leaves unless the menu ended with a log-out. It reloads the pictures whenever a frame marks them
 * stale. Each TMainMenu::Frame checks for idleness, draws, moves the pointer by keyboard and
 * collects at most one pending button. It then handles the victory, the log-out and the tester
 * shortcuts. Finally it runs the pending screen and restores texts, colour and input state. All
 * screens and questions go through TMenuActions, so tests can replace them.
 */
#include "screens/main_menu.h"

#include <algorithm>
#include <utility>

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/system.h"
#include "gfx/timing.h"
#include "mission/console.h"
#include "profile/user.h"
#include "res/music.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/about.h"
#include "screens/campaign_start.h"
#include "screens/demo_flight.h"
#include "screens/highscore_offer.h"
#include "screens/level_viewer.h"
#include "screens/login_screen.h"
#include "screens/logos.h"
#include "screens/main_menu_flights.h"
#include "screens/museum.h"
#include "screens/options_screen.h"
#include "screens/profile_card.h"
#include "screens/quick_missions.h"
#include "screens/victory.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "ui/suspend.h"

namespace {

// Entry k - 1 is the y of button k. The enum values 1..8 follow the same order.
constexpr int kButtonYs[8] = {120, 222, 276, 330, 432, 486, 540, 638};
enum TMenuButton { kQuick = 1, kNewCampaign, kContinue, kWebPage, kMuseum, kAbout, kOptions, kExit };
constexpr int kLogoutX = 78, kLogoutY = 501, kLogoutW = 74, kLogoutH = 62;
constexpr int kLastStage = 48;

int SoundVolume() {
  const TUserOptions* options = CurrentUserOptions();
  return options ? options->soundVolume : 100;
}

void Click() { TSoundFx::Play("BUTTON_CLICK", SoundVolume(), 512, 1); }
void ChangeScreen() { TSoundFx::Play("CHANGE_SCREEN", SoundVolume(), 512, 1); }

// A mission empties the sound list; the menu needs its sounds back.
void ReloadMenuSounds() {
  const std::string path = DataPrefix + "data\\snd_mainmenu.cfg";
  if (ResourceExists(path)) TSoundFx::LoadConfig(path, true);
}

void StopSoundsForExit() {
  musicPlayer.Clear();
  musicPlayer.Stop();
  TSoundFx::StopAll();
}

}  // namespace

// Missions 1..48 are a campaign under way. -1 (new profile) and anything above 48 (won) are not.
bool CampaignToContinue(const TUser* user) { return user && user->mission >= 1 && user->mission <= kLastStage; }

// Any k outside 1..8 gives 0.
int MenuButtonY(int k) { return k >= 1 && k <= 8 ? kButtonYs[k - 1] : 0; }

TMenuActions DefaultMenuActions() {
  TMenuActions a;
  a.quickMissions = QuickMissionScreen;
  a.museum = MuseumScreen;
  a.about = AboutScreen;
  a.options = OptionsScreen;
  a.victory = VictoryScreen;
  a.levelViewer = LevelViewer;
  a.flightList = FlightList;
  a.demoFlight = DemoFlight;
  // The link file, the question and the upload; the thanks come with it.
  a.highScoreSteps = [] {
    OfferHighScore();
    return false;
  };
  a.newCampaign = StartNewCampaign;
  a.continueCampaign = ContinueCampaign;
  a.messageBox = [](int x, int y, int w, int h, const std::string& text, int flags) {
    return MessageBox(x, y, w, h, text, flags);
  };
  a.openUrl = [](const std::string& url) { OpenUrl(url); };
  return a;
}

TMenuImages LoadMenuImages() {
  const std::string folder = ResourcePrefix + "ui/main/";
  TMenuImages images;
  images.background = RequireImage(folder + "main.png", 0);
  images.buttons = RequireAnimImage(folder + "Buttons2.png", kMenuButtonW, kMenuButtonH, 0, 16);
  images.disabled = RequireAnimImage(folder + "Buttons3.png", kMenuButtonW, kMenuButtonH, 0, 8);
  const int picture = currentUser ? currentUser->menuPicture : 1;
  // Pictures 1..7 map to files 01.png..07.png.
  std::string path = folder + "0" + std::to_string(picture) + ".png";
  if (!ResourceExists(path)) path = folder + "01.png";  // a profile from before the pictures were chosen
  images.picture = RequireImage(path, 0);
  images.logout = RequireImage(ResourcePrefix + "ui/login/logout.png");
  return images;
}

TMainMenu::TMainMenu(TMenuActions actions, const TMenuImages* images) : actions_(std::move(actions)), images_(images) {}

void TMainMenu::Draw(const ImagePtr& image, int x, int y, int frame) const {
  if (images_ && image) DrawImage(*image, static_cast<float>(x), static_cast<float>(y), frame);
}

TMenuResult TMainMenu::Frame() {
  // Reported once on each return to the menu; Frame sets the flag again after every screen it
  // opens.
  if (announce_) {
    ReportScriptEvent("menu");
    announce_ = false;
  }
  DemoWhenIdle();
  if (images_) ClearScreen();
  UpdateMouseState();
  if (images_) {
    Draw(images_->background, 0, 0);
    const int picture = currentUser ? currentUser->menuPicture : 1;
    // Pictures 5 and above are drawn 40 pixels higher.
    Draw(images_->picture, 63, picture < 5 ? 132 : 92);
  }
  Keyboard();
  int pending = 0;
  // Exit returns before anything else is drawn or presented.
  if (Buttons(pending) == TMenuResult::Exit) return TMenuResult::Exit;
  SetColor(255, 255, 255);
  if (images_ && currentUser) ProfileCard(*currentUser, 63, 486);
  if (images_) ConsoleFrame(kConsoleMainMenu);
  if (afterUpload_) {
    // afterUpload_ was set by Victory on an earlier frame, so the thanks come one frame after the
    // upload.
    actions_.messageBox(0, 0, 460, 200, texts[35], kBoxOneButton | kBoxCentreX | kBoxCentreY);
    afterUpload_ = false;
  }
  Victory();
  if (LogOut()) return TMenuResult::LoggedOut;
  // Keyboard shortcuts for modders and testers, with the console's marker
  // file only: the level viewer and the flight list (which pass by the
  // quick-mission locks).
  const std::pair<int, std::function<void()>*> shortcuts[] = {{'L', &actions_.levelViewer},
                                                              {'F', &actions_.flightList}};
  // A shortcut runs only with the console enabled, no button clicked this frame and the console
  // hidden. Setting pending to -1 runs the clean-up below without calling Act.
  for (const auto& [key, action] : shortcuts) {
    if (KeyHit(key) > 0 && consoleEnabled && *action && pending == 0 &&
        !console.visible) {  // letters typed into the console
      (*action)();
      if (key == 'F') {  // after a flight the menu needs its sounds and pictures back
        ReloadMenuSounds();
        imagesStale = true;
      }
      pending = -1;
    }
  }
  if (pending != 0) {
    // A negative pending never reaches Act.
    const TMenuResult result = pending > 0 ? Act(pending) : TMenuResult::Stay;
    // Undoes the text overlays of the screens.
    if (ResourceExists(DataPrefix + "data\\global.td")) LoadTexts(DataPrefix + "data\\global.td");
    SetColor(255, 255, 255);
    SetRotation(0);
    // Clearing clickState stops the click that opened a screen from counting again on return.
    clickState = 0;
    FlushKeys();
    FlushMouse();
    ResetMouseState();
    announce_ = true;
    if (result != TMenuResult::Stay) return result;
  }
  if (images_) WaitWhileSuspended();
  // After the web page opens, this frame is not presented.
  if (skipPresent_) {
    skipPresent_ = false;
  } else if (images_) {
    musicPlayer.Update();
    DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
  return AppCloseRequested() ? TMenuResult::Exit : TMenuResult::Stay;
}

void TMainMenu::Keyboard() {
  const int d = KeyHit(vk::kDown) - KeyHit(vk::kUp);
  if (d == 0) return;
  keyboardIndex_ += d;
  // Wraps through 1..8. keyboardIndex_ starts at 0, so the first Down gives 1 and the first Up
  // gives -1, which wraps to 8.
  if (keyboardIndex_ < 1) keyboardIndex_ = 8;
  if (keyboardIndex_ > 8) keyboardIndex_ = 1;
  // The pointer lands at x 859, 25 pixels below the button's top (its height is 49), so the hover
  // and click logic treat it like the mouse.
  MoveMouse(kMenuKeyTargetX, MenuButtonY(keyboardIndex_) + 25);
}

TMenuResult TMainMenu::Buttons(int& pending) {
  for (int k = 1; k <= 8; ++k) {
    const int y = MenuButtonY(k);
    const bool over = MouseInRect(kMenuButtonX, y, kMenuButtonW, kMenuButtonH);
    // A disabled Continue is drawn from frame 2 of the disabled strip and skips the click test.
    if (k == kContinue && !CampaignToContinue(currentUser.get())) {
      Draw(images_ ? images_->disabled : nullptr, kMenuButtonX, y, 2);
      continue;
    }
    // Button k uses frame 2k - 2 when normal and 2k - 1 while held: Exit (k 8) uses 14 and 15.
    const int normal = 2 * k - 2;
    if (over && clickState == 2 && k == kExit) {
      Click();
      Draw(images_ ? images_->buttons : nullptr, kMenuButtonX, y, 14);
      StopSoundsForExit();
      return TMenuResult::Exit;
    }
    if (over && clickState == 2) {
      Click();
      // A later button clicked in the same frame would overwrite an earlier one.
      pending = k;
    }
    Draw(images_ ? images_->buttons : nullptr, kMenuButtonX, y, over && clickState == 1 ? normal + 1 : normal);
  }
  return TMenuResult::Stay;
}

void TMainMenu::Victory() {
  // victoryHandled_ starts true, so a profile already past stage 48 at login does not get the
  // victory page again. Only a campaign that comes back won re-arms it.
  if (victoryHandled_ || !currentUser || currentUser->mission <= kLastStage) return;
  if (actions_.victory) actions_.victory();
  if (actions_.highScoreSteps && actions_.highScoreSteps()) afterUpload_ = true;
  victoryHandled_ = true;
  announce_ = true;
}

// A minute without a key, a button, the wheel or the pointer moving starts
// the demo flight; the minute counts again from its end.
void TMainMenu::DemoWhenIdle() {
  const uint64_t activity = InputActivity();
  const uint32_t now = TimeMs();
  // The first call and any change in the activity counter restart the idle minute.
  if (!idleKnown_ || activity != lastActivity_) {
    idleKnown_ = true;
    lastActivity_ = activity;
    idleSince_ = now;
    return;
  }
  // Unsigned subtraction keeps the difference right if the millisecond clock wraps.
  if (now - idleSince_ < kDemoIdleMs || !actions_.demoFlight) return;
  actions_.demoFlight();
  ReloadMenuSounds();
  imagesStale = true;
  FlushKeys();
  FlushMouse();
  ResetMouseState();
  // The minute counts again from the end of the demo, not from its start.
  lastActivity_ = InputActivity();
  idleSince_ = TimeMs();
  announce_ = true;
}

bool TMainMenu::LogOut() {
  const bool over = MouseInRect(kLogoutX, kLogoutY, kLogoutW, kLogoutH);
  if (over && clickState == 1) Draw(images_ ? images_->logout : nullptr, kLogoutX, kLogoutY);
  if (!over || clickState != 2) return false;
  Click();
  Draw(images_ ? images_->logout : nullptr, kLogoutX, kLogoutY);
  // Only answer 2 logs out. Any other answer keeps the player in the menu.
  if (actions_.messageBox(282, 304, 460, 130, texts[82], kBoxTwoButtons) != 2) return false;
  SetCurrentUser(nullptr);
  return true;
}

TMenuResult TMainMenu::Act(int pending) {
  // Runs only when a campaign map was shown. It marks the pictures stale, and re-arms the victory
  // when the campaign was just won.
  auto campaignReturned = [this](bool mapShown) {
    if (!mapShown) return;
    imagesStale = true;
    ChangeScreen();
    if (currentUser && currentUser->mission > kLastStage) victoryHandled_ = false;
  };
  switch (pending) {
    case kQuick:
      actions_.quickMissions();
      ReloadMenuSounds();
      imagesStale = true;
      ChangeScreen();
      break;
    case kNewCampaign:
      campaignReturned(actions_.newCampaign());
      break;
    case kContinue:
      if (CampaignToContinue(currentUser.get())) campaignReturned(actions_.continueCampaign());
      break;
    case kWebPage:
      if (actions_.messageBox(0, 0, 460, 200, texts[16], kBoxTwoButtons | kBoxCentreX | kBoxCentreY) == 2) {
        if (images_) ClearScreen();
        actions_.openUrl(texts[40]);
        // The menu frame is not presented over the browser this time.
        skipPresent_ = true;
      }
      break;
    case kMuseum:
    case kAbout:
      ChangeScreen();
      (pending == kMuseum ? actions_.museum : actions_.about)();
      ChangeScreen();
      break;
    case kOptions:
      ChangeScreen();
      actions_.options();
      ChangeScreen();
      // The graphics restart is left to the caller of MainMenu.
      if (restartGraphics) return TMenuResult::RestartGraphics;
      break;
    default:
      break;
  }
  // Campaign screens replace the sound list even without a map, so the menu sounds are reloaded
  // either way.
  if (pending == kNewCampaign || pending == kContinue) ReloadMenuSounds();
  return TMenuResult::Stay;
}

void MainMenu() {
  TSoundFx::LoadConfig(DataPrefix + "data\\snd_mainmenu.cfg", true);
  ShowLogos();
  MedalRibbonsImage();
  const TMenuActions actions = DefaultMenuActions();
  for (;;) {
    FlushKeys();
    FlushMouse();
    ResetMouseState();
    if (!currentUser) {
      LoginScreen();
      FlushKeys();
      if (!currentUser) return;  // the window was closed
    }
    TMenuImages images = LoadMenuImages();
    // The music banner is reloaded on each login.
    musicPlayer.bannerImage = RequireAnimImage(ResourcePrefix + "ui/main/gl.png", 291, 65, 0, 30);
    musicPlayer.PlayNext();
    ChangeScreen();
    TMainMenu menu(actions, &images);
    TMenuResult result = TMenuResult::Stay;
    while (result == TMenuResult::Stay) {
      result = menu.Frame();
      // Reloaded between frames, so the next frame draws with the new pictures.
      if (menu.imagesStale) {
        images = LoadMenuImages();
        menu.imagesStale = false;
      }
    }
    // Exit and RestartGraphics leave the function; a log-out goes back to the login.
    if (result != TMenuResult::LoggedOut) return;
  }
}
