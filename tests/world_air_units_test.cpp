// Air units: entering, flight and the pitch limit, the turn-around, the
// tasks of the five AI types, guns, going down, crashing, sinking and
// leaving, on the small battlefield of the combat fixture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "res/pak.h"
#include "scratch_folder.h"
#include "world/air_unit.h"
#include "world/parachute.h"
#include "world_combat_fixture.h"
#include "world_level_fixture.h"

namespace {

using combat_test::CombatFixture;

// Counts calls of the destruction callback. SetUp resets it, so each test sees only its own
// reports.
int reports = 0;
void CountReport(TUnit&, bool) { reports += 1; }

using TAirPtr = std::shared_ptr<TAirUnit>;

// The combat fixture's battlefield, with editor mode off, destruction reports counted, and a live
// player unit at full health. Aircraft treat it as the player only once a test sets playerPlane.
class AirUnitTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    editorMode = false;
    reports = 0;
    reportDestroyed = CountReport;
    player_.alive = 1;
    player_.health = 100;
  }
  void TearDown() override {
    // These globals are cleared so no later test calls this fixture's counter or points at its
    // player_ after it is destroyed.
    reportDestroyed = nullptr;
    playerPlane = nullptr;
    CombatFixture::TearDown();
  }

  // An aircraft at (x, y) flying level at `speed` px/s (150 = 2 px/step),
  // with a 69-frame strip as the Part's layout has it.
  TAirPtr Plane(uint8_t ai, uint8_t side, double x, double y, int dir, int speed = 150) {
    // A fresh definition per plane, so tests can add fire points to one plane's def without
    // affecting the others.
    auto def = std::make_shared<TGObject>();
    def->kind = kKindAircraft;
    def->side = side;
    def->flags = kDefHittable;
    def->maxHealth = 100;
    def->speed = speed;
    def->firepower = 5;
    def->fireInterval = 100;
    def->maxRange = 400;
    def->frameCount = 69;
    // Every frame is plain grey, 40 × 20 pixels, with its handle at the centre (20, 10).
    TPixmap strip(40 * 69, 20);
    strip.pixels.assign(strip.pixels.size(), 0xFF808080u);
    def->pictures.image = LoadAnimImage(strip, 40, 20, 0, 69, 0);
    SetImageHandle(*def->pictures.image, 20, 10);
    auto u = std::make_shared<TAirUnit>();
    u->def = def;
    u->level = &level_;
    u->x = x;
    u->y = y;
    u->dir = dir;
    u->health = 100;
    u->alive = 1;
    u->targetable = 1;
    u->aiMode = ai;
    // The height kept is 650 minus y, so a plane placed at y 300 holds 350. The entering test sets
    // 300 and expects y 350.
    u->flightHeight = static_cast<int32_t>(650 - y);
    // Only units in the level's list are updated by Tick.
    level_.units.push_back(u);
    return u;
  }

  // One simulation step of 13 ms on both clocks: timed actions, units,
  // parachutes.
  void Tick() {
    // Both the mission time and the harness clock advance, because timed actions and unit updates
    // may read either one.
    missionTime += 13;
    AdvanceClock(13);
    ProcessTimedActions();
    // A copy is walked because Update may remove units, such as aircraft that leave, or add them,
    // such as landed soldiers. A unit already removed earlier in the same step is skipped.
    const std::vector<TUnitPtr> all = level_.units;
    for (const TUnitPtr& u : all)
      if (std::find(level_.units.begin(), level_.units.end(), u) != level_.units.end()) u->Update();
    UpdateParachutes(level_);
  }

  // Counts the bombs currently in the projectile list.
  int Bombs() const {
    int n = 0;
    for (const auto& p : projectiles.Items()) n += p->kind == TProjectile::kBomb ? 1 : 0;
    return n;
  }

  TUnit player_;
};

