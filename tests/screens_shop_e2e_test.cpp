// The difficulty screen and the upgrade shop in the real vx4, headless: a
// hardcore pilot with points chooses the difficulty from the flight list,
// opens the shop, buys a chain of upgrades (one paid partly with UP points),
// is refused one whose prerequisite is missing, says no to another, and
// leaves; the saved profile then shows the new balances, bits and values.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/render.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ShopEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path pak = fs::path(VX4_RUN_DIR) / "data.pak";
    if (!fs::exists(pak)) GTEST_SKIP() << "data set not built";
    fs::copy_file(pak, scratch_ / "data.pak");
    std::ofstream(scratch_ / "console.ini");  // the tester's F key
  }
  void TearDown() override {
    users.clear();
    SetCurrentUser(nullptr);
  }

  // One hardcore pilot in the middle of a campaign, with the hardcore table.
  void WriteProfile(int wp, int mp, int up, int64_t bits) {
    UserPtr user = CreateUser();
    user->name = "Ace";
    user->face = 3;
    user->mission = 5;
    user->arcade = 0;
    user->hardcore = 1;
    user->plane = ParseAircraftSpec(ReadFile(fs::path(VX4_TEST_DATA_DIR) / "../../data/HardcoreTTH.ini"));
    user->plane.wpBalance = wp;
    user->plane.mpBalance = mp;
    user->plane.upBalance = up;
    user->plane.upgradeBits = bits;
    users = {user};
    ASSERT_TRUE(SaveUsers((scratch_ / "users.sav").string()));
    users.clear();
  }

  std::string Run(const std::string& command) {
    FILE* pipe = popen(("cd '" + scratch_.path().string() + "' && " + command + " 2>&1").c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) out += buf;
    status_ = pclose(pipe);
    return out;
  }
  bool Succeeded() const { return WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

  std::string Play(const std::string& script) {
    std::ofstream(scratch_ / "script.txt") << script;
    return Run("VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 120 '" + std::string(VX4_BINARY_DIR) + "/vx4' -w");
  }

  PixmapPtr Shot(const std::string& name) { return LoadPixmap((scratch_ / name).string()); }

  // Pixels of the rectangle that differ between two screenshots.
  static int Differing(const TPixmap& a, const TPixmap& b, int x, int y, int w, int h) {
    int count = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) count += ReadPixel(a, i, j) != ReadPixel(b, i, j);
    return count;
  }

  TScratchFolder scratch_{"e2e_shop"};
  int status_ = -1;
};

// Login: the pilot's face in the row, then Select; F opens the flight list,
// whose H and U open the difficulty screen and the shop.
constexpr const char* kLogin = "5 click 470 287\n10 click 528 349\n15 tap 70\n";

