// Level files: every version the reader accepts, the refusal of newer ones,
// unit ids, the loader's rules for aircraft and reconnaissance, the saved
// form, and damaged files.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <limits>

#include "res/image_files.h"
#include "world/level_ranges.h"
#include "world/unit_classes.h"
#include "world_level_fixture.h"

namespace level_test {
namespace {

// Every test gets a three-frame tank definition, with STAND_BY on frame 1, DAMAGED on frame 2 and
// a separate winter strip, plus a plain aircraft definition.
class LevelFileTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    TUnitDefFile tank = Def(kKindVehicle, "tank.png");
    tank.sequences = {{"STAND_BY", 1, 1}, {"DAMAGED", 2, 2}};
    tank.frameCount = 3;
    TPixmap summer = Strip(20, 10, 3, 0xFF00FF00u), winter = Strip(20, 10, 3, 0xFFFFFFFFu);
    WriteDef("tank.obj", tank, summer, &winter);
    WriteSimpleDef("plane.obj", kKindAircraft);
  }

  // A level of the given version with a tank, a winter tank and a stored
  // group and counts, in the layout the version uses.
  TLevelFile Sample(uint8_t version) {
    // Sample fills every field that any version stores, so each version writes only the ones its
    // layout has.
    TLevelFile f;
    f.version = version;
    f.title = "T";
    f.landLine.fill(100);
    f.waterLevel = 33;
    TLevelUnitRecord a = Unit("tank.obj", 500, 7);
    a.count = 9;
    a.appearDelay = 12;
    TLevelUnitRecord b = Unit("tank.obj", 900, 8);
    b.winter = 1;
    f.units = {a, b};
    // A stored height of 640 in every column, while the land line is 100 everywhere.
    f.groundY.assign(kLevelWidth, 640);
    f.hangar.bombs = 6;
    f.targets[0].kind = 1;
    f.targets[0].description = "Destroy";
    f.oldTargetValues = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    f.oldTargetTexts = {{"a", "b"}};
    f.closingFlag = 0;
    return f;
  }
};

TEST_F(LevelFileTest, EachOlderVersionKeepsTheDefaultsOfWhatItLacks) {
  // Version 8 terrain comes from a picture in level\fronts and the first
  // pattern of level\patterns.
  TPixmap front(kLevelWidth, 200);
  // The front picture is black from row 150 down, and version 8 reads a land line of 149 from it.
  for (int x = 0; x < kLevelWidth; ++x)
    for (int y = 150; y < 200; ++y) WritePixel(front, x, y, 0xFF000000u);
  WritePicture("level/fronts/old.png", front);
  WritePicture("level/patterns/ground.png", Strip(200, 200, 1, 0xFF806040u));

  struct Expect {
    uint8_t version;
    int water, landLine, firstId, count, appearDelay, targetable, targetKind;
  };
  // Each row lists what that version stores and what falls back to a default. Versions 8 and 9
  // give water 20. Version 8 takes its land line from the picture. Versions before 10 have no ids.
  // Counts, delays and targetable start with 11, and the target kind with 12.
  const Expect table[] = {
      {8, 20, 149, 0, 0, 0, 0, 0},   {9, 20, 100, 0, 0, 0, 0, 0},   {10, 33, 100, 7, 0, 0, 0, 0},
      {11, 33, 100, 7, 9, 12, 1, 0}, {12, 33, 100, 7, 9, 12, 1, 1},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(static_cast<int>(e.version));
    TLevelFile f = Sample(e.version);
    f.frontPicture = "old.png";
    const std::string name = "v" + std::to_string(e.version) + ".lvl";
    WriteLevelFile(name, f);
    // The counter starts at 1000, so versions without stored ids number the two units 1001 and
    // 1002.
    nextUnitId = 1000;
    TLevelPtr level = Load(name);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->fileVersion, e.version);
    EXPECT_EQ(level->fileName, name);
    EXPECT_EQ(level->waterLevel, e.water);
    EXPECT_EQ(level->landLine[3000], e.landLine);
    // Only version 8 loads the ground pattern and the front picture.
    EXPECT_EQ(level->patternName, e.version <= 8 ? "ground.png" : "");
    EXPECT_EQ(level->front.image != nullptr, e.version <= 8);
    ASSERT_EQ(level->units.size(), 2u);
    const TUnit& a = *level->units[0];
    const TUnit& b = *level->units[1];
    EXPECT_EQ(a.id, e.firstId ? e.firstId : 1001);
    EXPECT_EQ(b.id, e.firstId ? e.firstId + 1 : 1002);
    EXPECT_EQ(a.def->winter, 0);
    EXPECT_EQ(b.def->winter, 1);  // version 8 finds it from the word in the name
    EXPECT_EQ(b.def->key, "tank.obj");
    EXPECT_EQ(a.count, e.count);
    EXPECT_EQ(a.appearDelay, e.appearDelay);
    EXPECT_EQ(a.targetable, e.targetable);
    EXPECT_EQ(level->groundY[10], 640);  // the stored line wins
    EXPECT_EQ(level->hangar.bombs, 6);
    EXPECT_EQ(level->targets[0].kind, e.targetKind);
    EXPECT_EQ(level->closingFlag, 0);
  }
}

