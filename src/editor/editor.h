#pragma once
// The mission editor's state and actions, free of any window: the desktop
// layer (editor_window) forwards menu picks, canvas mouse and keys, and
// gadget changes here, and shows what this class holds. Tests drive it
// directly with a host double in place of the file dialog and the questions.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/point.h"
#include "editor/editor_host.h"
#include "world/level.h"

// What the next canvas click does.
enum TPickMode : uint8_t {
  kPickNone = 0,
  kPickErase = 1,
  kPickDraw = 2,
  kPickPatrolRight = 3,
  kPickPatrolLeft = 4,
  kPickAttackX = 5,
  kPickNearPoint = 6,
  kPickPlacing = 8,
  kPickHeight = 9,
  kPickAirTarget = 10,
  kPickPatrolFromX = 11,
  kPickPatrolToX = 12,
  kPickPatrolFromY = 13,
  kPickPatrolToY = 14,
};

// Mouse buttons as the canvas reports them.
enum TMouseButton { kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 3 };

constexpr int kCanvasWidth = 1024;
constexpr int kCanvasHeight = 650;
constexpr int kScrollMax = 5119;  // the scroll bar's range 0..5119 is -scrollX
constexpr int kBrushMin = 4;
constexpr int kBrushMax = 200;

// One of the 14 catalogue pictures: the definition it places, its caption,
// and its picture already blended over the panel colour and fitted to
// 144 x 64.
struct TCatalogueSlot {
  TGObjectPtr def;
  std::string caption;
  PixmapPtr picture;
};
constexpr int kCatalogueSlots = 14;
constexpr int kSlotWidth = 144;
constexpr int kSlotHeight = 64;
constexpr uint32_t kPanelColor = 0xFFECE9D8u;  // (236, 233, 216)

// Catalogue categories (the category tabs).
enum TCategory { kCatPlanes, kCatTechnics, kCatShips, kCatSolders, kCatBuildings, kCatDecorations };
bool KindInCategory(uint8_t kind, int category);
// Whether the level has a unit class for the definition's kind and sub-kind.
bool HasUnitClass(const TGObject& def);
// Frame 0 of the definition's picture blended over the panel colour and
// fitted (scaled down, or centred) into a slot.
PixmapPtr CataloguePicture(const TGObject& def);

// The integer value of a text field as the editor reads it: an optional sign
// and the digits that follow; anything else counts as 0.
int FieldValue(const std::string& text);

// Which rows of the Targets page a target kind shows.
struct TTargetRows {
  bool condition = false;   // the "Target condition" group
  bool orGroup = false;     // "OR all units from group destroed"
  bool nearPoint = false;   // "near point ... in radius"
  bool groupCombo = false;  // the group combo box after the count
  std::string conditionLabel;
};
TTargetRows TargetRowsFor(int kind);

extern const char* const kEditorTitle;  // "VX-4: Mission editor"

// The name a save dialog's answer is stored under: ".lvl" is added unless the
// name already ends in it (in any letter case).
std::string WithLevelExtension(const std::string& name);

class TEditor {
 public:
  explicit TEditor(TEditorHost& host);

  // Start-up: a fresh default profile as the current user, the drawing
  // flags on, and a new level with the first sky, back and pattern and the
  // start-up hangar values.
  void Start();

  // --- file menu --------------------------------------------------------
  void New();
  void Open();
  void Save();
  void SaveAs();
  // True when the program may end now (nothing unsaved, or the user chose
  // to save or discard).
  bool MayQuit();
  // Asks before unsaved changes would be lost; false when the user cancels
  // (or a requested save did not happen).
  bool ConfirmDiscard();

  // --- edit and view menus ---------------------------------------------
  void Flip();
  void Delete();
  void ToggleHighlightUnits();
  void ToggleCollisionLine();
  void ToggleHealthBars();
  bool HighlightUnits() const;
  bool CollisionLineShown() const;
  bool HealthBarsShown() const;
  void OpenHelpPage();

  // --- keys and scrolling ----------------------------------------------
  void KeyDown(int virtualKey);
  void KeyUp(int virtualKey);
  // Runs after every event: scrolling by scrollSpeed with its stops, and the
  // supply drop markers.
  void EventTail();
  // The scroll bar moved to `value` (0..5119).
  void SetScrollBar(int value);
  int ScrollBarValue() const;

  // --- canvas mouse -----------------------------------------------------
  void MouseMove(int canvasX, int canvasY);
  void MouseDown(int button);
  void MouseUp(int button);
  void MouseWheel(int steps);

  // Draws the canvas frame into the back buffer (rows 0..649).
  void RedrawCanvas();

