// Level loading with terrain generation, and one busy frame: the level
// update and both drawing passes in the software target.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/timing.h"
#include "mission/autopilot.h"
#include "mission/mission_run.h"
#include "res/pak.h"
#include "ui/font.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/level_writer.h"
#include "world/player_plane.h"
#include "world/projectile.h"
#include "world/unit_def_writer.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TPixmap Filled(int w, int h, uint32_t argb) {
  TPixmap p(w, h);
  p.pixels.assign(p.pixels.size(), argb);
  return p;
}

// A data folder with sky, back, pattern, six kinds of unit and a level of
// 300 units spread over the strip; returns the level's resource path.
std::string MakeBusyLevel() {
  static std::string path;
  if (!path.empty()) return path;
  InitPlatform(true);
  const fs::path dir = fs::temp_directory_path() / ("vx4_bench_level_" + std::to_string(getpid()));
  fs::create_directories(dir / "level" / "skis");
  fs::create_directories(dir / "level" / "backs");
  fs::create_directories(dir / "level" / "patterns");
  SavePixmapPng(Filled(2048, 620, 0xFF6080C0u), (dir / "level/skis/sky.png").string(), 1);
  SavePixmapPng(Filled(6144, 160, 0xFF507050u), (dir / "level/backs/back.png").string(), 1);
  SavePixmapPng(Filled(200, 200, 0xFF806040u), (dir / "level/patterns/ground.png").string(), 1);
  const uint8_t kinds[] = {0, 1, 2, 3, 5, 6};
  TLevelFile level;
  level.skyName = "sky.png";
  level.backName = "back.png";
  level.patternName = "ground.png";
  for (int x = 0; x < kLevelWidth; ++x) level.landLine[x] = static_cast<uint8_t>(90 + (x / 40) % 30);
  for (uint8_t kind : kinds) {
    TUnitDefFile def;
    def.kind = kind;
    def.side = kind % 2;
    def.frameCount = 4;
    def.frameWidth = 80;
    def.frameHeight = 60;
    def.summerPicture = def.winterPicture = "u" + std::to_string(kind) + ".png";
    def.flags = kind == 2 ? kDefSilhouette | kDefHittable : kDefHittable;
    if (kind == 3) def.flags |= kDefSolid;  // obstacles the aircraft tests itself against
    def.maxHealth = 100;
    def.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 3, 3}};
    def.points = {{"PHISIC", 10, 60}, {"PHISIC", 70, 60}};
    std::vector<uint8_t> bytes;
    std::string error;
    EncodeUnitDef(def, bytes, error);
    WriteFile(dir / "units" / ("u" + std::to_string(kind) + ".obj"), bytes);
    SavePixmapPng(Filled(320, 60, 0xFF405060u), (dir / "units" / def.summerPicture).string(), 1);
  }
  for (int i = 0; i < 300; ++i) {
    TLevelUnitRecord u;
    u.defName = "u" + std::to_string(kinds[i % 6]) + ".obj";
    u.id = i + 1;
    // Dense near the left end, so the first screen is busy.
    u.x = i < 150 ? 20 + i * 6 : 1024 + (i - 150) * 34;
    u.y = 560;
    level.units.push_back(u);
  }
  FillGroundY(level);
  WriteFile(dir / "level" / "busy.lvl", EncodeLevel(level));
  WriteFile(dir / "data" / "game.cfg", {});  // a mission loads its sound configuration
  // The mission's own pictures (aircraft, panel) come from the built data set.
  const std::string pak = std::string(VX4_RUN_DIR) + "/data.pak";
  if (fs::exists(pak)) MountPak(pak, PakKey());
  RegisterPakStreams();
  SetLooseDataFolder(dir.string());
  path = ResourcePrefix + "level\\busy.lvl";
  return path;
}

