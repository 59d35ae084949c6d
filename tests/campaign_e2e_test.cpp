// The campaign in the real vx4, headless: a new campaign from the title
// screen, the difficulty, the map, the first mission flown to a result, and
// the map again at stage 2 with the profile saved there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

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

}  // namespace

TEST(CampaignEndToEnd, FirstMissionFlownToAResultMovesTheWarOn) {
  if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built";
  TScratchFolder dir("campaign_e2e");
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  fs::copy_file(fs::path(VX4_TEST_DATA_DIR) / "replays" / "campaign_first_stage.txt", dir / "script.txt");
  const std::string run = "cd '" + dir.path().string() + "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 280 '" +
                          VX4_BINARY_DIR + "/vx4' -w >/dev/null 2>&1";
  const int raw = std::system(run.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile(dir / "vx4.log");

  // The profile is saved at stage 2.
  const std::string dump =
      "cd '" + dir.path().string() + "' && '" + VX4_BINARY_DIR + "/vx4data' dump users users.sav > users.json 2>&1";
  ASSERT_EQ(std::system(dump.c_str()), 0);
  const std::string users = ReadFile(dir / "users.json");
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
