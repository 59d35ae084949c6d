// The player's aircraft: engines and throttle, thrust, fire, pitch, turning
// around, the camera at the level's ends, airfields, landing and crashes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "base/mission_clock.h"
#include "gfx/collision.h"
#include "gfx/input.h"
#include "profile/user.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/mission_targets.h"
#include "world/player_plane.h"
#include "world/timed_actions.h"
#include "world/unit_classes.h"
#include "world/unit_def_writer.h"

namespace {

constexpr int kGround = 600;

TPixmap Filled(int w, int h, uint32_t argb) {
  TPixmap p(w, h);
  std::fill(p.pixels.begin(), p.pixels.end(), argb);
  return p;
}

// The aircraft's silhouette: a body 18 px high across the middle of each
// 80 x 60 frame, above the wheels.
ImagePtr Silhouette() {
  TPixmap p(160, 60);
  for (int y = 21; y < 39; ++y)
    for (int x = 0; x < 160; ++x) p.pixels[static_cast<size_t>(y * 160 + x)] = 0xFF000000u;
  ImagePtr image = LoadAnimImage(p, 80, 60, 0, 2);
  SetImageHandle(*image, 40, 30);
  return image;
}

class PlaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level_ = std::make_unique<TLevel>();
    level_->waterLevel = 0;
    level_->groundY.assign(kLevelWidth, kGround);
    user_ = CreateUser();
    user_->arcade = 0;
    user_->plane.FQ = 1.5f;
    user_->plane.HPE = 200;
    user_->plane.HPP = 600;
    user_->plane.WB = 6;
    user_->plane.WG23 = 3;
    user_->plane.WG762 = 3;
    user_->planesInMission = 2;
    SetCurrentUser(user_);
    timedActions.Clear();
    missionTime = 0;
    ResetInput();
    RegisterPlaneActions();
    plane_ = std::make_unique<TPlayerPlane>();
    plane_->level = level_.get();
    plane_->maskImage = Silhouette();
    playerPlane = plane_.get();
    ResetCollisions(0);
    StartTargets(*level_);
  }
  void TearDown() override {
    StopTargets();
    playerPlane = nullptr;
    homeAirfield = nullptr;
    plane_.reset();
    timedActions.Clear();
    ClearTimedActionHandlers();
    SetCurrentUser(nullptr);
    ResetInput();
  }

  // One simulation step as the mission takes it.
  // The ground layer holds the ground line as a band under the screen.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ResetCollisions(0);
      CollideRect(0, static_cast<float>(level_->groundY[0]), 1024, 200, 0, 1, nullptr);
      missionTime += 13;
      ProcessTimedActions();
      plane_->Update();
    }
  }
  void Tap(int key) {
    InputKeyEvent(key, true);
    InputKeyEvent(key, false);
  }

  // A unit of kind/sub-kind with a plain opaque picture, handle at its bottom centre.
  TUnit* AddUnit(uint8_t kind, uint8_t subKind, uint8_t side, double x, int w, int h, int32_t flags = 0) {
    auto def = std::make_shared<TGObject>();
    def->kind = kind;
    def->subKind = subKind;
    def->side = side;
    def->flags = flags;
    def->pictures.image = LoadImage(Filled(w, h, 0xFF808080u));
    SetImageHandle(*def->pictures.image, static_cast<float>(w) / 2, static_cast<float>(h));
    TUnitPtr unit = CreateUnitForDef(def);
    unit->x = x;
    unit->y = kGround;
    unit->health = 100;
    unit->alive = 1;
    unit->level = level_.get();
    level_->units.push_back(unit);
    return unit.get();
  }
  TUnit* AddAirfield(double x, uint8_t side = 0) { return AddUnit(kKindBuilding, 1, side, x, 400, 12); }

  // In level flight high above the ground, engines running at `speed`.
  void Flying(double speed, int dir = 0) {
    plane_->alive = 1;
    plane_->dir = dir;
    plane_->angle = 0;
    plane_->planeX = 512;
    plane_->planeY = 300;
    level_->scrollX = -2000;
    plane_->gearDown = 0;
    plane_->engineOn = 1;
    plane_->speed = speed;
    plane_->targetThrust = static_cast<float>(speed);
    plane_->fuel = 100;
    plane_->hull = 600;
    plane_->leftEngine = plane_->rightEngine = 200;
    plane_->sortieStarted = 1;
    plane_->turning = 0;
    plane_->turnFrame = 0;
    plane_->turnScale = 1;
    timedActions.Clear();
  }

  std::unique_ptr<TLevel> level_;
  UserPtr user_;
  std::unique_ptr<TPlayerPlane> plane_;
};

