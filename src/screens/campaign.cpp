/*
 * Reads campaign files and level file headers, and turns a stage number into a calendar date.
 * ParseCampaign reads through one TByteReader: a three-byte magic, a version byte and a stage
 * count byte. Then, for every stage, it reads the front picture name, a list of messages in
 * version 1 files, and the missions with their map position and level file name. LoadCampaign
 * fills the shared `campaign` from a data file and leaves it empty on any failure. The map screen
 * reads that variable and uses ReadLevelTexts for its mission panel.
 */
#include "screens/campaign.h"

#include <algorithm>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/stream.h"
#include "gfx/system.h"
#include "res/byte_reader.h"
#include "res/byte_writer.h"
#include "res/texts.h"
#include "screens/campaign_records.h"
#include "world/level_records.h"

TCampaign campaign;

namespace {

constexpr const char* kTooNewLevel = "Too new version of file, cant't load it!";

// An i32 byte count and that many bytes; nothing follows a count of 0 or less.
std::string CountedText(TByteReader& in) {
  // Example: a count of 5 with only 3 bytes left fails the reader instead of reading past the end.
  const int32_t n = in.Int();
  if (in.failed() || n <= 0) return {};
  if (static_cast<size_t>(n) > in.remaining()) {
    in.Fail("text longer than the data");
    return {};
  }
  std::string text;
  text.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) text += static_cast<char>(in.Byte());
  return text;
}

}  // namespace

TCampaign ParseCampaign(const std::vector<uint8_t>& bytes, std::string* fault) {
  // Every refusal returns a default TCampaign, so stages read before a fault never reach the
  // caller.
  auto refuse = [&](const std::string& why) {
    if (fault) *fault = why;
    return TCampaign{};
  };
  TByteReader in(bytes.data(), bytes.size());
  const uint8_t m0 = in.Byte(), m1 = in.Byte(), m2 = in.Byte();
  if (in.failed() || m0 != 'C' || m1 != 'M' || m2 != 'P') return refuse("not a campaign file (magic)");
  // Only versions above kCampaignVersion are refused; any version other than 1 reads no messages.
  const int version = in.Byte();
  if (in.failed() || version > kCampaignVersion)
    return refuse("campaign file version " + std::to_string(version) + " is newer than 2");
  const int count = in.Byte();
  if (in.failed() || count != kCampaignStages)
    return refuse("campaign file holds " + std::to_string(count) + " stages, not 48");
  TCampaign stages;
  for (TMItem& stage : stages) {
    stage.frontImage = in.TerminatedText();
    if (version == 1) {
      const int n = in.Byte();
      for (int i = 0; i < n && !in.failed(); ++i) {
        TMessage message;
        // Campaign messages store the description before the title, the reverse of a level file's
        // order.
        message.description = CountedText(in);
        message.title = CountedText(in);
        message.reconInfo = in.TerminatedText();
        stage.messages.push_back(message);
      }
    }
    const int m = in.Byte();
    for (int i = 0; i < m && !in.failed(); ++i) {
      TMission mission;
      mission.position.x = in.Int();
      mission.position.y = in.Int();
      mission.levelFile = in.TerminatedText();
      stage.missions.push_back(mission);
    }
    // The reader's failure state is checked once per stage, after its missions.
    if (in.failed()) return refuse("campaign file ends early: " + in.fault());
  }
  return stages;
}

bool LoadCampaign(const std::string& name) {
  // The campaign is cleared first, so every failure below leaves the map with empty stages.
  campaign = TCampaign{};
  // A name without "." is kept whole: "main.cmp" and "main" both give "main".
  const std::string stem = name.substr(0, name.find('.'));
  const std::string path = DataPrefix + "data\\" + stem + ".cmp";
  std::vector<uint8_t> bytes;
  if (!ReadWholeStream(path, bytes)) {
    WriteLog("Campaign " + stem + ": cannot be read");
    return false;
  }
  std::string fault;
  campaign = ParseCampaign(bytes, &fault);
  if (!fault.empty()) {
    WriteLog("Campaign " + stem + ": " + fault);
    return false;
  }
  return true;
}

bool CampaignHasMissions(const TCampaign& stages) {
  for (const TMItem& stage : stages)
    if (!stage.missions.empty()) return true;
  return false;
}

TMessage ReadLevelTexts(const std::string& path) {
  TMessage message;
  std::vector<uint8_t> bytes;
  if (!ReadWholeStream(path, bytes)) return message;
  TByteReader in(bytes.data(), bytes.size());
  // The three magic bytes are skipped without a check; only the version is tested.
  in.Skip(3);
  const int version = in.Byte();
  if (in.failed()) return message;
  if (version > kLevelVersion) {
    Notify(kTooNewLevel, true);
    return message;
  }
  message.title = CountedText(in);
  message.description = CountedText(in);
  message.reconInfo = CountedText(in);
  // A level that ends in the middle of its texts gives no texts at all rather than some of them.
  if (in.failed()) return TMessage{};
  return message;
}

std::string CampaignDate(int stage) {
  // A profile before its first stage shows the first month; a damaged one
  // beyond the finished campaign the month after the last.
  stage = std::clamp(stage, 1, kCampaignStages + 1);
  // Example: stage 1 gives month 5 and year 1, so text 54 and " 1941"; stage 48 gives month 4 and
  // year 5, so text 53 and " 1945".
  const int month = (stage + 4) % 12;
  const int year = (stage + 4) / 12 + 1;
  return texts[static_cast<size_t>(49 + month)] + " 194" + std::to_string(year);
}
