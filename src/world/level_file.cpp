// Reading and writing level files, and the empty level of the editor.
#include <algorithm>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/stream.h"
#include "gfx/system.h"
#include "gfx/timing.h"
#include "res/byte_reader.h"
#include "res/image_files.h"
#include "res/pak.h"
#include "world/level.h"
#include "world/level_ranges.h"
#include "world/level_writer.h"
#include "world/unit_classes.h"

// ReadUnit moves this past every id a version 10 or later file stores, and advances it before
// giving each unit of an older file its id.
int32_t nextUnitId = 1;

namespace {

// Set only when a load returns null; a later successful load leaves the old text in place, so
// LastLevelFault is meaningful only right after a null.
std::string lastFault;

const char* const kTooNewMessage = "Too new version of file, cant't load it!";

// Bytes of a unit record after its name (and winter byte), by version; used
// to step over records whose definition cannot be loaded.
size_t UnitRecordRest(int version) {
  // The 30 bytes are x, y, dir and health percent (16), group and ai mode (2), and area start,
  // area end and angle (12). Version 10 adds the 4-byte id (34). Version 11 adds 5 bytes and 9
  // ints (41), giving 75.
  if (version >= 11) return 75;
  if (version == 10) return 34;
  return 30;
}

std::string FileNameOf(const std::string& path) {
  // Cuts after the last backslash, slash or colon, so "data:level\m1.lvl" gives "m1.lvl"; a path
  // with none of these is returned whole.
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Plain concatenation, so the folder must end with its backslash.
std::string Resource(const std::string& folder, const std::string& name) { return ResourcePrefix + folder + name; }

}  // namespace

void LoadSky(TLevel& level, const std::string& name) {
  // The name is stored even when the file cannot be opened, so a save still writes it; the image
  // then stays as it was.
  if (name.empty()) return;
  level.sky.name = name;
  const std::string path = Resource("level\\skis\\", name);
  if (CanOpenFile(path)) level.sky.image = LoadAnimImage(path, 1024, 620, 0, 2, 0);
}

void LoadBack(TLevel& level, const std::string& name) {
  if (name.empty()) return;
  level.back.name = name;
  const std::string path = Resource("level\\backs\\", name);
  // Back pictures differ in height, so the height is read from the PNG. The handle at the
  // bottom-left lets DrawSegments place the bottom edge on the playfield bottom.
  const TPoint size = ReadPngSize(path);
  if (size.y <= 0) return;
  level.back.image = LoadAnimImage(path, 1024, size.y, 0, 6, -1);
  if (level.back.image) SetImageHandle(*level.back.image, 0, static_cast<float>(size.y));
}

void LoadPattern(TLevel& level, const std::string& name) {
  // The name is recorded before any check, so it is saved back even when the picture is absent.
  level.patternName = name;
  const std::string path = Resource("level\\patterns\\", name);
  if (!name.empty() && CanOpenFile(path)) level.patternImage = LoadImage(path);
}

namespace {

// One unit record; null when its definition cannot be loaded (the record is
// then stepped over).
TUnitPtr ReadUnit(TByteReader& in, TLevel& level, int version) {
  std::string name = in.TerminatedText();
  bool winter = false;
  // Files before version 9 mark the winter variant inside the name instead. For example
  // "tank1winter.obj" becomes "tank1.obj" with winter set, which reverses OldUnitName. Only the
  // first "winter" is removed.
  if (version >= 9) {
    winter = in.Byte() != 0;
  } else if (size_t at = name.find("winter"); at != std::string::npos) {
    winter = true;
    name.erase(at, 6);
  }
  // Stops before a definition is looked up from a name cut short by the end of the data.
  if (in.failed()) return nullptr;
  TGObjectPtr def = LoadUnitDef(ResourcePrefix + "units\\" + name, winter);
  TUnitPtr unit = CreateUnitForDef(def);
  // The rest of the record is stepped over so the next record starts on its first byte. A log line
  // is written only when a definition loaded but no unit class matched its kind.
  if (!unit) {
    level.skippedUnits.push_back(name);
    if (def)
      WriteLog("Level " + level.fileName + ": no unit class for kind " + std::to_string(def->kind) + " of " + name);
    in.Skip(UnitRecordRest(version));
    return nullptr;
  }
  unit->level = &level;
  if (version >= 10) {
    unit->id = in.Int();
    // The counter stops at the largest id rather than wrapping.
    if (nextUnitId <= unit->id) nextUnitId = unit->id == INT32_MAX ? INT32_MAX : unit->id + 1;
  } else {
    // The counter is advanced before use, so with the counter at 1 the first such unit gets id 2.
    if (nextUnitId < INT32_MAX) ++nextUnitId;
    unit->id = nextUnitId;
  }
  unit->x = in.Int();
  unit->y = in.Int();
  unit->dir = in.Int();
  unit->healthPercent = in.Int();
  // The percent comes straight from the file, so the product is formed in 64 bits and then
  // clamped. For example, maxHealth 400 at 50 gives 200.
  const int64_t health = int64_t{def->maxHealth} * unit->healthPercent / 100;
  unit->health = static_cast<int32_t>(std::clamp<int64_t>(health, INT32_MIN, INT32_MAX));
  if (def->hasContact) {
    unit->contactPoints = std::make_unique<TContactPoints>();
    unit->contactPoints->SetupPoints(static_cast<float>(def->contact1X), static_cast<float>(def->contact1Y),
                                     static_cast<float>(def->contact2X), static_cast<float>(def->contact2Y),
                                     def->singleContact != 0);
  }
  unit->group = in.Byte();
  unit->aiMode = in.Byte();
  unit->areaFrom = in.Int();
  unit->areaTo = in.Int();
  unit->angle = static_cast<float>(in.Int());
  if (version >= 11) {
    unit->cargoKind = in.Byte();
    unit->count = in.Byte();
    unit->appearOn = in.Byte();
    unit->fire = in.Byte();
    unit->patrolAway = in.Byte();
    unit->appearDelay = in.Int();
    unit->flightHeight = in.Int();
    unit->targetX = in.Int();
    unit->targetY = in.Int();
    unit->targetId = in.Int();
    unit->patrolFrom.x = in.Int();
    unit->patrolFrom.y = in.Int();
    unit->patrolTo.x = in.Int();
    unit->patrolTo.y = in.Int();
    unit->targetable = 1;
    // For aircraft, the ai mode overrides the stored count: mode 0 gives 3, and modes 1 or 4 give
    // 2.
    if (def->kind == kKindAircraft) {
      if (unit->aiMode == 0) unit->count = 3;
      if (unit->aiMode == 1 || unit->aiMode == 4) unit->count = 2;
    }
    // Only in play, a unit that enters from an edge starts 100 pixels beyond it, faces inward and
    // cannot be targeted. The editor keeps the placed position so it can be edited and saved.
    if (!editorMode && unit->appearOn == 1) {
      unit->x = -100;
      unit->dir = 1;
      unit->targetable = 0;
    } else if (!editorMode && unit->appearOn == 2) {
      unit->x = kLevelWidth + 100;
      unit->dir = -1;
      unit->targetable = 0;
    }
  }
  // A unit with no health keeps its alive field as it was and shows its damaged frame.
  if (unit->health > 0) {
    unit->alive = 1;
    unit->frame = static_cast<float>(FrameOf(*def, "STAND_BY"));
  } else {
    unit->frame = static_cast<float>(FrameOf(*def, "DAMAGED"));
  }
  // For ai mode 0, each unit starts at a random point of its animation, so units of one definition
  // do not animate in step.
  if (unit->aiMode == 0) unit->phase = RandomInt(0, def->animDelay);
  return unit;
}

// Field order matches the version 12 target block of EncodeLevel; the runtime fields stay at zero.
TTarget ReadTarget(TByteReader& in) {
  TTarget t;
  t.kind = in.Byte();
  t.description = in.TerminatedText();
  t.startTime = in.Int();
  t.endTime = in.Int();
  t.group = in.Byte();
  t.orGroup = in.Byte();
  t.count = in.Int();
  t.radius = in.Int();
  t.pointX = in.Int();
  t.pointY = in.Int();
  t.outcome = in.Byte();
  return t;
}

bool ParseLevel(TByteReader& in, TLevel& level) {
  // The writer puts "VXL" here, but any three bytes are accepted.
  in.Skip(3);  // the magic is not checked
  const int version = in.Byte();
  if (in.failed()) return false;
  level.fileVersion = static_cast<uint8_t>(version);
  // The fault text given to the reader carries the version number, so LastLevelFault reports it.
  if (version > kLevelVersion) {
    Notify(kTooNewMessage, true);
    in.Fail(std::string(kTooNewMessage) + " (version " + std::to_string(version) + ")");
    return false;
  }
  level.title = in.CountedText();
  level.description = in.CountedText();
  level.reconInfo = in.CountedText();
  const std::string skyName = in.TerminatedText();
  const std::string backName = in.TerminatedText();
  const std::string third = in.TerminatedText();
  // Checked before the pictures load, so a truncated header loads no files.
  if (in.failed()) return false;
  LoadSky(level, skyName);
  LoadBack(level, backName);
  if (version >= 9) {
    LoadPattern(level, third);
    const int32_t last = in.Int();
    // The stored value is the last index, not a count: 6143 means 6144 bytes follow. With a
    // smaller index, the later columns keep zero.
    if (last < 0 || last >= kLevelWidth) {
      // The line has a fixed width; other lengths cannot be placed.
      in.Fail("land line last index " + std::to_string(last) + " outside 0..6143");
      return false;
    }
    for (int32_t x = 0; x <= last; ++x) level.landLine[static_cast<size_t>(x)] = in.Byte();
    // Older files keep the default water level of 20.
    if (version >= 10) level.waterLevel = in.Byte();
    if (in.failed()) return false;
    GenerateFront(level);
  } else if (!third.empty()) {
    LoadPattern(level, NthImageFile("level\\patterns", 0, {"png", "jpg"}));
    ImportLandLine(level, Resource("level\\fronts\\", third));
  }

  // A unit record is at least a name terminator and 30 bytes.
  const int32_t unitCount = in.Count(31, "unit count");
  level.units.clear();
  for (int32_t i = 0; i < unitCount && !in.failed(); ++i) {
    TUnitPtr unit = ReadUnit(in, level, version);
    // A unit whose record ran past the data is dropped, and the loop ends there.
    if (unit && !in.failed()) level.units.push_back(std::move(unit));
  }

  // The line always spans the whole strip: columns a short list leaves out
  // come from the land line, as the writer fills them; extra values are
  // read past.
  const int32_t heightCount = in.Count(4, "height count");
  if (in.failed()) return false;
  // For example, a count of 100 fills columns 0..99 from the file and 100..6143 from the land
  // line. A count of 7000 reads the 856 extra values and drops them.
  level.groundY.assign(kLevelWidth, 0);
  for (int32_t x = 0; x < heightCount; ++x) {
    const int32_t y = in.Int();
    if (x < kLevelWidth) level.groundY[static_cast<size_t>(x)] = y;
  }
  for (int32_t x = heightCount; x < kLevelWidth; ++x)
    level.groundY[static_cast<size_t>(x)] = GroundFromLandLine(level.landLine[static_cast<size_t>(x)]);

  THangarSettings& h = level.hangar;
  h.noHangarOnStart = in.Byte();
  h.noHangarOnLand = in.Byte();
  h.woodCrates = in.Int();
  h.reconDevices = in.Int();
  h.fuelCells = in.Int();
  h.bombs = in.Int();
  h.boxes23mm = in.Int();
  h.boxes762mm = in.Int();

  // Only version 12 stores the three targets; older files leave every target at kind 0.
  if (version == kLevelVersion) {
    for (TTarget& target : level.targets) {
      target = ReadTarget(in);
      // A recon target marks every unit whose group equals the target's group, so recon marks are
      // set as soon as the level loads.
      if (target.kind != kTargetRecon || in.failed()) continue;
      for (const TUnitPtr& unit : level.units)
        if (unit->group == target.group) unit->reconMarked = 1;
    }
  } else {
    // The old block is 16-byte records followed by pairs of terminated texts; both are read past.
    const int32_t records = in.Count(16, "old target count");
    in.Skip(static_cast<size_t>(records) * 16);
    const int32_t pairs = in.Count(2, "old target text count");
    for (int32_t i = 0; i < pairs && !in.failed(); ++i) {
      in.TerminatedText();
      in.TerminatedText();
    }
  }
  level.closingFlag = in.Byte();
  // Success requires that no read anywhere ran past the data.
  return !in.failed();
}

}  // namespace

TLevelPtr CreateLevel() {
  auto level = std::make_unique<TLevel>();
  // The collision line is full width from the start, so HeightAt and RebuildGroundY work on a
  // level that never loaded a file.
  level->groundY.assign(kLevelWidth, 0);
  // Marker pictures a data set may lack are left out rather than stopping.
  const std::string lens = ResourcePrefix + "units\\weapon\\lens.png";
  const std::string drop = ResourcePrefix + "ui\\main\\DropPoint.png";
  if (ResourceExists(lens)) level->lensImage = LoadImage(lens);
  if (ResourceExists(drop)) level->dropPointImage = LoadImage(drop);
  // Handles are centred: a 48 x 48 picture gets (24, 24), so both markers are drawn centred on
  // their point.
  for (ImagePtr* image : {&level->lensImage, &level->dropPointImage})
    if (*image)
      SetImageHandle(**image, static_cast<float>((*image)->width / 2), static_cast<float>((*image)->height / 2));
  return level;
}

TLevelPtr LoadLevelFromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
  TLevelPtr level = CreateLevel();
  level->fileName = FileNameOf(name);
  TByteReader in(bytes.data(), bytes.size());
  // On failure, the level built so far is discarded with everything it loaded.
  if (!ParseLevel(in, *level)) {
    lastFault = "Level " + name + ": " + in.fault();
    WriteLog(lastFault);
    return nullptr;
  }
  // Out-of-range values do not fail the load; they are clamped and logged.
  const std::string changed = BringLevelIntoRange(*level);
  if (!changed.empty()) WriteLog("Level " + name + ": values out of range brought in: " + changed);
  return level;
}

