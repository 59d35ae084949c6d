#include <gtest/gtest.h>

#include <cmath>

#include "gfx/graphics.h"
#include "world/parachute.h"
#include "world/player_plane.h"
#include "world_combat_fixture.h"

namespace {

using combat_test::CombatFixture;
using combat_test::Solid;

class ProjectileTest : public CombatFixture {};

TEST_F(ProjectileTest, BulletLeavesAfterFlyingMoreThan768Pixels) {
  TProjectilePtr bullet = Fire(TProjectile::kBullet762, kOwnerPlayer, 1000, 300, 16, 0, 10);
  float lastX = 0;
  int steps = 0;
  while (!projectiles.Empty() && steps < 100) {
    lastX = bullet->x;
    Step();
    ++steps;
  }
  EXPECT_EQ(steps, 49);       // 48 steps reach 1768, still in range
  EXPECT_EQ(lastX, 1768.0f);  // the last position it was seen at
}

TEST_F(ProjectileTest, ProjectilesLeaveAtTheScreenAndLevelBoundsAndUnderGround) {
  struct Case {
    const char* what;
    float x, y;
    bool gone;
  } const cases[] = {
      {"in the air", 1000, 300, false},
      {"above the top", 1000, 19, true},
      {"below the screen", 1000, 769, true},
      {"left of the level", -1, 300, true},
      {"right of the level", 6145, 300, true},
      {"10 px into the ground", 1000, kGround + 10, false},
      {"11 px into the ground", 1000, kGround + 11, true},
  };
  for (const Case& c : cases) {
    TProjectile p;
    p.x = c.x;
    p.y = c.y;
    p.startX = 1000;
    EXPECT_EQ(ProjectileGone(level_, p), c.gone) << c.what;
  }
}

TEST_F(ProjectileTest, BombFallsWithGravityAndPointsAlongItsPath) {
  TProjectilePtr bomb = Fire(TProjectile::kBomb, kOwnerPlayer, 1000, 100, 3, 1, 100);
  Step();
  EXPECT_FLOAT_EQ(bomb->x, 1003);
  EXPECT_FLOAT_EQ(bomb->y, 101);
  EXPECT_FLOAT_EQ(bomb->vy, 1.09f);
  EXPECT_NEAR(bomb->angle, std::atan2(-3.0, 1.09) * 180 / M_PI - 90, 1e-3);
  for (int i = 0; i < 200 && !projectiles.Empty(); ++i) Step();
  EXPECT_TRUE(projectiles.Empty());
  EXPECT_EQ(impactFlashes.Size(), 1u);  // it reached the ground and exploded
}

TEST_F(ProjectileTest, TracerFollowsItsBulletThenFadesAfterOneSecond) {
  TProjectilePtr bullet = Fire(TProjectile::kBullet23, kOwnerPlayer, 1000, 300, 16, 0, 25);
  TUnit gun;  // not on the level: the line keeps its start
  AddTracer(bullet, gun);
  for (int i = 0; i < 3; ++i) Step();
  DrawTracers(0);
  TTracer& t = *tracers.Items()[0];
  EXPECT_EQ(t.start.x, 1000);
  EXPECT_EQ(t.endX, 1048);
  projectiles.Clear();  // the bullet hit something: the line stays where it was
  missionTime = 1000;
  DrawTracers(0);
  EXPECT_EQ(t.endX, 1048);
  EXPECT_EQ(tracers.Size(), 1u);
  missionTime = 1001;
  DrawTracers(0);
  EXPECT_TRUE(tracers.Empty());
}

// The aircraft flies on behind its bullets: the line a round leaves must
// start at the guns in the nose and run forward, never back through the
// aircraft, whatever its facing and pitch.
TEST_F(ProjectileTest, PlayersTracerRunsForwardFromTheGunsAsTheAircraftFliesOn) {
  struct Case {
    int dir;
    float angle;
  } const cases[] = {{0, 0}, {1, 0}, {0, -30}, {1, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir << " angle " << c.angle);
    TPlayerPlane plane;
    plane.level = &level_;
    plane.dir = c.dir;
    plane.angle = c.angle;
    plane.planeX = 512;
    plane.planeY = 384;
    playerPlane = &plane;
    const double h = (180.0 * c.dir + c.angle) * M_PI / 180;
    const float dx = static_cast<float>(std::cos(h)), dy = static_cast<float>(std::sin(h));
    AddTracer(Fire(TProjectile::kBullet23, kOwnerPlayer, 512, 384, 16 * dx, 16 * dy, 25), plane);
    for (int i = 0; i < 12; ++i) {  // the bullet 192 px out, the aircraft 48
      Step();
      plane.planeX += 4 * dx;
      plane.planeY += 4 * dy;
    }
    ClearScreen();
    DrawTracers(0);
    PixmapPtr shot = GrabPixmap(0, 0, 1024, 768);
    // Any lit pixel within one pixel of the point `along` the heading from
    // the aircraft's centre.
    auto lit = [&](double along) {
      const int x = static_cast<int>(std::lround(plane.planeX + along * dx));
      const int y = static_cast<int>(std::lround(plane.planeY + along * dy));
      for (int v = y - 1; v <= y + 1; ++v)
        for (int u = x - 1; u <= x + 1; ++u)
          if (ReadPixel(*shot, u, v) & 0xFFFFFFu) return true;
      return false;
    };
    EXPECT_FALSE(lit(-30));  // tail
    EXPECT_FALSE(lit(0));    // centre
    EXPECT_FALSE(lit(28));   // behind the guns
    EXPECT_TRUE(lit(38));    // just ahead of them
    EXPECT_TRUE(lit(140));   // near the bullet
    projectiles.Clear();
    tracers.Clear();
    playerPlane = nullptr;
  }
}

TEST_F(ProjectileTest, CrateLandsAtTheGroundOfItsParachutesColumn) {
  for (int x = 1000; x < kLevelWidth; ++x) level_.groundY[static_cast<size_t>(x)] = 400;  // a cliff at x 1000
  auto crate = std::make_shared<TDecoration>();
  crate->def = std::make_shared<TGObject>();
  crate->def->pictures.image = Solid(20, 20, 10, 20);
  CreateParachute(crate, 1000.5f, 350);
  int steps = 0;
  while (!parachutes.Empty() && steps < 2000) {
    UpdateParachutes(level_);
    ++steps;
  }
  EXPECT_TRUE(parachutes.Empty());  // it sank below the ground after the landing
  ASSERT_EQ(level_.units.size(), 1u);
  EXPECT_EQ(level_.units[0], crate);
  EXPECT_EQ(crate->y, 400);
  EXPECT_EQ(crate->x, 1000.5);
  EXPECT_EQ(crate->alive, 1);
  EXPECT_EQ(crate->targetable, 1);
  EXPECT_EQ(crate->level, &level_);
}

}  // namespace
