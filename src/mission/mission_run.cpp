#include "mission/mission_run.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/log.h"
#include "app/markup.h"
#include "app/message_box.h"
#include "app/mouse_state.h"
#include "campaign/user.h"
#include "combat/mission_targets.h"
#include "combat/timed_actions.h"
#include "combat/unit.h"
#include "combat/world_lists.h"
#include "gfx/collision.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "level/unit_def.h"
#include "mission/help_screen.h"
#include "mission/loading_screen.h"
#include "mission/mission_clock.h"
#include "mission/mission_reserve.h"
#include "mission/screenshot.h"
#include "res/music.h"
#include "res/pak.h"
#include "res/progress.h"
#include "res/sound_fx.h"
#include "res/texts.h"

std::unique_ptr<TMissionRun> currentMission;
int missionCompleted = 0;

namespace {

constexpr int kAimTop = 30;
constexpr float kMinScroll = -5119;
// Camera speed while no aircraft leads it, in pixels per step.
constexpr float kCameraStep = 8;

uint8_t scratchResult = 0;

// Text of the flight's time, mm:ss.
std::string ClockText(uint32_t ms) {
  const uint32_t s = ms / 1000;
  std::string sec = std::to_string(s % 60);
  if (sec.size() < 2) sec = "0" + sec;
  return std::to_string(s / 60) + ":" + sec;
}

void AddCounters(TCampaignCounters& total, const TCampaignCounters& live) {
  total.vehiclesDestroyed += live.vehiclesDestroyed;
  total.soldiersKilled += live.soldiersKilled;
  total.buildingsDestroyed += live.buildingsDestroyed;
  total.aircraftDestroyed += live.aircraftDestroyed;
  total.missionsFlown += live.missionsFlown;
  total.targetsAchieved += live.targetsAchieved;
  total.targetsFailed += live.targetsFailed;
  total.flightTimeMs += live.flightTimeMs;
  total.sorties += live.sorties;
}

// Headless runs have no window to wake a blocking wait: showing the frame
// again lets the harness apply its script.
void WaitForWindowEvent() {
  if (IsHeadless()) {
    PresentFrame(0);
  } else {
    PollSystem();
    WaitSystem();
  }
}

// The wait for a key or a button after the loading screen.
void WaitForAnyInput() {
  FlushKeys();
  FlushMouse();
  for (;;) {
    WaitForWindowEvent();
    if (AppCloseRequested()) return;
    bool hit = false;
    for (int button = 1; button <= 3; ++button) hit = MouseHit(button) > 0 || hit;
    for (int key = 1; key <= 255; ++key) hit = KeyHit(key) > 0 || hit;
    if (hit) return;
  }
}

// Everything a mission leaves behind, so the next one starts clean.
void CleanUpMission() {
  TSoundFx::StopAll();
  if (currentUser) {
    currentUser->liveCounters = TCampaignCounters{};
    currentUser->flight = TFlightRecord{};
  }
  if (currentMission) currentMission->Unload();
  currentMission.reset();
  playerPlane = nullptr;
  ClearMissionLists();
  TSoundFx::ClearEntries();
  ClearUnitDefCache();
  ResetCollisions(0);
}

}  // namespace

uint8_t& MissionResult() { return currentUser ? currentUser->missionResult : scratchResult; }

// --- TMissionRun ------------------------------------------------------------

bool TMissionRun::Load(const std::string& levelName, const std::string& date) {
  TSoundFx::LoadConfig(DataPrefix + "data\\game.cfg", false);
  level = LoadLevel(DataPrefix + "level\\" + levelName);
  if (!level) {
    WriteLog("Mission: level " + levelName + " did not load");
    return false;
  }
  dateText = date;
  StartTargets(*level);
  return true;
}

void TMissionRun::Update() {
  ProcessTimedActions();
  if (level) {
    // Until the aircraft leads the camera, the arrow keys move it.
    if (KeyDown(vk::kLeft)) level->scrollX += kCameraStep;
    if (KeyDown(vk::kRight)) level->scrollX -= kCameraStep;
    level->scrollX = std::clamp(level->scrollX, kMinScroll, 0.0f);
    UpdateLevelFrame(*level);
  }
  UpdateTargets();
  TSoundFx::Update();
  mouseY = std::clamp(mouseY, kAimTop, kPlayfieldBottom);
}

void TMissionRun::Draw() {
  ClearScreen();
  SetColor(255, 255, 255);
  SetAlpha(1);
  if (level) DrawLevel(*level, 0);
  if (level) DrawLevel(*level, 1);
  DrawAim();
  DrawPanel();
  if (level) DrawMiniMap(*level);
}

