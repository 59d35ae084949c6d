/*
 * TEditor holds the level being edited and the editing state around it, and reaches the user only
 * through host for file dialogs, messages and the save prompt. Start sets drawing flags, a default
 * user and a start-up level. New and Open go through ConfirmDiscard, all three of them install
 * their level with ReplaceLevel, and they, Save and SaveAs set currentFile, titleBase and the
 * changed flag that Title shows. ReplaceLevel clears selection, placing and stroke state and then
 * runs EventTail. EventTail applies keyboard scrolling and derives the drop point from the
 * targets, and it runs after each event.
 */
#include "editor/editor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/system.h"
#include "profile/user.h"
#include "res/image_files.h"
#include "res/pak.h"

const char* const kEditorTitle = "VX-4: Mission editor";

namespace {

const std::vector<std::string> kPictureExtensions = {"png", "jpg"};

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

// The test ignores case: "a.LVL" is kept, "map" becomes "map.lvl", and any name shorter than four
// characters gets the suffix ("lvl" becomes "lvl.lvl").
std::string WithLevelExtension(const std::string& name) {
  if (name.size() < 4) return name + ".lvl";
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".lvl" ? name : name + ".lvl";
}

// The loose data folder's "level" subfolder if it exists, otherwise the current folder; both
// results end in "/".
std::string LevelFolderOnDisk() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(LooseDataFolder()) / "level";
  if (!LooseDataFolder().empty() && std::filesystem::is_directory(folder, error)) return folder.string() + "/";
  return CurrentFolder() + "/";
}

TEditor::TEditor(TEditorHost& editorHost) : currentLevel(CreateLevel()), host(editorHost), titleBase(kEditorTitle) {}

void TEditor::Start() {
  // Smoothing and alpha blending first: the start-up pictures below and the
  // catalogue's are loaded under them.
  SetAutoImageFlags(2);
  SetBlend(kBlendAlpha);
  strokePoints.clear();
  debugInfo = true;
  showCollisionLine = true;
  // A fresh default user, whose options HighlightUnits reads and toggles.
  SetCurrentUser(CreateUser());
  const std::string plane = ResourcePrefix + "plane\\Vx4N.png";
  // The plane picture is optional; its handle is the centre of its 80×60 frame.
  if (ResourceExists(plane)) editorPlane = LoadAnimImage(plane, 80, 60, 0, 1);
  if (editorPlane) SetImageHandle(*editorPlane, 40, 30);

  // The start-up level shows the first picture of each settings page.
  TLevelPtr start = CreateLevel();
  LoadSky(*start, NthImageFile("level\\skis", 0, kPictureExtensions));
  LoadBack(*start, NthImageFile("level\\backs", 0, kPictureExtensions));
  LoadPattern(*start, NthImageFile("level\\patterns", 0, kPictureExtensions));
  GenerateFront(*start);
  // The start-up hangar has default settings except for one fuel cell.
  start->hangar = THangarSettings{};
  start->hangar.fuelCells = 1;
  ReplaceLevel(std::move(start));
  currentFile.clear();
  titleBase = kEditorTitle;
  // The start-up level counts as unchanged, so leaving it asks no question.
  changed = false;
}

void TEditor::ReplaceLevel(TLevelPtr next) {
  currentLevel = std::move(next);
  // Each unit is pointed back at the level that now owns it.
  for (const TUnitPtr& unit : currentLevel->units) unit->level = currentLevel.get();
  selectedUnit.reset();
  placingUnit.reset();
  lastClicked.reset();
  pickMode = kPickNone;
  brushDown = false;
  strokePoints.clear();
  // Recomputes scrolling and the drop point for the new level.
  EventTail();
}

bool TEditor::ConfirmDiscard() {
  if (!changed) return true;
  switch (host.AskSaveChanges()) {
    case TSaveAnswer::kSave:
      Save();
      // Save can be cancelled or fail; changed is then still set, and the discard is refused.
      return !changed;
    case TSaveAnswer::kDiscard:
      return true;
    case TSaveAnswer::kCancel:
      return false;
  }
  // Reached only for an answer outside the three cases, which is treated like Cancel.
  return false;
}

bool TEditor::MayQuit() { return ConfirmDiscard(); }

void TEditor::New() {
  if (!ConfirmDiscard()) return;
  TLevelPtr fresh = CreateLevel();
  fresh->hangar = THangarSettings{};
  // A new level's hangar: 400 fuel cells, 160 bombs, 60 boxes of each gun's ammunition, no crates
  // or recon devices.
  fresh->hangar.woodCrates = 0;
  fresh->hangar.fuelCells = 400;
  fresh->hangar.bombs = 160;
  fresh->hangar.reconDevices = 0;
  fresh->hangar.boxes23mm = 60;
  fresh->hangar.boxes762mm = 60;
  ReplaceLevel(std::move(fresh));
  currentFile.clear();
  titleBase = std::string(kEditorTitle) + " - [new]";
  changed = false;
}

void TEditor::Open() {
  if (!ConfirmDiscard()) return;
  const std::string path = host.RequestFile("Select file", "lvl", false, LevelFolderOnDisk());
  if (path.empty()) return;
  TLevelPtr loaded = LoadLevel(path);
  if (!loaded) {
    // The level being edited stays; the loader says why it refused the file.
    host.ShowMessage("The level \"" + FileNameOf(path) + "\" could not be opened.\n" + LastLevelFault());
    return;
  }
  // The version is taken before the move empties loaded.
  const int version = loaded->fileVersion;
  ReplaceLevel(std::move(loaded));
  currentFile = path;
  titleBase = std::string(kEditorTitle) + " - [" + FileNameOf(path) + "] filever:" + std::to_string(version);
  changed = false;
}

