// Checks on the built data set: the archive the build packs must hold the
// texts, key names and pictures the program asks for, in a form its own
// readers accept. Skipped when the data set was not built.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "gfx/render.h"
#include "res/pak.h"
#include "res/texts.h"

namespace {

const std::string kDataPak = std::string(VX4_RUN_DIR) + "/data.pak";

class DataBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDataPak)) GTEST_SKIP() << "data set not built: " << kDataPak;
    savedTexts_ = texts;
    savedLooseFolder_ = LooseDataFolder();
    RegisterPakStreams();
    UnmountAll();
    SetLooseDataFolder("");  // only what the archive holds counts
    ASSERT_TRUE(MountPak(kDataPak, PakKey()));
    mounted_ = true;
  }

  void TearDown() override {
    if (!mounted_) return;
    UnmountAll();
    SetLooseDataFolder(savedLooseFolder_);
    texts = savedTexts_;
  }

 private:
  std::array<std::string, kTextCount> savedTexts_;
  std::string savedLooseFolder_;
  bool mounted_ = false;
};

// Every number of the global table that some screen shows.
const int kUsedTextNumbers[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
    21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  39,  40,  41,  42,  43,
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  64,  65,  67,  68,  70,  71,  72,  73,
    74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,
    95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 106, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
    118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134};

// Texts drawn on one line without markup (centred or aligned), where a tag or
// a line break would show up as stray characters.
const int kPlainLineTexts[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  73,  74,  75,  76,  78,  79,  80, 81,
                               100, 101, 102, 103, 104, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134};

TEST_F(DataBuildTest, GlobalTextsHoldEveryUsedNumberInAReadableForm) {
  texts.fill({});
  ASSERT_TRUE(LoadTexts("pak::data\\global.td"));
  for (int n : kUsedTextNumbers) EXPECT_FALSE(texts[n].empty()) << "text " << n;

  // Placeholders the program fills in.
  EXPECT_NE(texts[48].find("%1"), std::string::npos);
  EXPECT_NE(texts[83].find("%1"), std::string::npos);
  EXPECT_NE(texts[83].find("%2"), std::string::npos);
  for (int n : {124, 126}) EXPECT_NE(texts[n].find("%2"), std::string::npos) << "text " << n;
  for (int n : {124, 125, 126}) EXPECT_NE(texts[n].find("%1"), std::string::npos) << "text " << n;
  // A player name is at most 16 characters and may not hold "|".
  EXPECT_LE(texts[43].size(), 16u);
  EXPECT_EQ(texts[43].find('|'), std::string::npos);

  for (int n : kPlainLineTexts) {
    EXPECT_EQ(texts[n].find_first_of("<>\n\r"), std::string::npos) << "text " << n << ": " << texts[n];
  }

  // The renderer reads colour values from fixed three-digit fields.
  const std::regex colorTag("<color=([^>]*)>", std::regex::icase);
  const std::regex threeFields("\\d{3},\\d{3},\\d{3}");
  for (int n = 0; n < kTextCount; ++n) {
    for (std::sregex_iterator it(texts[n].begin(), texts[n].end(), colorTag), end; it != end; ++it) {
      EXPECT_TRUE(std::regex_match((*it)[1].str(), threeFields)) << "text " << n << ": " << (*it)[0];
    }
  }
}

TEST_F(DataBuildTest, KeyNamesNameTheMouseAndTheCommonKeysOnce) {
  std::array<std::string, kKeyNameCount> names;
  ASSERT_TRUE(LoadKeyNames("pak::data/keynames.td", names));

  std::vector<int> named = {1, 2, 3, 4, 5, 8, 13, 27, 32, 192};
  for (int code = 48; code <= 57; ++code) named.push_back(code);
  for (int code = 65; code <= 90; ++code) named.push_back(code);
  for (int code = 112; code <= 123; ++code) named.push_back(code);
  for (int code : named) EXPECT_FALSE(names[code].empty()) << "code " << code;
  EXPECT_EQ(names[65], "A");
  EXPECT_EQ(names[48], "0");
  EXPECT_EQ(names[112], "F1");

  // Two codes with one name would make a binding list ambiguous.
  std::set<std::string> seen;
  for (int code = 0; code < kKeyNameCount; ++code) {
    if (names[code].empty()) continue;
    EXPECT_TRUE(seen.insert(names[code]).second) << "code " << code << " repeats " << names[code];
  }
}

