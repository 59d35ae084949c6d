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
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18, 19, 20,  21,  22,
    23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  39,  40,  41,  42,  43, 48, 49,  50,  51,
    52,  53,  54,  55,  56,  57,  58,  59,  60,  64,  65,  67,  68,  70,  71,  72,  73,  74,  75, 76, 77,  78,  79,
    80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98, 99, 100, 101, 102,
    103, 104, 106, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123};

// Texts drawn on one line without markup (centred or aligned), where a tag or
// a line break would show up as stray characters.
const int kPlainLineTexts[] = {1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  73,  74,
                               75, 76, 78, 79, 80, 81, 100, 101, 102, 103, 104, 123};

TEST_F(DataBuildTest, GlobalTextsHoldEveryUsedNumberInAReadableForm) {
  texts.fill({});
  ASSERT_TRUE(LoadTexts("pak::data\\global.td"));
  for (int n : kUsedTextNumbers) EXPECT_FALSE(texts[n].empty()) << "text " << n;

  // Placeholders the program fills in.
  EXPECT_NE(texts[48].find("%1"), std::string::npos);
  EXPECT_NE(texts[83].find("%1"), std::string::npos);
  EXPECT_NE(texts[83].find("%2"), std::string::npos);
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

}  // namespace
