// Unit definitions: the cache, file versions, handle and contact points,
// sequences and named points, and refusal of damaged files.
#include "world_level_fixture.h"

namespace level_test {
namespace {

class UnitDefTest : public LevelFixture {
 protected:
  // The path joins ResourcePrefix and "units\\" with the name; the cache key is the name in lower
  // case, so any spelling of it finds the same definition.
  TGObjectPtr LoadDef(const std::string& name, bool winter = false) {
    return LoadUnitDef(ResourcePrefix + "units\\" + name, winter);
  }
};

TEST_F(UnitDefTest, CacheKeepsOneObjectPerVariantAndWinterUsesItsOwnStrip) {
  TUnitDefFile d = Def(kKindVehicle, "tank.png", 8, 4);
  TPixmap summer = Strip(8, 4, 1, 0xFF00FF00u), winter = Strip(8, 4, 1, 0xFFFFFFFFu);
  // Passing the winter strip writes it as a second picture, which the winter load reads under the
  // "w_" name.
  WriteDef("Tank.obj", d, summer, &winter);

  TGObjectPtr a = LoadDef("Tank.obj");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->key, "tank.obj");
  EXPECT_EQ(a->winter, 0);
  // Any case of the same name and the same variant returns the cached object; the winter load
  // below is a second entry, which brings the cache to two.
  EXPECT_EQ(LoadDef("TANK.OBJ").get(), a.get());  // same key, same variant

  TGObjectPtr w = LoadDef("tank.obj", true);
  ASSERT_TRUE(w);
  EXPECT_NE(w.get(), a.get());
  EXPECT_EQ(w->winter, 1);
  EXPECT_EQ(w->pictures.name, "w_tank.png");
  EXPECT_EQ(ReadPixel(*LockImage(*w->pictures.image, 0), 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ReadPixel(*LockImage(*a->pictures.image, 0), 0, 0), 0xFF00FF00u);
  EXPECT_EQ(UnitDefCache().size(), 2u);
}

TEST_F(UnitDefTest, Version6PointsHaveNoArcAndVersion7ReadsIt) {
  for (uint8_t version : {6, 7}) {
    SCOPED_TRACE(version);
    TUnitDefFile d = Def(kKindAircraft, "plane.png", 40, 20);
    d.version = version;
    d.points = {{"ANCHOR", 20, 10}, {"FIRE", 35, 12, -15, 30}, {"TAIL", 2, 9}};
    // maxRange is written after the points, so reading 700 back shows that version 6 points were
    // read without arc fields and version 7 points with them.
    d.maxRange = 700;  // a field after the points would shift if the reader miscounted
    const std::string name = "plane" + std::to_string(version) + ".obj";
    WriteDef(name, d, Strip(40, 20, 1, 0xFF000000u));
    TGObjectPtr def = LoadDef(name);
    ASSERT_TRUE(def);
    ASSERT_EQ(def->points.items().size(), 3u);
    const TUnitPoint* fire = def->points.Find("FIRE");
    ASSERT_TRUE(fire);
    // Points become relative to the ANCHOR at (20, 10): FIRE at (35, 12) becomes (15, 2) and TAIL
    // at (2, 9) becomes (-18, -1).
    EXPECT_EQ(fire->x, 15);
    EXPECT_EQ(fire->y, 2);
    EXPECT_EQ(fire->arcFrom, version == 7 ? -15 : 0);
    EXPECT_EQ(fire->arcTo, version == 7 ? 30 : 0);
    EXPECT_EQ(def->points.Find("TAIL")->x, -18);
    EXPECT_EQ(def->maxRange, 700);
  }
}

TEST_F(UnitDefTest, HandleAndContactPointsFollowAnchorAndPhisicPoints) {
  struct Case {
    const char* name;
    uint8_t kind;
    std::vector<TUnitPoint> points;
    int handleX, handleY;
    int hasContact, single, c1x, c1y, c2x, c2y;
  };
  // The handle is the ANCHOR if there is one, else the midpoint of two PHISIC points or the single
  // PHISIC point. With no points it is a kind default, (25, 22) for an aircraft and (25, 45) for a
  // vehicle on this 51 x 45 strip. In "odd_midpoint", (10, 41) and (31, 40) give (20, 40) after
  // truncation, so the contacts are (-10, 1) and (11, 0).
  const Case cases[] = {
      {"anchor_two",
       kKindVehicle,
       {{"PHISIC", 10, 40}, {"ANCHOR", 25, 30}, {"PHISIC", 30, 40}},
       25,
       30,
       1,
       0,
       -15,
       10,
       5,
       10},
      {"anchor_one", kKindShip, {{"ANCHOR", 25, 30}, {"PHISIC", 10, 40}}, 25, 30, 1, 1, -15, 10, 0, 0},
      {"two_phisic", kKindVehicle, {{"PHISIC", 10, 40}, {"PHISIC", 30, 40}}, 20, 40, 1, 0, -10, 0, 10, 0},
      {"odd_midpoint", kKindVehicle, {{"PHISIC", 10, 41}, {"PHISIC", 31, 40}}, 20, 40, 1, 0, -10, 1, 11, 0},
      {"one_phisic", kKindSoldier, {{"PHISIC", 7, 33}}, 7, 33, 1, 1, 0, 0, 0, 0},
      {"aircraft_bare", kKindAircraft, {}, 25, 22, 0, 0, 0, 0, 0, 0},
      {"tank_bare", kKindVehicle, {}, 25, 45, 0, 0, 0, 0, 0, 0},
  };
  // One PHISIC point, with or without an ANCHOR, sets singleContact; in "anchor_one" its contact
  // is (10 - 25, 40 - 30) = (-15, 10).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUnitDefFile d = Def(c.kind, std::string(c.name) + ".png", 51, 45);
    d.points = c.points;
    WriteDef(std::string(c.name) + ".obj", d, Strip(51, 45, 1, 0xFF000000u));
    TGObjectPtr def = LoadDef(std::string(c.name) + ".obj");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->pictures.image->handleX, c.handleX);
    EXPECT_EQ(def->pictures.image->handleY, c.handleY);
    EXPECT_EQ(def->hasContact, c.hasContact);
    EXPECT_EQ(def->singleContact, c.single);
    EXPECT_EQ(def->contact1X, c.c1x);
    EXPECT_EQ(def->contact1Y, c.c1y);
    EXPECT_EQ(def->contact2X, c.c2x);
    EXPECT_EQ(def->contact2Y, c.c2y);
    // Every point ends up relative to the handle.
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(def->points.items()[i].x, c.points[i].x - c.handleX);
      EXPECT_EQ(def->points.items()[i].y, c.points[i].y - c.handleY);
    }
  }
}

