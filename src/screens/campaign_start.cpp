/*
 * Starts a new campaign or continues the current one for the current user, then hands over to the
 * campaign map. BeginNewCampaign takes its confirmation and difficulty choice as functions, so
 * StartNewCampaign can plug in a message box and the difficulty screen. It resets the aircraft
 * table, balances, badges, awards and counters, saves the profiles, and only after the save copies
 * the stored modes onto the user's working arcade and hardcore flags. BeginContinueCampaign only
 * checks the stage and copies the stored modes.
 */
#include "screens/campaign_start.h"

#include <filesystem>
#include <string>

#include "base/log.h"
#include "base/process_state.h"
#include "profile/aircraft_spec.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/campaign_map.h"
#include "screens/difficulty_screen.h"
#include "ui/message_box.h"

namespace {

// Falls back to 100 when no user is current.
int Volume() { return currentUser ? currentUser->options.soundVolume : 100; }

// Counts as confirmed only when the box returns 2.
bool ConfirmByBox() { return MessageBox(0, 0, 460, 200, texts[67], kBoxTwoButtons | kBoxCentreX | kBoxCentreY) == 2; }

// The difficulty screen's choice, or nothing when it was cancelled.
std::optional<TDifficulty> ChooseOnDifficultyScreen() {
  const std::optional<TDifficultyChoice> choice = DifficultyScreen();
  if (!choice) return std::nullopt;
  return TDifficulty{choice->arcade != 0, choice->hardcore != 0};
}

}  // namespace

std::string CampaignLogPath(const TUser& user) { return SafeFileName(user.name) + "_campaign.log"; }

bool BeginNewCampaign(TUser& user, const TConfirmNewCampaign& confirm, const TChooseDifficulty& choose) {
  // The question is asked only over a campaign in progress (stage 1 or later); at stage 0 the
  // player goes straight to the difficulty choice.
  if (user.mission >= 1 && !confirm()) return false;
  user.mission = 1;
  const std::optional<TDifficulty> difficulty = choose();
  if (!difficulty) return false;
  if (campaignLog) {
    OpenCampaignLog(CampaignLogPath(user), true);
    WriteCampaignLog("New campaign. Arcade mode=" + BoolText(difficulty->arcade) +
                     ". Hardcore=" + BoolText(difficulty->hardcore));
  }
  user.options.arcade = difficulty->arcade ? 1 : 0;
  user.options.hardcore = difficulty->hardcore ? 1 : 0;
  user.plane = LoadAircraftSpec(difficulty->hardcore).value_or(TAircraftSpec{});
  user.plane.upgradeBits = 0;
  user.plane.upBalance = 0;
  user.plane.wpBalance = 6;
  user.plane.mpBalance = 3;
  user.stats = TBadgeStats{};
  user.awardBits = 0;
  // The three reserved counters survive the reset of all the other counters.
  const int32_t reserved[3] = {user.counters.reserved[0], user.counters.reserved[1], user.counters.reserved[2]};
  user.counters = TCampaignCounters{};
  for (int i = 0; i < 3; ++i) user.counters.reserved[i] = reserved[i];
  user.planesInMission = user.plane.SVX4;
  SaveUsers();
  user.arcade = user.options.arcade;
  user.hardcore = user.options.hardcore;
  return true;
}

bool BeginContinueCampaign(TUser& user) {
  // Stages 1 to 48 are playable; 0 means no campaign, and anything past 48 means a finished one.
  if (user.mission < 1 || user.mission > 48) return false;
  user.arcade = user.options.arcade;
  user.hardcore = user.options.hardcore;
  if (campaignLog) {
    OpenCampaignLog(CampaignLogPath(user), false);
    WriteCampaignLog("Continue campaign.");
  }
  return true;
}

bool StartNewCampaign() {
  if (!currentUser || !BeginNewCampaign(*currentUser, ConfirmByBox, ChooseOnDifficultyScreen)) return false;
  TSoundFx::Play("CHANGE_SCREEN", Volume(), 512);
  CampaignMap();
  return true;
}

bool ContinueCampaign() {
  if (!currentUser || !BeginContinueCampaign(*currentUser)) return false;
  TSoundFx::Play("CHANGE_SCREEN", Volume(), 512);
  CampaignMap();
  return true;
}