TEST_F(LevelFileTest, AShortOrLongHeightListStillGivesAGroundForEveryColumn) {
  const int32_t fromLandLine = GroundFromLandLine(100);
  struct Case {
    size_t count;
    int32_t at0, at2, at3, last;
  } cases[] = {
      {0, fromLandLine, fromLandLine, fromLandLine, fromLandLine},
      {3, 640, 640, fromLandLine, fromLandLine},
      {kLevelWidth + 5, 640, 640, 640, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    TLevelFile f = Sample(12);
    f.groundY.assign(c.count, 640);
    WriteLevelFile("heights.lvl", f);
    TLevelPtr level = Load("heights.lvl");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->groundY.size(), static_cast<size_t>(kLevelWidth));
    EXPECT_EQ(level->groundY[0], c.at0);
    EXPECT_EQ(level->groundY[2], c.at2);
    EXPECT_EQ(level->groundY[3], c.at3);
    EXPECT_EQ(level->groundY[kLevelWidth - 1], c.last);
    // A column beyond the level's width reads the last column's height.
    EXPECT_EQ(HeightAt(*level, 9000), c.last);
    EXPECT_EQ(level->hangar.bombs, 6);  // the fields after the list still line up
    EXPECT_EQ(level->targets[0].kind, 1);
  }
}

TEST_F(LevelFileTest, NewerVersionIsRefusedWithTheMessage) {
  StartLog();
  TLevelFile f = Sample(12);
  std::vector<uint8_t> bytes = EncodeLevel(f);
  // Byte 3 holds the version, and 13 is newer than the reader accepts.
  bytes[3] = 13;
  WriteBytes(Path("level/new.lvl"), bytes);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Load("new.lvl"), nullptr);
  const std::string notice = testing::internal::GetCapturedStderr();
  EXPECT_NE(notice.find("Too new version of file, cant't load it!"), std::string::npos) << notice;
  // No unit definition was loaded, so the refusal comes before the units are read.
  EXPECT_TRUE(UnitDefCache().empty());  // nothing after the version was read
  EXPECT_NE(LogText().find("new.lvl"), std::string::npos);
}

TEST_F(LevelFileTest, UnitIdsComeFromTheProcessCounter) {
  // Version 9 stores no ids, so with the counter at 1 the three units get 2, 3 and 4.
  TLevelFile old = Sample(9);
  old.units.push_back(Unit("tank.obj", 100));
  WriteLevelFile("old.lvl", old);
  nextUnitId = 1;
  TLevelPtr level = Load("old.lvl");
  ASSERT_TRUE(level);
  std::vector<int> ids;
  for (const TUnitPtr& u : level->units) ids.push_back(u->id);
  EXPECT_EQ(ids, (std::vector<int>{2, 3, 4}));

  TLevelFile current = Sample(12);
  // Version 12 keeps the stored ids 40 and 3 and moves the counter to one past the largest, 41.
  current.units[0].id = 40;
  current.units[1].id = 3;
  WriteLevelFile("new.lvl", current);
  ASSERT_TRUE(Load("new.lvl"));
  EXPECT_EQ(nextUnitId, 41);
}

