/*
 * Tests how bullets, bombs and flak shells change the units they reach, what they credit to the
 * pilot's flight record and live counters, and which effects they leave behind. Each test fires
 * from the combat fixture, then calls Step so the unit layer is rebuilt before the projectiles
 * move, and checks health, the alive state, the counters and the effect lists. Table-driven tests
 * run TearDown and SetUp between cases so lists, collisions, counters and units start fresh. The
 * plane-hit split is tested on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include "world/damage.h"
#include "world_combat_fixture.h"

namespace {

using combat_test::CombatFixture;
using combat_test::Solid;

class DamageTest : public CombatFixture {
 protected:
  // The fixture's SetUp runs first; its TearDown releases the effect pictures, so every rerun of
  // SetUp must assign them again.
  void SetUp() override {
    CombatFixture::SetUp();
    effectImages.explosion = Solid(10, 10, 5, 5);
    effectImages.groundBlast = Solid(10, 10, 5, 5);
    effectImages.waterBlast = Solid(10, 10, 5, 5);
    effectImages.fire = Solid(10, 10, 5, 5);
  }

  // A player's bomb about to go below the ground at world x.
  TProjectilePtr DropBomb(float x, uint8_t owner = kOwnerPlayer) {
    // The bomb starts at y 598, two pixels above the fixture ground at 600, falling at 3 with
    // damage 100, so blast damage can be read as a share of 100.
    return Fire(TProjectile::kBomb, owner, x, kGround - 2, 0, 3, 100);
  }
};

// Each row gives the unit's kind, side and starting health, the bullet's owner and damage, and
// every counter expected after one step; e.g. health 20 hit for 25 ends at -5.
TEST_F(DamageTest, BulletsHitByKindAndSideAndCreditThePlayer) {
  struct Case {
    const char* what;
    uint8_t kind, side, owner;
    int health, damage, flags;
    bool hit;
    int wantHealth, wantAlive;
    int hits, soldiers, vehicles, buildings, aircraft;
    int friendly, gunSoldier, gunVehicle, explosions;
  } const cases[] = {
      {"player hits an enemy tank", 3, 1, 4, 100, 25, kDefHittable, true, 75, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {"player destroys an enemy tank", 3, 1, 4, 20, 25, kDefHittable, true, -5, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1},
      {"player kills an enemy soldier", 6, 1, 4, 10, 10, kDefHittable, true, 1, 4, 1, 1, 0, 0, 0, 0, 1, 0, 0},
      {"player kills an own soldier", 6, 0, 4, 10, 10, kDefHittable, true, 1, 4, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"player destroys a neutral house", 2, 3, 4, 10, 10, kDefHittable, true, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {"player destroys an own house", 2, 0, 4, 10, 10, kDefHittable, true, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"player downs an enemy aircraft", 4, 1, 4, 10, 25, kDefHittable, true, -15, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},
      {"player sinks an enemy ship", 5, 1, 4, 10, 25, kDefHittable, true, 1, 2, 1, 0, 1, 0, 0, 0, 0, 1, 1},
      {"enemy bullet spares its own side", 3, 1, 1, 100, 10, kDefHittable, false, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"enemy bullet hits our tank", 3, 0, 1, 100, 10, kDefHittable, true, 90, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"enemy kill is not credited", 3, 0, 1, 5, 10, kDefHittable, true, -5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {"loose objects stop no bullet", 1, 1, 4, 100, 10, kDefHittable, false, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"a wreck stops no bullet", 3, 1, 4, 0, 10, kDefHittable, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"a unit without the hit flag", 3, 1, 4, 100, 10, 0, false, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting the whole fixture keeps counters and list sizes from an earlier row out of the
    // next one.
    TearDown();
    SetUp();
    TUnitPtr u = AddUnit(c.kind, c.side, 1000, c.health, 40, 20, c.flags);
    // Units are 40 px wide with their handle at the bottom centre, so the unit at 1000 spans
    // 980..1020 and rows 580..600; y 590 lies inside it.
    Fire(TProjectile::kBullet762, c.owner, 960, kGround - 10, 16, 0, c.damage);  // reaches the unit in one step
    Step();
    // A bullet that hits is removed; one that is ignored stays in the list.
    EXPECT_EQ(projectiles.Size(), c.hit ? 0u : 1u);
    EXPECT_EQ(u->health, c.wantHealth);
    EXPECT_EQ(u->alive, c.wantAlive);
    EXPECT_EQ(Flight().hits, c.hits);
    EXPECT_EQ(Live().soldiersKilled, c.soldiers);
    EXPECT_EQ(Live().vehiclesDestroyed, c.vehicles);
    EXPECT_EQ(Live().buildingsDestroyed, c.buildings);
    EXPECT_EQ(Live().aircraftDestroyed, c.aircraft);
    EXPECT_EQ(Flight().friendlyHit, c.friendly);
    EXPECT_EQ(Flight().gunSoldierKill, c.gunSoldier);
    EXPECT_EQ(Flight().gunVehicleKill, c.gunVehicle);
    EXPECT_EQ(explosions.Size(), static_cast<size_t>(c.explosions));
  }
}

// The wreck at health 0 is passed over; the tank's edge at 1080 is 120 px from the start, within
// ten steps of 16 px.
TEST_F(DamageTest, BulletFliesOverAWreckAndHitsTheUnitBehindIt) {
  TUnitPtr wreck = AddUnit(kKindVehicle, 1, 1000, 0);
  TUnitPtr tank = AddUnit(kKindVehicle, 1, 1100, 100);
  Fire(TProjectile::kBullet23, kOwnerPlayer, 960, kGround - 10, 16, 0, 25);
  for (int i = 0; i < 10 && !projectiles.Empty(); ++i) Step();
  EXPECT_TRUE(projectiles.Empty());
  EXPECT_EQ(wreck->health, 0);
  EXPECT_EQ(tank->health, 75);
}

// The 10 px soldier spans 995..1005, so both shots from 985 reach it in one step each.
TEST_F(DamageTest, ASoldierDiesOnceUnderRepeatedFire) {
  TUnitPtr soldier = AddUnit(kKindSoldier, 1, 1000, 10, 10, 20);
  for (int shot = 0; shot < 2; ++shot) {
    Fire(TProjectile::kBullet762, kOwnerPlayer, 985, kGround - 10, 16, 0, 10);
    Step();
  }
  // The second bullet still hits the dying soldier but kills nobody.
  EXPECT_TRUE(projectiles.Empty());
  EXPECT_EQ(soldier->alive, 4);
  EXPECT_EQ(Live().soldiersKilled, 1);
  EXPECT_EQ(Flight().hits, 2);
}

// The expected values fit damage 100 scaled by (50 − distance)/50: 49 px leaves 2 damage and 2
// accuracy, 50 px leaves nothing.
TEST_F(DamageTest, BlastFallsOffOverFiftyPixelsFromTheUnitsEdge) {
  struct Case {
    const char* what;
    float bombX;  // the building spans 980..1020
    int wantHealth;
    float wantAccuracy;
  } const cases[] = {
      {"49 px from the edge", 1069, 98, 2},
      {"at the edge", 1020, 0, 100},
      {"inside", 1005, 0, 100},
      {"50 px from the edge", 1070, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    TUnitPtr house = AddUnit(kKindBuilding, 1, 1000);
    DropBomb(c.bombX);
    Step();
    EXPECT_TRUE(projectiles.Empty());
    EXPECT_EQ(house->health, c.wantHealth);
    EXPECT_FLOAT_EQ(Flight().bombAccuracySum, c.wantAccuracy);
    EXPECT_EQ(Live().buildingsDestroyed, c.wantHealth < 1 ? 1 : 0);
    EXPECT_EQ(explosions.Size(), 1u);
    // A blast that damages the building shows the explosion picture; one that misses shows the
    // ground blast.
    EXPECT_EQ(explosions.Items()[0]->image, c.wantHealth < 100 ? effectImages.explosion : effectImages.groundBlast);
  }
}

// The crate spans 1030..1040, 25 px from the bomb, so by the same falloff it loses half its health
// and is pushed right at 25 × 0.05; the aircraft directly below keeps full health.
TEST_F(DamageTest, BlastKnocksLooseObjectsOverAndSparesAircraft) {
  TUnitPtr crate = AddUnit(kKindLooseObject, 3, 1035, 100, 10, 10);  // edge 25 px right of the bomb
  TUnitPtr plane = AddUnit(kKindAircraft, 1, 1000, 100);
  DropBomb(1005);
  Step();
  EXPECT_EQ(crate->alive, 2);
  EXPECT_FLOAT_EQ(crate->vx, 25 * 0.05f);
  EXPECT_EQ(crate->health, 50);
  EXPECT_EQ(plane->health, 100);
}

// Two destroyed vehicles and three killed soldiers in one blast are counted as a single double
// combo, not a triple, with one "x2" text.
TEST_F(DamageTest, TwoVehiclesAndThreeSoldiersMakeOneDoubleCombo) {
  TUnitPtr tanks[] = {AddUnit(kKindVehicle, 1, 990, 50), AddUnit(kKindVehicle, 1, 1010, 50)};
  TUnitPtr soldiers[] = {AddUnit(kKindSoldier, 1, 985, 10, 10, 20), AddUnit(kKindSoldier, 1, 1000, 10, 10, 20),
                         AddUnit(kKindSoldier, 1, 1020, 10, 10, 20)};
  DropBomb(1000);
  Step();
  EXPECT_EQ(Flight().doubleCombos, 1);
  EXPECT_EQ(Flight().tripleCombos, 0);
  EXPECT_EQ(Live().vehiclesDestroyed, 2);
  EXPECT_EQ(Live().soldiersKilled, 3);
  for (const TUnitPtr& s : soldiers) {
    EXPECT_EQ(s->alive, 2);
    EXPECT_EQ(s->frame, 12);
    EXPECT_LT(s->vy, 0);
  }
  // Soldiers are thrown away from the bomb: the one west of 1000 moves left, the one east moves
  // right.
  EXPECT_LT(soldiers[0]->vx, 0);
  EXPECT_GT(soldiers[2]->vx, 0);
  ASSERT_EQ(floatingTexts.Size(), 1u);
  EXPECT_EQ(floatingTexts.Items()[0]->text, "x2");
  EXPECT_EQ(explosions.Size(), 3u);  // two burning wrecks and the blast
  EXPECT_EQ(impactFlashes.Size(), 1u);
  EXPECT_TRUE(IsScheduled("SCREEN_SHOCK", nullptr));
}

// The same three-building blast is run for the player's bomb and for owner 1; only the player's
// gets the triple combo, the text and the friendly hit.
TEST_F(DamageTest, CombosCountOnlyThePlayersBombs) {
  for (uint8_t owner : {kOwnerPlayer, uint8_t{1}}) {
    SCOPED_TRACE(int(owner));
    TearDown();
    SetUp();
    for (int i = 0; i < 3; ++i) AddUnit(kKindBuilding, 0, 990 + i * 10, 50);
    DropBomb(1000, owner);
    Step();
    const bool players = owner == kOwnerPlayer;
    EXPECT_EQ(Flight().tripleCombos, players ? 1 : 0);
    EXPECT_EQ(Flight().friendlyHit, players ? 1 : 0);
    EXPECT_EQ(floatingTexts.Size(), players ? 1u : 0u);
    if (players) {
      EXPECT_EQ(floatingTexts.Items()[0]->text, "x3");
    }
  }
}

TEST_F(DamageTest, BombInTheWaterSinksAShip) {
  // Lowering the ground to 700 around x 1000 puts the bomb's start at 628 above the water rather
  // than over dry land.
  for (int x = 900; x < 1100; ++x) level_.groundY[static_cast<size_t>(x)] = 700;  // the water is at 630
  TUnitPtr ship = AddUnit(kKindShip, 1, 1000, 30, 60, 20);
  Fire(TProjectile::kBomb, kOwnerPlayer, 1000, 628, 0, 3, 100);
  Step();
  EXPECT_EQ(ship->alive, 2);
  EXPECT_EQ(ship->health, 1);
  EXPECT_EQ(Live().vehiclesDestroyed, 1);
  EXPECT_EQ(explosions.Size(), 1u);  // no fire on the water
  // Repeating without the ship shows the water blast picture where nothing was hit.
  TearDown();
  SetUp();
  for (int x = 900; x < 1100; ++x) level_.groundY[static_cast<size_t>(x)] = 700;
  Fire(TProjectile::kBomb, kOwnerPlayer, 1000, 628, 0, 3, 100);
  Step();
  ASSERT_EQ(explosions.Size(), 1u);
  EXPECT_EQ(explosions.Items()[0]->image, effectImages.waterBlast);
}

// The shell placed on the tank bursts there with hitPlane set and deals its 30 damage; the one at
// 2000,300 finds nothing and bursts in place with hitPlane 0.
TEST_F(DamageTest, FlakShellBurstsOnATargetOrInTheSky) {
  TUnitPtr tank = AddUnit(kKindVehicle, 0, 1000, 100);
  Fire(TProjectile::kFlakShell, 1, 1000, kGround - 10, 0, 0, 30);
  Fire(TProjectile::kFlakShell, 1, 2000, 300, 0, 0, 30);  // nothing there
  Step();
  EXPECT_TRUE(projectiles.Empty());
  EXPECT_EQ(tank->health, 70);
  const auto bursts = flakBursts.Items();
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_EQ(bursts[0]->hitPlane, 1);
  EXPECT_EQ(bursts[1]->hitPlane, 0);
  EXPECT_EQ(bursts[1]->x, 2000);
  // Burst sizes come from the random generator, seeded 1234 in the fixture, so only their range is
  // checked.
  for (const auto& b : bursts) {
    EXPECT_GE(b->size, 0.75f);
    EXPECT_LE(b->size, 1.2f);
  }
}

// r 1..20 takes damage from the left value, 21..80 from the hull and 81..100 from the right, e.g.
// r 21 turns hull 1000 into 970; 300 damage on a right value of 200 stops at 0.
TEST(PlaneHitTest, SplitsTwentySixtyTwentyAndNeverGoesBelowZero) {
  struct Case {
    int r, damage;
    int left, hull, right;
  } const cases[] = {
      {1, 30, 170, 1000, 200}, {20, 30, 170, 1000, 200}, {21, 30, 200, 970, 200},
      {80, 30, 200, 970, 200}, {81, 30, 200, 1000, 170}, {100, 300, 200, 1000, 0},
  };
  for (const Case& c : cases) {
    int32_t left = 200, hull = 1000, right = 200;
    ApplyPlaneHit(left, hull, right, c.damage, c.r);
    EXPECT_EQ(left, c.left) << c.r;
    EXPECT_EQ(hull, c.hull) << c.r;
    EXPECT_EQ(right, c.right) << c.r;
  }
}

}  // namespace
