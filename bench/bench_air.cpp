// One simulation step of a sky full of aircraft over a busy battlefield:
// 40 aircraft of both sides (fighters dogfighting in one patrol box,
// bombers with manned defensive guns crossing it) above 300 ground units
// (tanks and soldiers fighting, anti-aircraft guns firing at the aircraft,
// houses), with every shot in flight and the turn-arounds running.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/mission_clock.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/render.h"
#include "world/air_unit.h"
#include "world/level.h"
#include "world/parachute.h"
#include "world/projectile.h"
#include "world/timed_actions.h"
#include "world/unit_classes.h"
#include "world/unit_def.h"
#include "world/unit_def_writer.h"

namespace {

ImagePtr Strip(int w, int h, int frames, bool centred) {
  TPixmap pixels(w * frames, h);
  pixels.pixels.assign(pixels.pixels.size(), 0xFF808080u);
  ImagePtr image = LoadAnimImage(pixels, w, h, 0, frames, 0);
  SetImageHandle(*image, static_cast<float>(w / 2), static_cast<float>(centred ? h / 2 : h));
  return image;
}

// Shots hit but never destroy, so every step stays alike.
TGObjectPtr Def(uint8_t kind, uint8_t subKind, uint8_t side, int interval, int range, int speed) {
  auto def = std::make_shared<TGObject>();
  def->kind = kind;
  def->subKind = subKind;
  def->side = side;
  def->flags = kDefHittable;
  def->maxHealth = 1000000;
  def->firepower = 0.5f;
  def->fireInterval = interval;
  def->maxRange = range;
  def->speed = speed;
  def->spread = 6;
  def->sequences = {{"STAND_BY", 0, 0}, {"ATTACK", 1, 1}, {"DAMAGED", 2, 2}};
  if (kind == kKindAircraft) {
    def->frameCount = 69;
    def->points.Add({"FIRE", 20, 0, 120, 240});  // a tail gun
    def->pictures.image = Strip(80, 30, 69, true);
  } else {
    def->frameCount = kind == kKindVehicle && subKind == 2 ? 54 : 22;
    def->points.Add({"FIRE", 10, -10, 0, 0});
    def->pictures.image = Strip(kind == kKindSoldier ? 12 : 40, kind == kKindSoldier ? 20 : 24, def->frameCount, false);
  }
  return def;
}

struct Sky {
  TLevel level;
  TUnit plane;
  std::vector<std::shared_ptr<TAirUnit>> bombers;

  Sky() {
    level.groundY.resize(kLevelWidth);
    for (int x = 0; x < kLevelWidth; ++x) level.groundY[x] = 560 + (x / 200) % 2;
    level.scrollX = -2500;
    const TGObjectPtr tanks[2] = {Def(kKindVehicle, 0, 0, 400, 300, 20), Def(kKindVehicle, 0, 1, 400, 300, 20)};
    const TGObjectPtr soldiers[2] = {Def(kKindSoldier, 0, 0, 600, 250, 20), Def(kKindSoldier, 0, 1, 600, 250, 20)};
    const TGObjectPtr guns[2] = {Def(kKindVehicle, 2, 0, 1500, 700, 0), Def(kKindVehicle, 2, 1, 200, 700, 0)};
    TGObjectPtr house = Def(kKindBuilding, 0, 3, 0, 0, 0);
    house->flags = 0;
    for (int i = 0; i < 300; ++i) {
      const int slot = i % 4, side = (i / 4) % 2;
      const TGObjectPtr def = slot == 0 ? tanks[side] : slot == 1 ? soldiers[side] : slot == 2 ? guns[side] : house;
      TUnitPtr u = Add(def, 100 + i * 19, level.groundY[static_cast<size_t>(100 + i * 19)], side ? -1 : 1);
      u->aiMode = slot < 2 ? kAiPatrol : kAiKeepGround;
      u->areaFrom = static_cast<int>(u->x) - 150;
      u->areaTo = static_cast<int>(u->x) + 150;
    }
    const TGObjectPtr fighters[2] = {Def(kKindAircraft, 0, 0, 120, 420, 170), Def(kKindAircraft, 0, 1, 120, 420, 170)};
    const TGObjectPtr bomberDefs[2] = {Def(kKindAircraft, 0, 0, 180, 360, 110),
                                       Def(kKindAircraft, 0, 1, 180, 360, 110)};
    for (int i = 0; i < 30; ++i) {
      const int side = i % 2;
      auto f =
          std::static_pointer_cast<TAirUnit>(Add(fighters[side], 2400 + i * 40, 200 + (i % 5) * 25, side ? -1 : 1));
      f->aiMode = kAiFighter;
      f->patrolFrom = {2000, 180};
      f->patrolTo = {4000, 320};
      f->flightHeight = 650 - static_cast<int>(f->y);
    }
    for (int i = 0; i < 10; ++i) {
      const int side = i % 2;
      auto b =
          std::static_pointer_cast<TAirUnit>(Add(bomberDefs[side], 2600 + i * 90, 240 + (i % 3) * 30, side ? -1 : 1));
      b->aiMode = kAiBomber;
      b->fire = 1;
      bombers.push_back(b);
    }
    plane.alive = 1;
    plane.health = 100;
    plane.x = 3000;
    plane.y = 250;
  }

  TUnitPtr Add(const TGObjectPtr& def, double x, double y, int dir) {
    TUnitPtr u = CreateUnitForDef(def);
    u->level = &level;
    u->x = x;
    u->y = y;
    u->dir = dir;
    u->health = 1000000;
    u->alive = 1;
    u->targetable = 1;
    level.units.push_back(u);
    return u;
  }
};

// One step as the mission loop runs it, both clocks advancing by a step's
// 13.3 ms. Bombers that cross the box come back in at its other side, so
// the fight never thins out.
void Step(Sky& sky, int& step) {
  const uint32_t ms = ++step % 3 == 0 ? 14 : 13;
  AdvanceClock(ms);
  missionTime += ms;
  ProcessTimedActions();
  UpdateLevelFrame(sky.level);
  UpdateParachutes(sky.level);
  UpdateProjectiles(sky.level);
  for (const auto& b : sky.bombers) {
    if (b->x < 1800) b->x = 4200;
    if (b->x > 4200) b->x = 1800;
  }
}

void BM_AirUnitsStep40Over300(benchmark::State& state) {
  InitPlatform(true);
  UseFakeClock(true);
  editorMode = false;
  missionTime = 0;
  weaponImages.bullet762 = Strip(17, 1, 1, true);
  Sky sky;
  playerPlane = &sky.plane;
  int step = 0;
  for (int i = 0; i < 300; ++i) Step(sky, step);  // let the fighting settle into its rhythm
  for (auto _ : state) Step(sky, step);
  // How busy the sky is, over ten seconds outside the timing.
  size_t inFlight = 0;
  int fighting = 0, turning = 0;
  for (int i = 0; i < 750; ++i) {
    Step(sky, step);
    inFlight += projectiles.Size();
    const TAirStates s = CountAirStates(sky.level);
    fighting += s.attacking[0] + s.attacking[1];
    turning += s.turning[0] + s.turning[1];
  }
  state.counters["in_flight"] = static_cast<double>(inFlight) / 750.0;
  state.counters["fighters_engaged"] = fighting / 750.0;
  state.counters["turning"] = turning / 750.0;
  playerPlane = nullptr;
  ClearMissionLists();
  ReleaseWeaponImages();
  UseFakeClock(false);
}
BENCHMARK(BM_AirUnitsStep40Over300)->Unit(benchmark::kMicrosecond);

}  // namespace