TEST_F(ShopEndToEnd, ChooseDifficultyThenBuyAPrerequisiteChainAndLeave) {
  WriteProfile(66, 40, 5, 0);
  const std::string script = std::string(kLogin) +
                             // Difficulty screen (H): each of the four combinations, then OK.
                             "20 tap 72\n"
                             "120 shot arcade.png\n"
                             "125 click 590 232\n135 shot manual.png\n"
                             "140 click 580 316\n150 shot manual_hardcore.png\n"
                             "155 click 450 232\n165 mouse 500 220\n175 shot arcade_hardcore.png\n"
                             "180 click 400 594\n"
                             // The shop (U).
                             "200 tap 85\n"
                             "300 mouse 222 90\n305 shot shop_empty.png\n"
                             "310 click 800 120\n320 tap 27\n"  // an extra aircraft: "no"
                             "340 click 290 232\n"              // engines 2 before engines 1: refused, no question
                             "360 click 222 162\n370 tap 13\n"  // 7.62 mm 1
                             "390 click 290 162\n400 tap 13\n"  // 7.62 mm 2 (needs 1)
                             "420 click 358 162\n430 tap 13\n"  // 7.62 mm 3 (needs 2)
                             "450 click 222 90\n460 tap 13\n"   // 23 mm (needs 7.62 mm 2), partly paid with UP
                             "480 shot shop_bought.png\n"
                             "490 click 819 576\n"  // OK leaves the shop
                             "510 tap 27\n";        // and Escape the flight list
  const std::string output = Play(script);
  ASSERT_TRUE(Succeeded()) << output << ReadFile(scratch_ / "vx4.log");

  const std::string dump = Run("'" + std::string(VX4_BINARY_DIR) + "/vx4data' dump users users.sav");
  ASSERT_TRUE(Succeeded()) << dump;
  for (const char* expected :
       {"\"upgradeBits\":15,", "\"wpBalance\":0,", "\"mpBalance\":40,", "\"upBalance\":3}", "\"WG23\":3,",
        "\"WLD\":37,", "\"SVX4\":3,", "\"WPH\":0.869999", "\"hardcore\":1,\"preset\""}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
  }

  // The four combinations look different where the switches and the
  // description are.
  const char* combos[] = {"arcade.png", "manual.png", "manual_hardcore.png", "arcade_hardcore.png"};
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      PixmapPtr first = Shot(combos[a]), second = Shot(combos[b]);
      ASSERT_TRUE(first && second) << combos[a] << " " << combos[b];
      EXPECT_GT(Differing(*first, *second, 474, 225, 118, 100) + Differing(*first, *second, 526, 364, 220, 18), 50)
          << combos[a] << " against " << combos[b];
    }
  }
  // The help text of the arcade row stands below the switches while hovered.
  PixmapPtr withHelp = Shot("arcade_hardcore.png"), withoutHelp = Shot("manual_hardcore.png");
  ASSERT_TRUE(withHelp && withoutHelp);
  EXPECT_GT(Differing(*withHelp, *withoutHelp, 274, 415, 474, 60), 200);

  // The bought icons lit up; one never bought did not.
  PixmapPtr before = Shot("shop_empty.png"), after = Shot("shop_bought.png");
  ASSERT_TRUE(before && after);
  for (int x : {200, 268, 336}) EXPECT_GT(Differing(*before, *after, x + 5, 145, 35, 35), 100) << x;
  EXPECT_GT(Differing(*before, *after, 205, 73, 35, 35), 100);
  EXPECT_EQ(Differing(*before, *after, 205, 286, 35, 35), 0);
}

// Half the tree installed: the lit icons and the notes of the anti-spin gear
// and the full engine armour show; the shop changes nothing by itself.
TEST_F(ShopEndToEnd, HalfTheTreeInstalled) {
  int64_t bits = 0;
  for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 16, 17, 20, 21, 22, 23, 28}) bits |= int64_t{1} << i;
  WriteProfile(12, 7, 1, bits);
  const std::string output = Play(std::string(kLogin) + "20 tap 85\n120 mouse 358 266\n130 shot shop_half.png\n" +
                                  "140 click 819 576\n160 tap 27\n");
  ASSERT_TRUE(Succeeded()) << output;
  ASSERT_TRUE(Shot("shop_half.png"));
  const std::string dump = Run("'" + std::string(VX4_BINARY_DIR) + "/vx4data' dump users users.sav");
  for (const std::string& expected : {"\"upgradeBits\":" + std::to_string(bits) + ",", std::string("\"wpBalance\":12,"),
                                      std::string("\"mpBalance\":7,"), std::string("\"upBalance\":1}")}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
  }
}

// A price list that names no price (here cut short and garbled, laid over
// the shipped one by a numbered archive) would give every upgrade away: the
// shop says it is closed and nothing changes.
TEST_F(ShopEndToEnd, DamagedPriceListKeepsTheShopClosed) {
  WriteProfile(30, 20, 2, 3);
  fs::create_directories(scratch_ / "mod" / "data");
  std::ofstream(scratch_ / "mod" / "data" / "prices.ini", std::ios::binary)
      << std::string("\x01\xfe\x00garbage\nsection=mods\n1=WLD,200\nsection=pri", 40);
  const std::string packed = Run("'" + std::string(VX4_BINARY_DIR) + "/vx4data' pack mod mod01.pak && rm -r mod");
  ASSERT_TRUE(Succeeded()) << packed;

  const std::string output =
      Play(std::string(kLogin) + "20 tap 85\n60 shot closed.png\n70 tap 13\n90 tap 85\n110 tap 13\n130 tap 27\n");
  ASSERT_TRUE(Succeeded()) << output;
  const std::string log = ReadFile(scratch_ / "vx4.log");
  EXPECT_NE(log.find("Upgrade shop not opened"), std::string::npos) << log;
  const std::string dump = Run("'" + std::string(VX4_BINARY_DIR) + "/vx4data' dump users users.sav");
  EXPECT_NE(dump.find("\"WLD\":34,"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"upgradeBits\":3,\"wpBalance\":30,\"mpBalance\":20,\"upBalance\":2}"), std::string::npos)
      << dump;
}

}  // namespace
