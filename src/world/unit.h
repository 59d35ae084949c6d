#pragma once
// The unit base class: every placed unit and the player's aircraft. The
// virtual operations keep a fixed slot order that subclasses extend.
#include <cstdint>
#include <memory>
#include <string>

#include "base/point.h"
#include "world/contact_points.h"
#include "world/unit_def.h"

struct TLevel;
class TSmokeEmitter;

class TUnit {
 public:
  TUnit() = default;
  TUnit(const TUnit&) = delete;
  TUnit& operator=(const TUnit&) = delete;
  virtual ~TUnit();

  // Slot order matters: subclasses override and append in this order.
  virtual int32_t AnimFrame(const std::string& name, float t);
  virtual void Update();
  virtual void OnDestroyed();
  virtual void Attack();
  virtual void Draw();
  virtual bool IsOnScreen() const;
  virtual bool IsHostileTo(const TUnit& other) const;
  virtual TUnit* FindTarget(bool wantGround, bool wantAir, bool includePlayer, bool frontOnly);
  virtual void UpdateSmoke();

  // Class name for tools and logs ("TFlakGun"...).
  virtual const char* ClassName() const { return "TUnit"; }
  // True for TAirUnit: target searches tell air from ground by it.
  virtual bool IsAirUnit() const { return false; }
  // How far the drawn unit reaches from world point (x, y) along the unit
  // direction (dx, dy). Tracer lines begin there, so a shooter that flies on
  // along the line it fired is never drawn through. Units that stand or
  // creep reach nowhere (minus infinity): their lines keep their start.
  virtual double ReachAlong(double x, double y, double dx, double dy) const;

  int32_t id = 0;
  TGObjectPtr def;
  double x = 0;
  double y = 0;
  float angle = 0;
  int32_t dir = 1;
  std::unique_ptr<TContactPoints> contactPoints;
  double screenX = 0;
  float vx = 0;
  float vy = 0;
  int32_t health = 0;
  float frame = 0;
  uint8_t alive = 0;
  int32_t phase = 0;
  uint8_t aiMode = 0;
  uint8_t group = 0;
  float reconProgress = 0;
  int32_t healthPercent = 100;
  int32_t areaFrom = 0;
  int32_t areaTo = 0;
  int32_t flightHeight = 300;
  int32_t appearDelay = 0;
  uint8_t appearOn = 0;
  uint8_t patrolAway = 0;
  uint8_t cargoKind = 0;
  int32_t targetId = 0;
  int32_t targetX = 0;
  int32_t targetY = 0;
  uint8_t fire = 0;
  uint8_t count = 0;
  TPoint patrolFrom;
  TPoint patrolTo;
  uint8_t patrolIndex = 1;
  uint8_t falling = 0;
  uint8_t targetable = 0;
  uint8_t reconMarked = 0;
  uint8_t destroyedHandled = 0;
  // Shared with the mission's smoke list, which drops it once its last puff
  // is gone; the unit keeps it, so it never smokes anew.
  std::shared_ptr<TSmokeEmitter> smoke;

  // The level the unit stands on (camera, ground line, unit list).
  TLevel* level = nullptr;

  // Frame width of the unit's picture (0 without one).
  int FrameWidth() const;
  float ScrollX() const;

 protected:
  // With the debug flag: the contact points and the health bar.
  void DrawDebugMarks();
};
using TUnitPtr = std::shared_ptr<TUnit>;

// A ship or an aircraft going under: destroyed and credited already, it
// only finishes its way down (it keeps health 1 meanwhile).
bool IsSinking(const TUnit& u);
// Alive and not sinking: what target counters count and guns aim at.
bool CountsAsAlive(const TUnit& u);

// ReachAlong of a body centred at (cx, cy) whose nose lies (noseX, noseY)
// from the centre: the larger of its nose and tail projections, so the nose
// when it faces that way.
double BodyReach(double cx, double cy, double noseX, double noseY, double x, double y, double dx, double dy);

// The player's aircraft while a mission runs (null otherwise); only side 1
// attacks it.
extern TUnit* playerPlane;

// Where a destroyed unit is reported to the mission targets; unset (no
// report) while no mission targets are running.
using TDestroyedReport = void (*)(TUnit& unit, bool destroyed);
extern TDestroyedReport reportDestroyed;

// The player's own side, for the green and red unit markers.
constexpr uint8_t kPlayerSide = 0;