TEST_F(DataBuildTest, PicturesHaveTheirSizesAndHotSpots) {
  struct TCase {
    const char* path;
    int width, height;
    int hotX, hotY;  // must be opaque: the pixel the program aligns with the mouse
  };
  const TCase kCases[] = {
      {"ui\\main\\Normal.png", 24, 32, 3, 3},
      {"ui\\main\\Target.png", 29, 29, 14, 14},
      {"ui\\main\\Dot.png", 9, 9, 4, 4},
      {"ui/main/Arrows.png", 66, 36, -1, -1},
      {"ui/main/gl.png", 30 * 291, 65, 145, 23},
      {"ui\\placeholder\\background.png", 1024, 768, -1, -1},
      {"ui\\placeholder\\buttons.png", 4 * 219, 49, -1, -1},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(PakFileExists(c.path));
    ImagePtr image = LoadImage(std::string("pak::") + c.path, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageWidth(*image), c.width);
    EXPECT_EQ(ImageHeight(*image), c.height);
    if (c.hotX < 0) continue;
    TPixmap* pixels = LockImage(*image);
    ASSERT_NE(pixels, nullptr);
    EXPECT_GE(ReadPixel(*pixels, c.hotX, c.hotY) >> 24, 128u);
    EXPECT_EQ(ReadPixel(*pixels, 0, c.height - 1) >> 24, 0u) << "a corner should stay transparent";
    UnlockImage(*image);
  }
}

// A picture strip of the manifest: frames of one size, left to right and
// top to bottom.
struct TStripCase {
  const char* path;
  int frameWidth, frameHeight, frames;
};

PixmapPtr LoadArchivePixmap(const std::string& path) { return LoadPixmap("pak::" + path); }

void ExpectStripLayout(const TStripCase& c) {
  SCOPED_TRACE(c.path);
  PixmapPtr strip = LoadArchivePixmap(c.path);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->width % c.frameWidth, 0);
  EXPECT_EQ(strip->height % c.frameHeight, 0);
  const int columns = strip->width / c.frameWidth;
  const int available = columns * (strip->height / c.frameHeight);
  EXPECT_GE(available, c.frames);
  // No spare row: the last frame lies in the last row.
  EXPECT_LT(available - c.frames, columns);
  // Every frame shows something.
  for (int i = 0; i < c.frames; ++i) {
    const int x0 = (i % columns) * c.frameWidth, y0 = (i / columns) * c.frameHeight;
    int opaque = 0;
    for (int y = y0; y < y0 + c.frameHeight; ++y)
      for (int x = x0; x < x0 + c.frameWidth; ++x) opaque += (ReadPixel(*strip, x, y) >> 24) >= 64;
    EXPECT_GT(opaque, 0) << "frame " << i << " is empty";
  }
}

TEST_F(DataBuildTest, PlayerAircraftStripsHaveTheirFrameLayouts) {
  const TStripCase kCases[] = {
      {"plane/vx4n.png", 80, 60, 84},
      {"plane/vx4m.png", 80, 60, 2},
      {"plane/Shtopor.png", 57, 79, 30},
  };
  for (const TStripCase& c : kCases) ExpectStripLayout(c);
}

