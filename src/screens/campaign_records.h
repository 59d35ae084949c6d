#pragma once
// Plain records of a campaign file, shared by the reader, the writer and the
// map. Header-only so that data generators can use them.
#include <array>
#include <string>
#include <vector>

#include "base/point.h"

// Title, description and reconnaissance text of a mission (the first three
// texts of its level file).
struct TMessage {
  std::string title;
  std::string description;
  std::string reconInfo;
};

// One mission marker on the map.
struct TMission {
  TPoint position;
  std::string levelFile;  // under "level\"
};

// One stage of the campaign.
struct TMItem {
  std::string frontImage;          // under "ui\campaign\fronts\"
  std::vector<TMessage> messages;  // kept from version-1 files, not shown
  std::vector<TMission> missions;
};

constexpr int kCampaignStages = 48;
constexpr int kCampaignVersion = 2;

using TCampaign = std::array<TMItem, kCampaignStages>;
