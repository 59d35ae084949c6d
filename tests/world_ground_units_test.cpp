// Ground unit behaviour: aiming, driving under the AI modes, firing rules of
// vehicles, guns and soldiers, falls from destroyed bridges, dying soldiers
// and sinking ships, on the small battlefield of the combat fixture.
#include <algorithm>
#include <vector>

#include "base/process_state.h"
#include "world/ground_unit.h"
#include "world_combat_fixture.h"

namespace {

using combat_test::CombatFixture;

int reports = 0;
void CountReport(TUnit&, bool destroyed) { reports += destroyed ? 1 : 0; }

class GroundUnitTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    editorMode = false;
    reports = 0;
    reportDestroyed = CountReport;
    plane_.alive = 1;
    plane_.health = 100;
  }
  void TearDown() override {
    reportDestroyed = nullptr;
    playerPlane = nullptr;
    editorMode = false;
    CombatFixture::TearDown();
  }

  // A unit with combat values; kind 3 sub-kind 2 is a gun.
  TUnitPtr Armed(uint8_t kind, uint8_t side, double x, int fireInterval, int maxRange, uint8_t subKind = 0) {
    auto def = std::make_shared<TGObject>();
    def->kind = kind;
    def->subKind = subKind;
    def->side = side;
    def->flags = kDefHittable;
    def->maxHealth = 100;
    def->firepower = 10;
    def->fireInterval = fireInterval;
    def->maxRange = maxRange;
    def->speed = 75;  // one pixel per step
    def->frameCount = 36;
    def->sequences = {{"DAMAGED", 0, 0}};
    def->pictures.image = combat_test::Solid(40, 20, 20, 20);
    TUnitPtr u = CreateUnitForDef(def);
    u->level = &level_;
    u->x = x;
    u->y = kGround;
    u->health = 100;
    u->alive = 1;
    u->targetable = 1;
    u->aiMode = kAiKeepGround;
    u->phase = static_cast<int32_t>(TimeMs()) - 100000;  // ready to fire
    level_.units.push_back(u);
    return u;
  }

  TUnit plane_;
};

TEST(AimingTest, AngleToFacingAngleAndAngleDiff) {
  TUnit a, b;
  a.x = 100.9;
  a.y = 100;
  b.x = 200;
  b.y = 100.7;
  EXPECT_FLOAT_EQ(AngleTo(a, b), 180);  // target to the right: the way back points left
  b.x = 100;
  b.y = 0;
  EXPECT_FLOAT_EQ(AngleTo(a, b), 90);  // target straight above
  struct Facing {
    float angle;
    int dir;
    float want;
  };
  for (const Facing c : {Facing{0, 1, 180}, Facing{0, -1, 0}, Facing{-10, -1, 350}, Facing{-10, 1, 170}}) {
    a.angle = c.angle;
    a.dir = c.dir;
    EXPECT_FLOAT_EQ(FacingAngle(a), c.want) << c.angle << " " << c.dir;
  }
  EXPECT_EQ(AngleDiff(10, 350), 20);
  EXPECT_EQ(AngleDiff(355.9f, 5.2f), 10);
  EXPECT_EQ(AngleDiff(180, 0), 180);
  EXPECT_EQ(AngleDiff(-400, 0), 40);
}

