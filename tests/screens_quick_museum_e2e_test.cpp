// The real vx4, headless: the museum paged through line by line, a museum
// entry without pictures, and a quick mission flown and left, after which the
// pilot's campaign is as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "gfx/render.h"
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

class QuickMuseumEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path pak = fs::path(VX4_RUN_DIR) / "data.pak";
    if (!fs::exists(pak)) GTEST_SKIP() << "data set not built";
    fs::copy_file(pak, scratch_ / "data.pak");
    // A pilot in the middle of a hardcore campaign, with upgrades bought.
    const std::vector<UserPtr> kept = users;
    users.clear();
    UserPtr pilot = CreateUser();
    pilot->name = "Olga";
    pilot->mission = 15;
    pilot->arcade = 0;
    pilot->hardcore = 1;
    pilot->options.arcade = 0;
    pilot->options.hardcore = 1;
    pilot->plane.SVX4 = 2;
    pilot->plane.MVX4 = 4;
    pilot->plane.upgradeBits = 0x15;
    pilot->plane.wpBalance = 350;
    users.push_back(pilot);
    const bool saved = SaveUsers((scratch_ / "users.sav").string());
    users = kept;
    ASSERT_TRUE(saved);
  }

  // Selects the pilot, then plays `script` (frames from 20 on) and leaves.
  bool Run(const std::string& script) {
    std::ofstream(scratch_ / "script.txt") << "5 click 470 287\n10 click 528 349\n" << script;
    const std::string command = "cd '" + scratch_.path().string() +
                                "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 300 '" VX4_BINARY_DIR
                                "/vx4' -w >output.txt 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
  }

  // The campaign fields of the profile file, as the data tool reads them.
  std::string CampaignFields() {
    const std::string command = "'" VX4_BINARY_DIR "/vx4data' dump --in '" + scratch_.path().string() +
                                "' users users.sav >'" + (scratch_ / "dump.json").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string dump = ReadFile(scratch_ / "dump.json");
    std::smatch m;
    std::string fields;
    for (const char* pattern :
         {"\"mission\":-?[0-9]+", "\"plane\":\\{[^}]*\\}", "\"arcade\":[0-9]+,\"hardcore\":[0-9]+"})
      if (std::regex_search(dump, m, std::regex(pattern))) fields += m.str() + "\n";
    return fields;
  }

  int DifferingPixels(const std::string& a, const std::string& b, int x0, int y0, int w, int h) {
    PixmapPtr pa = LoadPixmap((scratch_ / a).string()), pb = LoadPixmap((scratch_ / b).string());
    if (!pa || !pb) return -1;
    int differing = 0;
    for (int y = y0; y < y0 + h; y += 3)
      for (int x = x0; x < x0 + w; x += 3) differing += ReadPixel(*pa, x, y) != ReadPixel(*pb, x, y);
    return differing;
  }

  // Pixels of white text (every channel above 230) in a region.
  int WhitePixels(const std::string& file, int x0, int y0, int w, int h) {
    PixmapPtr p = LoadPixmap((scratch_ / file).string());
    if (!p) return -1;
    int white = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const uint32_t argb = ReadPixel(*p, x, y);
        white += ((argb >> 16) & 0xff) > 230 && ((argb >> 8) & 0xff) > 230 && (argb & 0xff) > 230;
      }
    return white;
  }

  // The visible lines of the quick-mission list with the selection band
  // behind them, read at the band's left end beside the text (x 354), which
  // is the dark well elsewhere.
  std::vector<int> BandedLines(const std::string& file) {
    PixmapPtr p = LoadPixmap((scratch_ / file).string());
    std::vector<int> lines;
    if (!p) return lines;
    for (int line = 0; line < 37; ++line) {
      const uint32_t argb = ReadPixel(*p, 354, 78 + 16 * line + 8);
      if (((argb >> 8) & 0xff) > 60) lines.push_back(line);
    }
    return lines;
  }

  TScratchFolder scratch_{"quick_museum_e2e"};
};

}  // namespace

