#pragma once
// The campaign map: the front of the current stage, its mission markers, the
// calendar, the reserve of aircraft and the information window; missions
// are started from here and move the war on.
#include <functional>
#include <string>

#include "screens/campaign_records.h"

class TUser;

// Runs the map until the player leaves, the campaign is finished (stage 49)
// or lost (no aircraft left in the reserve).
void CampaignMap();

// Where the calendar cell of stage j is drawn.
TPoint CalendarCell(int stage);

// The left edge of the information window for the selected marker's x.
int InfoWindowX(int markerX);

// The selection kept from one stage to the next, reset to the first mission
// when the next stage offers fewer.
int KeptSelection(int selected, const TMItem& stage);

// The upgrade button acts only in hardcore campaigns.
bool UpgradeButtonActive(const TUser& user);

// The mission runner the map calls: level file and date text, returning 1
// when the mission ended with a result that was not replayed.
using TRunMission = std::function<int(const std::string& levelFile, const std::string& dateText)>;

// Flies the selected mission of the user's current stage, again while a
// replay is asked for; each mission ended with a result moves the stage on
// by one and saves the profiles.
void FlyMission(TUser& user, const std::string& levelFile, const TRunMission& run);

// True when the player's reserve is used up: the campaign is lost.
bool ReserveLost(const TUser& user);
