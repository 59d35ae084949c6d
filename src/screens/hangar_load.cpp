/*
 * Keeps the hangar's loading arithmetic between the plane and the stock of supplies. Enter turns
 * the flying state into hangar units: a full bay, rack bombs, whole fuel cells and ammunition
 * boxes. Press moves one unit at a time between plane_ and stock_, checking capacity against WLD
 * through Load. TakeOff turns the units back into bombs and rounds, so Enter must come before the
 * presses and TakeOff after them. The free functions pick the hangar's exit from the three targets
 * and the supplies left.
 */
#include "screens/hangar_load.h"

#include <algorithm>
#include <cmath>

#include "profile/aircraft_spec.h"

namespace {

// Load weights: a full bay 12, each rack bomb 3, the camera 6, and 12 for crates whatever their
// number; fuel cells and ammunition boxes weigh 1 each.
constexpr int kBayLoad = 12, kRackBombLoad = 3, kCameraLoad = 6, kCrateLoad = 12;

// Rounds to the nearest box, half up, and never below zero: with 100 rounds a box, 249 rounds give
// 2 boxes and 250 give 3.
int BoxesFromRounds(int rounds, int perBox) {
  const int boxes = static_cast<int>(std::floor(static_cast<double>(rounds) / perBox + 0.5));
  return std::max(boxes, 0);
}

}  // namespace

void THangarLoad::Enter() {
  TPlayerPlane& p = plane_;
  // The bay is filled only with at least kBayBombs aboard and no camera or crate; every bomb left
  // over goes back to stock rather than onto the rack, and fractional fuel is dropped.
  if (p.bombs >= kBayBombs && !p.hasCamera && p.crates == 0) {
    p.bayFull = 1;
    p.bombs -= kBayBombs;
  } else {
    p.bayFull = 0;
  }
  p.rackBombs = 0;
  stock_.bombs += p.bombs;
  p.bombs = 0;
  p.fuel = std::floor(p.fuel);
  p.ammo23 = BoxesFromRounds(p.ammo23, kRounds23PerBox);
  p.ammo762 = BoxesFromRounds(p.ammo762, kRounds762PerBox);
}

int THangarLoad::Load() const {
  const TPlayerPlane& p = plane_;
  return Fuel() + p.ammo23 + p.ammo762 + kBayLoad * p.bayFull + kRackBombLoad * p.rackBombs +
         kCameraLoad * p.hasCamera + (p.crates != 0 ? kCrateLoad : 0);
}

int THangarLoad::FreeCapacity() const { return spec_.WLD - Load(); }

// Each minus control refuses when nothing of its kind is aboard and otherwise returns one unit to
// stock; the plus controls carry their own checks.
const char* THangarLoad::Press(THangarControl control) {
  TPlayerPlane& p = plane_;
  switch (control) {
    case THangarControl::kFuelPlus:
      return FuelPlus();
    case THangarControl::kFuelMinus:
      if (p.fuel <= 0) return kRefusedSound;
      p.fuel -= 1;
      stock_.fuelCells += 1;
      return "FUEL_REM";
    case THangarControl::kCameraPlus:
      return CameraPlus();
    case THangarControl::kCameraMinus:
      if (!p.hasCamera) return kRefusedSound;
      p.hasCamera = 0;
      stock_.reconDevices += 1;
      return "BUTTON_CLICK";
    case THangarControl::kCratePlus:
      return CratePlus();
    case THangarControl::kCrateMinus:
      if (p.crates == 0) return kRefusedSound;
      p.crates -= 1;
      stock_.woodCrates += 1;
      return "BUTTON_CLICK";
    case THangarControl::kBox23Plus:
      return BoxPlus(p.ammo23, stock_.boxes23mm, spec_.WG23, "LOAD_23");
    case THangarControl::kBox23Minus:
      if (p.ammo23 <= 0) return kRefusedSound;
      p.ammo23 -= 1;
      stock_.boxes23mm += 1;
      return "REMOVE_23";
    case THangarControl::kBox762Plus:
      return BoxPlus(p.ammo762, stock_.boxes762mm, spec_.WG762, "LOAD_762");
    case THangarControl::kBox762Minus:
      if (p.ammo762 <= 0) return kRefusedSound;
      p.ammo762 -= 1;
      stock_.boxes762mm += 1;
      return "REMOVE_762";
    case THangarControl::kBombsPlus:
      return BombsPlus();
    case THangarControl::kBombsMinus:
      return BombsMinus();
    case THangarControl::kFullFuel:
      return FullFuel();
  }
  return kRefusedSound;
}

const char* THangarLoad::FuelPlus() {
  if (Fuel() >= kMaxFuelCells || Load() + 1 > spec_.WLD || stock_.fuelCells <= 0) return kRefusedSound;
  plane_.fuel += 1;
  stock_.fuelCells -= 1;
  return "FUEL_ADD";
}