TEST(AirAimingTest, HelpersFollowTheirFormulas) {
  // A fall of 200 pixels at 0.09 takes 67 steps, and a fall from height 0 still counts as 1 step.
  EXPECT_EQ(FallSteps(0.09, 200), 67);
  EXPECT_EQ(FallSteps(0.09, 0), 1);
  // The arc from 350 to 20 passes through 0, so 5 lies inside it. The end 20 does not, and a start
  // of -10 works like 350.
  EXPECT_TRUE(InArc(350, 20, 5));  // wraps through 0
  EXPECT_FALSE(InArc(350, 20, 20));
  EXPECT_TRUE(InArc(-10, 20, 0));
  EXPECT_FALSE(InArc(100, 200, 90));
  TUnit a, b;
  a.dir = 1;
  a.angle = 10;
  // Facing right at pitch 10 with 30 gives 160. Facing left at pitch -40 with 10 gives 330, kept
  // within 0..360.
  EXPECT_FLOAT_EQ(FacingAngle(a, 30), 160);
  a.dir = -1;
  a.angle = -40;
  EXPECT_FLOAT_EQ(FacingAngle(a, 10), 330);
  a.x = 0.9;
  b.x = 30.5;
  b.y = 40.7;
  // sqrt(29² + 40²) = sqrt(2441) ≈ 49.4, truncated to 49.
  EXPECT_EQ(Distance(a, b), 49);  // each difference truncated first: 29 and 40
}

// Planes entering from both edges are checked: x -100 flying right and x 6244 flying left.
TEST_F(AirUnitTest, EnteringAircraftWaitsUnseenThenAppearsAtCruiseHeight) {
  struct Edge {
    double x;
    int dir;
  };
  for (const Edge& e : {Edge{-100, 1}, Edge{6244, -1}}) {
    level_.units.clear();
    missionTime = 0;
    TAirPtr a = Plane(kAiBomber, 1, e.x, 0, e.dir);
    a->targetable = 0;
    a->appearDelay = 2;
    a->flightHeight = 300;
    while (missionTime + 13 < 2000) Tick();
    EXPECT_EQ(a->x, e.x) << "waits in place until its delay has run out";
    EXPECT_EQ(a->targetable, 0);
    Tick();
    EXPECT_EQ(a->targetable, 1);
    EXPECT_EQ(a->y, 350);
    EXPECT_EQ(a->x, e.x) << "the entering step does nothing else";
    Tick();
    EXPECT_NEAR(a->x, e.x + 2 * e.dir, 1e-6);
  }
}

// Starting level, 60 calls are more than enough to reach a 45-degree target. No single call may
// turn more than 1 degree.
TEST_F(AirUnitTest, PitchTurnsAtMostOneDegreePerStepTowardsThePoint) {
  struct Case {
    int dir;
    double px, py;
    float want;
  };
  // Right and down, left and down, level behind, up ahead.
  for (const Case& c :
       {Case{1, 1100, 400, 45}, Case{-1, 900, 400, -45}, Case{1, 700, 300, 0}, Case{-1, 900, 200, 45}}) {
    TAirUnit a;
    a.x = 1000;
    a.y = 300;
    a.dir = c.dir;
    a.angle = 0;
    for (int i = 1; i <= 60; ++i) {
      const float before = a.angle;
      a.SteerTowards(c.px, c.py);
      ASSERT_LE(std::abs(a.angle - before), 1.0f + 1e-5f);
    }
    EXPECT_NEAR(a.angle, c.want, 1e-3) << c.px << "," << c.py;
  }
}

// After one Tick the plane moves at 2 px per step. The turn must last 2000 to 2020 ms, reverse
// direction about 1000 ms in, and nearly stop at that point.
TEST_F(AirUnitTest, TurnAroundBrakesToAStandstillAtMidTurnAndRollsThroughItsFrames) {
  TAirPtr a = Plane(kAiBomber, 1, 3000, 300, 1);
  Tick();
  ASSERT_NEAR(a->vx, 2, 1e-5);
  const uint32_t start = missionTime;
  a->StartTurn(0);
  std::vector<int> frames;
  double slowest = 10;
  uint32_t reversedAt = 0;
  while (a->turning) {
    Tick();
    frames.push_back(static_cast<int>(a->frame));
    slowest = std::min(slowest, std::abs(static_cast<double>(a->vx)));
    if (!reversedAt && a->dir == -1) reversedAt = missionTime - start;
    ASSERT_LT(missionTime - start, 3000u);
  }
  EXPECT_GE(missionTime - start, 2000u);
  EXPECT_LE(missionTime - start, 2020u);
  EXPECT_NEAR(reversedAt, 1000, 13);
  EXPECT_LT(slowest, 0.1);
  EXPECT_EQ(a->turnScale, 1);
  // Right to left: frames 20..39, never backwards, then level facing left.
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end() - 1));
  EXPECT_GE(frames.front(), 20);
  EXPECT_GE(frames[frames.size() - 2], 38);
  Tick();
  // The step after the turn shows the level frame, moving left at full speed.
  EXPECT_EQ(a->frame, 0);
  EXPECT_NEAR(a->vx, -2, 1e-5);
}