void BM_LoadLevel300Units(benchmark::State& state) {
  const std::string path = MakeBusyLevel();
  for (auto _ : state) {
    TLevelPtr level = LoadLevel(path);
    if (!level || level->units.size() != 300) state.SkipWithError("level did not load");
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_LoadLevel300Units)->Unit(benchmark::kMillisecond);

void BM_LevelBusyFrame(benchmark::State& state) {
  TLevelPtr level = LoadLevel(MakeBusyLevel());
  if (!level) {
    state.SkipWithError("level did not load");
    return;
  }
  level->scrollX = -500;
  for (auto _ : state) {
    UpdateLevelFrame(*level);
    DrawLevel(*level, 0);
    DrawLevel(*level, 1);
    DrawMiniMap(*level);
  }
}
BENCHMARK(BM_LevelBusyFrame)->Unit(benchmark::kMillisecond);

// The same level as a running mission: one simulation step, and one frame
// as the mission draws it (both passes, aim, panel band, mini map).
bool LoadBusyMission(TMissionRun& mission, benchmark::State& state) {
  MakeBusyLevel();
  if (!mission.Load("busy.lvl", "")) {
    state.SkipWithError("mission did not load");
    return false;
  }
  mission.level->scrollX = -500;
  return true;
}

void BM_MissionStep300Units(benchmark::State& state) {
  TMissionRun mission;
  if (!LoadBusyMission(mission, state)) return;
  for (auto _ : state) mission.Update();
  mission.Unload();
}
BENCHMARK(BM_MissionStep300Units)->Unit(benchmark::kMicrosecond);

// One step with the player's aircraft flying low over the busy part of the
// level: its own update (contact and obstacle tests included) and the
// level's. The aircraft is put back in the same place before each step.
// Puts the aircraft back in level flight at cruising speed, low over the
// busy part of the level: repaired and reset as a placement does, then
// taken off the stand-in airfield (which lets the mission step it).
void PutInFlight(TMissionRun& mission, TUnit& airfield) {
  TPlayerPlane& plane = *mission.plane;
  PlaceAtAirfield(plane, &airfield);
  hangarShown = true;
  mission.level->scrollX = -500;
  plane.planeX = 512;
  plane.planeY = 470;
  plane.angle = 0;
  plane.gearDown = 0;
  plane.engineOn = 1;
  plane.speed = plane.targetThrust = 4;
  plane.fuel = 100;
  plane.sortieStarted = 1;
}

void BM_MissionStepAircraft300Units(benchmark::State& state) {
  TMissionRun mission;
  if (!LoadBusyMission(mission, state)) return;
  TUnit airfield;
  for (auto _ : state) {
    state.PauseTiming();
    PutInFlight(mission, airfield);
    state.ResumeTiming();
    mission.Update();
  }
  homeAirfield = nullptr;
  mission.Unload();
}
BENCHMARK(BM_MissionStepAircraft300Units)->Unit(benchmark::kMicrosecond);

void BM_MissionFrame300Units(benchmark::State& state) {
  TMissionRun mission;
  if (!LoadBusyMission(mission, state)) return;
  for (auto _ : state) mission.Draw();
  mission.Unload();
}
BENCHMARK(BM_MissionFrame300Units)->Unit(benchmark::kMillisecond);

// The autopilot's thinking for one step over the busy level: a third of the
// units make up the target to destroy, so it weighs them all, reads the
// targets and predicts a bomb's fall. Compare with the step itself
// (BM_MissionStepAircraft300Units).
void BM_AutopilotThink300Units(benchmark::State& state) {
  TMissionRun mission;
  if (!LoadBusyMission(mission, state)) return;
  TUnit airfield;
  airfield.x = 300;
  airfield.y = 550;
  for (size_t i = 0; i < mission.level->units.size(); i += 3) mission.level->units[i]->group = 1;
  mission.level->targets[0].kind = kTargetDestroy;
  mission.level->targets[0].group = 1;
  mission.level->targets[0].count = 100;
  mission.level->targets[0].outcome = 1;
  PutInFlight(mission, airfield);
  mission.plane->bombs = 6;
  mission.plane->ammo23 = 45;
  TAutopilot autopilot{TKeyBindings{}};
  for (auto _ : state) autopilot.Think(*mission.plane, *mission.level);
  homeAirfield = nullptr;
  mission.Unload();
}
BENCHMARK(BM_AutopilotThink300Units)->Unit(benchmark::kMicrosecond);

// The heaviest combat frame: over the 300 units, 100 projectiles (bullets
// of both sides, bombs, flak shells) of which 40 bullets draw tracers, 15
// explosions and 15 burning wrecks, 60 flak bursts, 20 smoke emitters of
// wrecks at their full puff count and 20 floating texts; one simulation
// step and one drawn frame. The harness clock stands still, so the effects
// stay at the same age; the projectiles, which fly on and hit, are fired
// again before each iteration (outside the measured time).
void FireVolley(TMissionRun& mission) {
  projectiles.Clear();
  tracers.Clear();
  const float left = -mission.level->scrollX;  // world x of the screen's left edge
  for (int i = 0; i < 100; ++i) {
    auto p = std::make_shared<TProjectile>();
    const float x = left + 60 + static_cast<float>(i % 25) * 36;
    const float y = 120 + static_cast<float>(i / 25) * 90;
    if (i < 50) {  // the player's guns
      p->kind = i % 2 ? TProjectile::kBullet23 : TProjectile::kBullet762;
      p->owner = kOwnerPlayer;
      p->vx = 12;
      p->damage = 10;
    } else if (i < 70) {  // soldiers and tanks firing back
      p->kind = TProjectile::kEnemyBullet;
      p->owner = 1;
      p->vx = -8;
      p->vy = -4;
      p->damage = 5;
    } else if (i < 80) {
      p->kind = TProjectile::kBomb;
      p->vx = 3;
      p->vy = 2;
      p->damage = 100;
    } else {
      p->kind = TProjectile::kFlakShell;
      p->owner = 1;
      p->vx = 2;
      p->vy = -9;
      p->damage = 20;
    }
    p->x = x;
    p->y = y;
    p->startX = static_cast<int32_t>(x);
    AddProjectile(p);
    if (i < 40) AddTracer(p, *mission.plane);
  }
}

void AddCombatEffects(TMissionRun& mission) {
  TLevel& level = *mission.level;
  const int left = static_cast<int>(-level.scrollX);
  for (int i = 0; i < 15; ++i) {
    AddExplosion(left + 40 + i * 64, 500 + (i % 3) * 20, effectImages.explosion);
    AddBurningWreck(level, left + 70 + i * 64, 560);
  }
  for (int i = 0; i < 60; ++i) AddFlakBurst(i % 4 == 0 ? 1 : 0, left + 20 + (i % 20) * 50, 80 + (i / 20) * 60);
  // Wrecks smoke densest: a puff every 150 ms living 20 s.
  const int32_t now = static_cast<int32_t>(TimeMs());
  for (int i = 0; i < 20; ++i) {
    TUnit& source = *level.units[static_cast<size_t>(i * 7 + 10)];
    TSmokeEmitterPtr smoke = CreateSmoke(source, 1, 20000, 120000, 20, 20, 20);
    for (int32_t age = 0; age < smoke->puffLife; age += 150) {
      TSmokePuff puff;
      puff.x = static_cast<float>(source.x) + static_cast<float>(age) * 0.002f;
      puff.y = static_cast<float>(source.y) - static_cast<float>(age) * 0.01f;
      puff.vx = 0.05f;
      puff.created = now - age;
      puff.red = puff.green = puff.blue = 20;
      smoke->puffs.push_back(puff);
    }
    smoke->lastPuff = now;
    smokeEmitters.Add(smoke);
  }
  for (int i = 0; i < 20; ++i) AddFloatingText(i % 2 ? "+100" : "Double!", left + 50 + i * 48, 300.0f + (i % 5) * 20);
}

void BM_HeaviestCombatFrame(benchmark::State& state) {
  UseFakeClock(true);
  TMissionRun mission;
  if (!LoadBusyMission(mission, state)) return;
  LoadFont(ResourcePrefix + "fonts\\arial16b.fon", 0);
  TUnit airfield;
  PutInFlight(mission, airfield);
  AddCombatEffects(mission);
  size_t puffs = 0;
  smokeEmitters.ForEach([&](TSmokeEmitter& e) { puffs += e.puffs.size(); });
  state.counters["puffs"] = static_cast<double>(puffs);
  for (auto _ : state) {
    state.PauseTiming();
    PutInFlight(mission, airfield);
    FireVolley(mission);
    state.ResumeTiming();
    mission.Update();
    mission.Draw();
  }
  ClearMissionLists();
  homeAirfield = nullptr;
  mission.Unload();
  UseFakeClock(false);
}
BENCHMARK(BM_HeaviestCombatFrame)->Unit(benchmark::kMillisecond);

}  // namespace
