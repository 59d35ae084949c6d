// Checks on the built unit definitions, level layers, levels and aircraft
// tables: everything is loaded with the game's own loaders from the packed
// archive and must keep the rules the game relies on (picture layouts,
// handles, airfields, the stored collision line, ids, hangar ranges).
// Skipped when the data set was not built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "profile/aircraft_spec.h"
#include "profile/key_bindings_record.h"
#include "res/image_files.h"
#include "res/pak.h"
#include "world/level.h"
#include "world/parachute.h"
#include "world/player_plane.h"
#include "world/timed_actions.h"
#include "world/unit.h"
#include "world/unit_def.h"
#include "world/world_lists.h"

namespace {

const std::string kDataPak = std::string(VX4_RUN_DIR) + "/data.pak";

class DataLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDataPak)) GTEST_SKIP() << "data set not built: " << kDataPak;
    savedLooseFolder_ = LooseDataFolder();
    savedResourcePrefix_ = ResourcePrefix;
    savedDataPrefix_ = DataPrefix;
    savedEditorMode_ = editorMode;
    RegisterPakStreams();
    UnmountAll();
    SetLooseDataFolder("");  // only what the archive holds counts
    ASSERT_TRUE(MountPak(kDataPak, PakKey()));
    ResourcePrefix = DataPrefix = "pak::";
    editorMode = true;  // units stay where the level places them
    ClearUnitDefCache();
    mounted_ = true;
  }

  void TearDown() override {
    if (!mounted_) return;
    ClearUnitDefCache();
    UnmountAll();
    SetLooseDataFolder(savedLooseFolder_);
    ResourcePrefix = savedResourcePrefix_;
    DataPrefix = savedDataPrefix_;
    editorMode = savedEditorMode_;
  }

  static std::vector<std::string> Files(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const std::string& name : ListPakDir(folder)) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      if (lower.size() > extension.size() && lower.ends_with(extension)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string savedLooseFolder_;
  std::string savedResourcePrefix_;
  std::string savedDataPrefix_;
  bool savedEditorMode_ = false;
  bool mounted_ = false;
};

bool HasSequence(const TGObject& def, const std::string& name) {
  return std::any_of(def.sequences.begin(), def.sequences.end(), [&](const TAnimItem& s) { return s.name == name; });
}

uint32_t Alpha(const TPixmap& pixmap, int x, int y) { return ReadPixel(pixmap, x, y) >> 24; }

// The class a level creates for a definition (the kind/sub-kind table).
std::string ClassFor(const TGObject& def) {
  switch (def.kind) {
    case 0:
      return "TDecoration";
    case 1:
      return "TLooseObject";
    case 2:
      return def.subKind == 1 ? "TAirfield" : "TBuilding";
    case 3:
      return def.subKind == 2 ? "TFlakGun" : "TVehicle";
    case 4:
      return "TAirUnit";
    case 5:
      return "TShip";
    case 6:
      return "TSoldier";
    default:
      return "";
  }
}

