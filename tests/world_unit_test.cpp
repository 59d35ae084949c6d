/*
 * Tests unit behaviour on a bare TLevel: hostility between sides, target search, animation frames,
 * the on-screen check, the destruction path, drawing and the choice of class by kind. Def builds a
 * definition with ranges 100..500, full health 100 and two FIRE sequences, and Unit makes a live,
 * targetable unit of it at y 600 and appends it to level.units, the list FindTarget walks. Tests
 * that set the globals playerPlane or reportDestroyed set them back to null before they end, since
 * the units they point to or capture do not outlive the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/process_state.h"
#include "gfx/backbuffer.h"
#include "gfx/render.h"
#include "world/level.h"
#include "world/unit_classes.h"

namespace {

TGObjectPtr Def(uint8_t kind, uint8_t side, int minRange = 100, int maxRange = 500) {
  auto def = std::make_shared<TGObject>();
  def->kind = kind;
  def->side = side;
  def->minRange = minRange;
  def->maxRange = maxRange;
  def->maxHealth = 100;
  // FIRE appears twice, 2..12 and 20..30, so a lookup shows whether it takes the first or the last
  // match; DAMAGED is the single frame 7.
  def->sequences = {{"FIRE", 2, 12}, {"DAMAGED", 7, 7}, {"FIRE", 20, 30}};
  return def;
}

TUnitPtr Unit(TLevel& level, uint8_t kind, uint8_t side, double x) {
  TUnitPtr u = CreateUnitForDef(Def(kind, side));
  u->level = &level;
  u->x = x;
  u->y = 600;
  u->health = 100;
  u->alive = 1;
  u->targetable = 1;
  level.units.push_back(u);
  return u;
}

TEST(UnitTest, HostilityFollowsTheSideTableAndOnlySideOneAttacksThePlayer) {
  TLevel level;
  // Rows are the shooter's side and columns the target's: sides 0 and 2 are hostile to side 1
  // only, side 1 to 0 and 2, and side 3 to none.
  const bool want[4][4] = {
      {false, true, false, false},   // USSR
      {true, false, true, false},    // the enemy
      {false, true, false, false},   // allied
      {false, false, false, false},  // neutral
  };
  TUnitPtr player = CreateUnitForDef(Def(kKindBuilding, 1));  // its own side does not matter
  playerPlane = player.get();
  for (uint8_t a = 0; a < 4; ++a) {
    TUnitPtr shooter = Unit(level, kKindVehicle, a, 0);
    for (uint8_t b = 0; b < 4; ++b)
      EXPECT_EQ(shooter->IsHostileTo(*Unit(level, kKindVehicle, b, 0)), want[a][b]) << int(a) << " -> " << int(b);
    // Only a side 1 shooter treats the player as hostile.
    EXPECT_EQ(shooter->IsHostileTo(*player), a == 1) << int(a) << " -> player";
  }
  playerPlane = nullptr;
}

TEST(UnitTest, FindTargetTakesTheFirstHostileStrictlyInRange) {
  enum Want { kNone, kTarget, kPlayer };
  struct Case {
    const char* what;
    uint8_t shooterSide;
    uint8_t kind;
    double dx;  // target position relative to the shooter (facing right)
    bool wantGround, wantAir, includePlayer, frontOnly;
    double playerDx;  // 0: no player in the level
    Want want;
  } const cases[] = {
      {"ahead in range", 1, kKindVehicle, 300, true, false, false, true, 0, kTarget},
      {"straight behind, front only", 1, kKindVehicle, -300, true, false, false, true, 0, kNone},
      {"behind, any direction", 1, kKindVehicle, -300, true, false, false, false, 0, kTarget},
      {"exactly at the minimum range", 1, kKindVehicle, 100, true, false, false, false, 0, kNone},
      {"exactly at the maximum range", 1, kKindVehicle, 500, true, false, false, false, 0, kNone},
      {"aircraft when only ground wanted", 1, kKindAircraft, 300, true, false, false, false, 0, kNone},
      {"aircraft when air wanted", 1, kKindAircraft, 300, false, true, false, false, 0, kTarget},
      {"loose objects are never targets", 1, kKindLooseObject, 300, true, true, false, false, 0, kNone},
      {"the player first, for the enemy", 1, kKindVehicle, 300, true, false, true, false, -200, kPlayer},
      {"the player behind a front-only gun", 1, kKindVehicle, 300, true, false, true, true, -200, kTarget},
      {"the player out of range", 1, kKindVehicle, 300, true, false, true, false, 600, kTarget},
      {"never the player for USSR", 0, kKindVehicle, 300, true, false, true, false, 200, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLevel level;
    TUnitPtr shooter = Unit(level, kKindVehicle, c.shooterSide, 1000);
    // The target is always of the side the shooter's side is hostile to.
    TUnitPtr target = Unit(level, c.kind, c.shooterSide == 1 ? 0 : 1, 1000 + c.dx);
    if (c.shooterSide == 0 && c.want == kNone) target->def->side = 3;
    TUnitPtr player;
    if (c.playerDx != 0) {
      player = CreateUnitForDef(Def(kKindBuilding, 0));
      player->x = 1000 + c.playerDx;
      player->alive = 1;
      playerPlane = player.get();
    }
    // The flags are, in order: ground wanted, air wanted, player included, front only. Both range
    // limits are strict, so targets exactly 100 or 500 away are skipped.
    TUnit* found = shooter->FindTarget(c.wantGround, c.wantAir, c.includePlayer, c.frontOnly);
    playerPlane = nullptr;
    EXPECT_EQ(found, c.want == kTarget ? target.get() : (c.want == kPlayer ? player.get() : nullptr));
  }
}

TEST(UnitTest, FindTargetSkipsWrecksSinkingAndUntargetableUnitsAndTakesListOrderNotTheNearest) {
  TLevel level;
  TUnitPtr shooter = Unit(level, kKindVehicle, 0, 1000);
  TUnitPtr wreck = Unit(level, kKindVehicle, 1, 1150);
  wreck->alive = 0;
  TUnitPtr entering = Unit(level, kKindAircraft, 1, 1150);
  entering->targetable = 0;
  TUnitPtr sinkingShip = Unit(level, kKindShip, 1, 1160);
  sinkingShip->alive = 2;  // going under: destroyed already
  TUnitPtr sinkingAircraft = Unit(level, kKindAircraft, 1, 1170);
  sinkingAircraft->alive = 10;
  TUnitPtr far = Unit(level, kKindVehicle, 1, 1450);
  TUnitPtr near = Unit(level, kKindVehicle, 1, 1200);
  // The wreck, the untargetable aircraft and the two sinking units are 150..170 away, so they
  // would be chosen if they were not skipped. "far", 450 away, comes before "near" in the list and
  // wins.
  EXPECT_EQ(shooter->FindTarget(true, true, false, false), far.get());
}

TEST(UnitTest, AnimFrameUsesTheFirstSequenceOfTheNameAndClampsThePhase) {
  TLevel level;
  TUnitPtr u = Unit(level, kKindVehicle, 0, 0);
  // The first FIRE runs 2..12, so 2 + 10 * 0.55 = 7.5 truncates to 7; 1.5 clamps to 12 and -1 to
  // 2.
  EXPECT_EQ(u->AnimFrame("FIRE", 0.55f), 7);  // 2 + 10 * 0.55, truncated
  EXPECT_EQ(u->AnimFrame("FIRE", 1.5f), 12);
  EXPECT_EQ(u->AnimFrame("FIRE", -1), 2);
  EXPECT_EQ(u->AnimFrame("MISSING", 0.5f), 0);
}

TEST(UnitTest, IsOnScreenNeedsPartOfTheImageInsideTheScreen) {
  TLevel level;
  level.scrollX = -1000;
  TUnitPtr u = Unit(level, kKindVehicle, 0, 0);
  u->def->pictures.image = std::make_shared<TImage>();
  u->def->pictures.image->width = 40;  // half width 20
  struct {
    double x;
    bool want;
  } const cases[] = {{980, false}, {981, true}, {2043, true}, {2044, false}};
  for (const auto& c : cases) {
    u->x = c.x;
    EXPECT_EQ(u->IsOnScreen(), c.want) << c.x;
  }
}

TEST(UnitTest, ADestroyedUnitBecomesAWreckAndIsReportedOnce) {
  TLevel level;
  TUnitPtr u = Unit(level, kKindVehicle, 1, 300);
  level.scrollX = -100;
  static std::vector<TUnit*> reports;
  reports.clear();
  reportDestroyed = [](TUnit& unit, bool destroyed) {
    if (destroyed) reports.push_back(&unit);
  };
  u->Update();
  // Screen x is 300 + (-100) = 200.
  EXPECT_EQ(u->screenX, 200);
  EXPECT_EQ(u->alive, 1);
  u->health = 0;
  u->Update();
  // The second update must not report the unit again; it stays a wreck on the DAMAGED frame.
  u->Update();
  reportDestroyed = nullptr;
  EXPECT_EQ(u->alive, 0);
  EXPECT_EQ(u->destroyedHandled, 1);
  EXPECT_EQ(u->frame, 7);  // the "DAMAGED" frame
  EXPECT_EQ(reports, std::vector<TUnit*>{u.get()});
}

TEST(UnitTest, DrawShowsTheFrameAndInDebugModeTheHealthBarAndWheels) {
  TLevel level;
  level.scrollX = -100;
  TUnitPtr u = Unit(level, kKindVehicle, 1, 300);
  u->y = 400;
  u->health = 50;
  TPixmap strip(20, 10);
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 10; ++y) WritePixel(strip, x, y, x < 10 ? 0xFF0000FFu : 0xFFFF0000u);
  // The two 10 x 10 frames are blue then red. The handle (5, 10) puts the bottom centre of the
  // frame on the unit, so the red frame 1 covers (200, 395).
  u->def->pictures.image = LoadAnimImage(strip, 10, 10, 0, 2, 0);
  SetImageHandle(*u->def->pictures.image, 5, 10);
  u->frame = 1.9f;  // drawn as frame 1
  u->contactPoints = std::make_unique<TContactPoints>();
  u->contactPoints->pointA.world = {150, 300};
  u->contactPoints->pointA.contact = 1;
  u->contactPoints->pointB.world = {250, 300};
  auto pixel = [](int x, int y) { return ReadPixel(*GrabPixmap(x, y, 1, 1), 0, 0) & 0xFFFFFFu; };
  const bool savedDebug = debugInfo;
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    // A grey fill makes any pixel the draw leaves untouched read as 0x808080.
    SDL_FillRect(BackBufferSurface(), nullptr, 0xFF808080u);
    debugInfo = debug;
    u->Draw();
    EXPECT_EQ(pixel(200, 395), 0xFF0000u);                      // frame 1 at screen x 200
    // Health 50 of 100 fills half the debug bar green and leaves the other half black.
    EXPECT_EQ(pixel(190, 370), debug ? 0x00FF00u : 0x808080u);  // half the bar is green
    EXPECT_EQ(pixel(210, 370), debug ? 0x000000u : 0x808080u);  // the rest black
    EXPECT_EQ(pixel(200, 300), debug ? 0xFFFF00u : 0x808080u);  // line between the wheels
    EXPECT_EQ(pixel(150, 300), debug ? 0xFF0000u : 0x808080u);  // a wheel in contact
    EXPECT_EQ(pixel(251, 301), debug ? 0x00FF00u : 0x808080u);  // one in the air
  }
  int r, g, b;
  GetColor(r, g, b);
  // All three channels at 255 means the draw colour is white again after the yellow, red and green
  // debug drawing.
  EXPECT_EQ(r + g + b, 3 * 255);  // the render state is left as found
  debugInfo = savedDebug;
}

TEST(UnitTest, ClassesFollowKindAndSubKind) {
  struct {
    uint8_t kind, subKind;
    const char* want;
  } const cases[] = {{0, 3, "TDecoration"}, {1, 0, "TLooseObject"}, {2, 0, "TBuilding"},
                     {2, 1, "TAirfield"},   {3, 1, "TVehicle"},     {3, 2, "TFlakGun"},
                     {4, 5, "TAirUnit"},    {5, 0, "TShip"},        {6, 0, "TSoldier"}};
  for (const auto& c : cases) {
    TGObjectPtr def = Def(c.kind, 0);
    def->subKind = c.subKind;
    // The class depends on kind and, for kinds 2 and 3, on subKind; kind 7 has no class and gives
    // null.
    EXPECT_STREQ(CreateUnitForDef(def)->ClassName(), c.want);
  }
  EXPECT_EQ(CreateUnitForDef(Def(7, 0)), nullptr);
}

}  // namespace