TEST_F(PlaneTest, EngineStartThrottleUpAndDecayWithTheEngineOff) {
  AddAirfield(700);
  PlaceAtAirfield(*plane_, nullptr);
  plane_->fuel = 10;
  Tap(user_->keys.engine);
  Step(1);
  EXPECT_EQ(plane_->engineOn, 0);  // the engines turn over for 3150 ms first
  while (!plane_->engineOn && missionTime < 5000) Step();
  EXPECT_NEAR(static_cast<double>(missionTime), 3150, 26);
  Tap(user_->keys.high);
  Step();
  EXPECT_FLOAT_EQ(plane_->targetThrust, kThrustHigh);
  EXPECT_EQ(plane_->throttle, 2);

  // From standstill in the air, the nose held level.
  Flying(0);
  plane_->targetThrust = kThrustHigh;
  plane_->goingDown = 1;
  int steps = 0;
  while (plane_->speed < kThrustHigh && steps < 1000) {
    Step();
    ++steps;
  }
  EXPECT_NEAR(steps, 334, 2);
  plane_->goingDown = 0;
  Tap(user_->keys.engine);  // off again
  Step();
  const double before = plane_->speed;
  Step();
  EXPECT_EQ(plane_->engineOn, 0);
  EXPECT_NEAR(before - plane_->speed, 0.003, 1e-9);
}

TEST_F(PlaneTest, ThrustPowerFollowsTheEnginesWhenTheTableSaysSo) {
  struct Case {
    float sf;
    int left, right;
    float power;
  } cases[] = {{0, 200, 200, 100}, {1, 200, 200, 133}, {1, 0, 200, 66.5f}, {0, 50, 0, 100}, {1, 100, 100, 66.5f}};
  for (const Case& c : cases) {
    Flying(3);
    user_->plane.SF = c.sf;
    plane_->leftEngine = c.left;
    plane_->rightEngine = c.right;
    plane_->targetThrust = 5;
    plane_->goingDown = 1;  // dead engines would otherwise send it down first
    Step();
    EXPECT_NEAR(plane_->thrustPower, c.power, 1e-3) << c.sf << " " << c.left << " " << c.right;
  }
}

TEST_F(PlaneTest, AnEngineAtHundredCatchesFire) {
  for (int health : {100, 101}) {
    Flying(4);
    plane_->fireSoundOn = 0;
    plane_->leftEngine = health;
    Step();
    EXPECT_EQ(plane_->fireSoundOn, health <= 100 ? 1 : 0) << health;
  }
}

