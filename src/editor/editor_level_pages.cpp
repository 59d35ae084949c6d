// The level pages: pictures, land line and water, hangar stock, mission
// texts and the three targets. Every change goes into the level at once.
#include <algorithm>
#include <cstdlib>

#include "base/process_state.h"
#include "editor/editor.h"

namespace {

// A pointer-to-member table indexed by hangar row 0..5. It runs parallel to kHangarMin and
// kHangarMax, so all three must follow the row order given for SetHangarValue.
int32_t THangarSettings::*const kHangarFields[] = {
    &THangarSettings::woodCrates,   &THangarSettings::fuelCells, &THangarSettings::bombs,
    &THangarSettings::reconDevices, &THangarSettings::boxes23mm, &THangarSettings::boxes762mm,
};
// Fuel cells have a minimum of 1; every other row allows 0.
constexpr int kHangarMin[] = {0, 1, 0, 0, 0, 0};
constexpr int kHangarMax[] = {10, 400, 160, 5, 60, 60};

}  // namespace

// The defaults are: no condition rows, the "unit(s) from group" label and the group combo shown.
// Kinds 1 and 3 add the condition, kind 2 also adds the OR group, and kind 4 adds the near point,
// uses the crates label and hides the combo. Any other kind keeps the defaults.
TTargetRows TargetRowsFor(int kind) {
  TTargetRows rows;
  rows.conditionLabel = "unit(s) from group";
  rows.groupCombo = true;
  switch (kind) {
    case 1:
    case 3:
      rows.condition = true;
      break;
    case 2:
      rows.condition = true;
      rows.orGroup = true;
      break;
    case 4:
      rows.condition = true;
      rows.nearPoint = true;
      rows.conditionLabel = "crates from angar";
      rows.groupCombo = false;
      break;
    default:
      break;
  }
  return rows;
}

void TEditor::ApplySky(const std::string& name) {
  // An empty name leaves the level untouched and not marked as changed.
  if (name.empty()) return;
  // The layer is reset before loading so nothing is left over from the previous picture.
  currentLevel->sky = TLayer{};
  LoadSky(*currentLevel, name);
  MarkChanged();
}

void TEditor::ApplyBack(const std::string& name) {
  if (name.empty()) return;
  currentLevel->back = TLayer{};
  LoadBack(*currentLevel, name);
  MarkChanged();
}

void TEditor::ApplyPattern(const std::string& name) {
  if (name.empty()) return;
  currentLevel->patternImage.reset();
  LoadPattern(*currentLevel, name);
  // The front is rebuilt from the new pattern.
  GenerateFront(*currentLevel);
  MarkChanged();
}

void TEditor::ChooseBrush(bool draw) {
  // Picking a brush first takes out a half-placed unit.
  CancelPlacing();
  pickMode = draw ? kPickDraw : kPickErase;
}

void TEditor::ImportFromPng() {
  std::string folder = LevelFolderOnDisk() + "fronts/";
  const std::string path = host.RequestFile("Select file", "PNG Files:png", false, folder);
  if (path.empty()) return;
  // The level is marked changed only when the import succeeds; a cancelled dialog has already
  // returned.
  if (ImportLandLine(*currentLevel, path)) MarkChanged();
}

void TEditor::SetWater(int value) {
  // Clamping before the cast to uint8_t keeps, for example, 300 at 200 instead of wrapping it to
  // 44.
  currentLevel->waterLevel = static_cast<uint8_t>(std::clamp(value, 0, 200));
  MarkChanged();
}

void TEditor::SetNoHangarOnStart(bool on) {
  currentLevel->hangar.noHangarOnStart = on ? 1 : 0;
  MarkChanged();
}

void TEditor::SetNoHangarOnLand(bool on) {
  currentLevel->hangar.noHangarOnLand = on ? 1 : 0;
  MarkChanged();
}

void TEditor::SetHangarValue(int row, int value) {
  // An unknown row is ignored. A value is clamped to its row's range: row 1 given 0 stores 1, and
  // row 3 given 9 stores 5.
  if (row < 0 || row >= 6) return;
  currentLevel->hangar.*kHangarFields[row] = std::clamp(value, kHangarMin[row], kHangarMax[row]);
  MarkChanged();
}

int TEditor::HangarValue(int row) const {
  if (row < 0 || row >= 6) return 0;
  return currentLevel->hangar.*kHangarFields[row];
}

std::string TEditor::HangarGroupTitle() const {
  return currentLevel->hangar.noHangarOnStart ? "Plane configuration and load" : "Hangar capacity";
}

void TEditor::SetMissionTitle(const std::string& text) {
  currentLevel->title = text;
  MarkChanged();
}

void TEditor::SetMissionDescription(const std::string& text) {
  currentLevel->description = text;
  MarkChanged();
}

void TEditor::SetReconInfo(const std::string& text) {
  currentLevel->reconInfo = text;
  MarkChanged();
}

void TEditor::SetTargetKind(int kind) {
  // The kind is clamped to 0..6.
  CurrentTargetRecord().kind = static_cast<uint8_t>(std::clamp(kind, 0, 6));
  MarkChanged();
}

void TEditor::SetTargetCountText(const std::string& text) {
  // A negative entry is stored as its magnitude, so "-12" becomes 12; text that is not a number
  // gives 0.
  CurrentTargetRecord().count = std::abs(FieldValue(text));
  MarkChanged();
}

void TEditor::SetTargetGroup(int item) {
  // The group index is clamped to 0..26, as is the OR group below.
  CurrentTargetRecord().group = static_cast<uint8_t>(std::clamp(item, 0, 26));
  MarkChanged();
}

void TEditor::SetTargetOrGroup(int item) {
  CurrentTargetRecord().orGroup = static_cast<uint8_t>(std::clamp(item, 0, 26));
  MarkChanged();
}

void TEditor::SetTargetOutcome(int item) {
  // Any non-zero item is stored as 1.
  CurrentTargetRecord().outcome = static_cast<uint8_t>(item != 0);
  MarkChanged();
}

void TEditor::SetTargetRadiusText(const std::string& text) {
  CurrentTargetRecord().radius = std::abs(FieldValue(text));
  MarkChanged();
}

void TEditor::SetTargetStartText(const std::string& text) {
  CurrentTargetRecord().startTime = std::abs(FieldValue(text));
  MarkChanged();
}

void TEditor::SetTargetEndText(const std::string& text) {
  CurrentTargetRecord().endTime = std::abs(FieldValue(text));
  MarkChanged();
}

void TEditor::SetTargetDescription(const std::string& text) {
  CurrentTargetRecord().description = text;
  MarkChanged();
}

void TEditor::PickNearPoint() {
  // The next canvas click, handled in MouseDown, stores its point in the current target.
  CancelPlacing();
  pickMode = kPickNearPoint;
}

std::string TEditor::TargetPercentLabel() const {
  const TTarget& t = currentLevel->targets[static_cast<size_t>(currentTarget)];
  // Kind 4 divides by the hangar's wood crates and every other kind by the size of the target's
  // group. With a count of 3 and a total of 4, this gives 300 / 4 = 75, shown as "75%". The 64-bit
  // product keeps count * 100 from overflowing, and a total of zero or less returns early so there
  // is no division by zero.
  const int total = t.kind == 4 ? currentLevel->hangar.woodCrates : CountGroup(*currentLevel, t.group, false);
  if (total <= 0) return "0%";
  return std::to_string(static_cast<int>(static_cast<int64_t>(std::abs(t.count)) * 100 / total)) + "%";
}