const char* THangarLoad::CameraPlus() {
  TPlayerPlane& p = plane_;
  // A camera takes the bay's place, so the bay's bombs make room for it.
  if ((!p.bayFull && Load() + kCameraLoad > spec_.WLD) || stock_.reconDevices <= 0 || p.hasCamera || p.crates != 0)
    return kRefusedSound;
  p.hasCamera = 1;
  stock_.reconDevices -= 1;
  if (p.bayFull) {
    stock_.bombs += kBayBombs;
    p.bayFull = 0;
  }
  return "BUTTON_CLICK";
}

const char* THangarLoad::CratePlus() {
  TPlayerPlane& p = plane_;
  // At most one crate, and only with an empty bay and no camera.
  if (p.bayFull || Load() + kCrateLoad > spec_.WLD || stock_.woodCrates <= 0 || p.crates != 0 || p.hasCamera)
    return kRefusedSound;
  p.crates += 1;
  stock_.woodCrates -= 1;
  return "BUTTON_CLICK";
}

const char* THangarLoad::BoxPlus(int32_t& boxes, int32_t& stock, int capacity, const char* sound) {
  if (boxes >= capacity || Load() + 1 > spec_.WLD || stock <= 0) return kRefusedSound;
  boxes += 1;
  stock -= 1;
  return sound;
}

const char* THangarLoad::BombsPlus() {
  TPlayerPlane& p = plane_;
  // A whole bay is loaded at once when possible; otherwise single rack bombs are added up to WB -
  // kBayBombs, even beside a camera or crate.
  if (!p.hasCamera && !p.bayFull && p.crates == 0 && Load() + kBayLoad <= spec_.WLD && stock_.bombs >= kBayBombs) {
    p.bayFull = 1;
    stock_.bombs -= kBayBombs;
    return "LOAD_BOMBS";
  }
  if (p.rackBombs >= spec_.WB - kBayBombs || Load() + kRackBombLoad > spec_.WLD || stock_.bombs <= 0)
    return kRefusedSound;
  p.rackBombs += 1;
  stock_.bombs -= 1;
  return "LOAD_BOMBS";
}

const char* THangarLoad::BombsMinus() {
  TPlayerPlane& p = plane_;
  if (p.rackBombs > 0) {
    p.rackBombs -= 1;
    stock_.bombs += 1;
  } else if (p.bayFull) {
    p.bayFull = 0;
    stock_.bombs += kBayBombs;
  } else {
    return kRefusedSound;
  }
  return "LOAD_BOMBS";
}

const char* THangarLoad::FullFuel() {
  const int load = Load();
  const int fuel = Fuel();
  // Aims for a full tank when the rest of the load leaves room for kMaxFuelCells, else for WLD.
  // With WLD 100, load 95 including fuel 10, and kMaxFuelCells 40, 85 exceeds 60, so wanted is 5.
  // The stock then caps it, and the sound plays even when nothing is added.
  const int wanted = load - fuel <= spec_.WLD - kMaxFuelCells ? kMaxFuelCells - fuel : spec_.WLD - load;
  const int added = std::max(0, std::min(wanted, stock_.fuelCells));
  plane_.fuel += static_cast<float>(added);
  stock_.fuelCells -= added;
  return "FULL_FUEL";
}

bool THangarLoad::TakeOff(bool arcade) {
  TPlayerPlane& p = plane_;
  if (p.fuel <= 0) return false;
  // Undoes Enter's units: bay and rack go back to one bomb count and boxes back to rounds;
  // autoSequence follows arcade.
  p.bombs = p.rackBombs + kBayBombs * p.bayFull;
  p.ammo23 *= kRounds23PerBox;
  p.ammo762 *= kRounds762PerBox;
  p.autoSequence = arcade ? 1 : 0;
  return true;
}

bool CanFinishMission(const std::array<TTarget, 3>& targets) {
  return std::all_of(targets.begin(), targets.end(), [](const TTarget& t) {
    // States 1 and 2 count as done; targets of kind kTargetNone or kTargetWithoutLoss never block
    // the finish.
    return t.kind == kTargetNone || t.kind == kTargetWithoutLoss || t.state == 1 || t.state == 2;
  });
}

bool NothingLeftToFly(const TPlayerPlane& plane, const THangarSettings& stock) {
  // Ammunition is counted as boxes in stock only, not those aboard.
  const bool noFuel = stock.fuelCells + plane.fuel <= 0;
  const int bombsAboard = kBayBombs * plane.bayFull + plane.rackBombs + plane.bombs;
  const bool noWeapons = stock.bombs + bombsAboard + stock.boxes23mm + stock.boxes762mm <= 0;
  return noFuel || noWeapons;
}

THangarExits HangarExits(const std::array<TTarget, 3>& targets, const TPlayerPlane& plane,
                         const THangarSettings& stock) {
  THangarExits exits;
  exits.finish = CanFinishMission(targets);
  // Exactly one exit is set: finish first, then end once the plane stands on both wheels with
  // nothing left to fly, otherwise giveUp.
  exits.end = !exits.finish && plane.BothWheelsDown() && NothingLeftToFly(plane, stock);
  exits.giveUp = !exits.finish && !exits.end;
  return exits;
}
