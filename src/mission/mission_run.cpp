#include "mission/mission_run.h"

#include <algorithm>

#include "base/log.h"
#include "base/mission_clock.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/collision.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "mission/autopilot.h"
#include "mission/console.h"
#include "mission/flight_trace.h"
#include "mission/help_screen.h"
#include "mission/hints.h"
#include "mission/loading_screen.h"
#include "mission/mission_reserve.h"
#include "mission/mission_screens.h"
#include "mission/screenshot.h"
#include "profile/user.h"
#include "res/music.h"
#include "res/pak.h"
#include "res/progress.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "world/controls.h"
#include "world/effects.h"
#include "world/mission_targets.h"
#include "world/parachute.h"
#include "world/projectile.h"
#include "world/timed_actions.h"
#include "world/unit.h"
#include "world/unit_def.h"
#include "world/world_lists.h"

std::unique_ptr<TMissionRun> currentMission;
int missionCompleted = 0;
TMissionScreens missionScreens;

namespace {

constexpr int kAimTop = 30;
constexpr float kMinScroll = -5119;
// Camera speed while no aircraft leads it, in pixels per step.
constexpr float kCameraStep = 8;

uint8_t scratchResult = 0;
TAutopilot* autopilot = nullptr;

// An aircraft picture the mission cannot fly without, with its handle.
ImagePtr PlanePicture(const std::string& name, int w, int h, int frames, float hx, float hy) {
  ImagePtr image =
      frames > 1 ? RequireAnimImage(ResourcePrefix + name, w, h, 0, frames) : RequireImage(ResourcePrefix + name);
  SetImageHandle(*image, hx, hy);
  return image;
}

std::unique_ptr<TPlayerPlane> CreatePlayerPlane(TLevel& level) {
  auto plane = std::make_unique<TPlayerPlane>();
  plane->image = PlanePicture("plane\\vx4n.png", 80, 60, 84, 40, 30);
  plane->maskImage = PlanePicture("plane\\vx4m.png", 80, 60, 2, 40, 30);
  plane->spinImage = PlanePicture("plane\\Shtopor.png", 57, 79, 30, 29, 40);
  plane->dropColumnImage = PlanePicture("ui\\Main\\Stolbik.png", 0, 0, 1, 10, 1);
  plane->cameraImage = PlanePicture("units\\weapon\\PhotoObjective.png", 0, 0, 1, 408, 16);
  plane->level = &level;
  plane->alive = 0;  // until it stands on an airfield
  playerPlane = plane.get();
  RegisterPlaneActions();
  RegisterWeaponActions();
  ResetWheelAccumulator();
  return plane;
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
  ReportScriptEvent("ready");
  for (;;) {
    WaitForWindowEvent();
    if (AppCloseRequested()) return;
    bool hit = false;
    for (int button = 1; button <= 3; ++button) hit = MouseHit(button) > 0 || hit;
    for (int key = 1; key <= 255; ++key) hit = KeyHit(key) > 0 || hit;
    if (hit) return;
  }
}

}  // namespace