// The first bomb may only fall between x 847 and 849. Later bombs follow 12.5 to 14.5 pixels
// apart, about seven 2-pixel steps.
TEST_F(AirUnitTest, BomberReleasesItsStickFromTheComputedPointAndTurnsHome) {
  // The Part's example: 200 px above the point at x 1000, 2 px per step.
  TAirPtr a = Plane(kAiBomber, 1, 800, 400, 1);
  a->targetX = 1000;
  a->targetY = 600;
  a->count = 3;
  std::vector<double> dropsAt;
  for (int i = 0; i < 200 && !a->leaving; ++i) {
    const int before = Bombs();
    Tick();
    if (Bombs() > before) dropsAt.push_back(a->x);
    if (dropsAt.empty()) {
      ASSERT_LE(a->x, 849) << "no bomb before x 847";
    }
  }
  ASSERT_EQ(dropsAt.size(), 3u);
  EXPECT_GT(dropsAt[0], 847);
  EXPECT_LE(dropsAt[0], 849);
  EXPECT_GT(dropsAt[1] - dropsAt[0], 12.5);
  EXPECT_LE(dropsAt[1] - dropsAt[0], 14.5);
  EXPECT_EQ(a->count, 0);
  EXPECT_EQ(a->alive, kAirCruising);
  // With its load gone, the bomber cruises and has a turn (SWAP_PLANE) scheduled.
  EXPECT_TRUE(IsScheduled("SWAP_PLANE", a.get()));
  const auto bomb = projectiles.Items().front();
  // The bomb takes the plane's side as its owner and the plane's 2 px/step as its vx.
  EXPECT_EQ(bomb->owner, 1);
  EXPECT_EQ(bomb->damage, 100);
  EXPECT_FLOAT_EQ(bomb->vx, 2);
}

TEST_F(AirUnitTest, DiveBomberDivesReleasesTwoBombsClimbsOutAndHeadsForTheEdgeBehind) {
  TAirPtr a = Plane(kAiDiveBomber, 1, 500, 300, 1);
  a->targetX = 1000;
  a->targetY = 600;
  a->count = 2;
  float steepest = 0;
  int i = 0;
  // Up to 3000 steps, about 39 s of mission time, are allowed for the whole dive, release and
  // climb.
  for (; i < 3000 && a->alive != kAirExit; ++i) {
    Tick();
    steepest = std::max(steepest, a->angle);
  }
  ASSERT_EQ(a->alive, kAirExit);
  EXPECT_EQ(Bombs(), 2);
  EXPECT_GT(steepest, 20) << "it dives at the point";
  EXPECT_EQ(a->leaving, 1);
  // It flew right, so the edge behind is the left one at x -100.
  EXPECT_EQ(a->waypointX, -100);
  EXPECT_EQ(a->turning, 1);
}