bool TEditor::SaveTo(const std::string& path) {
  if (!SaveLevel(*currentLevel, path)) {
    host.ShowMessage("The level could not be saved to \"" + path + "\".");
    return false;
  }
  currentFile = path;
  titleBase = std::string(kEditorTitle) + " - [" + FileNameOf(path) + "]";
  changed = false;
  return true;
}

bool TEditor::AskSaveName(const std::string& name) {
  std::string answer = host.RequestFile("Save file as...", "lvl", true, name);
  if (answer.empty()) return false;
  currentFile = WithLevelExtension(answer);
  return true;
}

void TEditor::Save() {
  // With no file yet, AskSaveName sets currentFile; a cancelled dialog saves nothing.
  if (currentFile.empty() && !AskSaveName(LevelFolderOnDisk())) return;
  SaveTo(currentFile);
}

void TEditor::SaveAs() {
  const std::string previous = currentFile;
  if (!AskSaveName(currentFile.empty() ? LevelFolderOnDisk() : currentFile)) return;
  // AskSaveName has already switched currentFile, so a failed save switches it back to the file
  // the level really came from.
  if (!SaveTo(currentFile)) currentFile = previous;
}

// " *" marks unsaved changes.
std::string TEditor::Title() const { return changed ? titleBase + " *" : titleBase; }

// --- edit and view ----------------------------------------------------------

void TEditor::Flip() {
  if (!selectedUnit) return;
  selectedUnit->dir = -selectedUnit->dir;
  if (selectedUnit->contactPoints) selectedUnit->contactPoints->MirrorPoints();
  MarkChanged();
}

void TEditor::Delete() {
  if (!selectedUnit) return;
  auto& units = currentLevel->units;
  // Removes every copy of the selected pointer from the unit list.
  units.erase(std::remove(units.begin(), units.end(), selectedUnit), units.end());
  // Only a unit whose def carries bit 0x20 has the ground line rebuilt, and the rebuild runs after
  // the unit is already out of the list.
  if (selectedUnit->def && (selectedUnit->def->flags & 0x20)) RebuildGroundY(*currentLevel, nullptr);
  if (lastClicked == selectedUnit) lastClicked.reset();
  selectedUnit.reset();
  pickMode = kPickNone;
  MarkChanged();
}

void TEditor::ToggleHighlightUnits() {
  if (currentUser) currentUser->options.highlightUnits = currentUser->options.highlightUnits ? 0 : 1;
}
void TEditor::ToggleCollisionLine() { showCollisionLine = !showCollisionLine; }
void TEditor::ToggleHealthBars() { debugInfo = !debugInfo; }
bool TEditor::HighlightUnits() const { return currentUser && currentUser->options.highlightUnits != 0; }
bool TEditor::CollisionLineShown() const { return showCollisionLine; }
bool TEditor::HealthBarsShown() const { return debugInfo; }

void TEditor::OpenHelpPage() { OpenUrl(CurrentFolder() + "/editor_help.htm"); }

// --- keys and scrolling -----------------------------------------------------

void TEditor::KeyDown(int virtualKey) {
  // scrollX runs from 0 down to -kScrollMax, so Left adds 5 and Right subtracts 5.
  if (virtualKey == vk::kLeft) scrollSpeed = 5;
  if (virtualKey == vk::kRight) scrollSpeed = -5;
}

// Any key release stops scrolling.
void TEditor::KeyUp(int) { scrollSpeed = 0; }

void TEditor::EventTail() {
  TLevel& lvl = *currentLevel;
  // At an edge the scroll clamps and stops: scrollX -3 with speed +5 would reach 2, so it is set
  // to 0 and the speed to 0.
  if (scrollSpeed != 0) {
    const float next = lvl.scrollX + static_cast<float>(scrollSpeed);
    if (next > 0) {
      lvl.scrollX = 0;
      scrollSpeed = 0;
    } else if (next < -kScrollMax) {
      lvl.scrollX = -kScrollMax;
      scrollSpeed = 0;
    } else {
      lvl.scrollX = next;
    }
  }
  // The drop point is rebuilt on each call; of several kind-4 targets the last one wins, and with
  // none the level has no drop point.
  lvl.dropPoint.reset();
  for (const TTarget& target : lvl.targets) {
    if (target.kind != 4) continue;
    lvl.dropPoint = TPoint{target.pointX, target.pointY};
    // Radius 50 gives a scale of 100 / 101, about 0.99.
    lvl.dropPointScale = static_cast<float>(target.radius) * 2 / 101;
  }
}

// The bar value is clamped to 0..kScrollMax and negated: -10 gives scrollX 0.
void TEditor::SetScrollBar(int value) { currentLevel->scrollX = -static_cast<float>(std::clamp(value, 0, kScrollMax)); }

int TEditor::ScrollBarValue() const { return static_cast<int>(-currentLevel->scrollX); }

// Screen x minus scrollX: canvas x 100 with scrollX -300 gives world x 400.
int TEditor::WorldMouseX() const { return static_cast<int>(static_cast<float>(canvasMouseX) - currentLevel->scrollX); }
