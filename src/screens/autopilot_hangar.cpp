#include "screens/autopilot_hangar.h"

#include <algorithm>
#include <cmath>

#include "mission/autopilot.h"
#include "mission/mission_run.h"
#include "profile/aircraft_spec.h"
#include "profile/user.h"
#include "screens/hangar_load.h"
#include "world/level.h"

namespace {

// Fuel cells for a sortie across the whole battlefield and back at full
// throttle, with a margin: fewer only when the load leaves no room.
int CellsForTheDistance(const TAircraftSpec& spec) {
  const double perPixel = spec.FQ != 0 ? 0.000153 * 25 / spec.FQ / 3.3 : 0;
  return std::min(kMaxFuelCells, static_cast<int>(std::ceil(2 * 6144 * perPixel * 1.2)) + 2);
}

// Presses a control until it is refused or `times` presses have gone.
void PressUpTo(THangarLoad& load, THangarControl control, int times) {
  for (int i = 0; i < times; ++i)
    if (load.Press(control) == kRefusedSound) return;
}

}  // namespace

void AutopilotHangar(TPlayerPlane& plane, TLevel& level) {
  const TAircraftSpec& spec = PlaneSpec();
  THangarLoad load(plane, level.hangar, spec);
  load.Enter();
  const THangarExits exits = HangarExits(level.targets, plane, level.hangar);
  if (exits.finish) {
    MissionResult() = 1;
    return;
  }
  const TSortieNeeds needs = SortieNeeds(level);
  // Everything off first, then what this sortie needs, in the order the
  // capacity is best spent: fuel for the distance, the device, bombs,
  // rounds, then the rest of the room as fuel.
  PressUpTo(load, THangarControl::kCameraMinus, 1);
  PressUpTo(load, THangarControl::kCrateMinus, 1);
  PressUpTo(load, THangarControl::kBombsMinus, 16);
  PressUpTo(load, THangarControl::kBox23Minus, 8);
  PressUpTo(load, THangarControl::kBox762Minus, 8);
  PressUpTo(load, THangarControl::kFuelPlus, CellsForTheDistance(spec) - static_cast<int>(plane.fuel));
  // The camera takes the bay's place: it flies once the bombing is done.
  const bool bombing = needs.bombs && level.hangar.bombs > 0;
  if (needs.camera && !bombing) PressUpTo(load, THangarControl::kCameraPlus, 1);
  if (needs.crates) PressUpTo(load, THangarControl::kCratePlus, 1);
  if (needs.bombs) PressUpTo(load, THangarControl::kBombsPlus, 16);
  PressUpTo(load, THangarControl::kBox23Plus, 8);
  PressUpTo(load, THangarControl::kBox762Plus, 8);
  load.Press(THangarControl::kFullFuel);
  const bool outOfTime = MissionAutopilot() && MissionAutopilot()->OutOfTime();
  const bool useful =
      !outOfTime &&
      ((needs.bombs && plane.bayFull + plane.rackBombs > 0) || (needs.guns && plane.ammo23 + plane.ammo762 > 0) ||
       (needs.crates && plane.crates > 0) || (needs.camera && plane.hasCamera) || needs.waiting);
  if (!useful || !load.TakeOff(currentUser && currentUser->arcade)) {
    // Nothing that could still change a target: the mission ends here.
    MissionResult() = exits.end ? 2 : 3;
    return;
  }
}
