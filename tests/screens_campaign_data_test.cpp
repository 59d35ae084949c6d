// The campaign data through the data tool: "dump campaign" and the level
// checker, on hand-made files and on the game's own data set.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <set>

#include "scratch_folder.h"
#include "screens/campaign_writer.h"
#include "world/level_writer.h"

namespace fs = std::filesystem;

namespace {

// status stays -1 unless the tool exits normally, and out holds only its standard output, because
// standard error goes to a separate file that nothing here reads.
struct TToolResult {
  int status = -1;
  std::string out;
};

// Reads the whole file as raw bytes; a missing or unreadable file gives an empty string, since the
// failed stream yields no characters.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each argument is wrapped in single quotes and both output streams are redirected into the
// scratch folder, so every run overwrites the previous run's "out" file; a child killed by a
// signal reports -1.
TToolResult RunTool(const TScratchFolder& scratch, const std::vector<std::string>& args) {
  std::string command = "'" VX4_BINARY_DIR "/vx4data'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " >'" + (scratch / "out").string() + "' 2>'" + (scratch / "err").string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(scratch / "out")};
}

// Collects the value of every "levelFile" key in the order it appears, duplicates included; the
// pattern needs the compact form with no space around the colon that the dump prints.
std::vector<std::string> LevelFilesOf(const std::string& json) {
  std::vector<std::string> files;
  const std::regex levelFile("\"levelFile\":\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), levelFile); it != std::sregex_iterator(); ++it)
    files.push_back((*it)[1]);
  return files;
}

// The levels the quick-mission list names: entry k flies level\<kk>.lvl.
std::vector<std::string> QuickMissionLevels(const fs::path& resources) {
  std::vector<std::string> levels;
  std::ifstream in(resources / "ui/quick/quick.txt");
  std::string line;
  int k = 0;
  while (std::getline(in, line)) {
    // Blank lines, including ones holding only spaces, tabs or a carriage return, take no number,
    // so the lines "a", "", "b" give 01.lvl and 02.lvl; a missing list gives no levels at all.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    ++k;
    char name[16];
    // %02d pads to two digits, so entry 7 becomes "07.lvl" and entry 48 becomes "48.lvl".
    std::snprintf(name, sizeof name, "%02d.lvl", k);
    levels.push_back(name);
  }
  return levels;
}

}  // namespace

// Only stages 0 and 47 are filled, so the dump must show both ends of the fixed stage array with
// the empty stages between them.
TEST(CampaignData, DumpShowsWhatTheLoaderFills) {
  TScratchFolder scratch("campaign_data");
  TCampaign stages;
  stages[0].frontImage = "front01.png";
  stages[0].missions.push_back({{210, 330}, "c01a.lvl"});
  stages[47].missions.push_back({{-1, 2}, "x.lvl"});
  WriteBytes(scratch / "ok.cmp", EncodeCampaign(stages));
  std::vector<uint8_t> newer = EncodeCampaign(stages);
  // Byte 3 follows the three-byte magic and holds the version, so this makes the file claim
  // version 3.
  newer[3] = 3;
  WriteBytes(scratch / "newer.cmp", newer);

  const TToolResult ok = RunTool(scratch, {"dump", "campaign", (scratch / "ok.cmp").string()});
  EXPECT_EQ(ok.status, 0);
  // rfind with position 0 can only match at the start, so this checks that the dump opens with
  // stage 0 exactly as written.
  EXPECT_EQ(ok.out.rfind(
                "{\"stages\":[{\"frontImage\":\"front01.png\",\"messages\":[],\"missions\":[{\"position\":{\"x\":210,"
                "\"y\":330},\"levelFile\":\"c01a.lvl\"}]},",
                0),
            0u)
      << ok.out;
  // The closing "]}]}" proves stage 47 is the last stage and that the negative x survives the
  // round trip.
  EXPECT_NE(ok.out.find("{\"position\":{\"x\":-1,\"y\":2},\"levelFile\":\"x.lvl\"}]}]}"), std::string::npos);

  // A refused file dumps as 48 empty stages.
  const TToolResult refused = RunTool(scratch, {"dump", "campaign", (scratch / "newer.cmp").string()});
  // A refused file is not an error for the dump: it still exits with 0 and prints what the loader
  // left behind.
  EXPECT_EQ(refused.status, 0);
  std::string empty = "{\"stages\":[";
  // Builds the exact expected text: 48 empty stage objects separated by commas, followed by a
  // final newline.
  for (int i = 0; i < 48; ++i)
    empty += std::string(i ? "," : "") + "{\"frontImage\":\"\",\"messages\":[],\"missions\":[]}";
  empty += "]}\n";
  EXPECT_EQ(refused.out, empty);
}

// Works on the built data set under VX4_RUN_DIR rather than on a hand-made file.
TEST(CampaignData, TheCampaignOffersFortyEightStagesOfDistinctLevels) {
  TScratchFolder scratch("campaign_data");
  const TToolResult dump = RunTool(scratch, {"dump", "--in", VX4_RUN_DIR, "campaign", "main"});
  ASSERT_EQ(dump.status, 0);
  // Group 2 captures the body of the missions array; [^\]]* works only because missions contain no
  // brackets. A stage whose image is not named frontNN.png, or whose messages are not empty, is
  // not matched and so lowers the count below 48.
  const std::regex stage(
      "\\{\"frontImage\":\"(front[0-9]{2}\\.png)\",\"messages\":\\[\\],\"missions\":\\[([^\\]]*)\\]\\}");
  int stages = 0;
  for (auto it = std::sregex_iterator(dump.out.begin(), dump.out.end(), stage); it != std::sregex_iterator(); ++it) {
    ++stages;
    const size_t missions = LevelFilesOf((*it)[2]).size();
    EXPECT_GE(missions, 1u) << (*it)[1];
    EXPECT_LE(missions, 3u) << (*it)[1];
  }
  EXPECT_EQ(stages, 48);
  const std::vector<std::string> levels = LevelFilesOf(dump.out);
  // At least 48 distinct level files are needed across all stages, so the stages cannot all share
  // a few levels.
  EXPECT_GE(std::set<std::string>(levels.begin(), levels.end()).size(), 48u);
}

TEST(CampaignData, EveryCampaignAndQuickMissionLevelPassesTheChecker) {
  TScratchFolder scratch("campaign_data");
  const TToolResult dump = RunTool(scratch, {"dump", "--in", VX4_RUN_DIR, "campaign", "main"});
  ASSERT_EQ(dump.status, 0);
  std::set<std::string> levels;
  // The set drops duplicate names, so each level is passed to the checker only once.
  for (const std::string& level : LevelFilesOf(dump.out)) levels.insert(level);
  const std::vector<std::string> quick = QuickMissionLevels(fs::path(VX4_RUN_DIR) / "resources");
  EXPECT_EQ(quick.size(), 48u);  // every entry the list can hold has a level
  levels.insert(quick.begin(), quick.end());
  // ASSERT rather than EXPECT, because the later per-level count would mean little if levels were
  // missing.
  ASSERT_GE(levels.size(), 48u);
  std::vector<std::string> args = {"check", "level", "--in", VX4_RUN_DIR};
  args.insert(args.end(), levels.begin(), levels.end());
  const TToolResult check = RunTool(scratch, args);
  EXPECT_EQ(check.status, 0) << check.out;
  // Counts every "no problems found" line by searching again from one past each hit; the test
  // expects exactly one such line per checked level.
  size_t clean = 0;
  for (size_t at = check.out.find("no problems found"); at != std::string::npos;
       at = check.out.find("no problems found", at + 1))
    ++clean;
  EXPECT_EQ(clean, levels.size());
}

TEST(CampaignData, TheCheckerNamesWhatBreaksAMission) {
  TScratchFolder scratch("campaign_data");
  TLevelFile level;
  level.title = "Broken";
  // Ids come from the current unit count, so units get ids 1, 2, 3 in the order they are added;
  // group 1 is the group the messages call group A.
  auto unit = [&](const std::string& def, int x, int y, int group) {
    TLevelUnitRecord u;
    u.defName = def;
    u.id = static_cast<int32_t>(level.units.size() + 1);
    u.x = x;
    u.y = y;
    u.group = static_cast<uint8_t>(group);
    level.units.push_back(u);
  };
  unit("gtank.obj", 3000, 600, 1);
  unit("gtank.obj", 7000, 600, 0);  // beyond the right end
  unit("nosuch.obj", 2000, 600, 0);
  level.hangar.fuelCells = 0;
  level.hangar.woodCrates = 0;
  level.hangar.reconDevices = 0;
  level.targets[0].kind = 1;  // destroy two of group A: it has one tank
  level.targets[0].group = 1;
  level.targets[0].count = 2;
  level.targets[1].kind = 4;  // supply
  level.targets[1].count = 1;
  level.targets[2].kind = 3;  // recon of group A
  level.targets[2].group = 1;
  level.targets[2].count = 1;
  FillGroundY(level);
  WriteBytes(scratch / "broken.lvl", EncodeLevel(level));

  const TToolResult check =
      RunTool(scratch, {"check", "level", "--in", VX4_RUN_DIR, (scratch / "broken.lvl").string()});
  // Exit status 1 is how the checker reports that it found problems.
  EXPECT_EQ(check.status, 1);
  // All seven problems must appear in one run, so the checker has to report every fault it finds
  // rather than stopping at the first one.
  for (const char* problem :
       {"unknown unit definition nosuch.obj", "no airfield the player can start from", "no fuel in the hangar stock",
        "target 1: group A has 1 units, fewer than its count 2", "target 2: supply drop without crates in the stock",
        "target 3: reconnaissance without a recon device in the stock", "outside the level at 7000"})
    EXPECT_NE(check.out.find(problem), std::string::npos) << problem << "\n" << check.out;

  // The same level made sound passes.
  level.units.erase(level.units.begin() + 1, level.units.end());
  // After the erase only the first group-1 tank at 3000 is left; this airfield and a second
  // group-1 tank give a start point and the two units that target 1 counts.
  unit("rairfield.obj", 460, 600, 0);
  unit("gtank.obj", 3200, 600, 1);
  level.hangar.fuelCells = 100;
  level.hangar.woodCrates = 2;
  level.hangar.reconDevices = 1;
  WriteBytes(scratch / "sound.lvl", EncodeLevel(level));
  const TToolResult sound = RunTool(scratch, {"check", "level", "--in", VX4_RUN_DIR, (scratch / "sound.lvl").string()});
  EXPECT_EQ(sound.status, 0) << sound.out;
}
