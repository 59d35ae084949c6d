// The canvas mouse: what a move, a click, a release and the wheel do in
// each pick mode.
#include <algorithm>
#include <cmath>

#include "editor/editor.h"

namespace {

bool IsBrushMode(uint8_t mode) { return mode == kPickErase || mode == kPickDraw; }

}  // namespace

// Tests the mouse in canvas coordinates against each unit's frame box, shifted by its handle and
// the scroll, with the edges included. The first match in list order wins. It skips `skip`, units
// without a definition and the unit being placed, so clicking again where units overlap finds
// another unit, and clicking again on a lone lastClicked unit finds none.
TUnitPtr TEditor::UnitAtMouse(const TUnit* skip) const {
  const float scroll = currentLevel->scrollX;
  for (const TUnitPtr& unit : currentLevel->units) {
    if (unit.get() == skip || !unit->def || unit == placingUnit) continue;
    const TGObject& def = *unit->def;
    const float left = static_cast<float>(unit->x) + scroll - static_cast<float>(def.handleX);
    const float top = static_cast<float>(unit->y) - static_cast<float>(def.handleY);
    const float mx = static_cast<float>(canvasMouseX), my = static_cast<float>(canvasMouseY);
    if (mx >= left && mx <= left + static_cast<float>(def.frameWidth) && my >= top &&
        my <= top + static_cast<float>(def.frameHeight))
      return unit;
  }
  return nullptr;
}

void TEditor::PaintBrush() {
  TLevel& lvl = *currentLevel;
  const int r = brushRadius;
  // Turns the canvas x into a world x by taking away scrollX.
  const double worldX = static_cast<double>(canvasMouseX) - static_cast<double>(lvl.scrollX);
  // For each column within r of the centre, half is the circle's half-height there, sqrt(r*r -
  // i*i). Drawing only lowers a column's value to the circle's top edge, and erasing only raises
  // it to the bottom edge. Values are canvas y minus kBandTop, clamped to 0..kBandHeight-1, so a
  // smaller value lies higher on the canvas.
  for (int i = -r; i <= r; ++i) {
    const int col = static_cast<int>(worldX + i);
    // Columns outside the level are skipped.
    if (col < 0 || col >= kLevelWidth) continue;
    const double half = std::sqrt(static_cast<double>(r * r - i * i));
    if (pickMode == kPickDraw) {
      const int v = std::clamp(static_cast<int>(canvasMouseY + 0.5 - half - kBandTop), 0, kBandHeight - 1);
      if (lvl.landLine[static_cast<size_t>(col)] > v) lvl.landLine[static_cast<size_t>(col)] = static_cast<uint8_t>(v);
    } else {
      const int v = std::clamp(static_cast<int>(canvasMouseY + 0.5 + half - kBandTop), 0, kBandHeight - 1);
      if (lvl.landLine[static_cast<size_t>(col)] < v) lvl.landLine[static_cast<size_t>(col)] = static_cast<uint8_t>(v);
    }
  }
  // The point is kept for the stroke outline; the front itself is rebuilt only when the mouse
  // button is released.
  strokePoints.push_back({canvasMouseX, canvasMouseY});
  MarkChanged();
}

void TEditor::MouseMove(int canvasX, int canvasY) {
  canvasMouseX = canvasX;
  canvasMouseY = canvasY;
  const int mx = WorldMouseX(), my = canvasMouseY;
  // While placing, the unit follows the mouse in world coordinates.
  if (pickMode == kPickPlacing && placingUnit) {
    placingUnit->x = mx;
    placingUnit->y = my;
    return;
  }
  if (IsBrushMode(pickMode)) {
    if (brushDown) PaintBrush();
    return;
  }
  if (!selectedUnit) return;
  TUnit& u = *selectedUnit;
  switch (pickMode) {
    // Each pick mode previews its field as the mouse moves; the click in MouseDown stores the
    // final value and moves to the next mode.
    case kPickPatrolRight:
      u.areaTo = mx;
      break;
    case kPickPatrolLeft:
    case kPickAttackX:
      u.areaFrom = mx;
      break;
    case kPickHeight:
      // The height is kPlayfieldBottom minus the mouse y, clamped to 200..650.
      u.flightHeight = std::clamp(kPlayfieldBottom - my, 200, 650);
      break;
    case kPickPatrolFromX:
      u.patrolFrom.x = mx;
      break;
    case kPickPatrolToX:
      u.patrolTo.x = mx;
      break;
    case kPickPatrolFromY:
      u.patrolFrom.y = my;
      break;
    case kPickPatrolToY:
      u.patrolTo.y = my;
      break;
    default:
      break;
  }
}