TEST_F(AirUnitTest, TransportDropsEachLoadTwentyFivePixelsApartStartingBeforeThePoint) {
  // Cargo kind 0 needs a soldier definition and picture. Both are written to a scratch loose-data
  // folder, and the unit def cache is cleared so the files are read from there.
  TScratchFolder data("air_data");
  const std::string savedLoose = LooseDataFolder();
  UnmountAll();
  RegisterPakStreams();
  SetLooseDataFolder(data.path().string());
  ClearUnitDefCache();
  TUnitDefFile soldier = level_test::Def(kKindSoldier, "gsoldier.png", 10, 20);
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(EncodeUnitDef(soldier, bytes, error)) << error;
  level_test::WriteBytes(data / "units/gsoldier.obj", bytes);
  ASSERT_TRUE(SavePixmapPng(level_test::Strip(10, 20, 1, 0xFF808080u), (data / "units/gsoldier.png").string(), 1));

  TAirPtr a = Plane(kAiTransport, 1, 800, 300, 1);
  a->targetX = 1000;
  a->targetY = 600;
  // Five loads, dropped one at a time as parachutes appear.
  a->count = 5;
  a->cargoKind = 0;
  std::vector<float> dropsAt;
  for (int i = 0; i < 300 && !a->leaving; ++i) {
    const size_t before = parachutes.Size();
    Tick();
    if (parachutes.Size() > before) dropsAt.push_back(parachutes.Items().back()->x);
  }
  ASSERT_EQ(dropsAt.size(), 5u);
  // The first drop lies before the target at 1000. Each following drop lies 25 to 27 pixels
  // further on.
  EXPECT_EQ(dropsAt[0], 926) << "75 pixels before the point";
  for (size_t k = 1; k < dropsAt.size(); ++k) {
    EXPECT_GT(dropsAt[k] - dropsAt[k - 1], 25);
    EXPECT_LE(dropsAt[k] - dropsAt[k - 1], 27);
  }
  const auto load = std::dynamic_pointer_cast<TSoldier>(parachutes.Items().front()->load);
  ASSERT_TRUE(load);
  EXPECT_EQ(load->dir, -1);
  EXPECT_EQ(load->aiMode, kAiKeepGround);
  // The paratroopers land and join the units as soldiers of their side.
  for (int i = 0; i < 3000 && parachutes.Size() > 0; ++i) Tick();
  int soldiers = 0;
  for (const TUnitPtr& u : level_.units) soldiers += dynamic_cast<TSoldier*>(u.get()) && u->alive ? 1 : 0;
  EXPECT_EQ(soldiers, 5);

  // The cache and the loose folder are restored, so no later test gets this scratch soldier.
  ClearUnitDefCache();
  SetLooseDataFolder(savedLoose);
}

TEST_F(AirUnitTest, FighterPatrolsAtAnAltitudeInsideItsBoxAndEngagesOnlyHostileAircraft) {
  // The patrol box spans x 800 to 2000 and heights 200 to 320. The first Tick picks an altitude
  // inside that range.
  TAirPtr f = Plane(kAiFighter, 1, 1000, 300, 1);
  f->patrolFrom = {800, 200};
  f->patrolTo = {2000, 320};
  Tick();
  EXPECT_GE(f->patrolAltitude, 200);
  EXPECT_LE(f->patrolAltitude, 320);

  // A friendly aircraft in range is left alone; the player's is attacked.
  TAirPtr own = Plane(kAiBomber, 1, 1200, 300, 1);
  // The side-1 bomber sits 200 px ahead, yet the fighter stays cruising.
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(f->alive, kAirCruising);
  // The player 200 px ahead at y 280 is attacked within two steps.
  player_.x = f->x + 200;
  player_.y = 280;
  playerPlane = &player_;
  Tick();
  Tick();
  EXPECT_EQ(f->alive, kAirAttacking);
  EXPECT_EQ(f->attackTarget.Get(), &player_);
  // The player is kept 150 px ahead for 60 steps, so guns in range fire enemy bullets.
  for (int i = 0; i < 60; ++i) {
    player_.x = f->x + 150;
    Tick();
  }
  int shots = 0;
  for (const auto& p : projectiles.Items()) shots += p->kind == TProjectile::kEnemyBullet ? 1 : 0;
  EXPECT_GT(shots, 0);

  // A side-0 fighter ignores the player and goes for the enemy bomber.
  TAirPtr ours = Plane(kAiFighter, 0, 1000, 300, 1);
  ours->patrolFrom = {800, 200};
  ours->patrolTo = {2000, 320};
  Tick();
  Tick();
  // Its target must be one of the side-1 aircraft, not the player.
  const TUnit* enemy = ours->attackTarget.Get();
  ASSERT_NE(enemy, nullptr);
  EXPECT_NE(enemy, &player_);
  EXPECT_EQ(enemy->def->side, 1);
}

