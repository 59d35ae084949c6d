/*
 * Builds and runs the quick-mission screen. The entries come from the list file, with their lock
 * state and level file, and are written as the list box's markup, so line i of the box is entry i.
 * Each frame draws the background, the chosen entry's level texts, the selection band, the list
 * and the buttons. Fly opens the difficulty screen and then FlyQuickMission, which swaps in a
 * quick-mission aircraft and mission number and puts the user's own values back afterwards. A
 * change of selection is found by comparing the list's selected line with the one from the
 * previous frame.
 */
#include "screens/quick_missions.h"

#include <optional>

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/stream.h"
#include "mission/mission_run.h"
#include "profile/aircraft_spec.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/campaign.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/required.h"
#include "ui/scroll_text.h"
#include "ui/suspend.h"
#include "world/level.h"

// Only numbers below ten get a leading zero: 7 gives "07.lvl" and 12 gives "12.lvl".
std::string QuickLevelFile(int number) { return (number < 10 ? "0" : "") + std::to_string(number) + ".lvl"; }

bool QuickMissionLocked(int number, int32_t campaignStage, bool unlockAll) {
  // With stage 15 and no marker, entry 14 is open (15 <= 14 fails), entry 15 is locked, and entry
  // 10 stays open whatever the stage.
  return campaignStage <= number && !unlockAll && number > kAlwaysOpenQuickMissions;
}

std::vector<TCFItem> MakeQuickMissions(const std::vector<std::string>& lines, int32_t campaignStage, bool unlockAll) {
  std::vector<TCFItem> items;
  for (const std::string& line : lines) {
    // Empty lines use up no number, so with lines "A", "", "B", entry B is number 2 and flies
    // "02.lvl".
    if (line.empty()) continue;
    // Entries past the last numbered level have no level to fly.
    if (static_cast<int>(items.size()) == kQuickMissionCount) break;
    // The entry's number is its place among the kept lines, which ties it both to its level file
    // and to its line in the list box.
    const int number = static_cast<int>(items.size()) + 1;
    items.push_back({line, static_cast<uint8_t>(QuickMissionLocked(number, campaignStage, unlockAll) ? 1 : 0),
                     QuickLevelFile(number)});
  }
  return items;
}

std::string QuickMissionListText(const std::vector<TCFItem>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    // A locked entry hides its title behind text 106 and is greyed. An open one shows its own
    // title in the pale green.
    if (items[i].locked)
      text += "<color=181,181,181>" + texts[123] + " " + number + " - " + texts[106] + " \n";
    else
      text += "<color=215,228,191>" + texts[123] + " " + number + " - " + items[i].title + " \n";
  }
  return text;
}

void FlyQuickMission(TUser& user, int number, const TDifficultyChoice& choice, const std::function<void()>& fly) {
  // The campaign aircraft and stage are copied before they are overwritten, so that they can be
  // put back however the flights end.
  const TAircraftSpec keptPlane = user.plane;
  const int32_t keptMission = user.mission;
  user.arcade = choice.arcade;
  user.hardcore = choice.hardcore;
  // If the aircraft table for the chosen difficulty cannot be loaded, the flight uses a
  // default-built spec.
  user.plane = LoadAircraftSpec(choice.hardcore != 0).value_or(TAircraftSpec{});
  user.planesInMission = user.plane.MVX4;
  user.mission = number;
  // The mission runs at least once and runs again for as long as it leaves missionResult at 4.
  do {
    fly();
  } while (user.missionResult == 4);
  user.plane = keptPlane;
  // Arcade and hardcore are taken back from the user's options, not from the values they had
  // before the call.
  user.arcade = user.options.arcade;
  user.hardcore = user.options.hardcore;
  user.mission = keptMission;
}

namespace {

constexpr int kListX = 350, kListY = 78, kListW = 620, kListH = 606;
constexpr int kFlyX = 267, kCancelX = 545, kButtonY = 714, kButtonH = 32;
constexpr int kTextX = 50, kTextW = 265;

// The list writes the chosen line white; a band of our own behind that line
// sets it apart from the pale lines around it. The band follows the list's
// scroll and stays inside its box.
void DrawSelectionBand(const TScrollText& list, const TImage* band) {
  if (!band || list.selectedLine < 0 || list.selectedLine >= static_cast<int>(list.box.lines.size())) return;
  const float top = static_cast<float>(list.y) - list.scroll + static_cast<float>(list.selectedLine * LineHeight(0));
  // Clipping to the list box keeps a band that is scrolled partly out of view from showing outside
  // it. The full-screen viewport is set again straight after.
  SetViewport(list.x, list.y, list.width, list.height);
  DrawImage(*band, static_cast<float>(list.x + 2), top - 1);
  SetViewport(0, 0, kScreenWidth, kScreenHeight);
}

// Without user options the click plays at volume 100.
void Click() { TSoundFx::Play("BUTTON_CLICK", CurrentUserOptions() ? CurrentUserOptions()->soundVolume : 100, 512); }

bool Button(const TImage* pressed, int x, int width) {
  const bool over = MouseInRect(x, kButtonY, width, kButtonH);
  // The pressed picture shows while the button is held over. When the picture is missing, the
  // button is still clickable but is not drawn.
  if (over && clickState >= 1 && pressed) DrawImage(*pressed, static_cast<float>(x), kButtonY);
  // Only click state 2 counts as a press.
  return over && clickState == 2;
}

}  // namespace