// The better engine decides: below 75 % of HPE the aircraft trails smoke,
// darker the worse it is, and black and dense once both engines are dead.
TEST_F(PlaneTest, ADamagedEngineTrailsSmokeInFlight) {
  ConnectEffects();
  struct Case {
    int left, right;
    bool smokes;
    int shade;
    float density;
  } cases[] = {{200, 150, false, 0, 0}, {149, 100, true, 253, 0.4f}, {50, 0, true, 85, 0.4f}, {0, 0, true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    smokeEmitters.Clear();
    plane_->smoke.reset();
    Flying(4);
    plane_->leftEngine = c.left;
    plane_->rightEngine = c.right;
    Step();
    ASSERT_EQ(plane_->smoke != nullptr, c.smokes);
    if (!c.smokes) continue;
    EXPECT_EQ(smokeEmitters.Size(), 1u);
    EXPECT_EQ(plane_->smoke->red, c.shade);
    EXPECT_FLOAT_EQ(plane_->smoke->density, c.density);
  }
  smokeEmitters.Clear();
  plane_->smoke.reset();
}

TEST_F(PlaneTest, TurnAroundTakesSixThousandOverSpeedAndIsRefusedOnTheGroundOrBeforeTakeOff) {
  Flying(2);
  plane_->StartTurn();
  ASSERT_EQ(plane_->turning, 1);
  const uint32_t start = missionTime;
  float smallestVx = 10;
  while (plane_->turning && missionTime - start < 10000) {
    Step();
    smallestVx = std::min(smallestVx, std::fabs(plane_->vx));
  }
  EXPECT_NEAR(static_cast<double>(missionTime - start), 3000, 14);
  EXPECT_EQ(plane_->dir, 1);
  EXPECT_LT(smallestVx, 0.2f);  // the aircraft stands still in x at mid-turn
  EXPECT_FLOAT_EQ(plane_->turnScale, 1);

  Flying(2);
  plane_->sortieStarted = 0;
  plane_->StartTurn();
  EXPECT_EQ(plane_->turning, 0);
  Flying(2);
  plane_->wheels.pointB.contact = 1;
  plane_->StartTurn();
  EXPECT_EQ(plane_->turning, 0);
}

TEST_F(PlaneTest, ClimbReachesThirtyDegreesInAboutFortyThreeStepsThenFades) {
  Flying(5);
  plane_->planeY = 500;
  InputKeyEvent(user_->keys.up, true);
  int steps = 0;
  while (plane_->angle > -30 && steps < 200) {
    Step();
    ++steps;
  }
  EXPECT_NEAR(steps, 43, 1);
  Step(60);
  const float late = plane_->angle;
  Step();
  EXPECT_GT(plane_->angle, -45);
  EXPECT_LT(late - plane_->angle, 0.35f);  // slower than the 0.7 per step of the first part
  InputKeyEvent(user_->keys.up, false);
}

TEST_F(PlaneTest, CameraStopsAtBothEndsAndTheAircraftTurnsAtTheScreenEdges) {
  struct Case {
    int dir;
    float scroll;
    float end;
    double edge;
  } cases[] = {{0, -5100, -5119, 774}, {1, -20, 0, 250}};
  for (const Case& c : cases) {
    Flying(5, c.dir);
    plane_->angle = 0;
    level_->scrollX = c.scroll;
    int steps = 0;
    while (!plane_->turning && steps < 500) {
      Step();
      ++steps;
    }
    EXPECT_FLOAT_EQ(level_->scrollX, c.end);
    EXPECT_TRUE(plane_->turning);
    EXPECT_NEAR(plane_->planeX, c.edge, 5);
    EXPECT_NEAR(plane_->x, plane_->planeX - level_->scrollX, 1e-6);
  }
}

TEST_F(PlaneTest, PlacementFacesTheLongerSideAndLoadsAFixedLoad) {
  struct Case {
    double x;
    double planeX;
    float scroll;
    int dir;
    float angle;
  } cases[] = {{700, 512, -38, 0, -12}, {400, 250, 0, 0, -12}, {4000, 512, -3638, 1, 12}, {5600, 631, -5119, 1, 12}};
  for (const Case& c : cases) {
    level_->units.clear();
    TUnit* field = AddAirfield(c.x);
    level_->hangar.noHangarOnStart = 1;
    level_->hangar.fuelCells = 20;
    level_->hangar.boxes23mm = 2;
    plane_->hull = 3;
    hangarShown = true;
    PlaceAtAirfield(*plane_, nullptr);
    EXPECT_EQ(homeAirfield, field);
    EXPECT_DOUBLE_EQ(plane_->planeX, c.planeX) << c.x;
    EXPECT_FLOAT_EQ(level_->scrollX, c.scroll) << c.x;
    EXPECT_EQ(plane_->dir, c.dir);
    EXPECT_FLOAT_EQ(plane_->angle, c.angle);
    EXPECT_DOUBLE_EQ(plane_->planeY, kGround - 7);
    EXPECT_EQ(plane_->hull, 600);
    EXPECT_FLOAT_EQ(plane_->fuel, 20);
    EXPECT_EQ(plane_->ammo23, 30);
    EXPECT_FALSE(hangarShown);
  }
}

// A level's fixed load goes aboard as it stands up to what the hangar could
// load (a full tank, the bomb and box places); a damaged one is held there.
TEST_F(PlaneTest, FixedLoadIsHeldToWhatTheHangarCouldLoad) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int fuelCells, bombs, boxes23, boxes762;
    float fuel;
    int loadedBombs, rounds23, rounds762;
  } cases[] = {{12, 3, 1, 2, 12, 3, 15, 60},
               {160, 40, 30, 30, 20, 6, 45, 90},
               {kMax, kMax, kMax, kMax, 20, 6, 45, 90},
               {-5, -1, kMin, kMin, 0, 0, 0, 0}};
  AddAirfield(700);
  for (const Case& c : cases) {
    THangarSettings& stock = level_->hangar;
    stock.noHangarOnStart = 1;
    stock.fuelCells = c.fuelCells;
    stock.bombs = c.bombs;
    stock.boxes23mm = c.boxes23;
    stock.boxes762mm = c.boxes762;
    PlaceAtAirfield(*plane_, nullptr);
    EXPECT_FLOAT_EQ(plane_->fuel, c.fuel) << c.fuelCells;
    EXPECT_EQ(plane_->bombs, c.loadedBombs) << c.bombs;
    EXPECT_EQ(plane_->ammo23, c.rounds23) << c.boxes23;
    EXPECT_EQ(plane_->ammo762, c.rounds762) << c.boxes762;
    EXPECT_EQ(stock.bombs, c.bombs) << "the stock is not reduced";
  }
}