TEST_F(AirUnitTest, FighterBelowTheFloorClimbsAndTurnsLateForATargetBehind) {
  // Placed at y 400 and already attacking, the fighter first climbs (negative pitch) instead of
  // shooting.
  TAirPtr f = Plane(kAiFighter, 1, 1000, 400, 1);
  f->alive = kAirAttacking;
  player_.x = 1200;
  player_.y = 400;
  playerPlane = &player_;
  f->attackTarget.Set(*f, &player_);
  Tick();
  EXPECT_LT(f->angle, 0) << "climbs towards y 225 instead of chasing";
  EXPECT_TRUE(projectiles.Empty());

  // Back at 300 and level, with the target 200 px behind it.
  f->y = 300;
  f->angle = 0;
  player_.x = 800;  // behind it
  Tick();
  // Finds the turn scheduled for this fighter. Its param must lie between the target's x and the
  // fighter's own x plus 200.
  const TTimedAction* swap =
      timedActions.FindFirst([&](const TTimedAction& a) { return a.name == "SWAP_PLANE" && a.target == f.get(); });
  ASSERT_NE(swap, nullptr);
  EXPECT_GE(swap->param, 800);
  EXPECT_LE(swap->param, 1200);
}

TEST_F(AirUnitTest, DefensiveGunsFireOnlyWhenMannedInRangeAndFromAGunWhoseArcHoldsTheTarget) {
  struct Case {
    const char* what;
    uint8_t fire;
    double targetDx;  // the player relative to the bomber, same height
    int arcFrom, arcTo;
    bool shoots;
  };
  // The bomber faces right (facing 180); the gun's arc is measured from the
  // facing towards the tail.
  const Case cases[] = {
      {"manned, tail gun, target behind", 1, -200, 150, 210, true},
      {"not manned", 0, -200, 150, 210, false},
      {"360 pixels away", 1, -360, 150, 210, false},
      {"arc faces forward", 1, -200, -30, 30, false},
  };
  for (const Case& c : cases) {
    ClearMissionLists();
    level_.units.clear();
    // Speed 0 keeps the bomber at x 1000, so only the gun's range and arc decide the outcome.
    TAirPtr b = Plane(kAiBomber, 1, 1000, 300, 1, 0);
    // One gun 5 px from the centre with the arc of this case.
    b->def->points.Add({"FIRE", 5, 0, c.arcFrom, c.arcTo});
    b->fire = c.fire;
    // A large mission time means the fire interval has long passed.
    missionTime = 100000;
    player_.x = 1000 + c.targetDx;
    player_.y = 300;
    playerPlane = &player_;
    Tick();
    // At most one shot is expected per case, since each case starts from empty mission lists.
    EXPECT_EQ(projectiles.Size(), c.shoots ? 1u : 0u) << c.what;
  }
}

