// The Units page: the selected unit's behaviour, group, health and, for
// aircraft, their AI properties.
#include <algorithm>
#include <cstdlib>

#include "editor/editor.h"

// Reads a whole number the way a loose text field should: it skips leading spaces, takes one
// optional sign, then reads digits up to the first non-digit. Text with no digits gives 0, so
// "abc", "" and " +" all give 0, and "-5x" gives -5.
int FieldValue(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long value = 0;
  bool digits = false;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    // The running value is clamped after every digit, so long input saturates instead of
    // overflowing: "99999999999" gives 2147483647.
    value = std::min<long long>(value * 10 + (text[at++] - '0'), INT32_MAX);
    digits = true;
  }
  if (!digits) return 0;
  return static_cast<int>(negative ? -value : value);
}

void TEditor::SetBehaviour(int item) {
  // Any placement in progress is dropped before the unit changes, so a pending placement never
  // mixes with the pick mode chosen below.
  CancelPlacing();
  if (!selectedUnit) return;
  TUnit& u = *selectedUnit;
  // The item index is stored as aiMode as it is: 0 Disabled, 1 Keep ground, 2 patrol, 3 attack, in
  // the order of the Units page list. Any other value only sets aiMode.
  u.aiMode = static_cast<uint8_t>(item);
  switch (item) {
    case 1:
      u.areaFrom = static_cast<int32_t>(u.x);
      u.areaTo = 0;
      break;
    case 2:
      // The patrol area starts 10 units to each side of the unit, so x = 100 gives 90 to 110, and
      // the user then picks the real limits, starting with the left one.
      u.areaFrom = static_cast<int32_t>(u.x - 10);
      u.areaTo = static_cast<int32_t>(u.x + 10);
      SetStatus("Set left and right limits for patrol area");
      pickMode = kPickPatrolLeft;
      break;
    case 3:
      u.areaFrom = static_cast<int32_t>(u.x);
      u.areaTo = 0;
      SetStatus("Set target for attack");
      pickMode = kPickAttackX;
      break;
    default:
      break;
  }
  MarkChanged();
}

void TEditor::SetGroup(int item) {
  if (!selectedUnit) return;
  // Index 0 is "None" and 1 to 26 are the letters A to Z, as FillGroups builds the list, so larger
  // values are held at 26 and negative ones at 0.
  selectedUnit->group = static_cast<uint8_t>(std::clamp(item, 0, 26));
  MarkChanged();
}

void TEditor::SetHealth(int percent) {
  if (!selectedUnit) return;
  TUnit& u = *selectedUnit;
  u.healthPercent = percent;
  // Health is derived from the type's maximum with integer math, multiplying first: maxHealth 250
  // at 50% gives 125. A unit with no def gets 0.
  u.health = u.def ? u.def->maxHealth * percent / 100 : 0;
  // Only a positive result revives the unit and resets it to its STAND_BY frame; a result of 0
  // leaves alive and frame as they were.
  if (u.health > 0) {
    u.alive = 1;
    u.frame = u.def ? static_cast<float>(FrameOf(*u.def, "STAND_BY")) : 0;
  }
  MarkChanged();
}

void TEditor::SetAiType(int item) {
  if (!selectedUnit) return;
  selectedUnit->aiMode = static_cast<uint8_t>(item);
  MarkChanged();
}

void TEditor::PickAltitude() {
  CancelPlacing();
  if (selectedUnit) pickMode = kPickHeight;
}

std::string TEditor::SetAltitudeText(const std::string& text) {
  // With no unit selected the text is handed back unchanged, so the field keeps what the user
  // typed.
  if (!selectedUnit) return text;
  // Negative input is stored as 0, and the stored value is returned as text so the field shows
  // exactly what was kept: "-40" comes back as "0".
  selectedUnit->flightHeight = std::max(0, FieldValue(text));
  MarkChanged();
  return std::to_string(selectedUnit->flightHeight);
}

std::string TEditor::SetDelayText(const std::string& text) {
  if (!selectedUnit) return text;
  selectedUnit->appearDelay = std::max(0, FieldValue(text));
  MarkChanged();
  return std::to_string(selectedUnit->appearDelay);
}

std::string TEditor::SetCountText(const std::string& text) {
  if (!selectedUnit) return text;
  // The count is an 8-bit value, so larger input wraps: "300" is stored and shown as 44.
  selectedUnit->count = static_cast<uint8_t>(std::max(0, FieldValue(text)) % 256);
  MarkChanged();
  return std::to_string(selectedUnit->count);
}

void TEditor::SetAppearOn(int value) {
  if (!selectedUnit) return;
  selectedUnit->appearOn = static_cast<uint8_t>(value);
  MarkChanged();
}

void TEditor::SetCargoKind(int value) {
  if (!selectedUnit) return;
  selectedUnit->cargoKind = static_cast<uint8_t>(value);
  MarkChanged();
}

void TEditor::SetFire(bool on) {
  if (!selectedUnit) return;
  selectedUnit->fire = on ? 1 : 0;
  MarkChanged();
}

void TEditor::SetPatrolAway(int value) {
  if (!selectedUnit) return;
  selectedUnit->patrolAway = static_cast<uint8_t>(value);
  MarkChanged();
}

void TEditor::PickAirTarget() {
  CancelPlacing();
  if (selectedUnit) pickMode = kPickAirTarget;
}

void TEditor::PickPatrolBox() {
  CancelPlacing();
  if (selectedUnit) pickMode = kPickPatrolFromX;
}

std::string TEditor::AirTargetLabel() const {
  if (!selectedUnit) return "";
  // A positive target id is shown on its own; otherwise the label shows the target point as "x,
  // y".
  if (selectedUnit->targetId > 0) return std::to_string(selectedUnit->targetId);
  return std::to_string(selectedUnit->targetX) + ", " + std::to_string(selectedUnit->targetY);
}
