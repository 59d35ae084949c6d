// The campaign in the real vx4, headless: a new campaign from the title
// screen, the difficulty, the map, the first mission flown to a result (lost
// in one run, won in the other), and the map again at stage 2 with the
// profile saved there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "gfx/render.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The colour of a pixel of a screenshot, as 0xRRGGBB.
uint32_t Rgb(const TPixmap& shot, int x, int y) { return ReadPixel(shot, x, y) & 0xFFFFFFu; }

// Runs the replay script `name` in `dir` with the real vx4 (with the
// developer console when `console`) and returns `vx4data dump users` of the
// saved profiles.
std::string RunCampaign(const TScratchFolder& dir, const std::string& name, bool console = false) {
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  if (console) std::ofstream(dir / "console.ini") << "";
  fs::copy_file(fs::path(VX4_TEST_DATA_DIR) / "replays" / name, dir / "script.txt");
  const std::string run = "cd '" + dir.path().string() + "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 280 '" +
                          VX4_BINARY_DIR + "/vx4' -w >/dev/null 2>&1";
  const int raw = std::system(run.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile(dir / "vx4.log");
  const std::string dump =
      "cd '" + dir.path().string() + "' && '" + VX4_BINARY_DIR + "/vx4data' dump users users.sav > users.json 2>&1";
  EXPECT_EQ(std::system(dump.c_str()), 0);
  return ReadFile(dir / "users.json");
}

}  // namespace

TEST(CampaignEndToEnd, FirstMissionFlownToAResultMovesTheWarOn) {
  if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built";
  TScratchFolder dir("campaign_e2e");
  const std::string users = RunCampaign(dir, "campaign_first_stage.txt");

  // The profile is saved at stage 2.
  EXPECT_NE(users.find("\"mission\":2,"), std::string::npos) << users;

  const std::string log = ReadFile(dir / "Pilot_campaign.log");
  EXPECT_NE(log.find("]New campaign. Arcade mode=True. Hardcore=True"), std::string::npos) << log;
  EXPECT_NE(log.find("]Starts First sortie at the border mission"), std::string::npos) << log;

  // The calendar lights the current month: June 1941, then July 1941.
  PixmapPtr map1 = LoadPixmap((dir / "map1.png").string());
  PixmapPtr map2 = LoadPixmap((dir / "map2.png").string());
  ASSERT_TRUE(map1 && map2);
  const uint32_t current = Rgb(*map1, 884 + 11 * 5 + 4, 51 + 4);
  EXPECT_EQ(current, Rgb(*map2, 884 + 11 * 6 + 4, 51 + 4));
  EXPECT_NE(current, Rgb(*map2, 884 + 11 * 5 + 4, 51 + 4));  // June is a past month now
  EXPECT_NE(current, Rgb(*map1, 884 + 11 * 6 + 4, 51 + 4));  // July not reached yet
}

TEST(CampaignEndToEnd, FirstMissionWonThroughTheHangar) {
  if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built";
  TScratchFolder dir("campaign_won_e2e");
  const std::string users = RunCampaign(dir, "campaign_first_stage_won.txt", true);

  // Stage 2, the two lorries, one mission and one sortie; both targets
  // achieved: the second-target badge, the best bomb-accuracy badge and the
  // best landing-damage badge, no failure. Points: the campaign's 6 WP and
  // 3 MP, then 4 WP for the second target, 1 WP for the bombs, 3 MP for the
  // landing; the 1 UP of the second target goes for the highlighted units.
  // The reserve: hardcore's 3 and the 2 of the map's console ("addlife 2").
  for (const char* field :
       {"\"mission\":2,", "\"vehiclesDestroyed\":2,", "\"missionsFlown\":1,", "\"targetsFailed\":0,", "\"sorties\":1}",
        "\"secondTargets\":1,", "\"bombAccuracy3\":1,", "\"avgDamage1\":1,", "\"failedMissions\":0,",
        "\"wpBalance\":11,", "\"mpBalance\":6,", "\"upBalance\":0}", "\"SVX4\":5,"})
    EXPECT_NE(users.find(field), std::string::npos) << field << "\n" << users;

  const std::string log = ReadFile(dir / "Pilot_campaign.log");
  EXPECT_NE(log.find("]Starts First sortie at the border mission"), std::string::npos) << log;
  EXPECT_EQ(log.find("Replay mission"), std::string::npos) << log;

  // The hangar's hints: the first on opening, the finish pointer after the
  // landing; each box covers what the hangar shows without it.
  for (const auto& [hint, plain] : {std::pair{"hint91.png", "hangar_loaded.png"}, {"hint96.png", "hangar_done.png"}}) {
    PixmapPtr withBox = LoadPixmap((dir / hint).string());
    PixmapPtr without = LoadPixmap((dir / plain).string());
    ASSERT_TRUE(withBox && without) << hint;
    EXPECT_NE(Rgb(*withBox, 350, 440), Rgb(*without, 350, 440)) << hint;
  }
  // The map is back at July 1941.
  PixmapPtr map2 = LoadPixmap((dir / "map2.png").string());
  ASSERT_TRUE(map2);
  EXPECT_NE(Rgb(*map2, 884 + 11 * 6 + 4, 51 + 4), Rgb(*map2, 884 + 11 * 7 + 4, 51 + 4));
}
