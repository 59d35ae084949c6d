// Profiles and the profile file: the record layout, the cipher, saving that
// survives interruptions and loading that survives damage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/log.h"
#include "profile/rc4.h"
#include "profile/user.h"
#include "profile/users_file.h"

namespace fs = std::filesystem;

namespace {

// Returns the whole file as bytes; a path that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary mode writes the bytes unchanged, which the enciphered data needs.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Writes uppercase hexadecimal, high half of each byte first; for example 171 becomes AB.
std::string Hex(const uint8_t* data, size_t size) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

// A profile whose saved fields all differ from each other and from their
// defaults, so that a field written to the wrong place cannot go unnoticed.
UserPtr DistinctUser(const std::string& name, uint8_t face, int seed) {
  // Every field is derived from seed, so profiles made with different seeds also differ from each
  // other.
  UserPtr u = CreateUser();
  u->name = name;
  u->face = face;
  u->mission = 1000 + seed;
  u->menuPicture = static_cast<uint8_t>(3 + seed);
  // The nine counters are filled as consecutive int32 values starting at vehiclesDestroyed; seed 0
  // gives 1 through 9.
  int32_t* counters = &u->counters.vehiclesDestroyed;
  for (int i = 0; i < 9; ++i) counters[i] = seed * 100 + i + 1;
  // Bit 40 puts a 1 at bit 8 of the high 32-bit half, so RecordLayout can check each half on its
  // own.
  u->awardBits = (int64_t{1} << 40) | (seed + 5);
  // Fills twenty-two int32 stats starting at secondTargets; seed 0 gives 1 through 22.
  int32_t* badges = &u->stats.secondTargets;
  for (int i = 0; i < 22; ++i) badges[i] = seed * 1000 + i + 1;
  TAircraftSpec& p = u->plane;
  // HPE is 800 + seed and wpBalance is 300, a value that one file byte cannot hold. upgradeBits
  // needs more than 32 bits.
  p = {static_cast<uint8_t>(seed + 1),
       2,
       3,
       4,
       5,
       6,
       1.5f,
       2.5f,
       3.5f,
       4.5f,
       5.5f,
       6.5f,
       7.5f,
       800 + seed,
       900,
       300,
       77,
       12,
       int64_t{0x123456789} + seed};
  uint8_t* options = &u->options.smoothImages;
  for (int i = 0; i < 11; ++i) options[i] = static_cast<uint8_t>(seed * 20 + i + 2);
  u->options.arcade = static_cast<uint8_t>(seed % 2);  // switches: read back as 0 or 1
  u->options.hardcore = 1;
  u->arcade = 0;
  u->hardcore = 1;
  // Fills fourteen key bytes starting at engine. Seed 0 gives 100 through 113, all different from
  // the default codes.
  uint8_t* keys = &u->keys.engine;
  for (int i = 0; i < 14; ++i) keys[i] = static_cast<uint8_t>(seed * 30 + i + 100);
  // Kept in memory only.
  u->liveCounters.sorties = 9;
  u->planesInMission = 4;
  u->missionResult = 3;
  u->flight.rams = 2;
  return u;
}

// Compares only what the file stores. The plane is compared field by field and leaves out
// wpBalance, whose single stored byte is checked separately.
void ExpectSameSavedFields(const TUser& a, const TUser& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.face, b.face);
  EXPECT_EQ(a.mission, b.mission);
  EXPECT_EQ(a.menuPicture, b.menuPicture);
  EXPECT_EQ(0, std::memcmp(&a.counters, &b.counters, sizeof a.counters));
  EXPECT_EQ(a.awardBits, b.awardBits);
  EXPECT_EQ(0, std::memcmp(&a.stats, &b.stats, sizeof a.stats));
  const TAircraftSpec &p = a.plane, &q = b.plane;
  EXPECT_EQ(std::vector<int>({p.SVX4, p.MVX4, p.WLD, p.WB, p.WG23, p.WG762, p.HPE, p.HPP, p.mpBalance, p.upBalance}),
            std::vector<int>({q.SVX4, q.MVX4, q.WLD, q.WB, q.WG23, q.WG762, q.HPE, q.HPP, q.mpBalance, q.upBalance}));
  EXPECT_EQ(std::vector<float>({p.VL, p.VM, p.VH, p.SF, p.SG, p.WPH, p.FQ}),
            std::vector<float>({q.VL, q.VM, q.VH, q.SF, q.SG, q.WPH, q.FQ}));
  EXPECT_EQ(p.upgradeBits, q.upgradeBits);
  EXPECT_EQ(0, std::memcmp(&a.options, &b.options, sizeof a.options));
  EXPECT_EQ(a.arcade, b.arcade);
  EXPECT_EQ(a.hardcore, b.hardcore);
  EXPECT_EQ(0, std::memcmp(&a.keys, &b.keys, sizeof a.keys));
}

