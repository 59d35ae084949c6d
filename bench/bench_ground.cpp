// One simulation step of a busy battlefield: 300 ground units, half of them
// (tanks and soldiers of both sides) patrolling and firing at each other,
// the rest anti-aircraft guns tracking the player's aircraft and buildings,
// with the shots they fire in flight.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/render.h"
#include "world/ground_unit.h"
#include "world/level.h"
#include "world/projectile.h"
#include "world/unit_classes.h"
#include "world/unit_def.h"
#include "world/unit_def_writer.h"

namespace {

ImagePtr Solid(int w, int h, int frames) {
  TPixmap pixels(w * frames, h);
  pixels.pixels.assign(pixels.pixels.size(), 0xFF808080u);
  ImagePtr image = LoadImage(pixels, frames);
  SetImageHandle(*image, static_cast<float>(w / 2), static_cast<float>(h));
  return image;
}

TGObjectPtr Def(uint8_t kind, uint8_t subKind, uint8_t side, int interval, int range, int frames) {
  auto def = std::make_shared<TGObject>();
  def->kind = kind;
  def->subKind = subKind;
  def->side = side;
  def->flags = kDefHittable;
  def->maxHealth = 1000000;
  def->firepower = 0.5f;  // shots hit but never destroy, so every step stays alike
  def->fireInterval = interval;
  def->maxRange = range;
  def->speed = 20;
  def->frameCount = frames;
  def->sequences = {{"STAND_BY", 0, 0}, {"ATTACK", 1, 1}, {"DAMAGED", 2, 2}};
  def->points.Add({"FIRE", 10, -10, 0, 0});
  def->pictures.image = Solid(kind == kKindSoldier ? 12 : 40, kind == kKindSoldier ? 20 : 24, frames);
  return def;
}

struct Battlefield {
  TLevel level;
  TUnit plane;

  Battlefield() {
    level.groundY.resize(kLevelWidth);
    for (int x = 0; x < kLevelWidth; ++x) level.groundY[x] = 560 + (x / 200) % 2;
    const TGObjectPtr tanks[2] = {Def(kKindVehicle, 0, 0, 400, 300, 4), Def(kKindVehicle, 0, 1, 400, 300, 4)};
    const TGObjectPtr soldiers[2] = {Def(kKindSoldier, 0, 0, 600, 250, 22), Def(kKindSoldier, 0, 1, 600, 250, 22)};
    // Guns stand among the fighting lines out of their way: they cannot be
    // hit, and the houses belong to nobody.
    TGObjectPtr gun = Def(kKindVehicle, 2, 1, 1500, 700, 54);
    gun->flags = 0;
    TGObjectPtr house = Def(kKindBuilding, 0, 3, 0, 0, 3);
    house->flags = 0;
    for (int i = 0; i < 300; ++i) {
      TGObjectPtr def;
      const int slot = i % 4;
      if (slot == 0) def = tanks[(i / 4) % 2];
      if (slot == 1) def = soldiers[(i / 4) % 2];
      if (slot == 2) def = gun;
      if (slot == 3) def = house;
      TUnitPtr u = CreateUnitForDef(def);
      u->level = &level;
      u->x = 100 + i * 19;
      u->y = level.groundY[static_cast<int>(u->x)];
      u->dir = (i / 4) % 2 ? -1 : 1;
      u->health = 1000000;
      u->alive = 1;
      u->targetable = 1;
      u->aiMode = slot < 2 ? kAiPatrol : kAiKeepGround;
      u->areaFrom = static_cast<int>(u->x) - 150;
      u->areaTo = static_cast<int>(u->x) + 150;
      level.units.push_back(u);
    }
    plane.alive = 1;
    plane.health = 100;
    plane.x = 3000;
    plane.y = 250;
  }
};

// One step of the battlefield, the harness clock advancing by a step's
// 13.3 ms so that units fire at their real rhythm.
void Step(TLevel& level, int& step) {
  AdvanceClock(++step % 3 == 0 ? 14 : 13);
  UpdateLevelFrame(level);
  UpdateProjectiles(level);
}

void BM_GroundUnitsStep300(benchmark::State& state) {
  InitPlatform(true);
  UseFakeClock(true);
  editorMode = false;
  weaponImages.bullet762 = Solid(17, 1, 1);
  Battlefield field;
  playerPlane = &field.plane;
  int step = 0;
  for (int i = 0; i < 300; ++i) Step(field.level, step);  // let the shooting settle into its rhythm
  for (auto _ : state) Step(field.level, step);
  // How busy the battlefield is, over ten seconds outside the timing.
  int shots = 0, moving = 0;
  size_t inFlight = 0;
  for (int i = 0; i < 750; ++i) {
    std::vector<double> xs;
    for (const TUnitPtr& u : field.level.units) xs.push_back(u->x);
    Step(field.level, step);
    inFlight += projectiles.Size();
    for (size_t k = 0; k < xs.size(); ++k) {
      const TUnit& u = *field.level.units[k];
      shots += u.phase == NowMs() ? 1 : 0;
      moving += u.x != xs[k] ? 1 : 0;
    }
  }
  state.counters["shots_per_step"] = shots / 750.0;
  state.counters["moving"] = moving / 750.0;
  state.counters["in_flight"] = static_cast<double>(inFlight) / 750.0;
  playerPlane = nullptr;
  ClearMissionLists();
  ReleaseWeaponImages();
  UseFakeClock(false);
}
BENCHMARK(BM_GroundUnitsStep300)->Unit(benchmark::kMicrosecond);

}  // namespace
