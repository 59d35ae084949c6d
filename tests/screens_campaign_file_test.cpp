// The campaign file: both versions, the refusals, the level texts and the
// stage dates.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "base/process_state.h"
#include "res/byte_writer.h"
#include "res/texts.h"
#include "scratch_folder.h"
#include "screens/campaign.h"
#include "screens/campaign_writer.h"
#include "world/level_writer.h"

namespace {

// Stage i gets i % 3 + 1 missions at (100 + i, 200 + k), so stages 0 to 3 hold 1, 2, 3 and 1
// missions; image names are not zero-padded, so index 5 gets "front6.png".
TCampaign SampleStages() {
  TCampaign stages;
  for (int i = 0; i < kCampaignStages; ++i) {
    stages[static_cast<size_t>(i)].frontImage = "front" + std::to_string(i + 1) + ".png";
    for (int k = 0; k <= i % 3; ++k)
      stages[static_cast<size_t>(i)].missions.push_back({{100 + i, 200 + k}, "c" + std::to_string(i) + ".lvl"});
  }
  return stages;
}

// Writes only the magic, the version byte and the stage-count byte, with no stage data after them;
// even a valid header alone is therefore cut short.
std::vector<uint8_t> Header(const std::string& magic, int version, int count) {
  TByteWriter out;
  out.Raw(magic);
  out.Byte(static_cast<uint8_t>(version));
  out.Byte(static_cast<uint8_t>(count));
  return out.Take();
}

void ExpectAllEmpty(const TCampaign& stages) {
  for (const TMItem& stage : stages) {
    EXPECT_TRUE(stage.frontImage.empty());
    EXPECT_TRUE(stage.missions.empty());
    EXPECT_TRUE(stage.messages.empty());
  }
}

}  // namespace

// A successful parse must leave the fault text empty.
TEST(CampaignFile, VersionTwoReadsBackWhatWasWritten) {
  const TCampaign stages = SampleStages();
  std::string fault;
  const TCampaign read = ParseCampaign(EncodeCampaign(stages), &fault);
  EXPECT_EQ(fault, "");
  for (size_t i = 0; i < stages.size(); ++i) {
    EXPECT_EQ(read[i].frontImage, stages[i].frontImage);
    ASSERT_EQ(read[i].missions.size(), stages[i].missions.size());
    for (size_t k = 0; k < stages[i].missions.size(); ++k) {
      EXPECT_EQ(read[i].missions[k].position.x, stages[i].missions[k].position.x);
      EXPECT_EQ(read[i].missions[k].position.y, stages[i].missions[k].position.y);
      EXPECT_EQ(read[i].missions[k].levelFile, stages[i].missions[k].levelFile);
    }
  }
}

// Version 1 stores each stage's messages inline: a count byte, then for each message a counted
// description, a counted title and a terminated recon text, all before the stage's missions.
TEST(CampaignFile, VersionOneKeepsItsMessages) {
  TByteWriter out;
  out.Raw("CMP");
  out.Byte(1);
  out.Byte(48);
  for (int i = 0; i < 48; ++i) {
    out.TerminatedText(i == 0 ? "first.png" : "f.png");
    if (i == 0) {
      out.Byte(2);
      out.CountedText("Hold the bridge");  // description comes first
      out.CountedText("Bridge");
      out.TerminatedText("Two tanks");
      out.Int(-5);  // a count of 0 or less: no bytes follow
      out.Int(0);
      out.TerminatedText("recon\r");  // carriage returns are skipped
    } else {
      out.Byte(0);
    }
    out.Byte(1);
    out.Int(-3);
    out.Int(700);
    out.TerminatedText("old.lvl");
  }
  // Called without a fault pointer, so this also exercises parsing when the caller does not want
  // the fault text.
  const TCampaign read = ParseCampaign(out.Take());
  ASSERT_EQ(read[0].messages.size(), 2u);
  EXPECT_EQ(read[0].messages[0].description, "Hold the bridge");
  EXPECT_EQ(read[0].messages[0].title, "Bridge");
  EXPECT_EQ(read[0].messages[0].reconInfo, "Two tanks");
  EXPECT_EQ(read[0].messages[1].description, "");
  EXPECT_EQ(read[0].messages[1].title, "");
  EXPECT_EQ(read[0].messages[1].reconInfo, "recon");
  EXPECT_EQ(read[0].frontImage, "first.png");
  // at(0) turns a stage with no missions into a test failure instead of undefined behaviour.
  EXPECT_EQ(read[47].missions.at(0).position.x, -3);
  EXPECT_EQ(read[47].missions.at(0).levelFile, "old.lvl");
}