// The global users list is cleared before and after each test, so no test sees profiles left by
// another. Each process works in its own folder.
class UsersFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vx4_users_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = (dir_ / "users.sav").string();
    users.clear();
  }
  void TearDown() override {
    CloseLog();
    users.clear();
    fs::remove_all(dir_);
  }
  void StartLog() { ASSERT_TRUE(OpenLog((dir_ / "test.log").string())); }
  std::string LogText() const { return ReadFile(dir_ / "test.log"); }
  fs::path dir_;
  std::string file_;
};

}  // namespace

// Each case enciphers in place, compares the result as hex, then runs Rc4 again on the same bytes.
TEST(Rc4, PublishedTestVectors) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  for (const Case& c : {Case{"Key", "Plaintext", "BBF316E8D940AF0AD3"}, Case{"Wiki", "pedia", "1021BF0420"},
                        Case{"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"}}) {
    std::string data = c.plain;
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    Rc4(c.key, bytes, data.size());
    EXPECT_EQ(Hex(bytes, data.size()), c.cipher) << c.key;
    Rc4(c.key, bytes, data.size());
    EXPECT_EQ(data, c.plain) << "deciphering is the same operation";
  }
}

// Without VX4_PROFILE_KEY set, the built-in key is returned. The variable is removed afterwards,
// so later calls to ProfileKey get the built-in key again.
TEST(Rc4, ProfileKeyFollowsTheEnvironment) {
  EXPECT_EQ(ProfileKey(), "Qw7rTz2LmN4pXs8vBk3JhY");
  setenv("VX4_PROFILE_KEY", "another key", 1);
  EXPECT_EQ(ProfileKey(), "another key");
  unsetenv("VX4_PROFILE_KEY");
}

TEST(Users, NewProfileDefaults) {
  UserPtr u = CreateUser();
  EXPECT_EQ(u->mission, 0);
  EXPECT_EQ(u->menuPicture, 0);
  EXPECT_EQ(u->arcade, 1);
  EXPECT_EQ(u->hardcore, 0);
  EXPECT_EQ(u->options.musicVolume, 50);
  EXPECT_EQ(u->options.aimMarker, 1);
  EXPECT_EQ(u->keys.engine, 69);
  EXPECT_EQ(u->keys.up, 40);
  EXPECT_EQ(u->keys.bombw, 86);
  EXPECT_EQ(u->plane.HPP, 0);
}

// Path separators, : * ? " < > | and tab each become _, as does the leading .. in the first two
// cases. Other dots and bytes above 127 are kept.
TEST(Users, SafeFileName) {
  struct Case {
    const char* name;
    const char* safe;
  };
  for (const Case& c : {Case{"Ivan", "Ivan"}, Case{"../etc/passwd", "___etc_passwd"}, Case{"a\\b:c*d?e", "a_b_c_d_e"},
                        Case{"\"<x>|", "__x__"}, Case{"..hidden", "__hidden"}, Case{"tab\tname", "tab_name"},
                        Case{"a.b.", "a.b."}, Case{"\xC9migr\xE9", "\xC9migr\xE9"}}) {
    EXPECT_EQ(SafeFileName(c.name), c.safe) << c.name;
  }
}