// The wheels of the level frames reach the points where the flight model
// puts them on the ground, and the body silhouette stays clear of the
// ground line through them, so that a normal landing is no belly landing.
TEST_F(DataBuildTest, PlayerAircraftStandsOnItsWheels) {
  PixmapPtr strip = LoadArchivePixmap("plane/vx4n.png");
  PixmapPtr mask = LoadArchivePixmap("plane/vx4m.png");
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(mask, nullptr);
  const int columns = strip->width / 80;
  auto opaqueNear = [&](int frame, int x, int y) {
    const int x0 = (frame % columns) * 80, y0 = (frame / columns) * 60;
    for (int dy = -1; dy <= 0; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((ReadPixel(*strip, x0 + x + dx, y0 + y + dy) >> 24) >= 128) return true;
    return false;
  };
  auto clearBelow = [&](int frame, int x, int groundY) {
    for (int y = groundY; y < 60; ++y)
      if ((ReadPixel(*strip, (frame % columns) * 80 + x, (frame / columns) * 60 + y) >> 24) >= 64) return false;
    return true;
  };
  // Facing left: main wheel 13 px ahead of the centre (40, 30) and 11 px
  // below, tail wheel 18 px behind and 4 px below; facing right mirrored.
  struct TStance {
    int frame, mainX, tailX;
  };
  for (TStance s : {TStance{0, 27, 58}, TStance{42, 52, 21}}) {
    SCOPED_TRACE(s.frame);
    EXPECT_TRUE(opaqueNear(s.frame, s.mainX, 41));
    EXPECT_TRUE(opaqueNear(s.frame, s.tailX, 34));
    EXPECT_TRUE(clearBelow(s.frame, s.mainX, 42)) << "the main wheel hangs below its contact point";
    // Retracted gear: nothing left down there.
    EXPECT_FALSE(opaqueNear(s.frame + 3, s.mainX, 41));
  }
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    const double mainX = frame == 0 ? 27 : 52, tailX = frame == 0 ? 58 : 21;
    for (int x = 0; x < 80; ++x) {
      const double groundY = 41 + (x - mainX) * (34.0 - 41.0) / (tailX - mainX);
      for (int y = 0; y < 60; ++y) {
        if ((ReadPixel(*mask, frame * 80 + x, y) >> 24) == 0) continue;
        EXPECT_LT(y, groundY - 1) << "silhouette at (" << x << ", " << y << ") touches the ground line";
      }
    }
  }
}

TEST_F(DataBuildTest, WeaponAndEffectPicturesHaveTheirLayouts) {
  const TStripCase kStrips[] = {
      {"units/weapon/expl.png", 100, 100, 19},      {"units/weapon/Ground.png", 100, 100, 19},
      {"units/weapon/WaterExpl.png", 100, 100, 19}, {"units/weapon/burn.png", 31, 47, 38},
      {"units/weapon/5on9.png", 9, 11, 5},          {"units/weapon/PlaneHit.png", 13, 15, 7},
      {"units/weapon/fab100.png", 23, 7, 1},        {"units/weapon/23.png", 11, 3, 1},
      {"units/weapon/762.png", 17, 1, 1},
  };
  for (const TStripCase& c : kStrips) ExpectStripLayout(c);

  // Pictures drawn about a handle: the handle lies inside the picture.
  struct THandleCase {
    const char* path;
    int handleX, handleY;
  };
  const THandleCase kHandles[] = {
      {"ui/main/ShuteUni.png", 12, 0}, {"ui/Main/Stolbik.png", 10, 1},   {"units/weapon/PhotoObjective.png", 408, 16},
      {"units/weapon/wave.png", 0, 0}, {"units/weapon/smoke.png", 0, 0},
  };
  for (const THandleCase& c : kHandles) {
    SCOPED_TRACE(c.path);
    PixmapPtr picture = LoadArchivePixmap(c.path);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->width, c.handleX);
    EXPECT_GT(picture->height, c.handleY);
  }
}

// The 7.62 mm picture is the hit shape of every bullet: a transparent pixel
// would be a hole that lets bullets pass through targets.
TEST_F(DataBuildTest, BulletHitShapeIsOpaque) {
  PixmapPtr bullet = LoadArchivePixmap("units/weapon/762.png");
  ASSERT_NE(bullet, nullptr);
  for (int y = 0; y < bullet->height; ++y)
    for (int x = 0; x < bullet->width; ++x) EXPECT_EQ(ReadPixel(*bullet, x, y) >> 24, 255u) << x << "," << y;
}