// Once settled, a parked aircraft stays on both wheels step after step,
// facing either way, with the engines off or idling.
TEST_F(PlaneTest, ParkedAircraftRestsOnBothWheels) {
  for (const double airfieldX : {700.0, 300.0}) {
    for (const int engine : {0, 1}) {
      level_->units.clear();
      AddAirfield(airfieldX);
      PlaceAtAirfield(*plane_, nullptr);
      plane_->engineOn = static_cast<uint8_t>(engine);
      Step(40);
      const float angle = plane_->angle;
      const double y = plane_->planeY;
      for (int i = 0; i < 200; ++i) {
        Step();
        ASSERT_TRUE(plane_->BothWheelsDown()) << "airfield " << airfieldX << " engine " << engine << " step " << i;
      }
      EXPECT_EQ(plane_->angle, angle);
      EXPECT_EQ(plane_->planeY, y);
      EXPECT_EQ(plane_->alive, 1);
      EXPECT_EQ(plane_->hull, 600);
      EXPECT_EQ(plane_->sortieStarted, 0);
    }
  }
}

TEST_F(PlaneTest, DepartureCountsOnceAndLandingSamplesDamageAndPlacesAgain) {
  TUnit* home = AddAirfield(700);
  TUnit* second = AddAirfield(2000);
  level_->targets[0].kind = kTargetSecondAirfield;
  PlaceAtAirfield(*plane_, nullptr);
  ASSERT_EQ(homeAirfield, home);
  for (int i = 0; i < 2; ++i) {  // lifted off the strip twice: one departure
    plane_->planeY = kGround - 60;
    plane_->UpdateAirfields();
  }
  EXPECT_EQ(user_->liveCounters.sorties, 1);
  EXPECT_EQ(plane_->sortieStarted, 1);

  // Rolling out on the home strip: engine off, slow, both wheels down.
  plane_->planeY = kGround - 7;
  plane_->hull = 300;
  plane_->wheels.pointA.contact = plane_->wheels.pointB.contact = 1;
  plane_->speed = 0.6;
  plane_->UpdateAirfields();
  EXPECT_EQ(user_->flight.damageSamples, 0);  // still too fast
  plane_->speed = 0.4;
  plane_->UpdateAirfields();
  EXPECT_EQ(user_->flight.damageSamples, 1);
  EXPECT_NEAR(user_->flight.maxDamage, 30, 1e-4);  // 100 - (300 + 400) * 100 / 1000
  EXPECT_EQ(plane_->sortieStarted, 0);             // placed again
  EXPECT_EQ(plane_->hull, 600);
  EXPECT_EQ(level_->targets[0].state, 0);  // the first airfield reports nothing

  plane_->planeX = second->x + level_->scrollX;
  plane_->sortieStarted = 1;
  plane_->wheels.pointA.contact = plane_->wheels.pointB.contact = 1;
  plane_->UpdateAirfields();
  EXPECT_EQ(homeAirfield, second);
  EXPECT_EQ(level_->targets[0].state, 1);
}