TEST_F(DataLevelsTest, EveryUnitDefinitionLoadsBothVariantsWithTheLayoutItsClassNeeds) {
  const std::vector<std::string> objs = Files("units", ".obj");
  ASSERT_GE(objs.size(), 20u);
  std::set<std::string> classes;
  bool flakCannon = false, flakMachineGun = false;
  for (const std::string& name : objs) {
    SCOPED_TRACE(name);
    TGObjectPtr summer = LoadUnitDef("pak::units\\" + name, false);
    TGObjectPtr winter = LoadUnitDef("pak::units\\" + name, true);
    ASSERT_TRUE(summer && winter);
    EXPECT_NE(summer, winter);
    const TGObject& def = *summer;
    const std::string cls = ClassFor(def);
    ASSERT_FALSE(cls.empty()) << "kind " << int(def.kind);
    classes.insert(cls);
    EXPECT_LE(def.side, 3);

    // The strip holds exactly frameCount frames of the stored size, in whole
    // rows, in both variants.
    for (const TGObjectPtr& variant : {summer, winter}) {
      const std::string picture = variant->winter ? def.winterPicture : def.summerPicture;
      PixmapPtr pixels = LoadPixmap("pak::units\\" + picture);
      ASSERT_TRUE(pixels) << picture;
      ASSERT_EQ(pixels->width % def.frameWidth, 0) << picture;
      ASSERT_EQ(pixels->height % def.frameHeight, 0) << picture;
      const int columns = pixels->width / def.frameWidth;
      const int cells = columns * (pixels->height / def.frameHeight);
      EXPECT_GE(cells, def.frameCount) << picture;
      EXPECT_LT(cells - def.frameCount, columns) << picture;
      ASSERT_TRUE(variant->pictures.image);
      EXPECT_EQ(ImageFrames(*variant->pictures.image), def.frameCount);
    }
    for (const TAnimItem& s : def.sequences) {
      EXPECT_LE(0, s.firstFrame) << s.name;
      EXPECT_LE(s.firstFrame, s.lastFrame) << s.name;
      EXPECT_LT(s.lastFrame, def.frameCount) << s.name;
    }
    for (char c : def.soundName) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << def.soundName;

    const bool twoContacts = def.hasContact && !def.singleContact;
    if (cls == "TAirUnit") {
      EXPECT_GE(def.frameCount, 69);
      EXPECT_FALSE(def.hasContact);
      EXPECT_EQ(def.handleX, def.frameWidth / 2);  // centred
      EXPECT_EQ(def.handleY, def.frameHeight / 2);
      EXPECT_GT(def.speed, 0);
    }
    if (cls == "TVehicle" || cls == "TShip") {
      EXPECT_TRUE(HasSequence(def, "STAND_BY"));
      EXPECT_TRUE(HasSequence(def, "DAMAGED"));
      EXPECT_TRUE(twoContacts);
    }
    if (cls == "TVehicle" && def.firepower > 0) {
      EXPECT_TRUE(HasSequence(def, "ATTACK"));
      EXPECT_NE(def.points.Find("FIRE"), nullptr);
    }
    if (cls == "TFlakGun") {
      // 18 resting and 18 firing frames; more than 40 would switch on a
      // second firing set the strip does not have.
      EXPECT_GE(def.frameCount, 36);
      EXPECT_LE(def.frameCount, 40);
      EXPECT_TRUE(HasSequence(def, "STAND_BY"));
      EXPECT_GE(FrameOf(def, "DAMAGED"), 36);
      ASSERT_NE(def.points.Find("FIRE"), nullptr);
      EXPECT_GT(def.points.Find("FIRE")->x, 0);  // the barrel's length at angle 0
      (def.fireInterval >= 280 ? flakCannon : flakMachineGun) = true;
    }
    if (cls == "TSoldier") {
      EXPECT_GE(def.frameCount, 22);
      for (const char* s : {"STAND_BY", "ATTACK", "DEAD", "DAMAGED"}) EXPECT_TRUE(HasSequence(def, s)) << s;
      EXPECT_TRUE(def.hasContact);
      EXPECT_NE(def.points.Find("FIRE"), nullptr);
    }
    if (cls == "TLooseObject") {
      EXPECT_GE(def.frameCount, 2);
    }
    if (cls == "TAirfield") {
      // Wider than 300 px, handle centred, the runway surface on the
      // handle's row where the aircraft parks (150 px either side).
      EXPECT_GT(def.frameWidth, 300);
      EXPECT_EQ(def.handleX, def.frameWidth / 2);
      PixmapPtr pixels = LoadPixmap("pak::units\\" + def.summerPicture);
      ASSERT_TRUE(pixels);
      for (int dx : {-150, 150}) {
        EXPECT_GT(Alpha(*pixels, def.handleX + dx, def.handleY), 128u) << dx;
        EXPECT_LT(Alpha(*pixels, def.handleX + dx, def.handleY - 1), 128u) << dx;
      }
    }
  }
  EXPECT_TRUE(flakCannon);
  EXPECT_TRUE(flakMachineGun);
  for (const char* cls : {"TDecoration", "TLooseObject", "TBuilding", "TAirfield", "TVehicle", "TFlakGun", "TAirUnit",
                          "TShip", "TSoldier"})
    EXPECT_TRUE(classes.count(cls)) << cls;
}

TEST_F(DataLevelsTest, DefinitionsTheAircraftCodeAsksForByName) {
  struct TCase {
    const char* path;
    int kind;
    int side;  // -1: any
  };
  const TCase cases[] = {{"units\\gsoldier.obj", 6, 1},
                         {"units\\rsoldier.obj", 6, 0},
                         {"units\\WoodBox1.obj", -1, -1},
                         {"units\\WoodBox2.obj", -1, -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.path);
    TGObjectPtr def = LoadUnitDef(std::string("pak::") + c.path, false);
    ASSERT_TRUE(def);
    if (c.kind >= 0) {
      EXPECT_EQ(def->kind, c.kind);
    }
    if (c.side >= 0) {
      EXPECT_EQ(def->side, c.side);
    }
    if (c.kind < 0) {
      EXPECT_EQ(def->animSpeed, 0);  // a crate keeps frame 0
    }
  }
}