void TEditor::SelectAtMouse() {
  TUnitPtr found = UnitAtMouse(lastClicked.get());
  if (!found) return;
  lastClicked = found;
  selectedUnit = found;
  // The window compares this serial to learn that a selecting click found a unit.
  ++selectionSerial;
}

void TEditor::PlaceOrCancel(int button) {
  // With nothing being placed, the click only leaves the placing mode.
  if (!placingUnit) {
    pickMode = kPickNone;
    return;
  }
  if (button == kButtonRight) {
    CancelPlacing();
    return;
  }
  placingUnit->x = WorldMouseX();
  placingUnit->y = canvasMouseY;
  // A definition with bit 0x20 set makes the level's ground heights be rebuilt after the drop.
  if (placingUnit->def && (placingUnit->def->flags & 0x20)) RebuildGroundY(*currentLevel, nullptr);
  placingUnit->id = nextUnitId;
  // The id counter stops at INT32_MAX so it never wraps.
  if (nextUnitId < INT32_MAX) ++nextUnitId;
  MarkChanged();
  // Clearing placingUnit leaves the dropped unit in the level, so a later CancelPlacing does not
  // remove it.
  placingUnit.reset();
  pickMode = kPickNone;
}

void TEditor::CancelPlacing() {
  if (placingUnit) {
    auto& units = currentLevel->units;
    units.erase(std::remove(units.begin(), units.end(), placingUnit), units.end());
    placingUnit.reset();
  }
  // Only the placing mode is left; a brush or other pick mode stays as it was.
  if (pickMode == kPickPlacing) pickMode = kPickNone;
}

void TEditor::MouseDown(int button) {
  const int mx = WorldMouseX(), my = canvasMouseY;
  if (pickMode == kPickPlacing) {
    PlaceOrCancel(button);
    return;
  }
  if (IsBrushMode(pickMode)) {
    brushDown = true;
    PaintBrush();
    return;
  }
  if (pickMode == kPickNone) {
    SelectAtMouse();
    return;
  }
  if (pickMode == kPickNearPoint) {
    // The target point is stored as world x and canvas y.
    TTarget& t = currentLevel->targets[static_cast<size_t>(currentTarget)];
    t.pointX = mx;
    t.pointY = my;
    pickMode = kPickNone;
    MarkChanged();
    return;
  }
  // A unit pick with no selected unit only drops the mode.
  if (!selectedUnit) {
    pickMode = kPickNone;
    return;
  }
  TUnit& u = *selectedUnit;
  // Some modes chain over several clicks. Patrol left leads to patrol right, and the air patrol
  // box takes four clicks: from-x, to-x, from-y, to-y.
  switch (pickMode) {
    case kPickPatrolRight:
      u.areaTo = mx;
      pickMode = kPickNone;
      break;
    case kPickPatrolLeft:
      u.areaFrom = mx;
      pickMode = kPickPatrolRight;
      break;
    case kPickAttackX:
      u.areaFrom = mx;
      pickMode = kPickNone;
      break;
    case kPickHeight:
      u.flightHeight = std::clamp(kPlayfieldBottom - my, 200, 650);
      pickMode = kPickNone;
      break;
    case kPickAirTarget:
      // A unit under the mouse becomes the target by its id. Otherwise the click stores a point
      // and sets targetId to 0.
      if (TUnitPtr target = UnitAtMouse(lastClicked.get())) {
        lastClicked = target;
        u.targetId = target->id;
      } else {
        u.targetX = mx;
        u.targetY = my;
        u.targetId = 0;
      }
      pickMode = kPickNone;
      break;
    case kPickPatrolFromX:
      u.patrolFrom.x = mx;
      pickMode = kPickPatrolToX;
      break;
    case kPickPatrolToX:
      u.patrolTo.x = mx;
      pickMode = kPickPatrolFromY;
      break;
    case kPickPatrolFromY:
      u.patrolFrom.y = my;
      pickMode = kPickPatrolToY;
      break;
    case kPickPatrolToY:
      u.patrolTo.y = my;
      pickMode = kPickNone;
      break;
    // An unknown mode is dropped without marking the level changed.
    default:
      pickMode = kPickNone;
      return;
  }
  MarkChanged();
}

void TEditor::MouseUp(int) {
  // Only the release that ends a brush stroke does anything.
  if (!IsBrushMode(pickMode) || !brushDown) return;
  brushDown = false;
  // The terrain picture and collision line are rebuilt once per stroke.
  GenerateFront(*currentLevel);
  strokePoints.clear();
}

void TEditor::MouseWheel(int steps) {
  // Outside brush modes the wheel does nothing; in them it changes the brush radius one step at a
  // time within 4..200.
  if (IsBrushMode(pickMode)) brushRadius = std::clamp(brushRadius + steps, kBrushMin, kBrushMax);
}
