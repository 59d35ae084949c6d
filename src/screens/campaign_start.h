#pragma once
// Starting and continuing a campaign, the steps behind the main menu's
// "New campaign" and "Continue" buttons. Both end on the campaign map.
#include <functional>
#include <optional>
#include <string>

class TUser;

struct TDifficulty {
  bool arcade = true;
  bool hardcore = false;
};

using TConfirmNewCampaign = std::function<bool()>;
using TChooseDifficulty = std::function<std::optional<TDifficulty>()>;

// The steps of a new campaign up to the map: the confirmation over a
// campaign in progress, the difficulty choice, the campaign log, the fresh
// aircraft table, counters and balances, and the save. False when the player
// declined or cancelled: after a cancelled difficulty choice the stage is 1
// and everything else is as it was.
bool BeginNewCampaign(TUser& user, const TConfirmNewCampaign& confirm, const TChooseDifficulty& choose);

// The steps of continuing: the mode flags and the campaign log. False when
// there is nothing to continue (no campaign, or it is finished).
bool BeginContinueCampaign(TUser& user);

// The main menu's entries; both run CampaignMap() when the campaign goes on
// and return whether they did (the menu then reloads its pictures).
bool StartNewCampaign();
bool ContinueCampaign();

// The campaign log of a player: name + "_campaign.log", the name made safe.
std::string CampaignLogPath(const TUser& user);