TEST_F(GroundUnitTest, PatrolTurnsAtItsEndsAndAtSteepSlopes) {
  TUnitPtr tank = Armed(kKindVehicle, 1, 100, 1000, 0);
  tank->aiMode = kAiPatrol;
  tank->areaFrom = 90;
  tank->areaTo = 110;
  tank->patrolIndex = 1;  // heading for areaTo
  std::vector<double> xs;
  for (int i = 0; i < 40; ++i) {
    tank->Update();
    xs.push_back(tank->x);
  }
  for (double x : xs) {
    EXPECT_GE(x, 85);
    EXPECT_LE(x, 115);
  }
  EXPECT_LT(*std::min_element(xs.begin(), xs.end()), 95);  // reached both ends
  EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 105);

  // A wall of 3 pixels one pixel beyond the front edge turns it at once.
  tank->x = 300;
  tank->dir = 1;
  tank->areaFrom = 100;
  tank->areaTo = 1000;
  tank->patrolIndex = 1;
  level_.groundY[321] = kGround - 3;
  tank->Update();
  EXPECT_EQ(tank->dir, -1);
  EXPECT_DOUBLE_EQ(tank->x, 300);
  EXPECT_EQ(tank->patrolIndex, 0);
  // Two pixels is a gentle slope.
  level_.groundY[321] = kGround - 2;
  tank->dir = 1;
  tank->patrolIndex = 1;
  tank->Update();
  EXPECT_EQ(tank->dir, 1);
  EXPECT_DOUBLE_EQ(tank->x, 301);
}

TEST_F(GroundUnitTest, AttackModeDrivesToItsPointAndKeepsGround) {
  TUnitPtr tank = Armed(kKindVehicle, 1, 100, 1000, 0);
  tank->aiMode = kAiAttack;
  tank->areaFrom = 120;
  for (int i = 0; i < 100; ++i) tank->Update();
  EXPECT_EQ(tank->aiMode, kAiKeepGround);
  EXPECT_NEAR(tank->x, 116, 0.5);  // stopped within 5 pixels of the point

  // A steep slope ends the drive where it stands.
  TUnitPtr other = Armed(kKindVehicle, 1, 500, 1000, 0);
  other->aiMode = kAiAttack;
  other->areaFrom = 900;
  level_.groundY[521] = kGround - 10;
  other->Update();
  EXPECT_EQ(other->aiMode, kAiKeepGround);
  EXPECT_DOUBLE_EQ(other->x, 500);
}

TEST_F(GroundUnitTest, InTheEditorUnitsNeitherMoveNorFire) {
  editorMode = true;
  TUnitPtr tank = Armed(kKindVehicle, 1, 100, 10, 500);
  tank->aiMode = kAiPatrol;
  tank->areaFrom = 0;
  tank->areaTo = 1000;
  Armed(kKindVehicle, 0, 200, 10, 500);  // an enemy in front, in range
  TUnitPtr gun = Armed(kKindVehicle, 1, 400, 10, 900, 2);
  playerPlane = &plane_;
  plane_.x = 400;
  plane_.y = 300;
  for (int i = 0; i < 20; ++i) {
    AdvanceClock(20);
    tank->Update();
    gun->Update();
  }
  EXPECT_DOUBLE_EQ(tank->x, 100);
  EXPECT_TRUE(projectiles.Empty());
}

TEST_F(GroundUnitTest, VehiclesShootHostileGroundUnitsInFrontOnly) {
  playerPlane = &plane_;
  plane_.x = 250;
  plane_.y = kGround;
  TUnitPtr tank = Armed(kKindVehicle, 1, 100, 500, 400);
  tank->Update();  // picks a target: never the player's aircraft
  tank->Update();
  EXPECT_TRUE(projectiles.Empty());

  TUnitPtr enemy = Armed(kKindVehicle, 0, 300, 500, 400);
  tank->Update();  // finds the enemy
  tank->Update();  // fires
  ASSERT_EQ(projectiles.Size(), 1u);
  const TProjectile& shot = *projectiles.Items()[0];
  EXPECT_EQ(shot.kind, TProjectile::kEnemyBullet);
  EXPECT_EQ(shot.owner, 1);
  EXPECT_EQ(shot.damage, 10);
  EXPECT_GT(shot.vx, 15);  // towards the enemy
  EXPECT_EQ(tracers.Size(), 1u);

  // The enemy moves behind: the target is dropped in the next window.
  enemy->x = 20;
  AdvanceClock(600);
  tank->Update();
  EXPECT_FALSE(static_cast<TVehicle&>(*tank).target);
  EXPECT_EQ(projectiles.Size(), 1u);
}