void CleanUpMission() {
  TSoundFx::StopChannel(engineChannel);
  TSoundFx::StopChannel(fireChannel);
  engineChannel = fireChannel = -1;
  homeAirfield = nullptr;
  CloseFlightTrace();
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

void FlyWithAutopilot(TAutopilot* pilot) { autopilot = pilot; }

TAutopilot* MissionAutopilot() { return autopilot; }

uint8_t& MissionResult() { return currentUser ? currentUser->missionResult : scratchResult; }

// --- TMissionRun ------------------------------------------------------------

bool TMissionRun::Load(const std::string& levelName, const std::string& date) {
  TSoundFx::LoadConfig(DataPrefix + "data\\game.cfg", false);
  TLevelPtr loaded = LoadLevel(DataPrefix + "level\\" + levelName);
  if (!loaded) {
    WriteLog("Mission: level " + levelName + " did not load");
    return false;
  }
  Start(std::move(loaded), date);
  return true;
}

void TMissionRun::Start(TLevelPtr loaded, const std::string& date) {
  level = std::move(loaded);
  level->airfieldArrows = currentUser && currentUser->arcade;
  dateText = date;
  LoadWeaponImages();
  LoadEffectImages();
  ConnectEffects();
  panelImages = LoadPanelImages();
  if (missionScreens.loadHangar) missionScreens.loadHangar();
  StartTargets(*level);
  plane = CreatePlayerPlane(*level);
}

void TMissionRun::Update() {
  ProcessTimedActions();
  if (plane && level && homeAirfield) {
    // A placement without a hangar (a level that fixes the load): in arcade
    // mode the take-off starts by itself, as the hangar's take-off button
    // starts it.
    if (!hangarShown && plane->alive && SkipsHangar(level->hangar)) {
      hangarShown = true;
      if (currentUser && currentUser->arcade) plane->autoSequence = 1;
    }
    if (autopilot) autopilot->Think(*plane, *level);
    plane->Update();
  }
  if (level) {
    // In a level without an airfield there is no aircraft to lead the
    // camera: the arrow keys move it.
    if (!homeAirfield) {
      if (KeyDown(vk::kLeft)) level->scrollX += kCameraStep;
      if (KeyDown(vk::kRight)) level->scrollX -= kCameraStep;
      level->scrollX = std::clamp(level->scrollX, kMinScroll, 0.0f);
    }
    UpdateLevelFrame(*level);
    UpdateParachutes(*level);
    UpdateProjectiles(*level);
  }
  UpdateTargets();
  TSoundFx::Update();
  mouseY = std::clamp(mouseY, kAimTop, kPlayfieldBottom);
  if (plane && level) TraceStep(*plane, *level);
}

void TMissionRun::Draw() {
  ClearScreen();
  SetColor(255, 255, 255);
  SetAlpha(1);
  const float scrollX = level ? level->scrollX : 0.0f;
  if (level) DrawLevel(*level, 0);
  DrawParachutes(scrollX);
  DrawSmoke();
  if (plane && homeAirfield) plane->Draw();
  DrawProjectiles(scrollX);
  DrawFlakBursts(scrollX);
  DrawExplosions(scrollX);
  DrawImpactFlashes(scrollX);
  if (level) DrawLevel(*level, 1);
  DrawAim();
  DrawPanel();
  if (level) DrawMiniMap(*level);
  DrawFloatingTexts(scrollX);
}

void TMissionRun::DrawAim() {
  const bool flying = plane && homeAirfield;
  DrawAimMarker(flying ? static_cast<float>(plane->planeX) : 0, flying ? static_cast<float>(plane->planeY) : 0, flying);
}

void TMissionRun::DrawPanel() {
  if (!level) return;
  if (!plane || !homeAirfield) {
    DrawInstrumentPanel(panelImages, nullptr, *level, dateText, lowFuel);
    return;
  }
  const TAircraftSpec& spec = PlaneSpec();
  TPanelAircraft a;
  a.x = static_cast<float>(plane->planeX);
  a.y = static_cast<float>(plane->planeY);
  a.vx = plane->vx;
  a.vy = plane->vy;
  a.hull = static_cast<float>(plane->hull);
  a.engine1 = static_cast<float>(plane->leftEngine);
  a.engine2 = static_cast<float>(plane->rightEngine);
  a.hullFull = static_cast<float>(spec.HPP);
  a.engineFull = static_cast<float>(spec.HPE);
  a.fuel = plane->fuel;
  a.fuelPerStep = plane->fuelUse;
  a.throttle = plane->throttle;
  a.engineRunning = plane->engineOn != 0;
  a.gearDown = plane->gearDown != 0;
  a.bombs = plane->bombs;
  a.rounds23 = plane->ammo23;
  a.rounds762 = plane->ammo762;
  a.homeAirfieldX = static_cast<float>(homeAirfield->x);
  DrawInstrumentPanel(panelImages, &a, *level, dateText, lowFuel);
  OpenHangarAfterPlacement();
}

// The hangar opens once after each placement on an airfield, unless the
// level fixes the load (see SkipsHangar) or the mission is already over; the
// time spent in it is not owed to the simulation.
void TMissionRun::OpenHangarAfterPlacement() {
  if (hangarShown || !plane->alive) return;
  if (!SkipsHangar(level->hangar) && MissionResult() == 0 && missionScreens.hangar)
    missionScreens.hangar(*plane, *level);
  hangarShown = true;
  SkipUnsimulatedTime(TimeMs());
}

void TMissionRun::Unload() {
  StopTargets();
  panelImages = TPanelImages{};
  if (missionScreens.releaseHangar) missionScreens.releaseHangar();
  if (playerPlane == plane.get()) playerPlane = nullptr;
  plane.reset();
  level.reset();
  ReleaseWeaponImages();
  ReleaseEffectImages();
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

// The mission is over (result 1..3): the post-flight results, then the
// counters and the aircraft reserve are settled. Leaves missionCompleted 1
// and the result 0, or missionCompleted 0 and the result 4 when the player
// asked to fly the mission again.
void EndMission(TMissionContext& context) {
  ReportMissionEnd();
  // The trace closes with the state the mission ended in: a target that only
  // the end decides shows there.
  if (currentMission->plane && currentMission->level) TraceStep(*currentMission->plane, *currentMission->level);
  missionCompleted = 1;
  const bool replay =
      missionScreens.postFlight && missionScreens.postFlight(context.quickMission, currentMission->level->targets);
  context.Result() = replay ? 4 : 0;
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
}

TFrameEnd RunFrame(TMissionContext& context) {
  if (KeyHit(vk::kF12) > 0) Screenshot();
  frameStart = TimeMs();
  UpdateMouseState();
  while (UnsimulatedMs(TimeMs()) == 0) Sleep(1);
  RunFrameSteps(TimeMs(), [] { currentMission->Update(); });
  // A frame nobody looks at is laid out but not painted; one that opens the
  // hangar is painted, as the hangar shows it behind its panel.
  const TPlayerPlane* plane = currentMission->plane.get();
  const bool hangarDue = plane && plane->alive && !hangarShown;
  SetDrawingSkipped(!FrameWanted() && !hangarDue);
  ClearScreen();
  currentMission->Draw();
  ShowHint("");  // the training line of the first stages
  CountFrame(TimeMs());
  SetAlpha(1);
  ConsoleFrame(kConsoleGame);
  SetDrawingSkipped(false);
  if (musicMod) musicPlayer.Update();

  uint8_t& result = context.Result();
  if (result >= 1 && result <= 3) {
    EndMission(context);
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
  // Closing the window leaves the mission as an abort would; so does an
  // autopilot that could not bring the aircraft home long after giving up.
  if (AppCloseRequested()) result = 5;
  if (autopilot && missionTime > 2 * TAutopilot::kGiveUpMs) result = 5;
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
  if (loaded) PlaceAtAirfield(*currentMission->plane, nullptr);
  SetBlend(kBlendAlpha);
  if (loaded) {
    DrawLoadingScreen(loading, 100, 10);
    if (!autopilot) WaitForAnyInput();
  }
  FlushKeys();
  FlushMouse();
  musicPlayer.Stop();
  loading = TLoadingScreen{};
  SetProgressCallback(nullptr, 1000, nullptr);

  if (autopilot)
    pilotSeat = [](int code, const std::string& role, bool hit) { return autopilot->Answer(code, role, hit); };
  if (loaded) {
    StartMissionClock(TimeMs());
    MissionResult() = 0;
    OpenFlightTrace();
    ReportScriptEvent("mission");
    while (RunFrame(context) == TFrameEnd::kGoOn) {
    }
  } else {
    context.Return(context.taken);
    context.PlanesInMission() = 0;
  }

  pilotSeat = nullptr;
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