TEST_F(LevelFileTest, AircraftEnterFromTheEdgesOnlyInAMission) {
  TLevelFile f = Sample(12);
  TLevelUnitRecord right = Unit("plane.obj", 3000, 1);
  right.appearOn = 2;
  TLevelUnitRecord left = Unit("plane.obj", 2000, 2);
  left.appearOn = 1;
  left.dir = -1;
  f.units = {right, left};
  WriteLevelFile("air.lvl", f);

  TLevelPtr mission = Load("air.lvl");
  ASSERT_TRUE(mission);
  // appearOn 2 puts the aircraft at x 6244 facing left and appearOn 1 puts it at -100 facing
  // right. Both start untargetable.
  EXPECT_EQ(mission->units[0]->x, 6244);
  EXPECT_EQ(mission->units[0]->dir, -1);
  EXPECT_EQ(mission->units[0]->targetable, 0);
  EXPECT_EQ(mission->units[1]->x, -100);
  EXPECT_EQ(mission->units[1]->dir, 1);
  EXPECT_EQ(mission->units[1]->targetable, 0);

  // In the editor the stored x, dir and targetable are kept.
  editorMode = true;
  TLevelPtr edited = Load("air.lvl");
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->units[0]->x, 3000);
  EXPECT_EQ(edited->units[0]->targetable, 1);
  EXPECT_EQ(edited->units[1]->dir, -1);
}

TEST_F(LevelFileTest, AircraftCountsFollowTheirRole) {
  TLevelFile f = Sample(12);
  f.units.clear();
  const struct {
    const char* def;
    uint8_t aiMode;
    int count;
  } cases[] = {{"plane.obj", 0, 3}, {"plane.obj", 1, 2}, {"plane.obj", 4, 2},
               {"plane.obj", 2, 7}, {"plane.obj", 3, 7}, {"tank.obj", 0, 7}};
  for (const auto& c : cases) {
    TLevelUnitRecord u = Unit(c.def, 100);
    u.aiMode = c.aiMode;
    u.count = 7;
    f.units.push_back(u);
  }
  WriteLevelFile("counts.lvl", f);
  TLevelPtr level = Load("counts.lvl");
  ASSERT_TRUE(level);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(level->units[i]->count, cases[i].count) << i;
}

TEST_F(LevelFileTest, ReconTargetsMarkTheirGroup) {
  TLevelFile f = Sample(12);
  f.units[0].group = 2;
  f.units[1].group = 3;
  f.targets[1].kind = kTargetRecon;
  f.targets[1].group = 2;
  // Only kTargetRecon marks units, so group 3 stays unmarked.
  f.targets[2].kind = 1;  // a Destroy target of group 3 marks nothing
  f.targets[2].group = 3;
  WriteLevelFile("recon.lvl", f);
  TLevelPtr level = Load("recon.lvl");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->units[0]->reconMarked, 1);
  EXPECT_EQ(level->units[1]->reconMarked, 0);
}