TEST_F(GroundUnitTest, FlakCannonAndMachineGunSplitAt280Ms) {
  playerPlane = &plane_;
  plane_.x = 402;
  plane_.y = 200;  // nearly straight above: the barrel's resting 270 is off by 85
  for (int interval : {280, 279}) {
    ClearMissionLists();
    TUnitPtr unit = Armed(kKindVehicle, 1, 400, interval, 900, 2);
    auto& gun = static_cast<TFlakGun&>(*unit);
    gun.barrel = 270;
    gun.Update();  // finds the aircraft
    gun.Update();  // on target: fires
    ASSERT_EQ(projectiles.Size(), 1u) << interval;
    const TProjectile& p = *projectiles.Items()[0];
    if (interval == 280) {
      EXPECT_EQ(p.kind, TProjectile::kFlakShell);
      EXPECT_NEAR(p.x, 402, 15);  // placed at the aircraft
      EXPECT_NEAR(p.y, 200, 15);
      EXPECT_FLOAT_EQ(p.vx, 0);
      EXPECT_FLOAT_EQ(p.vy, 0);
    } else {
      EXPECT_EQ(p.kind, TProjectile::kEnemyBullet);
      EXPECT_NEAR(p.vy, -16, 0.01);  // up the barrel
      EXPECT_EQ(tracers.Size(), 1u);
    }
    EXPECT_GE(gun.frame, 18);  // a firing frame
    level_.units.clear();
  }
}

// The drawn frame (truncated) for barrel angles across the range: the
// steps are not rounded to whole frames first.
TEST_F(GroundUnitTest, FlakFramesFollowTheBarrelAngle) {
  struct Case {
    float barrel;
    int resting, firing, secondSet;
  } cases[] = {{355, 0, 18, 36}, {354, 0, 18, 36}, {300, 5, 23, 41},  {275, 8, 26, 44},
               {270, 8, 26, 44}, {265, 9, 27, 45}, {186, 16, 34, 52}, {185, 17, 35, 53}};
  TUnitPtr unit = Armed(kKindVehicle, 1, 400, 3000, 900, 2);
  auto& gun = static_cast<TFlakGun&>(*unit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.barrel);
    gun.barrel = c.barrel;
    gun.barrelToggle = 0;
    EXPECT_EQ(static_cast<int>(gun.RestingFrame()), c.resting);
    EXPECT_EQ(static_cast<int>(gun.FiringFrame()), c.firing);
    gun.barrelToggle = 1;
    EXPECT_EQ(static_cast<int>(gun.FiringFrame()), c.secondSet);
  }
}

TEST_F(GroundUnitTest, FlakBarrelTurnsWithinItsLimits) {
  playerPlane = &plane_;
  TUnitPtr unit = Armed(kKindVehicle, 1, 400, 3000, 900, 2);
  auto& gun = static_cast<TFlakGun&>(*unit);
  // Below on the right (aim 45): clamped to 360, then to 355.
  plane_.x = 500;
  plane_.y = 700;
  gun.barrel = 350;
  gun.Update();
  for (int i = 0; i < 200; ++i) gun.Update();
  EXPECT_FLOAT_EQ(gun.aim, 355);
  EXPECT_FLOAT_EQ(gun.barrel, 355);
  // Low on the left: turns down to 185 and no further, 0.1 degree a step.
  plane_.x = 0;
  plane_.y = 700;
  gun.Update();
  EXPECT_NEAR(gun.barrel, 354.9, 1e-3);
  for (int i = 0; i < 2000; ++i) gun.Update();
  EXPECT_FLOAT_EQ(gun.barrel, 185);
  EXPECT_TRUE(projectiles.Empty());
}

TEST_F(GroundUnitTest, OwnSideGunsIgnoreThePlayer) {
  playerPlane = &plane_;
  plane_.x = 402;
  plane_.y = 200;
  TUnitPtr unit = Armed(kKindVehicle, 0, 400, 280, 900, 2);
  static_cast<TFlakGun&>(*unit).barrel = 270;
  for (int i = 0; i < 5; ++i) unit->Update();
  EXPECT_TRUE(projectiles.Empty());
}

