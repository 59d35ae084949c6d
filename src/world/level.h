#pragma once
// The level: the battlefield of one mission or of the editor. A strip 6144
// pixels wide with a sky, a back layer and a generated terrain band, its
// terrain profile and collision line, water, the placed units in drawing
// order, the hangar stock and three mission targets.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/layer.h"
#include "world/level_records.h"
#include "world/unit.h"

struct TLevel {
  TLayer sky;         // 2 frames of 1024 x 620
  TLayer back;        // 6 frames of 1024 x h, handle (0, h)
  TLayer front;       // 6 frames of 1024 x 200, handle (0, 200); name "<gen>"
  float scrollX = 0;  // camera: screen x = world x + scrollX, in -5119..0
  int segment = 0;
  int prevSegment = 0;
  std::string fileName;
  std::string title;
  std::string description;
  std::string reconInfo;
  uint8_t fileVersion = kLevelVersion;
  uint8_t closingFlag = 1;
  std::string patternName;
  ImagePtr patternImage;
  uint32_t edgeColor = 0;
  std::array<uint8_t, kLevelWidth> landLine{};
  std::vector<int32_t> groundY;
  uint8_t waterLevel = kDefaultWaterLevel;
  std::vector<TUnitPtr> units;            // drawing and update order
  std::vector<std::string> skippedUnits;  // definitions named in the file that could not be made units
  THangarSettings hangar;
  std::array<TTarget, 3> targets;
  ImagePtr lensImage;
  ImagePtr dropPointImage;
  std::optional<TPoint> dropPoint;
  float dropPointScale = 1;
  // The airfield arrows show only while the running campaign flies in
  // arcade mode (the profile's own flag, not the option of that name); the
  // mission sets it after loading.
  bool airfieldArrows = false;
};
using TLevelPtr = std::unique_ptr<TLevel>;

// Process-wide flags the drawing reads.
extern bool showCollisionLine;  // editor menu and console "landline"

// Next unit id; starts at 1 and is never reset, so ids stay unique across
// every level loaded in one run.
extern int32_t nextUnitId;

// --- file (level_file.cpp) ---
// The level at `path` (a resource path with its prefix, or a plain file);
// null with a log line on bad data, and with a notice for versions above 12.
TLevelPtr LoadLevel(const std::string& path);
// Why the last LoadLevel gave null (the text of its log line).
const std::string& LastLevelFault();
// The same from bytes already in memory; `name` is used for fileName and logs.
TLevelPtr LoadLevelFromBytes(const std::vector<uint8_t>& bytes, const std::string& name);
// Sorts the units into layers and writes version 12. The file is replaced
// whole or not at all (through path + ".tmp"); false, with a log line and
// the old file untouched, when it cannot be written.
bool SaveLevel(TLevel& level, const std::string& path);
std::vector<uint8_t> EncodeLevelBytes(TLevel& level);
TLevelPtr CreateLevel();
// The picture layers by file name, loaded as a level file names them (the
// editor applies them the same way); an empty name leaves the layer as it is.
void LoadSky(TLevel& level, const std::string& name);
void LoadBack(TLevel& level, const std::string& name);
void LoadPattern(TLevel& level, const std::string& name);

// --- world (level_world.cpp) ---
int HeightAt(const TLevel& level, int x);
void RebuildGroundY(TLevel& level, TUnit* unit);
void UpdateLevelFrame(TLevel& level);
void DrawLevel(TLevel& level, int pass);
void SortUnits(TLevel& level);
int CountGroup(const TLevel& level, int group, bool aliveOnly);
void DrawMiniMap(const TLevel& level);

// --- terrain (terrain.cpp) ---
void GenerateFront(TLevel& level);
// False (with the notice) when the picture is not 6144 pixels wide.
bool ImportLandLine(TLevel& level, const std::string& pngPath);
