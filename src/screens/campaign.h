#pragma once
// The campaign: 48 stages, one per month from June 1941 to May 1945, read
// from a ".cmp" file. Each stage names its front-line picture and offers
// one or more missions placed on the map.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/campaign_records.h"

// The stages of the campaign the map shows.
extern TCampaign campaign;

// Parses campaign file bytes. A wrong magic, a version above 2 or a stage
// count other than 48 leaves 48 empty stages; so does data that ends early
// (stages read before the end are dropped too, so a damaged file never
// offers half a campaign). `fault` says why when the stages stay empty.
TCampaign ParseCampaign(const std::vector<uint8_t>& bytes, std::string* fault = nullptr);

// Fills `campaign` from DataPrefix + "data\" + name + ".cmp" (anything after
// the first "." of the name is cut). False, with a log line, when the file
// cannot be read or is refused; the stages are then empty.
bool LoadCampaign(const std::string& name);

// True when at least one stage offers a mission.
bool CampaignHasMissions(const TCampaign& stages);

// The title, description and reconnaissance text of a level file; empty
// when it cannot be read, and empty with the level reader's notice for a
// newer version.
TMessage ReadLevelTexts(const std::string& path);

// The month and year of stage n: text 49 + ((n + 4) mod 12), " 194" and
// (n + 4) div 12 + 1. Stages below 1 count as stage 1.
std::string CampaignDate(int stage);