// The crate comes from the archives whether or not the level places a crate
// unit of its own: with no definition cached, every drop (both crate kinds
// over the seeds) hangs a crate on a parachute.
TEST_F(DataLevelsTest, ACrateDroppedFromTheAircraftHangsOnItsParachuteInAnyLevel) {
  ResetInput();
  TPlayerPlane plane;
  plane.crateMode = 1;
  plane.planeY = 200;
  InputKeyEvent(TKeyBindings{}.bombs, true);
  for (int32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    ClearUnitDefCache();
    ClearMissionLists();
    SeedRandom(seed);
    plane.crates = 1;
    plane.bombReloading = 0;
    plane.UpdateWeaponKeys();
    EXPECT_EQ(plane.crates, 0);
    int loaded = 0;
    parachutes.ForEach([&](const TParachute& p) { loaded += p.load && p.load->def ? 1 : 0; });
    EXPECT_EQ(loaded, 1);
  }
  ResetInput();
  ClearMissionLists();
  timedActions.Clear();
}

// The unit count a level file stores, read straight from its bytes.
int StoredUnitCount(const std::string& path) {
  StreamPtr stream = OpenPakFile(path);
  const std::string all = stream->ReadAll();
  const std::vector<uint8_t> bytes(all.begin(), all.end());
  size_t pos = 4;
  auto int32 = [&] {
    int32_t v = static_cast<int32_t>(bytes[pos] | bytes[pos + 1] << 8 | bytes[pos + 2] << 16 | bytes[pos + 3] << 24);
    pos += 4;
    return v;
  };
  for (int i = 0; i < 3; ++i) pos += static_cast<size_t>(int32());
  for (int i = 0; i < 3; ++i) {
    auto nul = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end(), 0);
    pos = static_cast<size_t>(nul - bytes.begin()) + 1;
  }
  pos += static_cast<size_t>(int32()) + 1;  // land line
  pos += 1;                                 // water
  return int32();
}

