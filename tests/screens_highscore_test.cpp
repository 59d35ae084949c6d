// The score record, its protected form and the shortcut file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "profile/rc4.h"
#include "res/texts.h"
#include "scratch_folder.h"
#include "screens/highscore.h"

namespace fs = std::filesystem;

namespace {

// Returns a default profile with only the name set, so every counter stays zero unless a test sets
// it.
TUser Pilot(const std::string& name = "Ivan") {
  TUser user;
  user.SetDefaults();
  user.name = name;
  return user;
}

// Splits on '|' where every field is ended by a bar: "a|b|" gives {"a", "b"}. Text after the last
// bar is not returned, and the check at the end flags it.
std::vector<std::string> Fields(const std::string& record) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : record) {
    if (c == '|') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(field.empty()) << "the record must end with |";
  return fields;
}

// Each character adds 6 bits, and a byte is emitted once 8 are pending. For "Zg==", Z adds 25 and
// g makes 25 << 6 | 32 = 1632 with 12 bits; 4 remain, and 1632 >> 4 = 102, which is 'f'.
std::vector<uint8_t> Base64Decode(const std::string& text) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // Padding ends the data, and the bits still pending there do not form a byte.
    if (c == '=') break;
    // bits is unsigned, so high bits shifted out wrap away with defined behaviour; only the 8 bits
    // above count reach the output.
    bits = (bits << 6) | static_cast<uint32_t>(kAlphabet.find(c));
    if ((count += 6) >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

}  // namespace

// A new profile flown nowhere: zeros after the name, and the check is the
// published CRC-32 of the first eleven fields (worked out independently).
TEST(ScoreRecord, EmptyProfileIsAllZerosWithTheCheckOfItsFields) {
  EXPECT_EQ(ScoreString(Pilot()), "0|Ivan|0|0|0|0|0|0|0|0|0|1359126975|");
}

TEST(ScoreRecord, OneFailedMissionByDifficulty) {
  struct Case {
    uint8_t arcade, hardcore;
    const char* difficulty;
    const char* score;
  };
  // The factors on the -2000 raw score are 1.0, 1.6, 1.2 and 1.8 for difficulty codes 0 to 3. Code
  // 0 means arcade alone, 1 means both, 2 means neither and 3 means hardcore alone.
  const Case cases[] = {{1, 0, "0", "-2000"}, {1, 1, "1", "-3200"}, {0, 0, "2", "-2400"}, {0, 1, "3", "-3600"}};
  for (const Case& c : cases) {
    TUser user = Pilot();
    user.face = 12;
    user.arcade = c.arcade;
    user.hardcore = c.hardcore;
    user.stats.failedMissions = 1;
    const std::vector<std::string> f = Fields(ScoreString(user));
    // There are twelve fields: face, name, difficulty code, four statistics, award points, high
    // awards, raw score, scaled score and check.
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[2], c.difficulty);
    EXPECT_EQ(f[9], "-2000");
    EXPECT_EQ(f[10], c.score) << "difficulty " << c.difficulty;
  }
  // Hardcore without arcade: a negative check, printed with its sign.
  TUser user = Pilot();
  user.face = 12;
  user.arcade = 0;
  user.hardcore = 1;
  user.stats.failedMissions = 1;
  EXPECT_EQ(ScoreString(user), "12|Ivan|3|0|0|0|0|0|0|-2000|-3600|-1661311993|");
}

TEST(ScoreRecord, AwardBitsGivePointsAndHighAwards) {
  TUser user = Pilot();
  // Bits 0 and 35 together give 400 points and one high award; bit 40 adds to neither.
  user.awardBits = (int64_t{1} << 0) | (int64_t{1} << 35) | (int64_t{1} << 40);  // bit 40 is no award
  const std::vector<std::string> f = Fields(ScoreString(user));
  EXPECT_EQ(f[7], "400");
  EXPECT_EQ(f[8], "1");
  EXPECT_EQ(f[9], "400");  // the award points count in the raw score
}