TEST_F(GroundUnitTest, AVehicleOnADestroyedBridgeFallsAndExplodes) {
  effectImages.explosion = combat_test::Solid(10, 10, 5, 5);
  TUnitPtr tank = Armed(kKindVehicle, 1, 300, 1000, 0);
  tank->y = 500;  // on the bridge deck, 100 pixels above the river bed
  tank->falling = 1;
  tank->aiMode = kAiDisabled;
  int steps = 0;
  while (tank->falling && steps < 1000) {
    tank->Update();
    ++steps;
  }
  EXPECT_EQ(tank->falling, 0);
  EXPECT_GT(steps, 50);  // it accelerates from rest
  EXPECT_GT(tank->y, kGround);
  EXPECT_EQ(tank->health, 0);
  EXPECT_EQ(explosions.Size(), 1u);
  EXPECT_FALSE(static_cast<TVehicle&>(*tank).lastExplosion.expired());
  tank->Update();  // destroyed through the base update
  EXPECT_EQ(tank->alive, 0);
  EXPECT_EQ(reports, 1);
}

TEST_F(GroundUnitTest, BlownAwaySoldiersReportOnLandingShotOnesNever) {
  TUnitPtr blown = Armed(kKindSoldier, 1, 300, 1000, 0);
  blown->alive = 2;
  blown->health = 1;
  blown->vx = 1;
  blown->vy = -2;
  blown->y -= 2;
  int steps = 0;
  while (blown->alive && steps < 1000) {
    blown->Update();
    ++steps;
    if (blown->alive) {
      EXPECT_EQ(reports, 0);  // not while it flies
    }
  }
  EXPECT_EQ(blown->alive, 0);
  EXPECT_EQ(blown->y, kGround);
  EXPECT_GT(blown->x, 300);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(blown->frame, 21);

  TUnitPtr shot = Armed(kKindSoldier, 1, 500, 1000, 0);
  shot->alive = 4;
  shot->health = 1;
  shot->destroyedHandled = 1;  // as the hit leaves it
  shot->phase = static_cast<int32_t>(TimeMs());
  shot->Update();
  EXPECT_EQ(shot->alive, 4);  // still dying
  AdvanceClock(2001);
  shot->Update();
  shot->Update();
  EXPECT_EQ(shot->alive, 0);
  EXPECT_EQ(shot->health, 0);
  EXPECT_EQ(reports, 1);
}

TEST_F(GroundUnitTest, SoldiersTurnEngageAndStopWalking) {
  playerPlane = &plane_;
  plane_.x = 200;
  plane_.y = 400;
  TUnitPtr unit = Armed(kKindSoldier, 1, 300, 500, 400);
  unit->aiMode = kAiPatrol;
  unit->areaFrom = 0;
  unit->areaTo = 1000;
  unit->dir = -1;  // facing the aircraft
  unit->Update();  // finds it
  unit->Update();  // fires
  auto& soldier = static_cast<TSoldier&>(*unit);
  EXPECT_EQ(soldier.engaged, 1);
  ASSERT_EQ(projectiles.Size(), 1u);
  EXPECT_LT(projectiles.Items()[0]->vx, 0);
  EXPECT_LT(projectiles.Items()[0]->vy, 0);
  const double x = unit->x;
  unit->Update();
  EXPECT_DOUBLE_EQ(unit->x, x);  // engaged soldiers stand
}