TEST_F(DataLevelsTest, EveryLevelLoadsWithItsLayersAndKeepsTheStoredRules) {
  const std::vector<std::string> levels = Files("level", ".lvl");
  ASSERT_GE(levels.size(), 3u);
  std::set<std::string> classes;
  std::set<int> airfieldSides, targetSlotsUsed;
  bool water = false, bridge = false;
  for (const std::string& name : levels) {
    SCOPED_TRACE(name);
    TLevelPtr level = LoadLevel("pak::level\\" + name);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->fileVersion, 12);
    EXPECT_FALSE(level->title.empty());
    // Layers: a sky of 2 frames, a back of 6 frames, a generated terrain.
    ASSERT_TRUE(level->sky.image);
    EXPECT_EQ(ImageFrames(*level->sky.image), 2);
    EXPECT_EQ(ImageWidth(*level->sky.image), 1024);
    EXPECT_EQ(ImageHeight(*level->sky.image), 620);
    ASSERT_TRUE(level->back.image);
    EXPECT_EQ(ImageFrames(*level->back.image), 6);
    ASSERT_TRUE(level->patternImage);
    EXPECT_EQ(ImageWidth(*level->patternImage), 200);
    EXPECT_EQ(ImageHeight(*level->patternImage), 200);
    ASSERT_TRUE(level->front.image);

    // Every stored unit has a definition the loader found; ids are unique.
    ASSERT_EQ(static_cast<int>(level->units.size()), StoredUnitCount("level\\" + name));
    std::set<int> ids;
    for (const TUnitPtr& u : level->units) EXPECT_TRUE(ids.insert(u->id).second) << "id " << u->id;

    // The stored collision line is the land line with the silhouettes.
    const std::vector<int32_t> stored = level->groundY;
    ASSERT_EQ(stored.size(), static_cast<size_t>(kLevelWidth));
    RebuildGroundY(*level, nullptr);
    EXPECT_EQ(stored, level->groundY);

    // The first airfield is the home airfield and is not the enemy's.
    const TUnit* home = nullptr;
    for (const TUnitPtr& u : level->units) {
      classes.insert(u->ClassName());
      if (std::string(u->ClassName()) == "TAirfield") {
        airfieldSides.insert(u->def->side);
        if (!home) home = u.get();
      }
      if (u->def->flags & 0x20) bridge = true;
      const int x = std::clamp(static_cast<int>(u->x), 0, kLevelWidth - 1);
      const std::string cls = u->ClassName();
      // Ground units stand on the collision line, ships on the water.
      if (!(u->def->flags & 0x20) && (cls == "TVehicle" || cls == "TFlakGun" || cls == "TSoldier" ||
                                      cls == "TBuilding" || cls == "TAirfield" || cls == "TLooseObject")) {
        EXPECT_EQ(static_cast<int>(u->y), level->groundY[static_cast<size_t>(x)]) << cls << " id " << u->id;
      }
      if (cls == "TShip") {
        EXPECT_EQ(static_cast<int>(u->y), 650 - level->waterLevel) << "id " << u->id;
      }
      if (cls == "TAirUnit") {
        EXPECT_LT(u->y, level->groundY[static_cast<size_t>(x)]) << "id " << u->id;
      }
    }
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home->def->side, 1);
    if (level->waterLevel > 0) water = true;

    // Targets name groups that exist; the stock keeps the editor's ranges.
    for (size_t t = 0; t < level->targets.size(); ++t) {
      const TTarget& target = level->targets[t];
      EXPECT_LE(target.kind, 6);
      if (target.kind != 0) targetSlotsUsed.insert(static_cast<int>(t));
      if (target.kind >= 1 && target.kind <= 3) {
        EXPECT_GT(CountGroup(*level, target.group, false), 0) << "target " << t;
      }
    }
    const THangarSettings& h = level->hangar;
    EXPECT_TRUE(h.woodCrates >= 0 && h.woodCrates <= 10);
    EXPECT_TRUE(h.fuelCells >= 1 && h.fuelCells <= 400);
    EXPECT_TRUE(h.bombs >= 0 && h.bombs <= 160);
    EXPECT_TRUE(h.reconDevices >= 0 && h.reconDevices <= 5);
    EXPECT_TRUE(h.boxes23mm >= 0 && h.boxes23mm <= 60);
    EXPECT_TRUE(h.boxes762mm >= 0 && h.boxes762mm <= 60);
  }
  // Together the levels show every unit class, water, a bridge, both
  // sides' airfields and every target slot.
  for (const char* cls : {"TDecoration", "TLooseObject", "TBuilding", "TAirfield", "TVehicle", "TFlakGun", "TAirUnit",
                          "TShip", "TSoldier"})
    EXPECT_TRUE(classes.count(cls)) << cls;
  EXPECT_TRUE(water);
  EXPECT_TRUE(bridge);
  EXPECT_TRUE(airfieldSides.count(0) && airfieldSides.count(1));
  EXPECT_EQ(targetSlotsUsed.size(), 3u);
}

TEST_F(DataLevelsTest, LayerPicturesAndMarkersHaveTheSizesTheGameCutsThemTo) {
  for (const std::string& name : Files("level\\skis", ".png")) {
    EXPECT_EQ(ReadPngSize("pak::level\\skis\\" + name).x, 2048) << name;
    EXPECT_EQ(ReadPngSize("pak::level\\skis\\" + name).y, 620) << name;
  }
  for (const std::string& name : Files("level\\backs", ".png"))
    EXPECT_EQ(ReadPngSize("pak::level\\backs\\" + name).x, 6144) << name;
  const std::vector<std::string> patterns = Files("level\\patterns", ".png");
  EXPECT_GE(patterns.size(), 3u);
  for (const std::string& name : patterns) {
    PixmapPtr tile = LoadPixmap("pak::level\\patterns\\" + name);
    ASSERT_TRUE(tile) << name;
    EXPECT_EQ(tile->width, 200);
    EXPECT_EQ(tile->height, 200);
    EXPECT_EQ(ReadPixel(*tile, 0, 0) >> 24, 255u) << name << ": the surface line colour must be opaque";
  }
  EXPECT_EQ(ReadPngSize("pak::units\\weapon\\lens.png").x, 48);
  EXPECT_EQ(ReadPngSize("pak::units\\weapon\\lens.png").y, 48);
  EXPECT_EQ(ReadPngSize("pak::ui\\main\\DropPoint.png").x, 101);
}

