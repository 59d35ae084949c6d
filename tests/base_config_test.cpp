// The video configuration file and the log line format.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "base/config.h"
#include "base/log.h"
#include "base/process_state.h"
#include "vx4_version.h"

namespace fs = std::filesystem;

namespace {

// The file is read in binary so that "\r\n" bytes stay intact for exact string comparisons.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each process gets its own temporary folder, recreated empty. SetUp saves the four globals the
// tests change and TearDown restores them.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vx4_config_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    saved_ = {colorDepth, refreshRate, vsync, campaignLog};
  }
  void TearDown() override {
    std::tie(colorDepth, refreshRate, vsync, campaignLog) = saved_;
    // The campaign log is closed before the folder is removed, so no open file stays in it.
    CloseCampaignLog();
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
  std::tuple<uint8_t, uint8_t, int, bool> saved_;
};

TEST_F(ConfigTest, ReadsKnownKeys) {
  struct Case {
    const char* content;
    int depth, rate, sync;
  };
  // Keys match without case, and a line starting with ' is skipped. For refresh_rate=300 the
  // stored value wraps in the uint8_t field: 300 - 256 = 44. A non-numeric value or an empty value
  // gives 0, and a repeated key keeps the last value. Leading digits are read ("85Hz" gives 85)
  // and -1 is kept. Lines without "=" and unknown keys change nothing.
  const Case cases[] = {
      {"vsink_on=0\r\n", 32, 60, 0},
      {"Color_Depth=16", 16, 60, 1},
      {"'color_depth=16\r\nREFRESH_RATE=75", 32, 75, 1},
      {"refresh_rate=300", 32, 44, 1},
      {"color_depth=abc\nvsink_on=", 0, 60, 0},
      {"color_depth=16\ncolor_depth=24\n", 24, 60, 1},
      {"refresh_rate=85Hz\nvsink_on=-1", 32, 85, -1},
      {"vsink_on\ncolor_depth 16\nother=5\n\n", 32, 60, 1},
      {"color_depth=16=8", 16, 60, 1},
  };
  for (const Case& c : cases) {
    std::ofstream(Path("config.ini"), std::ios::binary) << c.content;
    // The globals are reset before every read, so each expectation depends on that case's content
    // alone.
    colorDepth = 32;
    refreshRate = 60;
    vsync = 1;
    ReadConfig(Path("config.ini"));
    EXPECT_EQ(colorDepth, c.depth) << c.content;
    EXPECT_EQ(refreshRate, c.rate) << c.content;
    EXPECT_EQ(vsync, c.sync) << c.content;
  }
}

TEST_F(ConfigTest, WritesTheVideoLinesThatReadBack) {
  colorDepth = 16;
  refreshRate = 85;
  vsync = 0;
  windowedSetting = true;
  ASSERT_TRUE(WriteConfig(Path("config.ini")));
  EXPECT_EQ(ReadText(Path("config.ini")),
            "'video config\r\ncolor_depth=16\r\nrefresh_rate=85\r\nvsink_on=0\r\nwindowed=1\r\n");
  colorDepth = 32;
  refreshRate = 60;
  vsync = 1;
  windowedSetting = false;
  ReadConfig(Path("config.ini"));
  EXPECT_EQ(colorDepth, 16);
  EXPECT_EQ(refreshRate, 85);
  EXPECT_EQ(vsync, 0);
  EXPECT_TRUE(windowedSetting);
  // windowedSetting is not among the values TearDown restores, so it is reset here.
  windowedSetting = false;
}

// With no file, vsync keeps its value and colorDepth ends at a probed 32, 24 or 16. No file is
// created.
TEST_F(ConfigTest, MissingFileProbesWithoutWriting) {
  vsync = 7;
  ReadConfig(Path("config.ini"));
  EXPECT_EQ(vsync, 7);
  EXPECT_TRUE(colorDepth == 32 || colorDepth == 24 || colorDepth == 16);
  EXPECT_FALSE(fs::exists(Path("config.ini")));
}

TEST_F(ConfigTest, LogLinesAreStampedAndTheLogStartsAnew) {
  ASSERT_TRUE(OpenLog(Path("vx4.log")));
  WriteLog("old run");
  // Opening the log again starts it anew, so "old run" must be absent. Each line starts with a
  // stamp whose hour runs 00 to 23.
  ASSERT_TRUE(OpenLog(Path("vx4.log")));
  WriteLog("Screenshot saved to: scrn3");
  // Flushed at once: readable before the log is closed.
  const std::string text = ReadText(Path("vx4.log"));
  CloseLog();
  // The first line names the version that wrote the log.
  const std::string stamp = R"(\[([01]\d|2[0-3]):[0-5]\d:[0-5]\d\])";
  EXPECT_TRUE(std::regex_match(text, std::regex(stamp + R"(The Vx-4: Diving bomber, version )" VX4_VERSION "\r\n" +
                                                stamp + R"(Screenshot saved to: scrn3\r\n)")))
      << text;
  EXPECT_TRUE(std::regex_match(LogTimeStamp(), std::regex(R"(\[\d\d:\d\d:\d\d\])")));
}

TEST_F(ConfigTest, CampaignLogAppendsOnlyWhenOn) {
  campaignLog = true;
  ASSERT_TRUE(OpenCampaignLog(Path("Ann_campaign.log"), true));
  WriteCampaignLog("New campaign. Arcade mode=" + BoolText(1) + ". Hardcore=" + BoolText(0));
  ASSERT_TRUE(OpenCampaignLog(Path("Ann_campaign.log"), false));
  WriteCampaignLog("Continue campaign.");
  campaignLog = false;
  WriteCampaignLog("not written");
  CloseCampaignLog();
  campaignLog = true;
  WriteCampaignLog("no log open");

  const std::regex lines(
      R"(\[\d\d:\d\d:\d\d\]New campaign\. Arcade mode=True\. Hardcore=False\r\n\[\d\d:\d\d:\d\d\]Continue campaign\.\r\n)");
  EXPECT_TRUE(std::regex_match(ReadText(Path("Ann_campaign.log")), lines)) << ReadText(Path("Ann_campaign.log"));
  ASSERT_TRUE(OpenCampaignLog(Path("Ann_campaign.log"), true));
  CloseCampaignLog();
  EXPECT_EQ(ReadText(Path("Ann_campaign.log")), "");
}

}  // namespace