// Each counter and badge statistic with its own weight, so a weight put on
// the wrong field shows.
TEST(ScoreRecord, EveryCounterAndBadgeHasItsWeight) {
  struct Case {
    const char* what;
    // A captureless lambda converts to this function pointer, so each table row can reach its
    // field in the fresh profile made on each pass.
    int32_t* (*field)(TUser&);
    int32_t weight;
  };
#define FIELD(path) [](TUser& u) { return &u.path; }
  const Case cases[] = {
      {"aircraft", FIELD(counters.aircraftDestroyed), 12},
      {"vehicles", FIELD(counters.vehiclesDestroyed), 8},
      {"buildings", FIELD(counters.buildingsDestroyed), 10},
      {"soldiers", FIELD(counters.soldiersKilled), 2},
      {"rams", FIELD(stats.rams), 50},
      {"failed", FIELD(stats.failedMissions), -2000},
      {"friendly", FIELD(stats.friendlyFire), -800},
      {"bomb1", FIELD(stats.bombAccuracy1), 350},
      {"avg1", FIELD(stats.avgDamage1), 400},
      {"gun1", FIELD(stats.gunAccuracy1), 350},
      {"max1", FIELD(stats.maxDamage1), 300},
      {"bomb2", FIELD(stats.bombAccuracy2), 200},
      {"gunVehicle", FIELD(stats.gunVehicleKills), 200},
      {"triple", FIELD(stats.tripleCombos), 250},
      {"additional", FIELD(stats.additionalTargets), 600},
      {"gun2", FIELD(stats.gunAccuracy2), 150},
      {"second", FIELD(stats.secondTargets), 400},
      {"bomb3", FIELD(stats.bombAccuracy3), 100},
      {"gunSoldier", FIELD(stats.gunSoldierKills), 100},
      {"double", FIELD(stats.doubleCombos), 100},
      {"max3", FIELD(stats.maxDamage3), 100},
      {"avg3", FIELD(stats.avgDamage3), 100},
      {"gun3", FIELD(stats.gunAccuracy3), 50},
      {"mainOnly", FIELD(stats.mainOnly), 200},
      {"max2", FIELD(stats.maxDamage2), 200},
      {"avg2", FIELD(stats.avgDamage2), 150},
  };
#undef FIELD
  for (const Case& c : cases) {
    TUser user = Pilot();
    *c.field(user) = 3;
    EXPECT_EQ(RawScore(user), 3 * c.weight) << c.what;
  }
  TUser user = Pilot();
  user.counters.vehiclesDestroyed = 4;
  user.counters.buildingsDestroyed = 5;
  user.counters.aircraftDestroyed = 6;
  user.counters.sorties = 7;
  user.counters.flightTimeMs = 123456;
  const std::vector<std::string> f = Fields(ScoreString(user));
  EXPECT_EQ(f[3], "6");
  // Field 4 sums vehicles and buildings (4 + 5 = 9), and aircraft stay apart in field 3.
  EXPECT_EQ(f[4], "9");
  EXPECT_EQ(f[5], "7");
  EXPECT_EQ(f[6], "123456");
}

TEST(ScoreRecord, Base64FollowsTheStandard) {
  const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xfb\xff", "+/8="}};
  // The last vector uses bytes above 0x7F and produces both non-letter alphabet characters, '+'
  // and '/'.
  for (const auto& [plain, coded] : vectors) EXPECT_EQ(Base64Encode({plain.begin(), plain.end()}), coded);
}