TEST_F(UnitDefTest, FrameOfTakesTheLastSequenceAndAnimFrameTheFirst) {
  TGObject def;
  def.sequences = {{"STAND_BY", 2, 6}, {"ATTACK", 7, 9}, {"STAND_BY", 10, 20}};
  // FrameOf takes the first frame of the last STAND_BY, 10. AnimFrame below uses the first
  // STAND_BY, 2..6, and clamps the phase to 0..1.
  EXPECT_EQ(FrameOf(def, "STAND_BY"), 10);
  EXPECT_EQ(FrameOf(def, "stand_by"), 0);  // names compare exactly
  EXPECT_EQ(FrameOf(def, "DAMAGED"), 0);
  EXPECT_EQ(AnimFrame(def, "STAND_BY", 0.0f), 2);
  EXPECT_EQ(AnimFrame(def, "STAND_BY", 0.6f), 4);  // 2 + 4 * 0.6 truncated
  EXPECT_EQ(AnimFrame(def, "STAND_BY", 1.5f), 6);
  EXPECT_EQ(AnimFrame(def, "STAND_BY", -3.0f), 2);
  EXPECT_EQ(AnimFrame(def, "MISSING", 0.5f), 0);
}

TEST_F(UnitDefTest, RepeatedPointNamesAreAddressedByOccurrence) {
  TUnitPoints points;
  points.Add({"FIRE", 1, 0});
  points.Add({"ANCHOR", 0, 0});
  points.Add({"FIRE", 2, 0});
  points.Add({"FIRE", 3, 0});
  // Find counts occurrences from 1, so FIRE 1, 2 and 3 are the points with x 1, 2 and 3, skipping
  // the ANCHOR between them; 0 or a count past the last gives null.
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(points.Find("FIRE", n)->x, n);
  EXPECT_EQ(points.Find("FIRE", 4), nullptr);
  EXPECT_EQ(points.Find("FIRE", 0), nullptr);
}

