#pragma once
// Writes campaign files (".cmp", version 2). Header-only so that the data
// generator can include it without linking the core.
#include <cstdint>
#include <vector>

#include "res/byte_writer.h"
#include "screens/campaign_records.h"

// The bytes of a version-2 campaign file holding `stages`.
inline std::vector<uint8_t> EncodeCampaign(const TCampaign& stages) {
  TByteWriter out;
  out.Raw("CMP");
  out.Byte(kCampaignVersion);
  out.Byte(kCampaignStages);
  for (const TMItem& stage : stages) {
    out.TerminatedText(stage.frontImage);
    out.Byte(static_cast<uint8_t>(stage.missions.size()));
    for (const TMission& mission : stage.missions) {
      out.Int(mission.position.x);
      out.Int(mission.position.y);
      out.TerminatedText(mission.levelFile);
    }
  }
  return out.Take();
}