// The protected form is one line, a whole number of Base64 groups, padded
// when the record is not a multiple of three long, and deciphers to the record.
TEST(ScoreRecord, ProtectedFormDeciphersToTheRecord) {
  // Names of different lengths vary the record length and so the amount of padding.
  for (const std::string name : {"A", "Ivan", "Katya", "Aleksandr Pokr"}) {
    TUser user = Pilot(name);
    const std::string record = ScoreString(user);
    const std::string coded = ProtectedScore(user);
    EXPECT_EQ(coded.size() % 4, 0u);
    EXPECT_EQ(coded.find_first_of("\r\n"), std::string::npos);
    const size_t padding = coded.size() - coded.find_last_not_of('=') - 1;
    // The outer % 3 makes a record whose length is a multiple of three need no padding instead of
    // 3. A length of 28 leaves 1 over, so it needs 2 '='.
    EXPECT_EQ(padding, (3 - record.size() % 3) % 3) << record;
    std::vector<uint8_t> bytes = Base64Decode(coded);
    // RC4 is symmetric, so running it again with the same key over the decoded bytes restores the
    // record.
    Rc4(ProfileKey(), bytes.data(), bytes.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), record);
  }
}

class ScoreLink : public ::testing::Test {
 protected:
  // Texts 39, 41 and 42 supply the language, host and path of the link, as the expected URL below
  // shows. The working folder moves to the scratch folder because the link file is written in the
  // current folder.
  void SetUp() override {
    saved_[0] = texts[39];
    saved_[1] = texts[41];
    saved_[2] = texts[42];
    texts[39] = "en";
    texts[41] = "highscore.vx4.example";
    texts[42] = "/hs/add.php";
    oldDir_ = fs::current_path();
    fs::current_path(scratch_.path());
  }
  // Puts back the folder and the three texts so that later tests in the process see the originals.
  void TearDown() override {
    fs::current_path(oldDir_);
    texts[39] = saved_[0];
    texts[41] = saved_[1];
    texts[42] = saved_[2];
  }
  static std::string Read(const fs::path& path) {
    // Binary mode keeps the \r\n line ends intact for the exact comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TScratchFolder scratch_{"score_link"};
  fs::path oldDir_;
  std::string saved_[3];
};

TEST_F(ScoreLink, WritesTheShortcutReplacingAnOldOne) {
  TUser user = Pilot();
  // The old file is longer than the new one, so leftover bytes would show if the file were not
  // truncated.
  std::ofstream(scratch_ / "Send Ivan HighScore.url") << "an older and much longer file than the new one\n\n\n\n";
  ASSERT_TRUE(WriteScoreLink(user));
  EXPECT_EQ(Read(scratch_ / "Send Ivan HighScore.url"),
            "[InternetShortcut]\r\nUrl=http://highscore.vx4.example/hs/add.php?data=" + ProtectedScore(user) +
                "&redirect=1&lng=en\r\n");
}

// A name a file name cannot hold never leads out of the working folder.
TEST_F(ScoreLink, UnsafeNameStaysInTheWorkingFolder) {
  fs::create_directory(scratch_ / "inside");
  // Working inside a subfolder means an escape through "../" would land in the scratch folder,
  // where the walk below finds every file.
  fs::current_path(scratch_ / "inside");
  TUser user = Pilot("../x/y:z*");
  ASSERT_TRUE(WriteScoreLink(user));
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(scratch_.path()))
    if (entry.is_regular_file()) written.push_back(fs::relative(entry.path(), scratch_.path()).string());
  ASSERT_EQ(written.size(), 1u);
  // Each '.', '/', ':' and '*' becomes '_', so "../x/y:z*" turns into "___x_y_z_".
  EXPECT_EQ(written[0], "inside/Send ___x_y_z_ HighScore.url");
}

TEST_F(ScoreLink, UnwritableFolderIsReportedNotIgnored) {
  // A folder with the link's name makes the write fail. The keep entry shows whether the failed
  // write removed the folder to make room.
  fs::create_directory(scratch_ / "Send Ivan HighScore.url");  // a folder in the way
  fs::create_directory(scratch_ / "Send Ivan HighScore.url" / "keep");
  EXPECT_FALSE(WriteScoreLink(Pilot()));
  EXPECT_TRUE(fs::exists(scratch_ / "Send Ivan HighScore.url" / "keep"));
}
