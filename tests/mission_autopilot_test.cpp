// The autopilot's reading of the battle: which enemy aircraft raid a
// defended unit, where the guns must point to hit a moving aircraft, and
// where the enemy's anti-aircraft guns reach.
#include <gtest/gtest.h>

#include <cmath>

#include "mission/autopilot.h"
#include "mission/autopilot_flak.h"
#include "world/air_unit.h"
#include "world/flak_gun.h"
#include "world_combat_fixture.h"

namespace {

using combat_test::CombatFixture;

class AutopilotRaidTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    missionTime = 1000;
    hq_ = AddUnit(kKindBuilding, 0, 1500);
    hq_->id = 900;
    hq_->group = 1;
    TTarget& defence = level_.targets[0];
    defence.kind = kTargetDefence;
    defence.group = 1;
    defence.count = 1;
  }

  // An enemy aircraft flying left at 110 px/s from x, aiming at (aimX, 560).
  TAirUnit& Aircraft(uint8_t aiMode, double x, int aimX, int aimId = 0) {
    TUnitPtr u = AddUnit(kKindAircraft, 1, x, 320);
    auto& a = static_cast<TAirUnit&>(*u);
    a.def->speed = 110;
    a.aiMode = aiMode;
    a.y = 230;
    a.dir = -1;
    a.count = 3;
    a.targetX = aimX;
    a.targetY = 560;
    a.targetId = aimId;
    return a;
  }

  TUnitPtr hq_;
};

TEST_F(AutopilotRaidTest, RaidersAreTheEnemyAircraftStillOnTheirWayToADefendedUnit) {
  TAirUnit& byId = Aircraft(kAiBomber, 4000, 0, 900);
  TAirUnit& byPoint = Aircraft(kAiDiveBomber, 3000, 1560);
  Aircraft(kAiBomber, 3500, 4200);     // aims elsewhere
  Aircraft(kAiFighter, 2500, 1500);    // fighters do not bomb
  Aircraft(kAiTransport, 2500, 1500);  // nor do transports
  Aircraft(kAiBomber, 2600, 1500).leaving = 1;
  Aircraft(kAiBomber, 2700, 1500).goingDown = 1;
  Aircraft(kAiBomber, 2800, 1500).count = 0;
  TAirUnit& waiting = Aircraft(kAiBomber, 6000, 1500);
  waiting.targetable = 0;
  waiting.appearDelay = 30;

  const std::vector<TRaider> raiders = Raiders(level_);
  ASSERT_EQ(raiders.size(), 3u);
  // Due first first: 1500 px at 110 px/s, 2500 px, then 29 s of waiting
  // beyond the edge and 4500 px.
  EXPECT_EQ(raiders[0].unit, &byPoint);
  EXPECT_NEAR(raiders[0].eta, 1440 / 110.0, 1e-9);
  EXPECT_EQ(raiders[1].unit, &byId);
  EXPECT_TRUE(raiders[1].entered);
  EXPECT_EQ(raiders[2].unit, &waiting);
  EXPECT_FALSE(raiders[2].entered);
  EXPECT_NEAR(raiders[2].eta, 29 + 4500 / 110.0, 1e-9);
}

TEST_F(AutopilotRaidTest, RaidersOnlyOfOpenStartedTargetsThatKeepTheirGroupAlive) {
  Aircraft(kAiBomber, 4000, 0, 900);
  ASSERT_EQ(Raiders(level_).size(), 1u);
  level_.targets[0].startTime = 5;  // starts after 5 s of mission time
  EXPECT_TRUE(Raiders(level_).empty());
  level_.targets[0].startTime = 0;
  level_.targets[0].state = 1;
  EXPECT_TRUE(Raiders(level_).empty());
  level_.targets[0].state = 0;
  // A Destroy target that fails when its group is destroyed keeps the group
  // alive as a Defence does; one that succeeds does not.
  level_.targets[0].kind = kTargetDestroy;
  level_.targets[0].outcome = 0;
  EXPECT_EQ(Raiders(level_).size(), 1u);
  level_.targets[0].outcome = 1;
  EXPECT_TRUE(Raiders(level_).empty());
  level_.targets[0].kind = kTargetDefence;
  hq_->health = 0;  // nothing left to defend
  hq_->alive = 0;
  EXPECT_TRUE(Raiders(level_).empty());
}

