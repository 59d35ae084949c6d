/*
 * Runs the campaign map screen as a loop over stages, with an inner loop over frames. The outer
 * loop loads the campaign, takes the stage from the user's mission number, and loads that stage's
 * pictures and the selected mission's texts. The inner loop reads clicks and draws the map layers,
 * calendar, markers and information window. It then leaves, opens the upgrade shop or flies the
 * selected mission. After a mission flown through FlyMission, the stage is read again from the
 * user's mission and the outer loop reloads everything.
 */
#include "screens/campaign_map.h"

#include <algorithm>
#include <array>

#include "base/log.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/collision.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "mission/console.h"
#include "mission/hints.h"
#include "mission/mission_run.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/campaign.h"
#include "screens/upgrade_shop.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "ui/suspend.h"

namespace {

// The marker animation has 20 frames and steps when more than 65 ms have passed since the last
// step, so one cycle lasts about 1.3 s.
constexpr int kMarkerFrames = 20;
constexpr uint32_t kMarkerStepMs = 65;
constexpr int kLayerY = 705;
constexpr int kButtonSize = 53;

// Shown when the campaign file is missing or offers nothing to fly at the
// player's stage.
constexpr const char* kNoCampaign = "The campaign file is missing or damaged: there is no mission to fly.";

// Full volume, 100, when no user is signed in.
int Volume() { return currentUser ? currentUser->options.soundVolume : 100; }
void Click() { TSoundFx::Play("BUTTON_CLICK", Volume(), 512); }

// The pictures of one stage.
struct TMapPictures {
  ImagePtr front, map, fly, towns, rivers, countries, cells, window, buttons, statusPress, reserve, marker, lens,
      selection;
};

TMapPictures LoadPictures(const TMItem& stage) {
  // Loading a stage's pictures also reloads the main menu sounds with the clear flag set, so
  // BUTTON_CLICK is available on the map.
  TSoundFx::LoadConfig(DataPrefix + "data\\snd_mainmenu.cfg", true);
  TMapPictures p;
  const std::string ui = ResourcePrefix + "ui\\campaign\\";
  // A stage without a front picture leaves `front` empty, and the drawing code checks for that.
  if (!stage.frontImage.empty()) p.front = RequireImage(ui + "fronts\\" + stage.frontImage);
  p.map = RequireImage(ui + "campaign.png");
  p.fly = RequireImage(ui + "fly.png");
  p.towns = RequireImage(ui + "towns.png");
  p.rivers = RequireImage(ui + "rivers.png");
  p.countries = RequireImage(ui + "countries.png");
  p.cells = RequireAnimImage(ui + "cells.png", 9, 9, 0, 2);
  p.window = RequireImage(ui + "window1.png");
  p.buttons = RequireAnimImage(ui + "buttons.png", kButtonSize, kButtonSize, 0, 8);
  p.statusPress = RequireImage(ui + "StatusPress.png");
  p.reserve = RequireImage(ui + "casualLife.png");
  p.marker = RequireAnimImage(ui + "bombmission.png", 38, 44, 0, kMarkerFrames);
  // The handle sits at the bottom-left corner of the 38 by 44 frame, so a mission's position is
  // where the marker stands.
  SetImageHandle(*p.marker, 0, 44);
  p.lens = RequireImage(ResourcePrefix + "units\\weapon\\Lens.png");
  SetImageHandle(*p.lens, 24, 24);
  p.selection = RequireImage(ui + "MissionSelect.png");
  SetImageHandle(*p.selection, 4, 49);
  return p;
}

// A single opaque pixel: the pointer in the markers' pixel-exact hover test.
ImagePtr PointerPixel() {
  ImagePtr pixel = CreateImage(1, 1, 1, 0);
  // The pixel is written opaque white only when the image can be locked; it is unlocked either
  // way.
  if (TPixmap* pixmap = LockImage(*pixel)) WritePixel(*pixmap, 0, 0, 0xFFFFFFFFu);
  UnlockImage(*pixel);
  return pixel;
}

// Held and clicked differ only in the clickState value tested, 1 or 2.
bool ButtonHeld(int x, int y, int w, int h) { return MouseInRect(x, y, w, h) && clickState == 1; }
bool ButtonClicked(int x, int y, int w, int h) { return MouseInRect(x, y, w, h) && clickState == 2; }

}  // namespace