TEST_F(LevelFileTest, UnitsGetTheClassHealthAndFrameOfTheirDefinition) {
  const struct {
    const char* name;
    uint8_t kind, subKind;
    const char* cls;
  } kinds[] = {{"d0", 0, 5, "TDecoration"}, {"d1", 1, 0, "TLooseObject"}, {"b", 2, 0, "TBuilding"},
               {"af", 2, 1, "TAirfield"},   {"v0", 3, 0, "TVehicle"},     {"v1", 3, 1, "TVehicle"},
               {"fl", 3, 2, "TFlakGun"},    {"ai", 4, 3, "TAirUnit"},     {"sh", 5, 0, "TShip"},
               {"so", 6, 0, "TSoldier"},    {"odd", 9, 0, nullptr}};
  TLevelFile f = Sample(12);
  f.units.clear();
  for (const auto& k : kinds) {
    WriteSimpleDef(std::string(k.name) + ".obj", k.kind, 0, k.subKind);
    f.units.push_back(Unit(std::string(k.name) + ".obj", 100));
  }
  f.units.push_back(Unit("missing.obj", 100));
  TLevelUnitRecord wreck = Unit("tank.obj", 100);
  wreck.healthPercent = 0;
  TLevelUnitRecord half = Unit("tank.obj", 200);
  half.healthPercent = 55;
  f.units.push_back(wreck);
  f.units.push_back(half);
  WriteLevelFile("kinds.lvl", f);

  TLevelPtr level = Load("kinds.lvl");
  ASSERT_TRUE(level);
  // The unknown kind and the missing definition are skipped; reading stays in step.
  ASSERT_EQ(level->units.size(), std::size(kinds) - 1 + 2);
  // Checks every kind except the last, unknown one, which has no unit.
  for (size_t i = 0; i + 1 < std::size(kinds); ++i) EXPECT_STREQ(level->units[i]->ClassName(), kinds[i].cls);
  // The skipped missing.obj record leaves the wreck right after the 10 known kinds.
  const TUnit& w = *level->units[std::size(kinds) - 1];
  // healthPercent 0 loads the unit dead and showing the DAMAGED frame.
  EXPECT_EQ(w.alive, 0);
  EXPECT_EQ(w.frame, 2);  // DAMAGED
  const TUnit& h = *level->units[std::size(kinds)];
  EXPECT_EQ(h.health, 55);
  EXPECT_EQ(h.alive, 1);
  EXPECT_EQ(h.frame, 1);  // STAND_BY
  EXPECT_EQ(h.x, 200);
}

TEST_F(LevelFileTest, SaveLoadSaveGivesIdenticalBytesInLayerOrder) {
  editorMode = true;
  TUnitDefFile deco = Def(kKindDecoration, "deco.png");
  // In the 20-pixel-wide picture, the PHISIC point at x 17 becomes contact point B at offset 17 -
  // 10 = 7 from the centre.
  deco.points = {{"PHISIC", 3, 10}, {"PHISIC", 17, 10}};
  WriteDef("deco.obj", deco, Strip(20, 10, 1, 0xFF0000FFu));
  WriteSimpleDef("house.obj", kKindBuilding, kDefSilhouette);
  WriteSimpleDef("top.obj", kKindVehicle, kDefTopLayer);

  TLevelFile f = Sample(12);
  // The title holds two non-ASCII bytes, so texts are checked to round-trip byte for byte.
  f.title = "Mission \xE9t\xE9";
  f.description = "Line one\r\nLine two";
  f.reconInfo = "Photograph the bridge";
  f.landLine[6143] = 199;
  TLevelUnitRecord plane = Unit("plane.obj", 3000, 20);
  plane.aiMode = 2;
  plane.count = 5;
  plane.appearOn = 2;
  plane.patrolFrom = {10, 20};
  plane.patrolTo = {-30, 40};
  plane.angle = -45;
  f.units = {Unit("top.obj", 50, 11), plane, Unit("house.obj", 700, 12), Unit("deco.obj", 4000, 13)};
  f.units.back().winter = 0;
  f.targets[2] = {4, "Drop crates", 10, 300, 1, 2, 5, 80, 1200, 600, 1};
  WriteLevelFile("trip.lvl", f);

  TLevelPtr first = Load("trip.lvl");
  ASSERT_TRUE(first);
  // The first load already puts the units in layer order, so the two saves of loaded levels must
  // match byte for byte.
  ASSERT_TRUE(SaveLevel(*first, Path("a.lvl").string()));
  TLevelPtr second = LoadLevel(Path("a.lvl").string());
  ASSERT_TRUE(second);
  ASSERT_TRUE(SaveLevel(*second, Path("b.lvl").string()));
  const std::string a = ReadText(Path("a.lvl")), b = ReadText(Path("b.lvl"));
  EXPECT_EQ(a, b);

  // Layers: decoration, building, then the rest, top layer last.
  std::vector<std::string> order;
  // Units come back sorted by layer: decoration, building, the other units, and the top layer
  // last.
  for (const TUnitPtr& u : second->units) order.push_back(u->def->key);
  EXPECT_EQ(order, (std::vector<std::string>{"deco.obj", "house.obj", "plane.obj", "top.obj"}));
  EXPECT_EQ(second->title, f.title);
  EXPECT_EQ(second->description, f.description);
  EXPECT_EQ(second->targets[2].description, "Drop crates");
  EXPECT_EQ(second->targets[2].pointX, 1200);
  EXPECT_EQ(second->units[2]->patrolTo, (TPoint{-30, 40}));
  EXPECT_EQ(second->units[2]->angle, -45);
  EXPECT_EQ(second->units[0]->contactPoints->pointB.offset, (TPoint{7, 0}));

  // The land line field is its last index and the height count is 6144.
  const size_t landAt = 4 + 3 * 4 + f.title.size() + f.description.size() + f.reconInfo.size() + 3;
  int32_t last = 0;
  std::memcpy(&last, a.data() + landAt, 4);
  EXPECT_EQ(last, 6143);
}

