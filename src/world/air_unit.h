#pragma once
// Computer-flown aircraft of both sides: they enter from an edge after a
// delay, fly at their definition's speed with the pitch changing at most 1
// degree per step, turn around with a roll that brakes them to a standstill,
// carry out the task of their AI type (bomber, dive bomber, fighter,
// transport, anti-tank), fire forward and defensive guns, spin down when
// shot, crash or sink, and leave over an edge once their task is done.
#include <cstdint>
#include <memory>

#include "world/ground_unit.h"

struct TTimedAction;
struct TTimedActionStep;

// aiMode values of aircraft, named as in the editor.
enum : uint8_t { kAiBomber = 0, kAiDiveBomber = 1, kAiFighter = 2, kAiTransport = 3, kAiAntiTank = 4 };

// `alive` values of aircraft: the stage of the task.
enum : uint8_t {
  kAirWreck = 0,
  kAirCruising = 1,
  kAirAttacking = 2,
  kAirClimbing = 3,  // dive bomber climbing out; fighter going home
  kAirExit = 4,      // heading for the edge
  kAirSinking = 10,
};

// Departure lines: an aircraft with its task done is gone beyond these.
constexpr int kAirLeftEdge = -110;
constexpr int kAirRightEdge = 6254;

// Fighters fight only above this y and climb back to kFighterCeiling.
constexpr double kFighterFloor = 350;
constexpr double kFighterCeiling = 225;

// The angle of an aircraft at (x, y) after one step of steering towards
// (px, py): a degree a step at most.
float SteeredAngle(double x, double y, float angle, double px, double py);

class TAirUnit : public TUnit {
 public:
  void Update() override;
  void OnDestroyed() override;
  void Draw() override;
  const char* ClassName() const override { return "TAirUnit"; }
  bool IsAirUnit() const override { return true; }
  double ReachAlong(double px, double py, double dx, double dy) const override;

  // Slots appended after the base class's, in this order.
  virtual void Shoot();
  virtual void GroundShot();
  virtual void SelfDefence();
  virtual void DropLoad();
  virtual void DropBomb();
  virtual void StartTurn(int32_t delay);
  virtual void UpdateFrame();
  virtual void SteerTowards(double px, double py);

  // One step of a running turn-around ("SWAP_PLANE_PHASE2").
  void TurnStep(TTimedAction& action, const TTimedActionStep& step);

  // The cruise y.
  double CruiseY() const { return 650.0 - flightHeight; }
  // The attack point counts as set when either coordinate is non-zero.
  bool HasAttackPoint() const { return targetX != 0 || targetY != 0; }

  int32_t lastDropX = 0;
  uint8_t turning = 0;
  int32_t turnFrame = 0;
  float turnScale = 1;
  uint8_t goingDown = 0;
  float heading = 0;
  int32_t pikeSlot = 0;
  int32_t patrolAltitude = 0;
  int32_t waypointX = 0;
  int32_t lastDefenceShot = 0;
  TTargetRef attackTarget;
  int32_t passes = 0;
  uint8_t leaving = 0;

 private:
  // Entering, sinking and the editor: true when the step ends there.
  bool WaitOrSink();
  // Hit by enough damage: starts the spin.
  void StartSpin();
  // True when the aircraft met the ground or the water this step.
  bool MetGroundOrWater();
  // Gone over the edge with the task done; true when it left the level.
  bool Depart();
  void FollowAttackTarget();
  // The tasks of the five AI types (air_unit_tasks.cpp).
  void RunTask();
  void BomberTask();
  void DiveBomberTask();
  void FighterTask();
  void TransportTask();
  void AntiTankTask();
  // Bombers and dive bombers: the x past which the stick is released.
  int32_t BombDropX() const;
  bool Passed(int32_t dropX) const;
  // Bombers and transports: releases along a level run, then home.
  void ReleaseRun(int32_t firstX, double spacing, void (TAirUnit::*release)());
  // A forward-gun shot along `a` (plus the spread) from the first muzzle.
  std::shared_ptr<TProjectile> FireForward(float a);
};

// Part of the aiming helpers of aircraft (AngleTo, FacingAngle, AngleDiff
// are the ground units'): the facing direction turned by `offset` degrees
// towards the tail, as guns' arcs are given.
float FacingAngle(const TUnit& u, float offset);
// Whether direction `v` lies strictly inside the arc lo..hi (degrees,
// wrapping through 360).
bool InArc(float lo, float hi, float v);
// Whole-pixel distance between two units.
int Distance(const TUnit& a, const TUnit& b);
// Steps a bomb with no vertical speed needs to fall `h` pixels under
// gravity `g` per step (at least 1).
int FallSteps(double g, int h);

// Aircraft that left over an edge since the mission started.
int AirUnitsLeft();

// How many aircraft are in each stage right now, per side, for the trace.
struct TAirStates {
  int entering[4] = {};  // waiting for their delay at an edge
  int cruising[4] = {};
  int attacking[4] = {};
  int climbing[4] = {};
  int exiting[4] = {};
  int leaving[4] = {};  // task done, on the way out
  int turning[4] = {};
  int goingDown[4] = {};
  int sinking[4] = {};
  int wrecks[4] = {};
};
TAirStates CountAirStates(const TLevel& level);
