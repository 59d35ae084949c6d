#pragma once
// The autopilot: a pilot in the player's seat. It flies the aircraft only
// through the player's controls (the actions the key bindings stand for),
// reading the world as the mission holds it: the targets, the units, the
// ground line and the aircraft's own state. Think decides the controls of
// one simulation step; Answer gives them to the aircraft's control queries
// of that step. The take-off and the landing roll are the arcade
// sequences; the autopilot flies the approach that starts the landing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/key_bindings_record.h"

class TPlayerPlane;
class TUnit;
struct TLevel;

enum class TPilotAction : uint8_t {
  kUp,
  kDown,
  kTurnLeft,
  kTurnRight,
  kEngine,
  kLow,
  kMedium,
  kHigh,
  kGear,
  kBombs,
  kGun23,
  kGun762,
  kGunAll,
  kDevice,
  kCount,
};

// What the flight used and lost, counted as it happened.
struct TAutopilotTally {
  int aircraftLost = 0;
  int bombs = 0;
  int crates = 0;
  int photos = 0;
  int sorties = 0;
  int hullPercent = 100;  // at the last step the aircraft flew
  // The targets as the last step left them: kind and state.
  std::array<uint8_t, 3> targetKinds{};
  std::array<int32_t, 3> targetStates{};
};

// What the open targets ask of the next sortie's load.
struct TSortieNeeds {
  bool bombs = false;    // ground units to destroy
  bool guns = false;     // aircraft or soldiers to shoot
  bool crates = false;   // a supply drop
  bool camera = false;   // units to photograph
  bool waiting = false;  // a target only time can still decide (defence, one not yet started)
  bool Any() const { return bombs || guns || crates || camera || waiting; }
};

// The open targets of `level` and what a sortie needs for them.
TSortieNeeds SortieNeeds(const TLevel& level);

// An enemy aircraft on its way to bomb or attack a defended unit, and the
// seconds until it is over its attack point.
struct TRaider {
  const TUnit* unit = nullptr;
  double eta = 0;
  bool entered = false;  // flying over the level (not waiting beyond the edge)
};

// The raiders of the groups that started, open targets keep alive (Defence,
// and Destroy targets that fail on the destruction): not shot down,
// not turned for home, with bombs left and an attack point on (or by) a
// defended unit; those still waiting beyond the edge too. The one due first
// comes first.
std::vector<TRaider> Raiders(const TLevel& level);

// The nose angle (above the horizon, for an aircraft facing `facing`) that
// sends a bullet of speed 16 from (x, y) into a unit at (tx, ty) moving by
// (tvx, tvy) per step.
double InterceptPitch(double x, double y, int facing, double tx, double ty, double tvx, double tvy);

class TAutopilot {
 public:
  explicit TAutopilot(const TKeyBindings& keys) : keys_(keys) {}

  // Decides the controls of the next step; call before the aircraft's update.
  void Think(const TPlayerPlane& plane, const TLevel& level);
  // The control query of the aircraft: the code and role its bindings give.
  int32_t Answer(int code, const std::string& role, bool hit);

  const TAutopilotTally& Tally() const { return tally_; }

  // Mission time after which the autopilot stops attacking, lands and gives
  // the mission up from the hangar.
  static constexpr uint32_t kGiveUpMs = 20 * 60 * 1000;
  bool OutOfTime() const;

 private:
  struct TGoal;

  void Count(const TPlayerPlane& plane, const TLevel& level);
  TGoal ChooseGoal(const TPlayerPlane& plane, const TLevel& level);
  bool MustGoHome(const TPlayerPlane& plane, const TSortieNeeds& needs, bool raid) const;
  void Fly(const TPlayerPlane& plane, const TLevel& level, const TGoal& goal);
  void FlyHome(const TPlayerPlane& plane, const TLevel& level, const TUnit& airfield);
  void KeepOutOfWindows(const TPlayerPlane& plane, const TLevel& level);
  void Bomb(const TPlayerPlane& plane, const TLevel& level, const TUnit& target);
  void Shoot(const TPlayerPlane& plane, const TLevel& level, const TUnit& target);
  void Chase(const TPlayerPlane& plane, const TLevel& level, const TUnit& raider);
  void FireWhenLoaded(const TPlayerPlane& plane);
  // The guns point at `u` closely enough for a round to hit it.
  bool OnTarget(const TPlayerPlane& plane, const TUnit& u) const;
  void FireAtAircraftInSight(const TPlayerPlane& plane, const TLevel& level);
  void Dodge(const TPlayerPlane& plane, const TLevel& level, const TUnit* chased);
  void Drop(const TPlayerPlane& plane, const TLevel& level, int x, int radius);
  void Photograph(const TPlayerPlane& plane, const TLevel& level, const TUnit& target);
  // Waits in the air within `room` of world x `centre`.
  void Loiter(const TPlayerPlane& plane, const TLevel& level, double centre, double room);

  // Primitives: steer the nose towards a pitch, head for a world x, hold a
  // throttle, switch the drop or camera device.
  void Pitch(const TPlayerPlane& plane, double wanted);
  void HoldHeight(const TPlayerPlane& plane, const TLevel& level, double y);
  void Head(const TPlayerPlane& plane, double x, double room);
  void Throttle(const TPlayerPlane& plane, int setting);
  void Device(const TPlayerPlane& plane, bool wanted);
  void Press(TPilotAction a) { pressed_[static_cast<size_t>(a)] = true; }
  void Hold(TPilotAction a) { held_[static_cast<size_t>(a)] = true; }

  TKeyBindings keys_;
  std::array<bool, static_cast<size_t>(TPilotAction::kCount)> held_{};
  std::array<bool, static_cast<size_t>(TPilotAction::kCount)> pressed_{};
  TAutopilotTally tally_;
  // Last step's aircraft, to count what it used.
  bool wasAlive_ = false;
  int lastBombs_ = 0, lastCrates_ = 0;
  int32_t lastPhoto_ = 0;
  int32_t targetId_ = 0;  // the unit under attack, kept while it lives
  // The raider being chased, kept while it threatens; only compared with
  // the raiders of the step, never followed (a departed aircraft is freed).
  const TUnit* raider_ = nullptr;
  bool pullingOut_ = false;
};
