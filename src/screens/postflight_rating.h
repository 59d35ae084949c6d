#pragma once
// The post-flight rating: turns the flight record, the targets and the
// player's state into the lines of the results sheet, the points, badges,
// award and the aircraft won or lost. No drawing: the post-flight screen
// shows what this builds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/user.h"
#include "screens/awards.h"
#include "screens/bonus.h"
#include "world/level_records.h"

// One thing on the sheet: a text centred on x, or a frame of the badges
// strip centred on (x, y).
struct TPostFlightItem {
  bool badge = false;
  std::string text;
  int frame = 0;
  int x = 0, y = 0;
  TPointColour colour{255, 255, 255};
};

struct TPostFlightRating {
  std::vector<TPostFlightItem> items;
  int32_t wp = 0, mp = 0, up = 0;
  TBadgeStats badges;    // earned in this mission
  int award = -1;        // index in the award list, -1 none
  int aircraftLost = 0;  // for failed targets after giving up
  bool extraAircraft = false;
  bool campaignLost = false;
};

// The badge frame and where it goes, per badge field.
struct TBadgePlace {
  int32_t TBadgeStats::*field;
  int frame;  // 0: not drawn
  int x, y;
};
const std::vector<TBadgePlace>& BadgePlaces();

// Rates the flight of `user`. Unless `quickMission`, the award's bit and the
// aircraft lost for failed targets are applied to the user at once; points,
// badges and the extra aircraft wait for AcceptRating.
TPostFlightRating RateFlight(TUser& user, const std::array<TTarget, 3>& targets, TBonusTable& bonus,
                             const std::vector<TAward>& awards, bool quickMission);

// What the OK button keeps: the extra aircraft, the points and the badge
// statistics, each logged in the campaign log.
void AcceptRating(TUser& user, const TPostFlightRating& rating);

// Adds each badge count of `add` to `total`.
void AddBadgeStats(TBadgeStats& total, const TBadgeStats& add);
