// The real vx4, headless: a pilot who finished the campaign sends the result
// from the title screen to a high-score server of the test's own on
// 127.0.0.1, or finds no server listening.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "gfx/render.h"
#include "loopback_server.h"
#include "profile/users_file.h"
#include "scratch_folder.h"
#include "screens/highscore.h"
#include "screens/http_uploader.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool RunTool(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

class HighScoreEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path pak = fs::path(VX4_RUN_DIR) / "data.pak";
    if (!fs::exists(pak)) GTEST_SKIP() << "data set not built";
    fs::copy_file(pak, scratch_ / "data.pak");
    std::ofstream(scratch_ / "console.ini");  // the tester's F key
    // A pilot who has flown the 48 stages, with a few results.
    const std::vector<UserPtr> kept = users;
    users.clear();
    UserPtr pilot = CreateUser();
    pilot->name = "Ivan";
    pilot->face = 5;
    pilot->mission = 49;
    pilot->counters.vehiclesDestroyed = 40;
    pilot->counters.sorties = 52;
    pilot->stats.failedMissions = 1;
    pilot->awardBits = 0x3;
    users.push_back(pilot);
    pilot_ = *pilot;
    const bool saved = SaveUsers((scratch_ / "users.sav").string());
    users = kept;
    ASSERT_TRUE(saved);
  }

  // Points the site's host (text 41) at the port through a numbered archive
  // that replaces the text table, as a modder would.
  void SiteAt(int port) {
    std::string table = ReadFile(fs::path(VX4_RUN_DIR) / "resources" / "data" / "global.td");
    const size_t at = table.find("[41]");
    ASSERT_NE(at, std::string::npos);
    table.replace(at, table.find('\n', at) - at, "[41]127.0.0.1:" + std::to_string(port));
    fs::create_directories(scratch_ / "mod" / "data");
    std::ofstream(scratch_ / "mod" / "data" / "global.td", std::ios::binary) << table;
    ASSERT_TRUE(RunTool("'" VX4_BINARY_DIR "/vx4data' pack '" + (scratch_ / "mod").string() + "' '" +
                        (scratch_ / "mod01.pak").string() + "' >/dev/null"));
  }

  // Selects the pilot, opens the flight list (F) and presses V (what a
  // finished campaign shows): OK on the victory page, yes to the question,
  // closes the thanks and leaves.
  bool Run() {
    std::ofstream(scratch_ / "script.txt") << "5 click 470 287\n10 click 528 349\n15 tap 70\n20 tap 86\n"
                                              "25 shot victory.png\n28 click 514 735\n38 shot question.png\n"
                                              "40 tap 13\n68 shot thanks.png\n78 tap 13\n88 shot after.png\n"
                                              "98 tap 27\n";
    const std::string command = "cd '" + scratch_.path().string() +
                                "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 120 '" VX4_BINARY_DIR
                                "/vx4' -w >output.txt 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
  }

  std::string Log() const { return ReadFile(scratch_ / "vx4.log"); }

  // The thanks box stands in the middle of the screen after the upload,
  // and is gone again afterwards.
  void ExpectThanksShown() {
    PixmapPtr thanks = LoadPixmap((scratch_ / "thanks.png").string());
    PixmapPtr after = LoadPixmap((scratch_ / "after.png").string());
    ASSERT_TRUE(thanks && after);
    int differing = 0, samples = 0;
    for (int y = 330; y < 440; y += 4)
      for (int x = 320; x < 700; x += 4, ++samples) differing += ReadPixel(*thanks, x, y) != ReadPixel(*after, x, y);
    EXPECT_GT(differing, samples / 2);
  }

  TScratchFolder scratch_{"highscore_e2e"};
  TUser pilot_;
};

}  // namespace

TEST_F(HighScoreEndToEnd, SendsTheRecordByteForByteToTheSite) {
  TLoopbackServer server("HTTP/1.0 200 OK\r\n\r\nrecorded\r\n", false);
  ASSERT_NE(server.port(), 0);
  SiteAt(server.port());
  ASSERT_TRUE(Run()) << ReadFile(scratch_ / "output.txt");

  THttpUploader expected;
  expected.AddField("data", ProtectedScore(pilot_));
  EXPECT_EQ(server.received(), expected.Request("127.0.0.1", server.port(), "/vx4/highscore.php"));
  EXPECT_EQ(ReadFile(scratch_ / "Send Ivan HighScore.url"),
            "[InternetShortcut]\r\nUrl=http://127.0.0.1:" + std::to_string(server.port()) +
                "/vx4/highscore.php?data=" + ProtectedScore(pilot_) + "&redirect=1&lng=en\r\n");
  EXPECT_NE(Log().find("High score sent"), std::string::npos) << Log();
  ExpectThanksShown();
}

// Nobody listens: the link file is still written, the game says why in its
// log and thanks the player all the same.
TEST_F(HighScoreEndToEnd, NoServerListeningStillEndsWithTheThanks) {
  int port = 0;
  {
    TLoopbackServer gone("", false);
    port = gone.port();
  }
  SiteAt(port);
  ASSERT_TRUE(Run()) << ReadFile(scratch_ / "output.txt");
  EXPECT_TRUE(fs::exists(scratch_ / "Send Ivan HighScore.url"));
  EXPECT_NE(Log().find("High score not sent: 127.0.0.1:" + std::to_string(port) + ": connect: Connection refused"),
            std::string::npos)
      << Log();
  ExpectThanksShown();
}