void QuickMissionScreen() {
  if (!currentUser) return;
  TSoundFx::StopAll();
  FlushKeys();
  const std::vector<TCFItem> items =
      MakeQuickMissions(LoadTextLines(ResourcePrefix + "ui\\quick\\quick.txt"), currentUser->mission, unlockQuick);
  ImagePtr background = RequireImage(ResourcePrefix + "ui\\quick\\QM.png");
  // The pressed Fly button belongs to the campaign map's pictures.
  ImagePtr fly = PakFileExists("ui\\campaign\\fly.png") ? LoadImage(ResourcePrefix + "ui\\campaign\\fly.png") : nullptr;
  ImagePtr cancel = RequireImage(ResourcePrefix + "ui\\options\\Cancel.png");
  ImagePtr band =
      PakFileExists("ui\\quick\\Selection.png") ? LoadImage(ResourcePrefix + "ui\\quick\\Selection.png") : nullptr;
  TScrollText list = TScrollText::Create(kListX, kListY, kListW, kListH, true, false);
  list.SetText(QuickMissionListText(items));
  list.highlightSelected = true;
  list.SetHighlight(255, 255, 255);
  list.selectedLine = 0;  // the first mission is shown at the start
  SetColor(255, 255, 255);
  int previous = -1;
  std::optional<TMessage> shown;
  for (;;) {
    ClearScreen();
    UpdateMouseState();
    DrawImage(*background, 0, 0);
    const int selected = list.selectedLine;
    const bool entry = selected >= 0 && selected < static_cast<int>(items.size());
    if (selected != previous) {
      Click();
      previous = selected;
      // Old texts are dropped on every change. A locked entry, or a line with no entry, leaves the
      // text panel empty.
      shown.reset();
      if (entry && !items[static_cast<size_t>(selected)].locked)
        shown = ReadLevelTexts(ResourcePrefix + "level\\" + items[static_cast<size_t>(selected)].levelFile);
    }
    if (shown) {
      SetColor(255, 255, 255);
      const int titleEnd = DrawMarkupClipped(shown->title, kTextX, 90, 0, kTextW, 16);
      // The description starts one line below wherever the clipped title ended, so a title that
      // wraps pushes it down.
      DrawMarkupClipped(shown->description, kTextX, titleEnd + LineHeight(0), 0, kTextW, 220);
      DrawMarkupClipped(shown->reconInfo, kTextX, 406, 0, kTextW, 220);
    }
    DrawSelectionBand(list, band.get());
    list.Draw();  // before Fly, so the difficulty screen opens over the whole screen
    if (Button(fly.get(), kFlyX, 200)) {
      Click();
      // Only an existing, open entry within the level count can be flown. A cancelled difficulty
      // screen returns nothing and the list stays.
      if (entry && selected < kQuickMissionCount && !items[static_cast<size_t>(selected)].locked) {
        if (std::optional<TDifficultyChoice> choice = DifficultyScreen()) {
          const std::string level = items[static_cast<size_t>(selected)].levelFile;
          // Entry numbers start at 1, so line `selected` flies mission selected + 1. The lambda
          // refers to `level`, which lives until the call returns.
          FlyQuickMission(*currentUser, selected + 1, *choice, [&level] { RunMission(level, "", true); });
          // The mission has its own sounds, so the main-menu sound set is loaded again. Keys and
          // mouse are cleared so the click that ended the flight does not act on this screen.
          TSoundFx::LoadConfig(DataPrefix + "data\\snd_mainmenu.cfg", true);
          FlushKeys();
          ResetMouseState();
        }
      }
    }
    if (Button(cancel.get(), kCancelX, 199)) {
      Click();
      return;
    }
    WaitWhileSuspended();
    if (AppCloseRequested()) return;
    // The cursor is drawn last, so it sits on top of everything else in the frame.
    DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
}