// A fighter flies on behind the rounds of its forward guns: the line a round
// leaves starts at its nose, never back through its body; once the fighter
// is gone the line runs from where the round was fired again.
TEST_F(AirUnitTest, ForwardGunTracerRunsAheadOfTheNoseAsTheFighterFliesOn) {
  struct Case {
    int dir;
    float angle;
  } const cases[] = {{1, 0}, {-1, 0}, {1, 20}, {-1, -25}};
  for (const Case& c : cases) {
    // Four headings: right and left level, right pitched 20, left pitched -25.
    SCOPED_TRACE(testing::Message() << "dir " << c.dir << " angle " << c.angle);
    ClearMissionLists();
    level_.units.clear();
    TAirPtr f = Plane(kAiFighter, 1, 512, 384, c.dir);
    f->angle = c.angle;
    f->def->points.Add({"FIRE", -18, 0, 0, 0});  // the guns in the nose, 18 px forward of the centre
    // dx and dy form the unit vector along the fighter's heading, including its direction.
    const double dx = c.dir * std::cos(c.angle * M_PI / 180), dy = c.dir * std::sin(c.angle * M_PI / 180);
    player_.x = 512 + 300 * dx;  // straight ahead
    player_.y = 384 + 300 * dy;
    playerPlane = &player_;
    f->attackTarget.Set(*f, &player_);
    // One forward-gun shot at the player straight ahead leaves one tracer.
    f->GroundShot();
    ASSERT_EQ(tracers.Size(), 1u);
    // The fighter is moved by hand, 4 px per step along its heading, while the round flies 16.
    for (int i = 0; i < 12; ++i) {  // the round 192 px out, the fighter 48
      Step();
      f->x += 4 * dx;
      f->y += 4 * dy;
    }
    // Any lit pixel within two pixels of a point, with only the tracers
    // drawn (the line's start is kept in whole pixels).
    auto litAt = [](double x, double y) {
      // The screen is cleared and only the tracers are drawn, so any lit pixel belongs to a tracer
      // line.
      ClearScreen();
      DrawTracers(0);
      PixmapPtr shot = GrabPixmap(0, 0, 1024, 768);
      const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
      // A 5 × 5 square around the rounded point is checked, which covers the whole-pixel start of
      // the line.
      for (int v = py - 2; v <= py + 2; ++v)
        for (int u = px - 2; u <= px + 2; ++u)
          if (ReadPixel(*shot, u, v) & 0xFFFFFFu) return true;
      return false;
    };
    // The point `along` the heading from the fighter's centre.
    auto lit = [&](double along) { return litAt(f->x + along * dx, f->y + along * dy); };
    // Nothing may be lit at the tail, the centre, or short of the guns 18 px ahead.
    EXPECT_FALSE(lit(-15));  // tail
    EXPECT_FALSE(lit(0));    // centre
    EXPECT_FALSE(lit(15));   // behind the guns
    EXPECT_TRUE(lit(26));    // just ahead of the nose
    EXPECT_TRUE(lit(140));   // near the round
    level_.units.clear();    // shot down and gone
    f.reset();
    // With the fighter gone, the line starts again from the firing point at (512, 384).
    EXPECT_TRUE(litAt(512 + 30 * dx, 384 + 30 * dy)) << "the line runs from where the round was fired";
  }
}

TEST_F(AirUnitTest, ShotDownAircraftSpinsAndCrashesOnTheGroundReportedOnce) {
  TAirPtr a = Plane(kAiBomber, 1, 1000, 400, 1);
  // Zero health makes the next Tick start the fall and schedule PLANE_PIKE.
  a->health = 0;
  Tick();
  EXPECT_EQ(a->goingDown, 1);
  EXPECT_TRUE(IsScheduled("PLANE_PIKE", a.get()));
  // The loop ends when alive reads 0, so kAirWreck must be 0 for the next check.
  for (int i = 0; i < 3000 && a->alive; ++i) Tick();
  EXPECT_EQ(a->alive, kAirWreck);
  EXPECT_EQ(a->health, 0);
  EXPECT_FALSE(IsScheduled("PLANE_PIKE", a.get()));
  // The crash leaves exactly two explosions.
  EXPECT_EQ(explosions.Size(), 2u) << "a burning wreck and an explosion";
  const double restingX = a->x;
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_EQ(a->x, restingX);
  // Destruction is reported only once, even though the wreck is updated for 20 more steps.
  EXPECT_EQ(reports, 1);
}

TEST_F(AirUnitTest, AircraftInTheWaterIsReportedAtOnceAndSinksToTheBottom) {
  // Ground at 645 from x 900 to 1199 forms the lake.
  std::fill(level_.groundY.begin() + 900, level_.groundY.begin() + 1200, 645);  // a lake, surface at 630
  TAirPtr a = Plane(kAiBomber, 1, 1000, 629, 1);
  a->angle = 10;
  // Pitched 10 degrees down from just above the water, the plane reaches it within 10 steps.
  for (int i = 0; i < 10 && a->alive != kAirSinking; ++i) Tick();
  ASSERT_EQ(a->alive, kAirSinking);
  EXPECT_EQ(reports, 1);
  const double y = a->y;
  Tick();
  // It sinks 0.1 px per step.
  EXPECT_NEAR(a->y, y + 0.1, 1e-9);
  for (int i = 0; i < 300 && a->alive; ++i) Tick();
  EXPECT_EQ(a->alive, kAirWreck);
  // It comes to rest within 0.2 px below the lake bottom at 645.
  EXPECT_GT(a->y, 645);
  EXPECT_LT(a->y, 645.2);
  EXPECT_EQ(reports, 1);
}