TEST_F(LevelFileTest, DamagedFilesGiveNullWithALogLine) {
  StartLog();
  TLevelFile f = Sample(12);
  const std::vector<uint8_t> good = EncodeLevel(f);
  // Byte 4 holds the title length and Sample's one-character title follows. The sky name starts at
  // 17 and the land-line index sits at 20, so the unit count comes after that index, the land line
  // and one more byte.
  const size_t unitCountAt = 4 + 4 + 1 + 4 + 4 + 3 + 4 + kLevelWidth + 1;
  auto withInt = [&](size_t at, int32_t v) {
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  std::vector<std::pair<std::string, std::vector<uint8_t>>> bad = {
      {"negative_units", withInt(unitCountAt, -2)},
      {"units_beyond", withInt(unitCountAt, 0x7FFFFFFF)},
      {"title_beyond", withInt(4, 1 << 30)},
      {"land_index", withInt(4 + 4 + 1 + 4 + 4 + 3, 7000)},
      {"open_text",
       [&] {
         std::vector<uint8_t> b(good.begin(), good.begin() + 17);  // up to the sky name
         b.insert(b.end(), {'s', 'k', 'y'});
         return b;
       }()},
  };
  // Every prefix shorter than 100 bytes is tried, then one in every 997 bytes, and each must fail
  // to load.
  for (size_t cut = 0; cut < good.size(); cut += cut < 100 ? 1 : 997)
    bad.push_back({"cut" + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + cut)});
  for (const auto& [name, bytes] : bad) {
    SCOPED_TRACE(name);
    WriteBytes(Path("level/" + name + ".lvl"), bytes);
    EXPECT_EQ(Load(name + ".lvl"), nullptr);
  }
  // A file that does not exist also gives null and a log line.
  EXPECT_EQ(Load("absent.lvl"), nullptr);
  const std::string log = LogText();
  EXPECT_NE(log.find("negative_units.lvl: negative unit count -2"), std::string::npos) << log;
  EXPECT_NE(log.find("units_beyond.lvl: unit count 2147483647 beyond the data"), std::string::npos);
  EXPECT_NE(log.find("title_beyond.lvl: text length"), std::string::npos);
  EXPECT_NE(log.find("open_text.lvl: text without an end"), std::string::npos);
  EXPECT_NE(log.find("absent.lvl: cannot be read"), std::string::npos);
}