const std::string& LastLevelFault() { return lastFault; }

TLevelPtr LoadLevel(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!CanOpenFile(path) || !ReadWholeStream(path, bytes)) {
    lastFault = "Level " + path + ": cannot be read";
    WriteLog(lastFault);
    return nullptr;
  }
  return LoadLevelFromBytes(bytes, path);
}

std::vector<uint8_t> EncodeLevelBytes(TLevel& level) {
  // This reorders level.units itself, which is why the level is taken by non-const reference.
  SortUnits(level);
  TLevelFile file;
  file.title = level.title;
  file.description = level.description;
  file.reconInfo = level.reconInfo;
  file.skyName = level.sky.name;
  file.backName = level.back.name;
  file.patternName = level.patternName;
  file.landLine = level.landLine;
  file.waterLevel = level.waterLevel;
  for (const TUnitPtr& u : level.units) {
    TLevelUnitRecord r;
    // A unit without a definition is written with an empty name and no winter flag.
    r.defName = u->def ? u->def->key : std::string{};
    r.winter = u->def ? u->def->winter : 0;
    r.id = u->id;
    // Positions are truncated toward zero, so 900.7 is stored as 900.
    r.x = static_cast<int32_t>(u->x);
    r.y = static_cast<int32_t>(u->y);
    r.dir = u->dir;
    r.healthPercent = u->healthPercent;
    r.group = u->group;
    r.aiMode = u->aiMode;
    r.areaFrom = u->areaFrom;
    r.areaTo = u->areaTo;
    r.angle = static_cast<int32_t>(u->angle);
    r.cargoKind = u->cargoKind;
    r.count = u->count;
    r.appearOn = u->appearOn;
    r.fire = u->fire;
    r.patrolAway = u->patrolAway;
    r.appearDelay = u->appearDelay;
    r.flightHeight = u->flightHeight;
    r.targetX = u->targetX;
    r.targetY = u->targetY;
    r.targetId = u->targetId;
    r.patrolFrom = u->patrolFrom;
    r.patrolTo = u->patrolTo;
    file.units.push_back(std::move(r));
  }
  // Always the full line: columns a shorter stored line lacks come from the land line.
  file.groundY.resize(kLevelWidth);
  for (size_t x = 0; x < file.groundY.size(); ++x)
    file.groundY[x] = x < level.groundY.size() ? level.groundY[x] : GroundFromLandLine(level.landLine[x]);
  file.hangar = level.hangar;
  file.targets = level.targets;
  file.closingFlag = level.closingFlag;
  // The file takes TLevelFile's defaults for version and old target blocks, so the output is
  // always version 12.
  return EncodeLevel(file);
}

bool SaveLevel(TLevel& level, const std::string& path) {
  // A failed write must never cost the level that was there before.
  if (ReplaceFileAtomically(path, EncodeLevelBytes(level), path + ".tmp")) return true;
  // EncodeLevelBytes has already sorted level.units into layers, even though the write failed.
  WriteLog("Could not save the level " + path + "; the file is unchanged");
  return false;
}