TEST_F(UnitDefTest, DamagedFilesGiveNullWithALogLineAndAreNotCached) {
  StartLog();
  TUnitDefFile d = Def(kKindVehicle, "good.png", 8, 4);
  d.points = {{"ANCHOR", 4, 4}, {"PHISIC", 1, 4}};
  std::vector<uint8_t> good;
  std::string error;
  ASSERT_TRUE(EncodeUnitDef(d, good, error));
  WritePicture("units/good.png", Strip(8, 4, 1, 0xFF000000u));

  // Overwrites four bytes at the offset with v, least significant byte first.
  auto withInt = [&](size_t at, int32_t v) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    return b;
  };
  // The file ends with the point count and then two points of a 7-byte name with terminator plus
  // 16 bytes each, so the count starts 50 bytes before the end.
  const size_t pointCountAt = good.size() - (4 + 7 + 16 + 7 + 16);  // before "ANCHOR\0" + 16 and "PHISIC\0" + 16
  std::vector<std::pair<std::string, std::vector<uint8_t>>> bad = {
      {"magic",
       [&] {
         auto b = good;
         b[0] = 'X';
         return b;
       }()},
      {"version",
       [&] {
         auto b = good;
         // Byte 3 holds the version; 6 and 7 load, 5 must be refused.
         b[3] = 5;
         return b;
       }()},
      {"negative_points", withInt(pointCountAt, -1)},
      {"points_beyond", withInt(pointCountAt, 1000000)},
      {"open_text", std::vector<uint8_t>(good.begin(), good.begin() + 10)},  // caption without its end
      {"empty", {}},
  };
  // Every truncation of a good file fails cleanly too.
  for (size_t cut = 0; cut < good.size(); cut += 3)
    bad.push_back({"cut" + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + cut)});

  // Each damaged file, including every third truncation of the good one, must load as null.
  for (const auto& [name, bytes] : bad) {
    SCOPED_TRACE(name);
    WriteBytes(Path("units/" + name + ".obj"), bytes);
    EXPECT_EQ(LoadDef(name + ".obj"), nullptr);
  }
  // A missing picture strip: null and nothing cached.
  d.summerPicture = "absent.png";
  // The file itself is valid; only its picture strip is missing, which must still give null.
  ASSERT_TRUE(EncodeUnitDef(d, good, error));
  WriteBytes(Path("units/nopic.obj"), good);
  EXPECT_EQ(LoadDef("nopic.obj"), nullptr);
  EXPECT_EQ(LoadDef("missing.obj"), nullptr);
  // None of the failed loads may leave an entry in the cache.
  EXPECT_TRUE(UnitDefCache().empty());

  const std::string log = LogText();
  EXPECT_NE(log.find("negative_points.obj: negative point count"), std::string::npos) << log;
  EXPECT_NE(log.find("points_beyond.obj: point count 1000000 beyond the data"), std::string::npos);
  EXPECT_NE(log.find("open_text.obj: text without an end"), std::string::npos);
  EXPECT_NE(log.find("nopic.obj: picture strip absent.png"), std::string::npos);
  EXPECT_NE(log.find("missing.obj: file not found"), std::string::npos);
}

// A modder's sequence that reaches outside the strip keeps its unit: the
// frames are clamped into the strip and one log line names the file.
TEST_F(UnitDefTest, SequencesOutsideThePictureStripAreClampedWithALogLine) {
  // The strip holds 3 frames, so each bound is clamped into 0..2: 2147483647 becomes 2, and -1 or
  // INT32_MIN becomes 0. A sequence already inside the strip, like "last_frame", writes no log
  // line.
  StartLog();
  struct Case {
    const char* name;
    int32_t first, last;
    int32_t keptFirst, keptLast;
  } cases[] = {
      {"last_frame", 2, 2, 2, 2}, {"huge_first", 2147483647, 2, 2, 2}, {"huge_last", 0, 2147483647, 0, 2},
      {"one_past", 0, 3, 0, 2},   {"negative", -1, 0, 0, 0},           {"lowest_int", INT32_MIN, 0, 0, 0},
  };
  WritePicture("units/strip.png", Strip(8, 4, 3, 0xFF000000u));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUnitDefFile d = Def(kKindVehicle, "strip.png", 8, 4);
    d.frameCount = 3;
    d.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", c.first, c.last}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeUnitDef(d, bytes, error)) << error;
    WriteBytes(Path(std::string("units/") + c.name + ".obj"), bytes);
    TGObjectPtr def = LoadDef(std::string(c.name) + ".obj");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->sequences.size(), 2u);
    EXPECT_EQ(def->sequences[1].firstFrame, c.keptFirst);
    EXPECT_EQ(def->sequences[1].lastFrame, c.keptLast);
    // Phase 1 gives the last frame, so the animation uses the clamped bounds.
    EXPECT_EQ(AnimFrame(*def, "DAMAGED", 1), c.keptLast);
  }
  const std::string log = LogText();
  EXPECT_NE(log.find("huge_first.obj: sequence DAMAGED frames 2147483647..2 outside the strip of 3 frames, clamped "
                     "to 2..2"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("last_frame.obj"), std::string::npos) << log;
}

}  // namespace
}  // namespace level_test
