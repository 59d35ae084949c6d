#pragma once
// A small battlefield for weapon and damage tests: a flat level without
// pictures, units with plain opaque pictures, the bullet collision shape,
// a fresh pilot whose counters the hits write, the harness clock and empty
// mission lists.
#include <gtest/gtest.h>

#include <memory>

#include "base/mission_clock.h"
#include "gfx/collision.h"
#include "gfx/harness.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/projectile.h"
#include "world/timed_actions.h"
#include "world/unit_classes.h"
#include "world/unit_def_writer.h"
#include "world/world_lists.h"

namespace combat_test {

// An opaque one-frame picture with its handle at the bottom centre, as
// ground units stand.
inline ImagePtr Solid(int w, int h, float handleX, float handleY) {
  TPixmap pixels(w, h);
  pixels.pixels.assign(pixels.pixels.size(), 0xFF808080u);
  ImagePtr image = LoadImage(pixels, 0);
  SetImageHandle(*image, handleX, handleY);
  return image;
}

class CombatFixture : public ::testing::Test {
 protected:
  static constexpr int kGround = 600;

  void SetUp() override {
    UseFakeClock(true);
    SeedRandom(1234);
    ResetRenderState();
    ClearMissionLists();
    ResetCollisions(0);
    missionTime = 0;
    level_.groundY.assign(kLevelWidth, kGround);
    level_.waterLevel = 20;
    currentUser = std::make_shared<TUser>();
    weaponImages.bullet762 = Solid(17, 1, 8, 0);
  }
  void TearDown() override {
    ClearMissionLists();
    level_.units.clear();
    currentUser.reset();
    ReleaseWeaponImages();
    ReleaseEffectImages();
    ResetCollisions(0);
    UseFakeClock(false);
  }

  TUnitPtr AddUnit(uint8_t kind, uint8_t side, double x, int health = 100, int width = 40, int height = 20,
                   int flags = kDefHittable) {
    auto def = std::make_shared<TGObject>();
    def->kind = kind;
    def->side = side;
    def->flags = flags;
    def->maxHealth = 100;
    def->sequences = {{"DAMAGED", 0, 0}};
    def->pictures.image = Solid(width, height, static_cast<float>(width / 2), static_cast<float>(height));
    TUnitPtr u = CreateUnitForDef(def);
    u->level = &level_;
    u->x = x;
    u->y = kGround;
    u->health = health;
    u->alive = health > 0 ? 1 : 0;
    u->targetable = 1;
    level_.units.push_back(u);
    return u;
  }

  // The unit layer as the level's frame update leaves it.
  void FillUnitLayer() {
    ResetCollisions(0);
    for (const TUnitPtr& u : level_.units) {
      SetScale(static_cast<float>(u->dir), 1);
      CollideImage(*u->def->pictures.image, static_cast<float>(u->x + level_.scrollX), static_cast<float>(u->y), 0, 0,
                   2, u.get());
      SetScale(1, 1);
    }
  }

  TProjectilePtr Fire(uint8_t kind, uint8_t owner, float x, float y, float vx, float vy, int damage) {
    auto p = std::make_shared<TProjectile>();
    p->kind = kind;
    p->owner = owner;
    p->x = x;
    p->y = y;
    p->vx = vx;
    p->vy = vy;
    p->damage = damage;
    p->startX = static_cast<int32_t>(x);
    AddProjectile(p);
    return p;
  }

  void Step() {
    FillUnitLayer();
    UpdateProjectiles(level_);
  }

  TFlightRecord& Flight() { return currentUser->flight; }
  TCampaignCounters& Live() { return currentUser->liveCounters; }

  TLevel level_;
};

}  // namespace combat_test
