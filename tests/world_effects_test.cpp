/*
 * Exercises the mission effects on the combat fixture's battlefield. Unit health decides whether a
 * smoke emitter appears and how it looks. Emitters puff and age as DrawSmoke runs. Wrecks,
 * explosions, flak bursts and impact flashes leave their shared lists once their time runs out,
 * explosion frames follow the elapsed time, and floating texts age only while they are on the
 * screen. Each test fills the global effect lists, advances the fixture clock or missionTime, and
 * then calls the draw functions, which is where the tests check the aging and removal.
 */
#include <gtest/gtest.h>

#include "gfx/graphics.h"
#include "world_combat_fixture.h"

namespace {

using combat_test::CombatFixture;
using combat_test::Solid;

class EffectsTest : public CombatFixture {};

TEST_F(EffectsTest, DamagedUnitsSmokeFromBelow75PercentAndBlackWhenDestroyed) {
  // Smoke starts below 75 health. At 74 the shade is 251 and at 50 it is 170. A destroyed unit
  // (-7) gets shade 0, 20000 ms puffs and a finite 120000 ms duration, while living units get -1.
  struct Case {
    int health;
    bool smokes;
    int shade;
    int puffLife, duration;
  } const cases[] = {
      {75, false, 0, 0, 0},
      {74, true, 251, 5000, -1},
      {50, true, 170, 5000, -1},
      {-7, true, 0, 20000, 120000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    TUnitPtr u = AddUnit(kKindVehicle, 1, 1000, c.health);
    // alive is set to 1 even in the -7 case, so the black smoke comes from the negative health
    // alone.
    u->alive = 1;
    u->UpdateSmoke();
    ASSERT_EQ(u->smoke != nullptr, c.smokes);
    if (!c.smokes) continue;
    // Negative health is clamped to 0 when the smoke is set up.
    EXPECT_EQ(u->health, std::max(c.health, 0));
    EXPECT_EQ(u->smoke->red, c.shade);
    EXPECT_EQ(u->smoke->blue, c.shade);
    EXPECT_EQ(u->smoke->puffLife, c.puffLife);
    EXPECT_EQ(u->smoke->duration, c.duration);
  }
  // Three of the four cases smoke, and each of those emitters joins the shared list once.
  EXPECT_EQ(smokeEmitters.Size(), 3u);
}

TEST_F(EffectsTest, SmokeEmitterPuffsAgesAndLeavesTheListWhenEmpty) {
  TUnitPtr u = AddUnit(kKindVehicle, 1, 1000, 50);
  u->UpdateSmoke();
  TSmokeEmitterPtr smoke = u->smoke;
  // The first draw puffs at once.
  DrawSmoke();
  ASSERT_EQ(smoke->puffs.size(), 1u);
  AdvanceClock(100);
  DrawSmoke();  // a standing source puffs every 375 ms
  EXPECT_EQ(smoke->puffs.size(), 1u);
  // 100 + 300 = 400 ms have now passed since the first puff, which is more than 375, so a second
  // puff appears.
  AdvanceClock(300);
  DrawSmoke();
  EXPECT_EQ(smoke->puffs.size(), 2u);
  EXPECT_LT(smoke->puffs[0].y, kGround);  // puffs rise
  u->y = kPlayfieldBottom;                // the source sank under the water: no new puffs
  // 5001 ms outlasts the 5000 ms puff life of a 50-health emitter, so every puff expires and the
  // empty emitter is dropped from the list.
  AdvanceClock(5001);
  DrawSmoke();
  EXPECT_TRUE(smoke->puffs.empty());
  EXPECT_TRUE(smokeEmitters.Empty());
  u->UpdateSmoke();  // the unit keeps its spent emitter and smokes no more
  EXPECT_EQ(u->smoke, smoke);
  EXPECT_TRUE(smokeEmitters.Empty());
}

TEST_F(EffectsTest, BurningWreckOnlyAboveTheWaterAndEffectsExpire) {
  // The wreck at 629 lies above the surface at 630 and adds a fire to explosions; the one at 630
  // adds nothing.
  AddBurningWreck(level_, 1000, 629);
  AddBurningWreck(level_, 1000, 630);  // the water surface
  EXPECT_EQ(explosions.Size(), 1u);
  AddExplosion(500, 500, nullptr);
  AddFlakBurst(0, 500, 300);
  // Impact flashes run on missionTime, while the other effects run on the fixture clock.
  missionTime = 0;
  AddImpactFlash(500, 600);
  missionTime = 200;
  AdvanceClock(1500);
  DrawExplosions(0);
  DrawFlakBursts(0);
  DrawImpactFlashes(0);
  // At 1500 ms both the fire and the explosion are present, and the flash created at mission time
  // 0 survives at 200.
  EXPECT_EQ(explosions.Size(), 2u);
  EXPECT_EQ(impactFlashes.Size(), 1u);
  missionTime = 201;
  AdvanceClock(1);
  DrawExplosions(0);
  DrawImpactFlashes(0);
  EXPECT_EQ(explosions.Size(), 1u);  // the fire burns for 20 s
  EXPECT_TRUE(impactFlashes.Empty());
  // The flak burst is gone at 1501 + 13500 = 15001 ms, and the fire at 20001 ms.
  AdvanceClock(13500);
  DrawFlakBursts(0);
  EXPECT_TRUE(flakBursts.Empty());
  AdvanceClock(5000);
  DrawExplosions(0);
  EXPECT_TRUE(explosions.Empty());
}

TEST_F(EffectsTest, ExplosionPlaysItsFramesAtTheImpact) {
  // Frame k of the strip is filled with grey level 10 * k.
  TPixmap strip(10 * 19, 10);
  // Frame f takes columns f*10 to f*10+9 of the 190-pixel-wide strip.
  for (int f = 0; f < 19; ++f)
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        strip.pixels[static_cast<size_t>(y * 190 + f * 10 + x)] = 0xFF000000u | (10u * f) << 8;
  ImagePtr image = LoadAnimImage(strip, 10, 10, 0, 19, 0);
  // The handle sits at the frame's centre, so each frame is centred on the impact point.
  SetImageHandle(*image, 5, 5);
  AddExplosion(300, 200, image);
  // The explosion at x 300 is drawn at screen x 300 - 100 = 200, which is where the pixel is
  // grabbed.
  const float scrollX = -100;
  const struct {
    uint32_t atMs;
    uint32_t frame;
  } steps[] = {{0, 0}, {750, 8}, {1499, 16}};
  uint32_t clock = 0;
  for (const auto& s : steps) {
    AdvanceClock(s.atMs - clock);
    clock = s.atMs;
    ClearScreen();
    DrawExplosions(scrollX);
    PixmapPtr shot = GrabPixmap(200, 200, 1, 1);
    // Only the green byte is compared, because it carries 10 times the frame number.
    EXPECT_EQ(ReadPixel(*shot, 0, 0) & 0xFF00u, (10u * s.frame) << 8) << s.atMs;
  }
}

TEST_F(EffectsTest, FloatingTextAgesOnlyWhileOnTheScreen) {
  AddFloatingText("x2", 2000, 300);
  AdvanceClock(8000);
  // At scroll 0 the text at x 2000 is off the screen, so the 8000 ms do not age it and its y stays
  // at 300.
  DrawFloatingTexts(0);  // off the screen: kept
  ASSERT_EQ(floatingTexts.Size(), 1u);
  EXPECT_EQ(floatingTexts.Items()[0]->y, 300);
  // At scroll -1500 the text is drawn at screen x 500, and it is gone after this single draw.
  DrawFloatingTexts(-1500);
  EXPECT_TRUE(floatingTexts.Empty());
}

}  // namespace