// Dropping the last three bytes cuts the final level name short of its terminator.
TEST(CampaignFile, RefusedOrDamagedFilesLeaveFortyEightEmptyStages) {
  std::vector<uint8_t> whole = EncodeCampaign(SampleStages());
  const std::vector<uint8_t> truncated(whole.begin(), whole.end() - 3);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"wrong magic", Header("CMQ", 2, 48)},
      {"version 3", Header("CMP", 3, 48)},
      {"47 stages", Header("CMP", 2, 47)},
      {"49 stages", Header("CMP", 2, 49)},
      {"nothing", {}},
      {"header only", Header("CMP", 2, 48)},
      {"cut short", truncated},
  };
  // Each case must both report a fault and leave 48 empty stages, so stages parsed before the
  // damage must not survive a refusal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string fault;
    const TCampaign read = ParseCampaign(c.bytes, &fault);
    EXPECT_NE(fault, "");
    EXPECT_EQ(read.size(), 48u);
    ExpectAllEmpty(read);
  }
}

// DataPrefix is redirected into the scratch folder and put back at the end; only EXPECT checks
// stand between, so the restore always runs.
TEST(CampaignFile, LoadCampaignCutsTheExtensionAndEmptiesOnRefusal) {
  TScratchFolder scratch("campaign");
  const std::string keptPrefix = DataPrefix;
  DataPrefix = scratch.path().string() + "/";
  // A plain path keeps the backslash: the file is named "data\\main.cmp".
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(scratch / ("data\\" + name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("main.cmp", EncodeCampaign(SampleStages()));
  write("bad.cmp", Header("CMP", 9, 48));
  // "main.whatever.cmp" reaches data\main.cmp, so the name is cut from its first dot before ".cmp"
  // is added; "bad" has no dot and reaches data\bad.cmp.
  EXPECT_TRUE(LoadCampaign("main.whatever.cmp"));
  EXPECT_EQ(campaign[5].frontImage, "front6.png");
  EXPECT_TRUE(CampaignHasMissions(campaign));
  // A refused load empties the global campaign rather than keeping the stages that were loaded
  // before it.
  EXPECT_FALSE(LoadCampaign("bad"));
  ExpectAllEmpty(campaign);
  EXPECT_FALSE(CampaignHasMissions(campaign));
  // A missing file is treated the same way: it returns false and leaves the stages empty.
  EXPECT_FALSE(LoadCampaign("missing"));
  ExpectAllEmpty(campaign);
  DataPrefix = keptPrefix;
}

TEST(CampaignFile, ReadLevelTextsTakesTheFirstThreeTexts) {
  TScratchFolder scratch("campaign");
  TLevelFile level;
  level.title = "River crossing";
  level.description = "Destroy the bridge";
  level.reconInfo = "Flak on the bank";
  FillGroundY(level);
  std::vector<uint8_t> bytes = EncodeLevel(level);
  auto write = [&](const std::string& name, const std::vector<uint8_t>& data) {
    std::ofstream(scratch / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return (scratch / name).string();
  };
  const TMessage m = ReadLevelTexts(write("a.lvl", bytes));
  EXPECT_EQ(m.title, "River crossing");
  EXPECT_EQ(m.description, "Destroy the bridge");
  EXPECT_EQ(m.reconInfo, "Flak on the bank");

  // A refused or missing level gives empty texts instead of raising an error.
  bytes[3] = 13;  // a newer version than the game reads
  const TMessage newer = ReadLevelTexts(write("b.lvl", bytes));
  EXPECT_EQ(newer.title, "");
  EXPECT_EQ(newer.reconInfo, "");
  const TMessage missing = ReadLevelTexts((scratch / "none.lvl").string());
  EXPECT_EQ(missing.title, "");
}

// Month names live in text slots 49 to 60, January first; the test fills them and clears them
// again at the end.
TEST(CampaignFile, StageDatesRunFromJuneFortyOneToMayFortyFive) {
  const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};
  for (int i = 0; i < 12; ++i) texts[static_cast<size_t>(49 + i)] = months[i];
  // Each stage moves the date on by one month from June 1941: stage 8 is 7 months on, January
  // 1942, and stage 48 is 47 months on, May 1945. Values below 1 read as stage 1, and anything
  // above 48 reads as 49, June 1945.
  EXPECT_EQ(CampaignDate(1), "June 1941");
  EXPECT_EQ(CampaignDate(7), "December 1941");
  EXPECT_EQ(CampaignDate(8), "January 1942");
  EXPECT_EQ(CampaignDate(12), "May 1942");
  EXPECT_EQ(CampaignDate(48), "May 1945");
  EXPECT_EQ(CampaignDate(0), "June 1941");  // a profile before its first stage
  EXPECT_EQ(CampaignDate(-1000), "June 1941");
  EXPECT_EQ(CampaignDate(49), "June 1945");  // the finished campaign
  EXPECT_EQ(CampaignDate(std::numeric_limits<int>::max()), "June 1945");
  // Empties the month slots again so that later tests in the same process do not see these names.
  for (int i = 0; i < 12; ++i) texts[static_cast<size_t>(49 + i)].clear();
}
