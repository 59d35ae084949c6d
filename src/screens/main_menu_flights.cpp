#include "screens/main_menu_flights.h"

#include <optional>
#include <string>
#include <vector>

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "mission/mission_run.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "res/music.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/campaign.h"
#include "screens/difficulty_screen.h"
#include "screens/highscore_offer.h"
#include "screens/level_viewer.h"
#include "screens/upgrade_shop.h"
#include "screens/victory.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "ui/scroll_text.h"
#include "ui/suspend.h"
#include "ui/widgets.h"

namespace {

constexpr int kButtonX = 750;
constexpr int kStartY = 560;
constexpr int kExitY = 638;
constexpr int kButtonW = 219;
constexpr int kButtonH = 49;

// Draws a button (frame 2k normal, 2k+1 pressed) and reports whether it acted.
bool Button(const TImage& strip, int index, int y) {
  bool over = MouseInRect(kButtonX, y, kButtonW, kButtonH);
  DrawImage(strip, kButtonX, y, index * 2 + (over && clickState == 1 ? 1 : 0));
  return over && clickState == 2;
}

constexpr int kListX = 40, kListY = 548, kListW = 380, kListH = 192;

// A list box of the data set's levels; the selected one is flown.
TScrollText MakeLevelList(const std::vector<std::string>& levels) {
  std::string text;
  for (size_t i = 0; i < levels.size(); ++i) text += "Level " + std::to_string(i + 1) + ":  " + levels[i] + "\n";
  TScrollText list = TScrollText::Create(kListX, kListY, kListW, kListH, true, false);
  list.highlightSelected = true;
  list.SetHighlight(247, 228, 137);
  list.SetText(text);
  list.selectedLine = levels.empty() ? -1 : 0;
  return list;
}

// The list on a dark panel, with the arrows' resting look and the slider track.
void DrawLevelList(TScrollText& list) {
  SetColor(0, 0, 0);
  SetAlpha(0.55f);
  DrawRect(kListX, kListY - 24, kListW, kListH + 24);
  SetAlpha(1);
  SetColor(110, 110, 100);
  DrawImage(*scrollUpImage, kListX + kListW - 28, kListY);
  DrawImage(*scrollDownImage, kListX + kListW - 28, kListY + kListH - 32);
  DrawRect(kListX + kListW - 16, kListY + 34, 3, kListH - 68);
  SetColor(247, 228, 137);
  DrawMarkup("Missions", kListX + 10, kListY - 20, 0, kAlignLeft, 0);
  SetColor(255, 255, 255);
  list.Draw();
}

// Runs the level selected in the list as a quick mission flies: with a
// fresh aircraft table of the chosen difficulty, the profile's own table,
// stage and flags kept for after the flight; then brings the menu's sounds
// back (a mission empties the sound list).
void FlyLevel(const std::string& level, const TDifficultyChoice& mode) {
  const TAircraftSpec keptPlane = currentUser->plane;
  const int32_t keptMission = currentUser->mission;
  const uint8_t keptArcade = currentUser->arcade, keptHardcore = currentUser->hardcore;
  currentUser->arcade = mode.arcade;
  currentUser->hardcore = mode.hardcore;
  currentUser->plane = LoadAircraftSpec(mode.hardcore).value_or(TAircraftSpec{});
  currentUser->planesInMission = currentUser->plane.MVX4;
  do {
    RunMission(level, CampaignDate(keptMission), true);  // the profile's campaign month
  } while (currentUser->missionResult == 4);
  currentUser->plane = keptPlane;
  currentUser->mission = keptMission;
  currentUser->arcade = keptArcade;
  currentUser->hardcore = keptHardcore;
  TSoundFx::LoadConfig(DataPrefix + "data\\snd_mainmenu.cfg", true);
  FlushKeys();
  ResetMouseState();
}

void FlySelected(const std::vector<std::string>& levels, const TScrollText& list, const TDifficultyChoice& mode) {
  if (list.selectedLine < 0 || list.selectedLine >= static_cast<int>(levels.size())) return;
  FlyLevel(levels[static_cast<size_t>(list.selectedLine)], mode);
}

TDifficultyChoice PilotsChoice() { return {currentUser->options.arcade, currentUser->options.hardcore}; }

void UpgradeShopAndSave() {
  if (!currentUser || !currentUser->hardcore) return;
  UpgradeShop();
  SaveUsers();
}

void ChooseDifficulty() {
  if (std::optional<TDifficultyChoice> chosen = DifficultyScreen()) {
    currentUser->options.arcade = chosen->arcade;
    currentUser->options.hardcore = chosen->hardcore;
    SaveUsers();
  }
}

}  // namespace

void FlightList() {
  ImagePtr background = RequireImage(ResourcePrefix + "ui\\placeholder\\background.png", 0);
  ImagePtr buttons = RequireAnimImage(ResourcePrefix + "ui\\placeholder\\buttons.png", kButtonW, kButtonH, 0, 4);
  const std::vector<std::string> levels = MissionLevelNames();
  TScrollText levelList = MakeLevelList(levels);
  // The difficulty of the next flight, from the pilot's last choice.
  TDifficultyChoice mode = PilotsChoice();
  FlushKeys();
  ResetMouseState();
  for (;;) {
    WaitWhileSuspended();
    if (AppCloseRequested()) return;
    ClearScreen();
    UpdateMouseState();
    DrawImage(*background, 0, 0);
    DrawLevelList(levelList);
    SetColor(247, 228, 137);
    DrawMarkup("Pilot:", 40, 30, 0, kAlignLeft, 0);
    SetColor(255, 255, 255);
    DrawMarkup(currentUser->name, 48 + TextWidth("Pilot:", 0), 30, 0, kAlignLeft, 0);  // drawn as typed, no tags
    SetColor(247, 228, 137);
    DrawMarkup("Mode:", 40, 56, 0, kAlignLeft, 0);
    SetColor(255, 255, 255);
    DrawMarkup(texts[DifficultyTextNumber(mode)] + " (H: change)", 48 + TextWidth("Mode:", 0), 56, 0, kAlignLeft, 0);
    bool askStart = Button(*buttons, 0, kStartY);
    if (Button(*buttons, 1, kExitY) || KeyHit(vk::kEscape) > 0) {
      TSoundFx::Play("BUTTON_CLICK", CurrentUserOptions() ? CurrentUserOptions()->soundVolume : 100, 512);
      return;
    }
    if (askStart) {  // over the whole screen as it stands
      TSoundFx::Play("BUTTON_CLICK", CurrentUserOptions() ? CurrentUserOptions()->soundVolume : 100, 512);
      if (MessageBox(0, 0, 460, 200,
                     "<color=247,228,137>Start a flight?\n<color=255,255,255>The aircraft is fuelled and "
                     "armed, the bombs are on the racks.\n<color=247,228,137>Good hunting, comrade pilot!",
                     kBoxTwoButtons | kBoxCentreX | kBoxCentreY) == 2) {
        FlySelected(levels, levelList, mode);
      }
    }
    if (KeyHit('L') > 0) LevelViewer();
    if (KeyHit('M') > 0) FlySelected(levels, levelList, mode);
    if (KeyHit('H') > 0) {
      ChooseDifficulty();
      mode = PilotsChoice();
    }
    if (KeyHit('U') > 0) UpgradeShopAndSave();
    // What the main menu shows when the map returns from the last stage.
    if (KeyHit('V') > 0 && currentUser->mission > 48) {
      VictoryScreen();
      OfferHighScore();
    }
    musicPlayer.Update();
    DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
}