// The plain record puts each field where the format says; the round trip
// alone would not notice two fields swapped in both directions.
TEST(Users, RecordLayout) {
  // With seed 0, one record is the name with its zero byte (3 bytes here) plus 231 fixed bytes.
  // The face is at 3, the mission at 4, menuPicture at 8, counters from 10, award bits at 58, 22
  // stats from 66, 53 plane bytes from 154, 13 option bytes from 207 and 14 keys from 220, ending
  // at 234.
  UserPtr u = DistinctUser("Ab", 7, 0);
  std::vector<uint8_t> b = EncodeUsers({u});
  ASSERT_EQ(b.size(), 3u + 231u);
  auto i32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
  };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 3), std::string("Ab\0", 3));
  EXPECT_EQ(b[3], 7);
  EXPECT_EQ(i32(4), 1000);
  EXPECT_EQ(b[8], 3);
  EXPECT_EQ(b[9], 0) << "reserved";
  // Counters: vehicles, aircraft, soldiers, flight time, sorties, missions, buildings, ...
  EXPECT_EQ(i32(10), u->counters.vehiclesDestroyed);
  EXPECT_EQ(i32(14), u->counters.aircraftDestroyed);
  EXPECT_EQ(i32(18), u->counters.soldiersKilled);
  EXPECT_EQ(i32(22), u->counters.flightTimeMs);
  EXPECT_EQ(i32(34), u->counters.buildingsDestroyed);
  EXPECT_EQ(i32(42), u->counters.targetsFailed);
  // The 64-bit award bits are stored low half first: seed 0 gives 5 in the low half and bit 40,
  // that is 1 << 8, in the high half.
  EXPECT_EQ(i32(58), int32_t(5)) << "award bits, low half";
  EXPECT_EQ(i32(62), int32_t(1 << 8)) << "award bits, high half";
  EXPECT_EQ(i32(66), u->stats.rams);
  // The 22nd stats value, 21 * 4 bytes past the start, is mainOnly.
  EXPECT_EQ(i32(66 + 21 * 4), u->stats.mainOnly);
  const size_t plane = 66 + 88;
  EXPECT_EQ(b[plane], 1);
  float vl;
  // VL follows six one-byte fields; the first of those, at plane, holds seed + 1 = 1.
  std::memcpy(&vl, &b[plane + 6], 4);
  EXPECT_EQ(vl, 1.5f);
  EXPECT_EQ(i32(plane + 34), 800) << "HPE";
  // 300 % 256 = 44: only the low byte is stored.
  EXPECT_EQ(b[plane + 50], 300 % 256) << "wpBalance";
  EXPECT_EQ(b[plane + 51], 12) << "mpBalance";
  EXPECT_EQ(b[plane + 52], 77) << "upBalance";
  const size_t options = plane + 53;
  EXPECT_EQ(b[options], u->options.smoothImages);
  EXPECT_EQ(b[options + 10], u->options.aimMarker);
  EXPECT_EQ(b[options + 11], 0) << "arcade";
  EXPECT_EQ(b[options + 12], 1) << "hardcore";
  const size_t keys = options + 13;
  // The file puts up first and engine fifth, while the record itself starts with engine, so
  // writing the keys in record order would fail here.
  const std::vector<uint8_t> fileOrder = {u->keys.up,     u->keys.down,   u->keys.left,  u->keys.right,  u->keys.engine,
                                          u->keys.low,    u->keys.medium, u->keys.high,  u->keys.wheels, u->keys.gun23,
                                          u->keys.gun762, u->keys.gunall, u->keys.bombs, u->keys.bombw};
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + keys, b.end()), fileOrder);
}