TEST_F(PlaneTest, ArcadeApproachWindowStartsTheLandingSequence) {
  user_->arcade = 1;
  TUnit* field = AddAirfield(3000);
  Flying(3);
  level_->scrollX = -2000;
  plane_->angle = 5;
  plane_->planeX = field->x - 2000 - 230;
  plane_->planeY = field->y - 50;
  plane_->UpdateAirfields();
  EXPECT_EQ(plane_->autoSequence, 10);
  plane_->autoSequence = 0;
  plane_->planeY = field->y - 30;  // below the window
  plane_->UpdateAirfields();
  EXPECT_EQ(plane_->autoSequence, 0);
  plane_->planeY = field->y - 50;
  plane_->speed = kThrustHigh;  // the window takes any speed
  plane_->UpdateAirfields();
  EXPECT_EQ(plane_->autoSequence, 10);
}

// The landing sequence: low throttle and the gear, the engines stop as the
// gear locks down, then only coasting and the sequence's brake slow the
// aircraft (0.003 each per step).
TEST_F(PlaneTest, LandingSequenceStopsTheEnginesWithTheGearAndBrakesByTheRule) {
  user_->arcade = 1;
  user_->plane.SG = 0;
  TUnit* field = AddAirfield(3000);
  Flying(4);
  level_->scrollX = static_cast<float>(512 - field->x + 230);
  plane_->planeY = field->y - 60;
  Step(2);  // the window starts the sequence, its first state sets it going
  ASSERT_EQ(plane_->autoSequence, 11);
  EXPECT_EQ(plane_->targetThrust, kThrustLow);
  int steps = 0;
  while (!plane_->gearDown && steps++ < 100) {
    EXPECT_TRUE(plane_->engineOn);
    Step();
  }
  ASSERT_TRUE(plane_->gearDown);
  Step();  // the step after the gear locks: engines off, braking
  EXPECT_FALSE(plane_->engineOn);
  EXPECT_EQ(plane_->autoSequence, 12);
  EXPECT_GT(plane_->speed, kThrustLow);  // still well above low throttle's speed
  for (int i = 0; i < 50 && plane_->speed > 0.5; ++i) {
    const double before = plane_->speed;
    Step();
    EXPECT_NEAR(before - plane_->speed, 0.006, 1e-9) << "step " << i;
  }
}

TEST_F(PlaneTest, WheelsTouchingDownOutsideAnAirfieldOrTooFast) {
  struct Case {
    const char* what;
    bool onAirfield;
    double speed;
    bool alive;
    bool hullLost;
  } cases[] = {{"slow off the strip", false, 3.5, false, true},
               {"slow on the strip", true, 3.5, true, false},
               {"fast on the strip", true, 3.6, true, true}};
  for (const Case& c : cases) {
    level_->units.clear();
    TUnit* field = AddAirfield(3000);
    Flying(c.speed);
    user_->planesInMission = 2;
    plane_->gearDown = 1;
    plane_->engineOn = 0;
    plane_->targetThrust = 0;
    plane_->wheels.SetupPoints(-19, 4, 11, 11);
    plane_->planeX = (c.onAirfield ? field->x : 1000) + level_->scrollX;
    plane_->planeY = kGround - 8;  // the wheels reach the ground
    plane_->vx = 2;
    plane_->vy = 1;
    plane_->GroundContact();
    if (plane_->hull < 1) plane_->Crash(kCrashGround);
    EXPECT_EQ(plane_->alive != 0, c.alive) << c.what;
    EXPECT_EQ(plane_->hull < 600, c.hullLost) << c.what;
  }
}