TEST_F(DataLevelsTest, AircraftTablesHoldUsableValues) {
  for (bool hardcore : {false, true}) {
    SCOPED_TRACE(hardcore ? "hardcore" : "casual");
    std::optional<TAircraftSpec> spec = LoadAircraftSpec(hardcore);
    ASSERT_TRUE(spec);
    EXPECT_GE(spec->SVX4, 1);
    EXPECT_GE(spec->MVX4, 1);
    EXPECT_NE(spec->FQ, 0);
    EXPECT_GT(spec->HPE, 0);
    EXPECT_GT(spec->HPP, 0);
    EXPECT_GE(spec->WB, 4);  // the bay holds four
    EXPECT_LE(spec->WB, 10);
    EXPECT_LE(spec->WG23, 3);
    EXPECT_LE(spec->WG762, 3);
    // Room for the bay and a useful amount of fuel.
    EXPECT_GE(spec->WLD, 12 + 15);
    // 20 cells at full throttle last at least a minute.
    const double stepsPerCell = spec->FQ / (0.000153 * 5 * 5);
    EXPECT_GE(20 * stepsPerCell / 75, 60.0);
  }
}

// The missions together use every target rule, and each can be won: a
// target is only counted as winnable when the level gives what it needs.
TEST_F(DataLevelsTest, TheMissionsUseEveryTargetRuleAndEachCanBeWon) {
  const std::vector<std::string> levels = Files("level", ".lvl");
  ASSERT_GE(levels.size(), 8u);
  std::set<int> kinds, outcomes;
  bool startTime = false, endTime = false, orGroup = false, dropPoint = false;
  for (const std::string& name : levels) {
    SCOPED_TRACE(name);
    TLevelPtr level = LoadLevel("pak::level\\" + name);
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->description.empty());
    // The hand-made missions (sources in data/levels) have their own briefing
    // card; the composed levels show ui\\help\\default.png while loading.
    const std::string stem = name.substr(0, name.size() - 4);
    if (std::filesystem::exists(std::filesystem::path(VX4_TEST_DATA_DIR) / ".." / ".." / "data" / "levels" /
                                (stem + ".txt"))) {
      EXPECT_TRUE(ResourceExists("pak::ui\\help\\" + stem + ".png"));
    }
    int friendlyAirfields = 0;
    for (const TUnitPtr& u : level->units)
      if (std::string(u->ClassName()) == "TAirfield" && u->def->side != 1) ++friendlyAirfields;
    for (const TTarget& t : level->targets) {
      if (t.kind == 0) continue;
      kinds.insert(t.kind);
      outcomes.insert(t.outcome);
      startTime = startTime || t.startTime > 0;
      endTime = endTime || t.endTime > 0;
      EXPECT_TRUE(t.endTime == 0 || t.endTime > t.startTime);
      // A FAIL target of a unit kind is only achieved when its time runs out.
      if (t.outcome == 0 && t.kind <= kTargetRecon) {
        EXPECT_GT(t.endTime, 0) << t.description;
      }
      switch (t.kind) {
        case kTargetDestroy:
        case kTargetRecon:
          EXPECT_GE(CountGroup(*level, t.group, false), t.count) << t.description;
          if (t.kind == kTargetRecon) {
            EXPECT_GT(level->hangar.reconDevices, 0);
          }
          break;
        case kTargetDefence:
          EXPECT_GE(CountGroup(*level, t.group, false), t.count) << t.description;
          EXPECT_TRUE(t.endTime > 0 || t.orGroup > 0) << t.description;
          if (t.orGroup > 0) {
            orGroup = true;
            EXPECT_GT(CountGroup(*level, t.orGroup, false), 0);
          }
          break;
        case kTargetSupply:
          dropPoint = true;
          EXPECT_GT(t.radius, 0);
          EXPECT_GE(level->hangar.woodCrates, t.count) << t.description;
          break;
        case kTargetSecondAirfield:
          EXPECT_GE(friendlyAirfields, 2);
          break;
        default:
          break;
      }
    }
  }
  for (int kind = kTargetDestroy; kind <= kTargetSecondAirfield; ++kind) EXPECT_TRUE(kinds.count(kind)) << kind;
  EXPECT_EQ(outcomes, (std::set<int>{0, 1}));
  EXPECT_TRUE(startTime && endTime && orGroup && dropPoint);
}

}  // namespace
