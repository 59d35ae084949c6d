#pragma once
// The hangar's load arithmetic: moving fuel cells, bombs, ammunition boxes,
// the camera and supply crates between the level's stock and the aircraft,
// within the capacities of the aircraft table, and the rules of the ways to
// leave the mission. No drawing: the hangar screen calls these.
#include <array>

#include "world/aircraft_load.h"
#include "world/level_records.h"
#include "world/player_plane.h"

struct TAircraftSpec;

constexpr int kBayBombs = 4;

// The plus and minus controls and the full-fuel button.
enum class THangarControl {
  kFuelPlus,
  kFuelMinus,
  kCameraPlus,
  kCameraMinus,
  kCratePlus,
  kCrateMinus,
  kBox23Plus,
  kBox23Minus,
  kBox762Plus,
  kBox762Minus,
  kBombsPlus,
  kBombsMinus,
  kFullFuel,
};

// The sound a refused change plays.
inline constexpr const char* kRefusedSound = "NO_MORE_ADD";

class THangarLoad {
 public:
  THangarLoad(TPlayerPlane& plane, THangarSettings& stock, const TAircraftSpec& spec)
      : plane_(plane), stock_(stock), spec_(spec) {}

  // Turns the aircraft's load into the hangar's view: four bombs fill the
  // bay when nothing else is in it, other bombs go back to the stock, fuel
  // becomes whole cells and the rounds become boxes (the two ammunition
  // fields count boxes until take-off).
  void Enter();

  // Load units in use.
  int Load() const;
  int FreeCapacity() const;

  // Applies a control; returns the sound to play (kRefusedSound when the
  // change is refused, which then changes nothing).
  const char* Press(THangarControl control);

  // Loads the aircraft for the flight: bombs from the bay and racks, rounds
  // from the boxes, the automatic take-off in arcade mode. False (nothing
  // changed) without fuel.
  bool TakeOff(bool arcade);

 private:
  const char* FuelPlus();
  const char* CameraPlus();
  const char* CratePlus();
  const char* BombsPlus();
  const char* BombsMinus();
  const char* FullFuel();
  const char* BoxPlus(int32_t& boxes, int32_t& stock, int capacity, const char* sound);
  int Fuel() const { return static_cast<int>(plane_.fuel); }

  TPlayerPlane& plane_;
  THangarSettings& stock_;
  const TAircraftSpec& spec_;
};

// Every target that can be decided (kinds other than none and without-loss)
// is decided: the mission may be finished.
bool CanFinishMission(const std::array<TTarget, 3>& targets);

// Nothing left to fly on: no fuel in the stock or the aircraft, or no bombs
// (stock or aboard) and no ammunition boxes in the stock.
bool NothingLeftToFly(const TPlayerPlane& plane, const THangarSettings& stock);

// Which of the exits to the mission's end are enabled.
struct THangarExits {
  bool finish = false, end = false, giveUp = false;
};
THangarExits HangarExits(const std::array<TTarget, 3>& targets, const TPlayerPlane& plane,
                         const THangarSettings& stock);