TEST_F(UsersFileTest, RoundTripOfSeveralProfiles) {
  // Two profiles share a 16-character name, and faces 0, 59 and 30 are used; a face of 60 is
  // rejected in DamagedFilesKeepTheWholeRecords.
  users = {DistinctUser("Sixteen chars!!!", 0, 1), DistinctUser("B", 59, 2), DistinctUser("Sixteen chars!!!", 30, 3)};
  ASSERT_EQ(users[0]->name.size(), 16u);
  std::vector<UserPtr> written = users;
  ASSERT_TRUE(SaveUsers(file_));
  EXPECT_EQ(ReadFile(file_).find("Sixteen"), std::string::npos) << "the file is enciphered";
  // A successful save leaves no temporary file behind.
  EXPECT_FALSE(fs::exists(UsersTempFile(file_)));

  ASSERT_EQ(LoadUsers(file_), TUsersLoad::Ok);
  ASSERT_EQ(users.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectSameSavedFields(*users[i], *written[i]);
    EXPECT_EQ(users[i]->plane.wpBalance, 44) << "a balance keeps one byte in the file";
    // Fields kept only in memory come back as zero, not as the 4, 3, 9 and 2 that DistinctUser
    // set.
    EXPECT_EQ(users[i]->planesInMission, 0);
    EXPECT_EQ(users[i]->missionResult, 0);
    EXPECT_EQ(users[i]->liveCounters.sorties, 0);
    EXPECT_EQ(users[i]->flight.rams, 0);
  }
  // Loading again replaces the list instead of adding to it.
  ASSERT_EQ(LoadUsers(file_), TUsersLoad::Ok);
  EXPECT_EQ(users.size(), 3u);
}

TEST_F(UsersFileTest, MissingFileGivesNoProfiles) {
  users = {CreateUser()};
  EXPECT_EQ(LoadUsers(file_), TUsersLoad::Ok);
  EXPECT_TRUE(users.empty());
  EXPECT_FALSE(fs::exists(file_ + ".damaged"));
}

TEST_F(UsersFileTest, FailedSaveLeavesTheOldFileWhole) {
  users = {DistinctUser("Old", 1, 1)};
  ASSERT_TRUE(SaveUsers(file_));
  std::string before = ReadFile(file_);
  // The temporary file cannot be created: a folder stands in its place.
  fs::create_directory(UsersTempFile(file_));
  users = {DistinctUser("New", 2, 2), DistinctUser("Newer", 3, 3)};
  // The save goes through the temporary file, so blocking that file makes SaveUsers fail while the
  // real file stays as it was.
  EXPECT_FALSE(SaveUsers(file_));
  EXPECT_EQ(ReadFile(file_), before);
  ASSERT_EQ(LoadUsers(file_), TUsersLoad::Ok);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0]->name, "Old");
}

TEST_F(UsersFileTest, DamagedFilesKeepTheWholeRecords) {
  std::vector<uint8_t> plain = EncodeUsers({DistinctUser("First", 1, 1), DistinctUser("Second", 2, 2)});
  // A record is its name, zero byte included, plus 231 bytes. First takes 6 + 231 = 237 and Second
  // one byte more, so the file holds 2 * 237 + 1 = 475 bytes.
  const size_t one = 6 + 231;
  ASSERT_EQ(plain.size(), 2 * one + 1);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t kept;
  };
  std::vector<uint8_t> badFace = plain;
  // Second's record begins at one and its name takes 7 bytes, so its face byte is at one + 7.
  badFace[one + 7] = 60;  // the second record's face
  std::vector<uint8_t> longName = plain;
  // Twenty x bytes before Second make a 26-byte name, longer than the 16-character names that
  // RoundTripOfSeveralProfiles saves.
  longName.insert(longName.begin() + static_cast<long>(one), 20, 'x');
  // Stops three bytes into the second name, before its zero byte.
  std::vector<uint8_t> noEnd(plain.begin(), plain.begin() + static_cast<long>(one) + 3);
  std::vector<uint8_t> foreign(500);
  for (size_t i = 0; i < foreign.size(); ++i) foreign[i] = static_cast<uint8_t>(i * 37 + 11);
  // Each case keeps the records that come before the first bad one; the foreign pattern keeps
  // none.
  for (const Case& c : {Case{"cut in the second record", {plain.begin(), plain.end() - 40}, 1},
                        Case{"cut in the second name", noEnd, 1}, Case{"impossible face", badFace, 1},
                        Case{"overlong name", longName, 1}, Case{"foreign bytes", foreign, 0}}) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file = c.bytes;
    // The plain bytes are enciphered with ProfileKey, as they would be in a saved file.
    Rc4(ProfileKey(), file.data(), file.size());
    std::string onDisk(file.begin(), file.end());
    WriteFile(file_, onDisk);
    // The previous case's backup is removed, so this case's backup lands at .damaged and not at
    // .damaged.2.
    fs::remove(file_ + ".damaged");

    EXPECT_EQ(LoadUsers(file_), TUsersLoad::Damaged);
    ASSERT_EQ(users.size(), c.kept);
    if (c.kept) {
      EXPECT_EQ(users[0]->name, "First");
    }
    EXPECT_EQ(ReadFile(file_ + ".damaged"), onDisk) << "the damaged file is kept as it was";
    // The next save writes only what could be read, and the copy survives it.
    ASSERT_TRUE(SaveUsers(file_));
    EXPECT_EQ(ReadFile(file_ + ".damaged"), onDisk);
    EXPECT_EQ(LoadUsers(file_), TUsersLoad::Ok);
    EXPECT_EQ(users.size(), c.kept);
  }
}