// A moored (disabled) ship sinks too once destroyed: else it would float at
// its last health for ever and a target to sink it could never be met.
TEST_F(GroundUnitTest, ASinkingShipReachesTheBottomAndReportsOnce) {
  level_.groundY.assign(kLevelWidth, 640);  // river bed below the surface at 630
  for (const uint8_t mode : {kAiPatrol, kAiDisabled}) {
    reports = 0;
    const size_t smokeBefore = smokeEmitters.Size();
    TUnitPtr ship = Armed(kKindShip, 1, 300, 0, 0);
    ship->aiMode = mode;
    ship->contactPoints = std::make_unique<TContactPoints>();
    ship->contactPoints->SetupPoints(-15, 0, 15, 0);
    ship->def->hasContact = 1;
    ship->y = 630;
    ship->alive = 2;  // hit: sinking
    ship->health = 1;
    int steps = 0;
    while (ship->alive && steps < 1000) {
      ship->Update();
      ++steps;
    }
    EXPECT_EQ(ship->alive, 0) << "ai " << int{mode};
    EXPECT_GT(steps, 50);  // 0.1 pixel a step
    EXPECT_NEAR(ship->y, 640, 1);
    for (int i = 0; i < 10; ++i) ship->Update();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(smokeEmitters.Size(), smokeBefore + 1);
  }
}

TEST_F(GroundUnitTest, ASinkingShipIsNotSunkAgainByLaterHits) {
  TUnitPtr ship = AddUnit(kKindShip, 1, 300, 5);
  Fire(TProjectile::kBullet762, kOwnerPlayer, 250, 590, 10, 0, 10);
  for (int i = 0; i < 5; ++i) Step();
  ASSERT_EQ(ship->alive, 2);
  ASSERT_EQ(Live().vehiclesDestroyed, 1);
  // More bullets and a bomb on the wreck while it goes down.
  Fire(TProjectile::kBullet762, kOwnerPlayer, 250, 590, 10, 0, 10);
  Fire(TProjectile::kBomb, kOwnerPlayer, 300, 590, 0, 5, 100);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(Live().vehiclesDestroyed, 1);
  EXPECT_EQ(ship->alive, 2);
  EXPECT_EQ(ship->health, 1);
}

TEST_F(GroundUnitTest, DecorationsPauseBetweenLoopsInMissionTime) {
  TUnitPtr deco = Armed(kKindDecoration, 3, 300, 0, 0);
  deco->def->animSpeed = 150;
  deco->def->animDelay = 2000;
  deco->def->frameCount = 10;
  framesPerSecond = 75;  // two frames a step: a loop takes 5 steps
  deco->phase = -5000;
  int loops = 0;
  std::vector<uint32_t> loopStarts;
  for (missionTime = 0; missionTime < 7000; missionTime += 13) {
    const float before = deco->frame;
    deco->Update();
    if (deco->frame < before) {
      ++loops;
      loopStarts.push_back(missionTime);
    }
  }
  framesPerSecond = 0;
  ASSERT_GE(loops, 3);
  for (size_t i = 1; i < loopStarts.size(); ++i) {
    EXPECT_GE(loopStarts[i] - loopStarts[i - 1], 2000u);
    EXPECT_LE(loopStarts[i] - loopStarts[i - 1], 2100u);
  }
}

TEST_F(GroundUnitTest, StateCountsForTheTrace) {
  TUnitPtr patrol = Armed(kKindVehicle, 1, 100, 1000, 0);
  patrol->aiMode = kAiPatrol;
  Armed(kKindVehicle, 1, 200, 1000, 0);  // keeps ground
  Armed(kKindVehicle, 1, 300, 1000, 0)->falling = 1;
  Armed(kKindShip, 0, 400, 0, 0)->alive = 2;
  playerPlane = &plane_;
  plane_.x = 600;
  plane_.y = 400;
  TUnitPtr soldier = Armed(kKindSoldier, 1, 500, 1000, 400);
  soldier->Update();  // takes the aircraft as its target
  const TGroundStates s = CountGroundStates(level_);
  EXPECT_EQ(s.moving, 1);
  EXPECT_EQ(s.engaged, 1);
  EXPECT_EQ(s.falling, 1);
  EXPECT_EQ(s.sinking, 1);
}

}  // namespace