// Twelve cells to a row, shifted by four: stage 1 sits at (939, 51) and stage 8 starts the second
// row at (884, 63).
TPoint CalendarCell(int stage) { return {884 + 11 * ((stage + 4) % 12), 51 + 12 * ((stage + 4) / 12)}; }

// The window goes to the side away from the marker: x 430 or more puts it at 30, anything less at
// 490.
int InfoWindowX(int markerX) { return markerX >= 430 ? 30 : 490; }

// A selection outside the stage's missions, such as after moving to a stage with fewer markers,
// falls back to the first mission.
int KeptSelection(int selected, const TMItem& stage) {
  return selected >= 0 && selected < static_cast<int>(stage.missions.size()) ? selected : 0;
}

bool UpgradeButtonActive(const TUser& user) { return user.hardcore != 0; }

// An SVX4 of 0 or below counts as no aircraft left.
bool ReserveLost(const TUser& user) { return user.plane.SVX4 <= 0; }

void FlyMission(TUser& user, const std::string& levelFile, const TRunMission& run) {
  const TMessage levelTexts = ReadLevelTexts(DataPrefix + "level\\" + levelFile);
  // The same level file is flown again while the user's missionResult reads 4 after a run; each
  // run is logged and dated from the current mission number.
  do {
    WriteCampaignLog("Starts " + levelTexts.title + " mission");
    const int result = run(levelFile, CampaignDate(user.mission));
    // Only a result of 1 advances the mission and saves the users file.
    if (result == 1) {
      user.mission += 1;
      SaveUsers();
    }
  } while (user.missionResult == 4);
}