// A level whose values lie far outside the world loads with them held at
// its edges and one log line saying so; the values real levels use stay.
TEST_F(LevelFileTest, ValuesBeyondTheWorldAreBroughtInWithOneLogLine) {
  StartLog();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  TLevelFile f = Sample(12);
  TLevelUnitRecord& far = f.units[0];
  far.x = kMax;
  far.y = kMin;
  far.areaFrom = kMin;
  far.areaTo = kMax;
  far.flightHeight = kMax;
  far.targetX = kMin;
  far.patrolTo = {kMax, kMin};
  TLevelUnitRecord& real = f.units[1];
  // Values outside the level but inside kWorldCoordinateLimit, such as this x, y and health, are
  // kept as stored.
  real.x = kLevelWidth + 10000;  // flies in from beyond the right end
  real.y = -300;
  real.healthPercent = -50;
  // kMax becomes kNoGroundY and -1 becomes 0, and these two give the "2 columns" of the log line.
  f.groundY[7] = kMax;
  f.groundY[8] = -1;
  f.targets[0].pointX = kMin;
  WriteLevelFile("far.lvl", f);
  TLevelPtr level = Load("far.lvl");
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->units.size(), 2u);
  const TUnit& a = *level->units[0];
  EXPECT_EQ(a.x, kWorldCoordinateLimit);
  EXPECT_EQ(a.y, -kWorldCoordinateLimit);
  EXPECT_EQ(a.areaFrom, -kWorldCoordinateLimit);
  EXPECT_EQ(a.areaTo, kWorldCoordinateLimit);
  EXPECT_EQ(a.flightHeight, kWorldCoordinateLimit);
  EXPECT_EQ(a.targetX, -kWorldCoordinateLimit);
  EXPECT_EQ(a.patrolTo, (TPoint{kWorldCoordinateLimit, -kWorldCoordinateLimit}));
  const TUnit& b = *level->units[1];
  EXPECT_EQ(b.x, kLevelWidth + 10000);
  EXPECT_EQ(b.y, -300);
  EXPECT_EQ(b.healthPercent, -50);
  EXPECT_EQ(level->groundY[7], kNoGroundY);
  EXPECT_EQ(level->groundY[8], 0);
  EXPECT_EQ(level->groundY[9], 640);
  EXPECT_EQ(level->targets[0].pointX, -kWorldCoordinateLimit);
  const std::string log = LogText();
  EXPECT_NE(log.find("far.lvl: values out of range brought in: area end of 1 units, area start of 1 units"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("ground height of 2 columns, target point x of 1 targets"), std::string::npos) << log;
  // One line for the level, after the log's opening line.
  size_t lines = 0;
  // Counts each occurrence of "brought in" in the log to prove there is a single line for the
  // whole level.
  for (size_t at = log.find("brought in"); at != std::string::npos; at = log.find("brought in", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log;

  // A level inside the world loads without a line.
  WriteLevelFile("fine.lvl", Sample(12));
  ASSERT_NE(Load("fine.lvl"), nullptr);
  // An unchanged log shows that an in-range level adds no line.
  EXPECT_EQ(LogText(), log);
}

TEST_F(LevelFileTest, NewLevelHasTheEditorDefaults) {
  // A new level gets water 20, closingFlag 1, a height for every column, no front picture and no
  // units.
  TLevelPtr level = CreateLevel();
  EXPECT_EQ(level->waterLevel, 20);
  EXPECT_EQ(level->closingFlag, 1);
  EXPECT_EQ(level->groundY.size(), static_cast<size_t>(kLevelWidth));
  EXPECT_FALSE(level->front.image);
  EXPECT_TRUE(level->units.empty());
  // A new level saves as a version 12 file that reads back.
  ASSERT_TRUE(SaveLevel(*level, Path("new.lvl").string()));
  TLevelPtr back = LoadLevel(Path("new.lvl").string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fileVersion, 12);
  EXPECT_EQ(back->closingFlag, 1);
}

// A save that fails half-way (here: the process may not write more than a
// few bytes, as on a full disk) leaves the old level whole and no stray file.
TEST_F(LevelFileTest, FailedSaveKeepsTheOldLevel) {
  StartLog();
  TLevelPtr level = CreateLevel();
  const std::string target = Path("keep.lvl").string();
  ASSERT_TRUE(SaveLevel(*level, target));
  const std::string before = ReadText(Path("keep.lvl"));
  // The first save is over 2000 bytes, so the capped save below cannot finish.
  ASSERT_GT(before.size(), 2000u);

  level->title = "changed";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
  // process. The limit and the handler are restored right after the save.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = 2000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool saved_ok = SaveLevel(*level, target);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(ReadText(Path("keep.lvl")), before);
  // The failed save leaves no temporary file beside the target.
  EXPECT_FALSE(fs::exists(target + ".tmp"));
  EXPECT_NE(LogText().find("Could not save the level " + target), std::string::npos);
}

}  // namespace
}  // namespace level_test
