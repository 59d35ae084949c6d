// JSON of what the level loader, the unit definition loader and the
// aircraft table loader make of their files.
#include "dump_level.h"

#include <cstdio>
#include <filesystem>

#include "base/process_state.h"
#include "json_writer.h"
#include "profile/aircraft_spec.h"
#include "world/level.h"
#include "world/unit.h"
#include "world/unit_def.h"

namespace {

// Returns 0 so a successful dump can return it directly as the exit status.
int Print(const TJson& json) {
  std::puts(json.str().c_str());
  return 0;
}

// Even a failed load prints JSON on stdout: {"loaded":false,"message":...}. The status is still 1.
int NotLoaded(const std::string& message) {
  TJson json;
  json.Open().Bool("loaded", false).Text("message", message).Close();
  Print(json);
  return kExitFailure;
}

// A plain file when one exists at NAME, otherwise a resource of the data set.
std::string LoadPath(const std::string& name) {
  // Same rule as GamePath in dump.cpp, except that an existing plain file at NAME is tried first.
  std::error_code ec;
  if (std::filesystem::is_regular_file(name, ec)) return name;
  return name.find("::") == std::string::npos ? DataPrefix + name : name;
}

// Writes fields into an object the caller has already opened and will close. Keys appear in call
// order.
void WriteDef(TJson& json, const TGObject& def) {
  json.Text("key", def.key).Int("winter", def.winter).Int("version", def.version).Text("caption", def.caption);
  json.Int("kind", def.kind).Int("subKind", def.subKind).Int("side", def.side).Int("frameCount", def.frameCount);
  json.Int("frameWidth", def.frameWidth).Int("frameHeight", def.frameHeight).Int("animSpeed", def.animSpeed);
  json.Text("summerPicture", def.summerPicture).Text("winterPicture", def.winterPicture);
  json.Text("soundName", def.soundName).Int("soundMode", def.soundMode).Int("flags", def.flags);
  json.Open("sequences", '[');
  for (const TAnimItem& s : def.sequences)
    json.Open().Text("name", s.name).Int("firstFrame", s.firstFrame).Int("lastFrame", s.lastFrame).Close();
  json.Close(']');
  json.Int("maxHealth", def.maxHealth).Int("speed", def.speed).Real("firepower", def.firepower);
  json.Int("fireInterval", def.fireInterval).Int("minRange", def.minRange).Int("maxRange", def.maxRange);
  json.Int("spread", def.spread).Int("animDelay", def.animDelay);
  json.Open("points", '[');
  for (const TUnitPoint& p : def.points.items())
    json.Open()
        .Text("name", p.name)
        .Int("x", p.x)
        .Int("y", p.y)
        .Int("arcFrom", p.arcFrom)
        .Int("arcTo", p.arcTo)
        .Close();
  json.Close(']');
  json.Int("hasContact", def.hasContact).Int("singleContact", def.singleContact);
  json.Int("contact1X", def.contact1X).Int("contact1Y", def.contact1Y);
  json.Int("contact2X", def.contact2X).Int("contact2Y", def.contact2Y);
  json.Open("pictures").Text("name", def.pictures.name);
  // The "image" key is left out entirely when the definition's picture has no loaded image.
  if (const TImage* image = def.pictures.image.get()) {
    json.Open("image").Int("width", image->width).Int("height", image->height);
    json.Real("handleX", image->handleX).Real("handleY", image->handleY).Int("frames", ImageFrames(*image)).Close();
  }
  // Closes the "pictures" object only; the definition's own object stays open for the caller.
  json.Close();
}

// Opens its own unnamed object, so it fits as an element of the "units" array. A unit without a
// definition gets key "" and winter 0.
void WriteUnit(TJson& json, const TUnit& u) {
  json.Open().Text("class", u.ClassName());
  json.Open("def").Text("key", u.def ? u.def->key : "").Int("winter", u.def ? u.def->winter : 0).Close();
  json.Int("id", u.id).Real("x", u.x).Real("y", u.y).Int("dir", u.dir).Int("healthPercent", u.healthPercent);
  json.Int("group", u.group).Int("aiMode", u.aiMode).Int("areaFrom", u.areaFrom).Int("areaTo", u.areaTo);
  json.Real("angle", u.angle).Int("cargoKind", u.cargoKind).Int("count", u.count).Int("appearOn", u.appearOn);
  json.Int("fire", u.fire).Int("patrolAway", u.patrolAway).Int("appearDelay", u.appearDelay);
  json.Int("flightHeight", u.flightHeight).Int("targetX", u.targetX).Int("targetY", u.targetY);
  json.Int("targetId", u.targetId).Point("patrolFrom", u.patrolFrom).Point("patrolTo", u.patrolTo);
  json.Int("health", u.health).Int("alive", u.alive).Real("frame", u.frame).Int("phase", u.phase);
  json.Int("targetable", u.targetable).Int("reconMarked", u.reconMarked);
  // "contactPoints" is present only for units that have them.
  if (u.contactPoints) {
    const TContactPoints& c = *u.contactPoints;
    json.Open("contactPoints").Point("pointA", c.pointA.offset).Point("pointB", c.pointB.offset);
    json.Int("singlePoint", c.singlePoint).Close();
  }
  json.Close();
}

int DumpLevel(const std::string& name, bool editor) {
  // The global editorMode is set before loading so the loader sees it. It stays set after the
  // dump.
  editorMode = editor;
  TLevelPtr level = LoadLevel(LoadPath(name));
  // An empty fault text falls back to a generic message.
  if (!level) return NotLoaded(LastLevelFault().empty() ? "level not loaded" : LastLevelFault());
  TJson json;
  json.Open().Bool("loaded", true).Text("fileName", level->fileName).Int("fileVersion", level->fileVersion);
  json.Text("title", level->title).Text("description", level->description).Text("reconInfo", level->reconInfo);
  // For sky, back and front, only the name and whether an image loaded are written.
  json.Open("sky").Text("name", level->sky.name).Bool("image", level->sky.image != nullptr).Close();
  json.Open("back").Text("name", level->back.name).Bool("image", level->back.image != nullptr).Close();
  json.Open("front").Text("name", level->front.name).Bool("image", level->front.image != nullptr).Close();
  json.Text("patternName", level->patternName).Int("edgeColor", level->edgeColor);
  // Every element of landLine, and of groundY below, is written as a plain integer array.
  json.Ints("landLine", level->landLine.begin(), level->landLine.end());
  json.Int("waterLevel", level->waterLevel);
  json.Ints("groundY", level->groundY.begin(), level->groundY.end());
  const THangarSettings& h = level->hangar;
  json.Open("hangar").Int("noHangarOnStart", h.noHangarOnStart).Int("noHangarOnLand", h.noHangarOnLand);
  json.Int("woodCrates", h.woodCrates).Int("reconDevices", h.reconDevices).Int("fuelCells", h.fuelCells);
  json.Int("bombs", h.bombs).Int("boxes23mm", h.boxes23mm).Int("boxes762mm", h.boxes762mm).Close();
  json.Open("targets", '[');
  for (const TTarget& t : level->targets) {
    json.Open().Int("kind", t.kind).Text("description", t.description).Int("startTime", t.startTime);
    json.Int("endTime", t.endTime).Int("group", t.group).Int("orGroup", t.orGroup).Int("count", t.count);
    json.Int("radius", t.radius).Int("pointX", t.pointX).Int("pointY", t.pointY).Int("outcome", t.outcome).Close();
  }
  json.Close(']');
  json.Int("closingFlag", level->closingFlag);
  json.Open("units", '[');
  for (const TUnitPtr& unit : level->units) WriteUnit(json, *unit);
  json.Close(']').Close();
  return Print(json);
}

// The winter flag is passed straight to LoadUnitDef.
int DumpObj(const std::string& name, bool winter) {
  TGObjectPtr def = LoadUnitDef(LoadPath(name), winter);
  if (!def) return NotLoaded(LastUnitDefFault().empty() ? "definition not loaded" : LastUnitDefFault());
  TJson json;
  json.Open().Bool("loaded", true);
  WriteDef(json, *def);
  json.Close();
  return Print(json);
}

int DumpAircraft(const std::string& which) {
  // Only the exact texts "0" and "1" are accepted, so "01" is a usage error.
  if (which != "0" && which != "1") return UsageError("dump aircraft needs 0 (casual) or 1 (hardcore)");
  std::optional<TAircraftSpec> spec = LoadAircraftSpec(which == "1");
  if (!spec)
    return NotLoaded(std::string("no table ") + (which == "1" ? "data/HardcoreTTH.ini" : "data/CasualTTH.ini"));
  TJson json;
  json.Open().Bool("loaded", true);
  // Keys are written in kAircraftSpecKeys order. GetSpecValue yields text already in JSON form,
  // which Number writes unquoted.
  for (const char* key : kAircraftSpecKeys) {
    json.Number(key, GetSpecValue(*spec, key));
  }
  json.Close();
  return Print(json);
}

}  // namespace

bool IsLevelDumpKind(const std::string& kind) { return kind == "level" || kind == "obj" || kind == "aircraft"; }

int RunLevelDump(const TArgs& argsIn, const std::string& folder) {
  TArgs args = argsIn;
  // RunDump calls this only after IsLevelDumpKind matched args[0], so args is not empty.
  const std::string kind = args[0];
  args.erase(args.begin());
  bool option = false;
  // Level accepts --editor and obj accepts --winter; aircraft has no option. The option must come
  // right after the kind, so "dump level --winter x" leaves two names and is a usage error.
  const char* optionName = kind == "level" ? "--editor" : (kind == "obj" ? "--winter" : nullptr);
  if (optionName && !args.empty() && args[0] == optionName) {
    option = true;
    args.erase(args.begin());
  }
  if (args.size() != 1) return UsageError("dump " + kind + " needs one name");
  // All three kinds need the archives mounted.
  if (!EnterFolder(folder) || !MountLikeTheGame()) return kExitFailure;
  if (kind == "level") return DumpLevel(args[0], option);
  if (kind == "obj") return DumpObj(args[0], option);
  // Having passed IsLevelDumpKind, the only kind left here is "aircraft".
  return DumpAircraft(args[0]);
}