  // The unit that selecting would find at the mouse, skipping `skip`.
  TUnitPtr UnitAtMouse(const TUnit* skip) const;

  // --- unit catalogue -----------------------------------------------------
  // Every definition file of "units": normal then winter variant (null for
  // a normal variant that does not load, an empty definition for a winter
  // one).
  void BuildCatalogue();
  void ShowCataloguePage(int firstFile, int category, int side);
  int CountCatalogueFiles(int category, int side) const;
  // Starts placing a new unit of the slot's definition.
  void TakeFromCatalogue(int slot);

  std::vector<TGObjectPtr> catalogueDefs;
  std::array<TCatalogueSlot, kCatalogueSlots> catalogueSlots;
  unsigned catalogueSerial = 0;  // grows when the slots change

  // --- Units page (each ignored while no unit is selected) --------------
  void SetBehaviour(int item);
  void SetGroup(int item);
  void SetHealth(int percent);
  void SetAiType(int item);
  void PickAltitude();
  // The text fields return what they show afterwards (the value used).
  std::string SetAltitudeText(const std::string& text);
  std::string SetDelayText(const std::string& text);
  std::string SetCountText(const std::string& text);
  void SetAppearOn(int value);
  void SetCargoKind(int value);
  void SetFire(bool on);
  void SetPatrolAway(int value);
  void PickAirTarget();
  void PickPatrolBox();
  // "12" for a unit target, "x, y" for a point.
  std::string AirTargetLabel() const;

  // --- level pages ------------------------------------------------------
  void ApplySky(const std::string& name);
  void ApplyBack(const std::string& name);
  void ApplyPattern(const std::string& name);
  void ChooseBrush(bool draw);
  void ImportFromPng();
  void SetWater(int value);
  void SetNoHangarOnStart(bool on);
  void SetNoHangarOnLand(bool on);
  // Row 0..5: wood crates, cells of fuel, bombs, recon devices, 23 mm and
  // 7.62 mm boxes.
  void SetHangarValue(int row, int value);
  int HangarValue(int row) const;
  std::string HangarGroupTitle() const;
  void SetMissionTitle(const std::string& text);
  void SetMissionDescription(const std::string& text);
  void SetReconInfo(const std::string& text);
  void SetTargetKind(int kind);
  void SetTargetCountText(const std::string& text);
  void SetTargetGroup(int item);
  void SetTargetOrGroup(int item);
  void SetTargetOutcome(int item);
  void SetTargetRadiusText(const std::string& text);
  void SetTargetStartText(const std::string& text);
  void SetTargetEndText(const std::string& text);
  void SetTargetDescription(const std::string& text);
  void PickNearPoint();
  // The share the target's count is of its group (of the hangar's wood
  // crates for Supply), as "NN%"; "0%" when there is nothing to share.
  std::string TargetPercentLabel() const;
  TTarget& CurrentTargetRecord() { return currentLevel->targets[static_cast<size_t>(currentTarget)]; }

  // --- state ------------------------------------------------------------
  TLevel& level() { return *currentLevel; }
  const TLevel& level() const { return *currentLevel; }
  const std::string& CurrentFile() const { return currentFile; }
  std::string Title() const;
  bool Changed() const { return changed; }
  void MarkChanged() { changed = true; }
  const std::string& StatusText() const { return status; }
  void SetStatus(const std::string& text) { status = text; }
  int WorldMouseX() const;

  TLevelPtr currentLevel;
  std::string currentFile;
  TUnitPtr selectedUnit;
  TUnitPtr placingUnit;
  TUnitPtr lastClicked;
  uint8_t pickMode = kPickNone;
  int canvasMouseX = 0;
  int canvasMouseY = 0;
  int brushRadius = 16;
  bool brushDown = false;
  std::vector<TPoint> strokePoints;
  int scrollSpeed = 0;
  ImagePtr editorPlane;
  int currentTarget = 0;         // the target the Targets page shows (0..2)
  unsigned selectionSerial = 0;  // grows with every selecting click

 private:
  void ReplaceLevel(TLevelPtr next);
  bool AskSaveName(const std::string& name);
  bool SaveTo(const std::string& path);
  void PaintBrush();
  void SelectAtMouse();
  void PlaceOrCancel(int button);
  // Takes a half-placed unit out of the level again, as a right click does:
  // leaving the placing mode any other way must not leave it behind.
  void CancelPlacing();
  void DrawSelection(const TUnit& unit);
  void DrawPlayerStart();
  void DrawBrush();

  TEditorHost& host;
  bool changed = false;
  std::string titleBase;
  std::string status;
};

// The disk folder the file dialogs start in: the loose data folder's level
// folder, where the game finds levels by name.
std::string LevelFolderOnDisk();