// Two bad starts in a row: each damaged file gets a backup of its own.
TEST_F(UsersFileTest, EveryDamagedLoadKeepsItsOwnBackup) {
  // Each file is cut 30 bytes short and then loaded. The backups take .damaged, .damaged.2 and
  // .damaged.3 in turn, and none replaces another.
  std::vector<std::string> onDisk;
  for (const char* name : {"First", "Second", "Third"}) {
    std::vector<uint8_t> plain = EncodeUsers({DistinctUser(name, 1, 1)});
    plain.resize(plain.size() - 30);
    Rc4(ProfileKey(), plain.data(), plain.size());
    onDisk.emplace_back(plain.begin(), plain.end());
    WriteFile(file_, onDisk.back());
    EXPECT_EQ(LoadUsers(file_), TUsersLoad::Damaged);
  }
  EXPECT_EQ(ReadFile(file_ + ".damaged"), onDisk[0]);
  EXPECT_EQ(ReadFile(file_ + ".damaged.2"), onDisk[1]);
  EXPECT_EQ(ReadFile(file_ + ".damaged.3"), onDisk[2]);
}

// A file that is there but cannot be read is not "no profiles": it is never
// saved over in this run, and the log says why.
TEST_F(UsersFileTest, UnreadableFileIsNeverSavedOver) {
  // The log is opened so that the reasons for refusing can be checked.
  StartLog();
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* fault;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& path) { fs::create_directory(path); }, "is a folder"},
      // Reading the process's own memory at address 0 fails with an I/O error.
      {"an I/O error", [](const std::string& path) { fs::create_symlink("/proc/self/mem", path); },
       "read error: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // &c - cases is the case's index, so the paths are users.sav.0 and users.sav.1.
    const std::string path = file_ + "." + std::to_string(&c - cases);
    c.make(path);
    users = {DistinctUser("Kept", 1, 1)};
    EXPECT_EQ(LoadUsers(path), TUsersLoad::Unreadable);
    // The earlier list is dropped even though nothing could be read.
    EXPECT_TRUE(users.empty());
    users = {DistinctUser("New", 2, 2)};
    EXPECT_FALSE(SaveUsers(path));
    // The folder or link is still in place: the save neither replaced it nor left a temporary file
    // behind.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_FALSE(fs::exists(UsersTempFile(path)));
    EXPECT_NE(LogText().find("Profile file " + path + " cannot be read (" + c.fault + ")"), std::string::npos)
        << LogText();
  }
  // The refused save also logs its reason, naming the path of the folder case.
  EXPECT_NE(LogText().find("Profiles not saved: " + file_ + ".0 could not be read"), std::string::npos);
}