TEST_F(PlaneTest, CrashOnTheGroundOrInTheWaterCostsAnAircraftAndPlacesTheNext) {
  level_->targets[1].kind = kTargetWithoutLoss;
  TUnit* home = AddAirfield(700);
  struct Case {
    int groundY;
    int waterLevel;
    int kindOnMissionEnd;
  } cases[] = {{kGround, 0, kCrashGround}, {700, 20, kCrashWater}};
  for (const Case& c : cases) {
    level_->groundY.assign(kLevelWidth, c.groundY);
    level_->waterLevel = static_cast<uint8_t>(c.waterLevel);
    Flying(4);
    plane_->planeY = 560;
    plane_->angle = 30;  // diving into it
    user_->planesInMission = 1;
    for (int i = 0; i < 100 && plane_->alive; ++i) Step();
    ASSERT_EQ(plane_->alive, 0);
    EXPECT_EQ(user_->planesInMission, 0);
    EXPECT_EQ(level_->targets[1].state, 2);
    EXPECT_FLOAT_EQ(plane_->fuel, 0);
    EXPECT_TRUE(IsScheduled("PLANE_DEAD", nullptr));
    Step(5000 / 13 + 2);
    EXPECT_EQ(user_->missionResult, 2);  // none left: the mission is lost
    user_->missionResult = 0;
    timedActions.Clear();
  }
  // With an aircraft left, the next one stands on the first airfield.
  level_->groundY.assign(kLevelWidth, kGround);
  level_->waterLevel = 0;
  Flying(4);
  plane_->planeY = 590;
  plane_->angle = 30;
  user_->planesInMission = 2;
  for (int i = 0; i < 100 && plane_->alive; ++i) Step();
  ASSERT_EQ(plane_->alive, 0);
  Step(5000 / 13 + 2);
  EXPECT_EQ(plane_->alive, 1);
  EXPECT_EQ(homeAirfield, home);
  EXPECT_EQ(user_->planesInMission, 1);
  EXPECT_EQ(user_->missionResult, 0);
}

TEST_F(PlaneTest, DestroyedInTheAirGoesDownInASpinUntilItHitsTheGround) {
  Flying(1);
  plane_->planeY = 400;
  plane_->hull = 0;
  plane_->Crash(kCrashInAir);
  EXPECT_EQ(plane_->goingDown, 1);
  EXPECT_EQ(plane_->hull, 1);
  EXPECT_EQ(plane_->gearDown, 0);
  EXPECT_GE(plane_->speed, 0.5);
  EXPECT_TRUE(IsScheduled("PIKE", nullptr));
  for (int i = 0; i < 2000 && plane_->alive; ++i) Step();
  EXPECT_EQ(plane_->alive, 0);
  EXPECT_FALSE(IsScheduled("PIKE", nullptr));
  EXPECT_EQ(plane_->goingDown, 0);
}

TEST_F(PlaneTest, RammingASolidUnitDamagesItAndCountsARamOnlyAtExactlyZero) {
  for (int health : {150, 200}) {
    level_->units.clear();
    user_->flight.rams = 0;
    TUnit* tank = AddUnit(kKindVehicle, 0, 1, 2000 + 512, 40, 30, kDefSolid);
    tank->health = health;
    Flying(3);
    plane_->planeY = kGround - 20;
    EXPECT_EQ(plane_->GroundContact(), kCrashSolidUnit);
    EXPECT_EQ(plane_->hull, 0);
    EXPECT_EQ(tank->health, health - 200);
    EXPECT_EQ(user_->flight.rams, health == 200 ? 1 : 0);
  }
}