void CampaignMap() {
  if (!currentUser) return;
  TUser& user = *currentUser;
  FlushKeys();
  FlushMouse();
  ResetMouseState();
  clickState = 0;
  // The campaign is reloaded on every visit; a failure leaves empty stages, which the check below
  // turns into a notice.
  LoadCampaign("main");
  // Mission numbers out of range are clamped, so the stage index stays within 0..47.
  int stage = std::clamp(user.mission, 1, 48);
  int selected = 0;
  bool showTowns = true, showRivers = true, showCountries = true, showFront = true, showInfo = true;
  // Created once per visit and shared by every frame's hover test.
  const ImagePtr pointer = PointerPixel();

  bool leave = false;
  while (!leave) {
    const TMItem& items = campaign[static_cast<size_t>(stage - 1)];
    if (items.missions.empty()) {
      // An empty or refused campaign file: nothing to show; say so and go back.
      WriteLog("Campaign map: stage " + std::to_string(stage) + " offers no mission");
      MessageBox(0, 0, 460, 200, kNoCampaign, kBoxOneButton | kBoxCentreX | kBoxCentreY);
      break;
    }
    selected = KeptSelection(selected, items);
    TMapPictures pictures = LoadPictures(items);
    TMessage info = ReadLevelTexts(DataPrefix + "level\\" + items.missions[static_cast<size_t>(selected)].levelFile);
    int markerFrame = 0;
    uint32_t lastMarkerStep = TimeMs();
    bool firstFrame = true;
    bool reserveGone = false;
    bool stageChanged = false;
    ReportScriptEvent("map");

    while (!leave && !stageChanged) {
      // Closing the application saves the users before leaving.
      if (AppCloseRequested()) {
        SaveUsers();
        leave = true;
        break;
      }
      if (TimeMs() - lastMarkerStep > kMarkerStepMs) {
        markerFrame = (markerFrame + 1) % kMarkerFrames;
        lastMarkerStep = TimeMs();
      }
      // 1. Layer buttons.
      if (ButtonClicked(10, kLayerY, kButtonSize, kButtonSize)) showTowns = !showTowns, Click();
      if (ButtonClicked(74, kLayerY, kButtonSize, kButtonSize)) showRivers = !showRivers, Click();
      if (ButtonClicked(138, kLayerY, kButtonSize, kButtonSize)) showCountries = !showCountries, Click();
      if (ButtonClicked(202, kLayerY, kButtonSize, kButtonSize)) showFront = !showFront, Click();

      // 2. Map and layers.
      ClearScreen();
      UpdateMouseState();
      DrawImage(*pictures.map, 0, 0);
      // Layers are drawn as countries, rivers, towns and then the front, so the front lies on top;
      // each active layer also shows its button's lit frame.
      if (showCountries) DrawImage(*pictures.countries, 0, 0), DrawImage(*pictures.buttons, 138, kLayerY, 5);
      if (showRivers) DrawImage(*pictures.rivers, 0, 0), DrawImage(*pictures.buttons, 74, kLayerY, 4);
      if (showTowns) DrawImage(*pictures.towns, 0, 0), DrawImage(*pictures.buttons, 10, kLayerY, 3);
      if (showFront) {
        DrawImage(*pictures.buttons, 202, kLayerY, 6);
        if (pictures.front) DrawImage(*pictures.front, 0, 0);
      }
      if (showInfo) DrawImage(*pictures.buttons, 959, 240, 1);

      // 3. The reserve.
      DrawImage(*pictures.reserve, 886, 125);
      DrawMarkup(std::to_string(user.plane.SVX4), 997, 156 - LineHeight(0) / 2, 0, kAlignCenter, 0);

      // 4. Calendar and date.
      for (int j = 1; j <= stage; ++j) {
        const TPoint cell = CalendarCell(j);
        DrawImage(*pictures.cells, static_cast<float>(cell.x), static_cast<float>(cell.y), j == stage ? 1 : 0);
      }
      DrawMarkup(CampaignDate(stage), 940, 8, 0, kAlignCenter, 0);

      // 5. Mission markers.
      for (size_t k = 0; k < items.missions.size(); ++k) {
        const TPoint at = items.missions[k].position;
        const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
        // A pixel-exact test of the one-pixel pointer against the marker's current frame, so
        // transparent parts of the marker do not count as hover.
        const bool over = ImagesCollide(*pointer, static_cast<float>(mouseX), static_cast<float>(mouseY), 0, 0, 1, 1,
                                        *pictures.marker, x, y, markerFrame, 0, 1, 1);
        if (static_cast<int>(k) == selected || over) {
          SetColor(255, 0, 0);
          // Over the 20 frames the lens shrinks from scale 20 to 1 while its alpha rises from 0 to
          // 1, in step with the marker.
          SetScale(static_cast<float>(kMarkerFrames - markerFrame), static_cast<float>(kMarkerFrames - markerFrame));
          SetAlpha(static_cast<float>(markerFrame) / 19.0f);
          DrawImage(*pictures.lens, x, y);
          SetColor(255, 255, 255);
          SetScale(1, 1);
          SetAlpha(1);
          DrawImage(*pictures.selection, x, y);
          // Clicking a hovered marker selects it and reads its level's texts; clicking the
          // selected marker again does nothing.
          if (clickState == 2 && static_cast<int>(k) != selected) {
            selected = static_cast<int>(k);
            info = ReadLevelTexts(DataPrefix + "level\\" + items.missions[k].levelFile);
          }
        }
        // The marker is drawn last, over the lens and the selection picture.
        DrawImage(*pictures.marker, x, y, markerFrame);
      }

      // 6. Information window.
      if (showInfo) {
        const int x0 = InfoWindowX(items.missions[static_cast<size_t>(selected)].position.x);
        DrawImage(*pictures.window, static_cast<float>(x0), 70);
        // The description starts one line below where the title ended; the reconnaissance text
        // gets a second copy of the window at y 386.
        const int titleBottom = DrawMarkupClipped(info.title, x0 + 20, 90, 0, 265, 16);
        DrawMarkupClipped(info.description, x0 + 20, titleBottom + LineHeight(0), 0, 265, 220);
        DrawImage(*pictures.window, static_cast<float>(x0), 386);
        DrawMarkupClipped(info.reconInfo, x0 + 20, 406, 0, 265, 220);
      }

      // 7. The map's training hint, once per stage.
      if (firstFrame) {
        firstFrame = false;
        ShowHint("campaing");
      }

      // 8. Exit.
      if (ButtonHeld(959, 301, kButtonSize, kButtonSize)) DrawImage(*pictures.buttons, 959, 301, 2);
      if (ButtonClicked(959, 301, kButtonSize, kButtonSize)) {
        Click();
        // Users are saved before the farewell box is shown and the sounds are stopped.
        SaveUsers();
        MessageBox(0, 0, 460, 200, texts[64], kBoxOneButton | kBoxCentreX | kBoxCentreY);
        TSoundFx::StopAll();
        leave = true;
        break;
      }

      // 9. Upgrade (hardcore only).
      if (UpgradeButtonActive(user)) {
        if (ButtonHeld(959, 179, kButtonSize, kButtonSize)) DrawImage(*pictures.buttons, 959, 179, 0);
        if (ButtonClicked(959, 179, kButtonSize, kButtonSize)) {
          Click();
          UpgradeShop();
          // Input is flushed after the shop, so the click that closed it is not taken by the map.
          FlushKeys();
          ResetMouseState();
        }
      } else {
        DrawImage(*pictures.buttons, 959, 179, 7);
      }

      // 10. Information window on or off.
      if (ButtonClicked(959, 240, kButtonSize, kButtonSize)) showInfo = !showInfo, Click();

      // 11. Start the selected mission.
      if (ButtonHeld(808, 723, 199, 32)) DrawImage(*pictures.fly, 808, 723);
      if (ButtonClicked(808, 723, 199, 32)) {
        Click();
        const std::string level = items.missions[static_cast<size_t>(selected)].levelFile;
        // The stage's pictures are dropped before the mission runs and loaded again after it.
        pictures = TMapPictures{};
        TSoundFx::StopAll();
        FlyMission(user, level,
                   [](const std::string& file, const std::string& date) { return RunMission(file, date, false); });
        FlushKeys();
        ResetMouseState();
        // The stage follows the user's mission number, which FlyMission advances on success; past
        // 48 the campaign is finished and the map closes.
        stage = user.mission;
        if (stage > 48) leave = true;
        stageChanged = true;  // the pictures and texts of the stage are loaded again
        break;
      }

      // 12. No aircraft left: the campaign is lost.
      if (reserveGone) {
        // reserveGone was measured after the previous frame was presented, so the frame showing
        // the empty reserve appears once before this box.
        MessageBox(0, 0, 350, 250, texts[98], kBoxOneButton | kBoxCentreX | kBoxCentreY);
        leave = true;
        break;
      }

      // 13. Suspension, cursor, present; the reserve is tested for the next frame.
      WaitWhileSuspended();
      ConsoleFrame(kConsoleCampaign);
      DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
      PresentFrame(vsync);
      // Measured after presenting and acted on at step 12 of the next frame.
      reserveGone = ReserveLost(user);
    }
  }
  // The campaign log is closed on every way out of the map.
  CloseCampaignLog();
  // A mission empties the sound list: the menu behind the map needs its sounds.
  TSoundFx::LoadConfig(DataPrefix + "data\\snd_mainmenu.cfg", true);
  FlushKeys();
  ResetMouseState();
}