// The load hangs with its top 26 px below the parachute's reference point:
// the rigging must reach down there.
TEST_F(DataBuildTest, ParachuteLinesReachTheLoad) {
  PixmapPtr chute = LoadArchivePixmap("ui/main/ShuteUni.png");
  ASSERT_NE(chute, nullptr);
  ASSERT_GE(chute->height, 27);
  EXPECT_GE(ReadPixel(*chute, 12, 26) >> 24, 128u);
}

// Every panel picture is drawn at a fixed place: each must fit the screen
// there, the four sections must fill the panel's 118 rows side by side, and
// the digits strip must cut into its ten 8 x 12 cells.
TEST_F(DataBuildTest, PanelPicturesFitWhereThePanelDrawsThem) {
  struct TPlaced {
    const char* path;
    int x, y;
  };
  const TPlaced kPlaced[] = {
      {"ui/pannel/topbar.png", 0, 0},      {"ui/pannel/map.png", 664, 0},       {"ui/pannel/fuel2.png", 549, 650},
      {"ui/pannel/ThrLow.png", 665, 728},  {"ui/pannel/ThrNor.png", 665, 697},  {"ui/pannel/ThrHi.png", 665, 654},
      {"ui/pannel/swdn.png", 622, 713},    {"ui/pannel/swup.png", 622, 667},    {"ui/pannel/fab100.png", 768, 681},
      {"ui/pannel/23mm.png", 921, 657},    {"ui/pannel/762mm.png", 857, 742},   {"ui\\pannel\\Conr.png", 11, 655},
      {"ui\\pannel\\Cony.png", 11, 655},   {"ui\\pannel\\Eng1r.png", 28, 687},  {"ui\\pannel\\Eng1y.png", 28, 687},
      {"ui\\pannel\\Eng2r.png", 120, 705}, {"ui\\pannel\\Eng2y.png", 120, 705}, {"ui\\pannel\\no.png", 308, 670},
      {"ui\\pannel\\yes.png", 308, 670},   {"ui\\pannel\\num1.png", 68, 680},   {"ui/pannel/fuel.png", 562, 756},
      {"ui/pannel/mapsl.png", 665, 3},
  };
  for (const TPlaced& c : kPlaced) {
    SCOPED_TRACE(c.path);
    PixmapPtr picture = LoadArchivePixmap(c.path);
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(c.x + picture->width, 1024);
    EXPECT_LE(c.y + picture->height, 768);
  }
  // The 7.62 mm marks of the two rows (7 px apart) must not overlap.
  EXPECT_LE(LoadArchivePixmap("ui/pannel/762mm.png")->height, 7);
  // The sections, left to right.
  const TPlaced kSections[] = {{"ui/pannel/Dam.png", 0, 650},
                               {"ui/pannel/obj.png", 298, 650},
                               {"ui/pannel/prib.png", 549, 650},
                               {"ui/pannel/weapon.png", 727, 650}};
  for (size_t i = 0; i < std::size(kSections); ++i) {
    SCOPED_TRACE(kSections[i].path);
    PixmapPtr section = LoadArchivePixmap(kSections[i].path);
    ASSERT_NE(section, nullptr);
    const int nextX = i + 1 < std::size(kSections) ? kSections[i + 1].x : 1024;
    EXPECT_EQ(section->width, nextX - kSections[i].x);
    EXPECT_EQ(section->height, 118);
  }
  ExpectStripLayout({"ui\\pannel\\num.png", 8, 12, 10});
  PixmapPtr digits = LoadArchivePixmap("ui\\pannel\\num.png");
  ASSERT_NE(digits, nullptr);
  EXPECT_EQ(digits->width, 80);
}

}  // namespace