TEST_F(PlaneTest, ArcadeLandingOnOurStrip) {
  // Entering the approach window at any height within it, the automatic
  // landing ends on our 800 px strip: from any speed when the gear brakes,
  // up to 3.5 without the gear's drag. A fast approach without it touches
  // down above 3.5, and the wheels destroy the aircraft.
  user_->arcade = 1;
  struct Case {
    int gearDrag;
    double speed;
    double height;  // above the strip
    int dir;
    bool lands;
  } cases[] = {{1, 2, 40, 0, true}, {1, 2, 70, 1, true},   {1, 4, 37, 0, true},  {1, 4, 70, 1, true},
               {1, 5, 37, 1, true}, {1, 5, 70, 0, true},   {0, 2, 37, 0, true},  {0, 2, 70, 1, true},
               {0, 3, 55, 0, true}, {0, 3.5, 71, 1, true}, {0, 5, 37, 0, false}, {0, 5, 70, 1, false}};
  for (const Case& c : cases) {
    level_->units.clear();
    TUnit* field = AddUnit(kKindBuilding, 1, 0, 4800, 800, 12);
    plane_ = std::make_unique<TPlayerPlane>();
    plane_->level = level_.get();
    plane_->maskImage = Silhouette();
    playerPlane = plane_.get();
    user_->plane.SG = static_cast<float>(c.gearDrag);
    user_->planesInMission = 2;
    Flying(c.speed, c.dir);
    user_->flight = TFlightRecord{};
    plane_->wheels.SetupPoints(c.dir ? -13 : -18, c.dir ? 11 : 4, c.dir ? 18 : 13, c.dir ? 4 : 11);
    level_->scrollX = static_cast<float>(512 - field->x + (c.dir ? -230 : 230));
    plane_->planeY = field->y - c.height;
    int steps = 0;
    while (user_->flight.damageSamples == 0 && plane_->alive && steps++ < 3000) Step();
    const std::string what = "gear drag " + std::to_string(c.gearDrag) + ", speed " + std::to_string(c.speed) +
                             ", height " + std::to_string(c.height) + ", dir " + std::to_string(c.dir);
    EXPECT_EQ(user_->flight.damageSamples, c.lands ? 1 : 0) << what;
    EXPECT_EQ(plane_->alive, c.lands ? 1 : 0) << what;
    if (c.lands) {
      EXPECT_FLOAT_EQ(user_->flight.maxDamage, 0) << what;
      EXPECT_EQ(homeAirfield, field) << what;
      EXPECT_TRUE(placedByLanding) << what;
    }
  }
}

// A level with a fixed load opens no hangar at the start or for a new
// aircraft, but does after a landing unless it forbids that too: the
// mission ends from the hangar, so it could never end won otherwise.
TEST_F(PlaneTest, AFixedLoadOpensTheHangarOnlyAfterALanding) {
  struct Case {
    uint8_t onStart, onLand;
    bool landed, skips;
  } cases[] = {{1, 0, false, true},  {1, 0, true, false}, {1, 1, true, true},
               {0, 0, false, false}, {0, 1, true, false}, {0, 1, false, false}};
  AddAirfield(700);
  for (const Case& c : cases) {
    level_->hangar.noHangarOnStart = c.onStart;
    level_->hangar.noHangarOnLand = c.onLand;
    PlaceAtAirfield(*plane_, nullptr, c.landed);
    EXPECT_EQ(SkipsHangar(level_->hangar), c.skips)
        << "on start " << int{c.onStart} << ", on land " << int{c.onLand} << ", landed " << c.landed;
  }
}

// Through the automatic take-off roll the aircraft stays on its wheels (it
// used to rise a fraction of a pixel each step and be snapped back a whole
// pixel, flickering on the strip) and climbs away without ever sinking on
// screen.
TEST_F(PlaneTest, TakeOffRollStaysOnTheWheelsUntilLiftOff) {
  user_->arcade = 1;
  for (const double airfieldX : {700.0, 4000.0}) {
    level_->units.clear();
    AddAirfield(airfieldX);
    PlaceAtAirfield(*plane_, nullptr);
    plane_->fuel = 100;
    Step(5);  // settled on the strip
    plane_->autoSequence = 1;
    const double rest = plane_->planeY;
    long lastRow = std::lround(rest);
    int steps = 0, liftOff = 0;
    while (plane_->autoSequence != 0 && steps < 900) {
      Step();
      ++steps;
      const long row = std::lround(plane_->planeY);
      ASSERT_LE(row, lastRow) << "airfield " << airfieldX << " step " << steps;
      // Well before the lift-off the aircraft sits still on the strip.
      if (steps < 350) {
        ASSERT_EQ(plane_->planeY, rest) << "airfield " << airfieldX << " step " << steps;
      }
      if (plane_->AnyWheelDown()) liftOff = steps;
      lastRow = row;
    }
    EXPECT_EQ(plane_->autoSequence, 0) << "airfield " << airfieldX;
    // Where the aircraft has always left the ground: about 2.6 speed.
    EXPECT_NEAR(liftOff, 416, 2) << "airfield " << airfieldX;
    EXPECT_EQ(plane_->alive, 1);
  }
}

}  // namespace