TEST_F(AirUnitTest, BulletsInASinkingAircraftCreditNoSecondKill) {
  std::fill(level_.groundY.begin() + 900, level_.groundY.begin() + 1200, 645);  // a lake, surface at 630
  TAirPtr a = Plane(kAiBomber, 1, 1000, 626, 1);
  a->health = 5;
  a->angle = 10;
  // Shot down just above the surface: one kill, and it falls into the lake.
  Fire(TProjectile::kBullet762, kOwnerPlayer, static_cast<float>(a->x - 30), 624, 10, 0, 10);
  for (int i = 0; i < 5; ++i) Step();
  ASSERT_EQ(Live().aircraftDestroyed, 1);
  for (int i = 0; i < 300 && a->alive != kAirSinking; ++i) Tick();
  ASSERT_EQ(a->alive, kAirSinking);
  // Its tail still stands out of the water for the next bursts.
  for (int burst = 0; burst < 3; ++burst) {
    // Each burst aims 6 px above the sunk plane's centre, at the part still above the water.
    Fire(TProjectile::kBullet762, kOwnerPlayer, static_cast<float>(a->x - 30), static_cast<float>(a->y - 6), 10, 0, 10);
    for (int i = 0; i < 5; ++i) Step();
    Tick();
  }
  EXPECT_EQ(Live().aircraftDestroyed, 1);
  EXPECT_EQ(reports, 1);
}

TEST_F(AirUnitTest, OnlyAnAircraftWithItsTaskDoneLeavesAndIsCountedOnce) {
  // Past the right edge with its task done (leaving set), this plane is removed and counted.
  TAirPtr gone = Plane(kAiBomber, 1, 6250, 300, 1);
  gone->leaving = 1;
  // Without leaving set, this plane stays in the list even beyond the left edge. After 20 steps of
  // 2 px it is past x -130.
  TAirPtr stays = Plane(kAiBomber, 1, -105, 300, -1);
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_EQ(AirUnitsLeft(), 1);
  EXPECT_EQ(std::count(level_.units.begin(), level_.units.end(), gone), 0);
  EXPECT_EQ(std::count(level_.units.begin(), level_.units.end(), stays), 1);
  EXPECT_LT(stays->x, -130);
  // Clearing the mission lists also resets the count of planes that left.
  ClearMissionLists();
  EXPECT_EQ(AirUnitsLeft(), 0);
}

TEST_F(AirUnitTest, AntiTankMakesFourPassesAtASurvivorThenLeavesAwayFromWhereItCame) {
  // Unit id 7 gives the attacker its target. The last argument of 100000 here lets the tank
  // survive every pass.
  TUnitPtr tank = AddUnit(kKindVehicle, 0, 1500, 100000);
  tank->id = 7;
  TAirPtr a = Plane(kAiAntiTank, 1, 900, 450, 1);
  a->targetId = 7;
  a->count = 2;
  // Up to 20000 steps are allowed for the four passes and the exit.
  for (int i = 0; i < 20000 && a->alive != kAirExit; ++i) Tick();
  ASSERT_EQ(a->alive, kAirExit);
  EXPECT_EQ(a->passes, 4);
  EXPECT_EQ(a->leaving, 1);
  // It ends flying left, towards the edge at x -100.
  EXPECT_EQ(a->dir, -1);
  EXPECT_EQ(a->waypointX, -100);
  EXPECT_GT(tank->health, 0);
}

TEST_F(AirUnitTest, InTheEditorAircraftKeepTheirPlace) {
  editorMode = true;
  TAirPtr a = Plane(kAiFighter, 1, 1000, 300, 1);
  // With editor mode set, ten updates leave the position unchanged.
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(a->x, 1000);
  EXPECT_EQ(a->y, 300);
}

}  // namespace