// Every line of the list is clicked, page by page (the wheel scrolls a line
// per step); a tank, a flak gun and an aircraft are photographed.
TEST_F(QuickMuseumEndToEnd, MuseumPagesThroughEveryLine) {
  std::ostringstream script;
  script << "20 click 859 457\n";  // the museum button
  int frame = 30;
  const int pageTop[] = {0, 11, 22, 30};
  for (int page = 0; page < 4; ++page) {
    script << frame << " wheel " << -(pageTop[page] - (page ? pageTop[page - 1] : 0)) << "\n";
    frame += 3;
    for (int row = 0; row < 11; ++row) {
      const int line = pageTop[page] + row;
      if (page == 3 && line < 33) continue;
      // The list takes the click at the end of its drawing, so the frame of
      // the change still shows the old highlight and description: shoot a
      // frame later.
      script << frame << " click 150 " << 561 + 16 * row << "\n";
      frame += 4;
      if (line == 7) script << frame - 1 << " shot aircraft.png\n";
      if (line == 14) script << frame - 1 << " shot tank.png\n";
      if (line == 24) script << frame - 1 << " shot flak.png\n";
      if (line == 40) script << frame - 1 << " shot last.png\n";
    }
  }
  script << frame + 5 << " click 735 718\n" << frame + 15 << " tap 27\n";
  ASSERT_TRUE(Run(script.str())) << ReadFile(scratch_ / "output.txt");
  // Each photograph and side view differs from the others.
  for (const auto& [a, b] :
       {std::pair{"aircraft.png", "tank.png"}, {"tank.png", "flak.png"}, {"flak.png", "last.png"}}) {
    EXPECT_GT(DifferingPixels(a, b, 48, 112, 430, 420), 1000) << a << " " << b;
    EXPECT_GT(DifferingPixels(a, b, 519, 106, 451, 100), 50) << a << " " << b;  // the description
  }
}

// A list line naming a unit without pictures or description shows its title
// and nothing else.
TEST_F(QuickMuseumEndToEnd, MuseumEntryWithoutPictures) {
  fs::create_directories(scratch_ / "mod" / "ui" / "museum");
  std::ofstream(scratch_ / "mod" / "ui" / "museum" / "Units.txt")
      << "Lost\n - Lost unit [99]\n - Escort fighter [01]\n";
  ASSERT_EQ(std::system(("'" VX4_BINARY_DIR "/vx4data' pack '" + (scratch_ / "mod").string() + "' '" +
                         (scratch_ / "mod01.pak").string() + "' >/dev/null")
                            .c_str()),
            0);
  ASSERT_TRUE(
      Run("20 click 859 457\n30 shot lost.png\n32 click 150 593\n40 shot found.png\n45 click 735 718\n55 tap 27\n"))
      << ReadFile(scratch_ / "output.txt");
  EXPECT_GT(DifferingPixels("lost.png", "found.png", 48, 112, 430, 420), 1000);  // no pictures, then some
}

// Fly the first quick mission with a fresh aircraft, leave it, cancel the list: the
// hardcore campaign's aircraft, stage and flags are untouched.
TEST_F(QuickMuseumEndToEnd, QuickMissionLeavesTheCampaignAsItWas) {
  const std::string before = CampaignFields();
  ASSERT_NE(before.find("\"mission\":15"), std::string::npos) << before;
  ASSERT_TRUE(
      Run("20 click 859 145\n30 shot quick.png\n35 click 367 730\n45 click 401 594\n"
          // the loading screen waits for a key once the level is in (about frame 600)
          "700 tap 32\n800 tap 32\n900 tap 32\n1000 tap 32\n1200 shot flight.png\n1210 tap 27\n1220 tap 13\n"
          "1300 shot back.png\n1310 click 645 730\n1330 tap 27\n"))
      << ReadFile(scratch_ / "output.txt");
  EXPECT_GT(DifferingPixels("quick.png", "flight.png", 0, 650, 1024, 118), 5000);  // the instrument panel
  EXPECT_EQ(CampaignFields(), before);
  EXPECT_LT(DifferingPixels("quick.png", "back.png", 350, 78, 620, 300), 50);  // back on the list
}

// The list runs to the 48th entry; a later mission the campaign has passed
// shows its own briefing, and the first one it has not reached stays locked
// and shows nothing.
TEST_F(QuickMuseumEndToEnd, LaterQuickMissionsOpenWithTheCampaign) {
  // The pilot is at stage 15: entry 14 is open, 15 is locked. Scrolled by
  // eleven lines, entry 12 is the top line, 14 the third and 15 the fourth.
  ASSERT_TRUE(Run("20 click 859 145\n30 shot first.png\n35 mouse 600 300\n37 wheel -11\n45 click 600 " +
                  std::to_string(86 + 16 * 2) + "\n55 shot open.png\n60 click 600 " + std::to_string(86 + 16 * 3) +
                  "\n70 shot locked.png\n75 click 645 730\n85 tap 27\n"))
      << ReadFile(scratch_ / "output.txt");
  EXPECT_GT(DifferingPixels("first.png", "open.png", 350, 78, 620, 606), 500);  // the list scrolled
  EXPECT_GT(DifferingPixels("first.png", "open.png", 50, 90, 265, 400), 100);   // another briefing
  EXPECT_GT(WhitePixels("open.png", 50, 90, 265, 400), 500);
  EXPECT_EQ(WhitePixels("locked.png", 50, 90, 265, 400), 0);  // no briefing
  // The band follows the chosen line through the scroll.
  EXPECT_EQ(BandedLines("first.png"), std::vector<int>{0});
  EXPECT_EQ(BandedLines("open.png"), std::vector<int>{2});
  EXPECT_EQ(BandedLines("locked.png"), std::vector<int>{3});
}