// A bullet fired at the pitch InterceptPitch gives, moving as projectiles
// move, passes through the target however the target moves.
TEST(AutopilotIntercept, TheBulletMeetsTheMovingTarget) {
  struct TCase {
    int facing;
    double tx, ty, tvx, tvy;
  } cases[] = {
      {1, 400, 300, -1.47, 0},  // ahead, above, coming closer
      {1, 380, 420, 1.47, 0},   // ahead, below, flying away
      {-1, -390, 250, -1.47, 0.3},
      {1, 200, 100, 2.27, -0.5},
  };
  for (const TCase& c : cases) {
    const double pitch = InterceptPitch(0, 350, c.facing, c.tx, c.ty, c.tvx, c.tvy);
    const double rad = pitch * 3.14159265358979 / 180;
    const double bvx = 16 * std::cos(rad) * c.facing, bvy = -16 * std::sin(rad);
    // Both move in straight lines: the closest approach of the two.
    const double rx = c.tx, ry = c.ty - 350, vx = c.tvx - bvx, vy = c.tvy - bvy;
    const double closest = std::fabs(rx * vy - ry * vx) / std::hypot(vx, vy);
    EXPECT_LT(closest, 0.5) << "target at " << c.tx << "," << c.ty;
  }
  EXPECT_NEAR(InterceptPitch(0, 300, 1, 300, 300, 0, 0), 0, 1e-9);
  EXPECT_NEAR(InterceptPitch(0, 300, -1, -100, 200, 0, 0), 45, 1e-9);
}

class AutopilotGunsTest : public CombatFixture {
 protected:
  // A manned anti-aircraft cannon of `side` at x.
  TUnitPtr Gun(uint8_t side, double x) {
    auto def = std::make_shared<TGObject>();
    def->kind = kKindVehicle;
    def->subKind = 2;
    def->side = side;
    def->firepower = 30;
    def->maxRange = 620;
    TUnitPtr gun = CreateUnitForDef(def);
    gun->x = x;
    gun->y = kGround;
    gun->health = 100;
    gun->alive = 1;
    gun->aiMode = 1;
    level_.units.push_back(gun);
    return gun;
  }
};

TEST_F(AutopilotGunsTest, EnemyGunsReachAsFarAsTheirRangeFromJustBelowTheirHandle) {
  TUnitPtr gun = Gun(1, 3000);
  ASSERT_NE(dynamic_cast<TFlakGun*>(gun.get()), nullptr);
  Gun(0, 1000);                    // our own gun is no threat
  AddUnit(kKindVehicle, 1, 2000);  // nor is a tank

  const std::vector<TGunReach> guns = EnemyGuns(level_);
  ASSERT_EQ(guns.size(), 1u);
  EXPECT_TRUE(UnderFire(guns, 3000, kGround + 15 - 619));
  EXPECT_FALSE(UnderFire(guns, 3000, kGround + 15 - 621));
  EXPECT_TRUE(UnderFire(guns, 3000 + 619, kGround + 15));
  EXPECT_FALSE(UnderFire(guns, 3000 + 650, kGround + 15));
  EXPECT_TRUE(UnderFire(guns, 3000 + 650, kGround + 15, 40));
  gun->aiMode = 0;  // unmanned
  EXPECT_TRUE(EnemyGuns(level_).empty());
  gun->aiMode = 1;
  gun->health = 0;  // destroyed
  gun->alive = 0;
  EXPECT_TRUE(EnemyGuns(level_).empty());
}

}  // namespace