void TMissionRun::DrawAim() {
  if (targetCursorImage) DrawImage(*targetCursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
}

// A plain band with the date and the flight time, where the instrument
// panel will stand.
void TMissionRun::DrawPanel() {
  SetColor(46, 50, 40);
  DrawRect(0, kPlayfieldBottom, kScreenWidth, kScreenHeight - kPlayfieldBottom);
  SetColor(247, 228, 137);
  const std::string title = level ? level->title : std::string();
  DrawMarkup(dateText.empty() ? title : dateText + "  " + title, 20, kPlayfieldBottom + 20, 0, kAlignLeft, 0);
  DrawMarkup(ClockText(missionTime), kScreenWidth - 20, kPlayfieldBottom + 20, 0, kAlignRight, 0);
  SetColor(255, 255, 255);
}

void TMissionRun::Unload() {
  StopTargets();
  level.reset();
}

// --- RunMission -------------------------------------------------------------

namespace {

// What the frame loop decided.
enum class TFrameEnd { kGoOn, kLeave };

struct TMissionContext {
  bool quickMission = false;
  uint8_t* reserve = nullptr;  // the player's reserve, if anyone is logged in
  int32_t taken = 0;           // aircraft taken into this mission
  uint8_t& Result() const { return MissionResult(); }
  int32_t& PlanesInMission() const {
    static int32_t scratch = 0;
    return currentUser ? currentUser->planesInMission : scratch;
  }
  void Return(int32_t count) const {
    if (reserve) ReturnAircraft(*reserve, count);
  }
};

TFrameEnd RunFrame(TMissionContext& context) {
  if (KeyHit(vk::kF12) > 0) Screenshot();
  frameStart = TimeMs();
  UpdateMouseState();
  while (UnsimulatedMs(TimeMs()) == 0) Sleep(1);
  RunFrameSteps(TimeMs(), [] { currentMission->Update(); });
  ClearScreen();
  currentMission->Draw();
  CountFrame(TimeMs());
  SetAlpha(1);
  if (musicMod) musicPlayer.Update();

  uint8_t& result = context.Result();
  if (result >= 1 && result <= 3) {
    ReportMissionEnd();
    missionCompleted = 1;
    const bool replay = false;  // the post-flight screen answers this
    result = replay ? 4 : 0;
    if (!context.quickMission && !replay && currentUser) {
      AddCounters(currentUser->counters, currentUser->liveCounters);
      currentUser->counters.missionsFlown += 1;
      currentUser->counters.flightTimeMs += static_cast<int32_t>(missionTime);
    }
    if (replay) {
      context.Return(context.taken);
      missionCompleted = 0;
    } else {
      context.Return(context.PlanesInMission());
    }
    context.PlanesInMission() = 0;
    return TFrameEnd::kLeave;
  }
  if (result == 4) {
    context.PlanesInMission() = 0;
    context.Return(context.taken);
  }
  PresentFrame(vsync);
  if (AppSuspended() || KeyHit(vk::kPause) > 0)
    MessageBox(0, 0, 300, 150, texts[100], kBoxOneButton | kBoxCentreX | kBoxCentreY | kBoxCentreText, "", "", true);
  if (KeyHit(vk::kEscape) > 0) {
    if (MessageBox(0, 0, 460, 200, texts[36], kBoxTwoButtons | kBoxCentreX | kBoxCentreY) == 2) {
      result = 5;
    } else {
      SkipUnsimulatedTime(TimeMs());  // the question's time is not owed to the simulation
    }
  }
  // Closing the window leaves the mission as an abort would.
  if (AppCloseRequested()) result = 5;
  if (result == 5) {
    context.Return(context.taken);
    missionCompleted = 0;
    context.PlanesInMission() = 0;
    return TFrameEnd::kLeave;
  }
  if (KeyHit(vk::kF1) > 0) ShowHelpScreen();
  EndFrameClock(TimeMs());
  return result > 0 ? TFrameEnd::kLeave : TFrameEnd::kGoOn;
}

}  // namespace

int RunMission(const std::string& levelName, const std::string& dateText, bool quickMission) {
  ShowSystemPointer(false);
  missionCompleted = 0;
  const int savedImageFlags = RenderState().autoImageFlags;
  SetAutoImageFlags(currentUser && currentUser->options.smoothImages ? kImageFiltered : 0);

  TMissionContext context;
  context.quickMission = quickMission;
  if (currentUser) {
    context.reserve = &currentUser->plane.SVX4;
    context.taken = TakeMissionAircraft(currentUser->plane.SVX4, currentUser->plane.MVX4);
    currentUser->planesInMission = context.taken;
  }

  TLoadingScreen loading = LoadLoadingScreen(levelName);
  ResetProgress();
  SetProgressCallback(
      [&loading](TStream&, int32_t, int32_t, void*) {
        const int percent = ProgressPercent();
        DrawLoadingScreen(loading, percent, LoadingTextNumber(percent));
      },
      50, nullptr);

  currentMission = std::make_unique<TMissionRun>();
  const bool loaded = currentMission->Load(levelName, dateText);
  SetBlend(kBlendAlpha);
  if (loaded) {
    DrawLoadingScreen(loading, 100, 10);
    WaitForAnyInput();
  }
  FlushKeys();
  FlushMouse();
  musicPlayer.Stop();
  loading = TLoadingScreen{};
  SetProgressCallback(nullptr, 1000, nullptr);

  if (loaded) {
    StartMissionClock(TimeMs());
    MissionResult() = 0;
    while (RunFrame(context) == TFrameEnd::kGoOn) {
    }
  } else {
    context.Return(context.taken);
    context.PlanesInMission() = 0;
  }

  CleanUpMission();
  SetAutoImageFlags(savedImageFlags);
  return missionCompleted;
}

std::vector<std::string> MissionLevelNames() {
  std::vector<std::string> names;
  for (const std::string& name : ListPakDir("level")) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.size() > 4 && lower.ends_with(".lvl")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}
