#pragma once
// A player profile and the records it is made of, with the process-wide
// list of profiles and the logged-in one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/user_options.h"
#include "gfx/render.h"
#include "profile/aircraft_spec.h"
#include "profile/key_bindings_record.h"

// Kill and flight counters, cumulative or of the running mission.
struct TCampaignCounters {
  int32_t vehiclesDestroyed = 0;
  int32_t soldiersKilled = 0;
  int32_t buildingsDestroyed = 0;
  int32_t aircraftDestroyed = 0;
  int32_t missionsFlown = 0;
  int32_t targetsAchieved = 0;
  int32_t targetsFailed = 0;
  int32_t flightTimeMs = 0;
  int32_t sorties = 0;
  int32_t reserved[3] = {0, 0, 0};
};

// How many missions earned each post-flight badge.
struct TBadgeStats {
  int32_t secondTargets = 0;
  int32_t mainOnly = 0;
  int32_t additionalTargets = 0;
  int32_t bombAccuracy3 = 0;
  int32_t bombAccuracy2 = 0;
  int32_t bombAccuracy1 = 0;
  int32_t doubleCombos = 0;
  int32_t tripleCombos = 0;
  int32_t gunAccuracy3 = 0;
  int32_t gunAccuracy2 = 0;
  int32_t gunAccuracy1 = 0;
  int32_t gunVehicleKills = 0;
  int32_t gunSoldierKills = 0;
  int32_t maxDamage3 = 0;
  int32_t maxDamage2 = 0;
  int32_t maxDamage1 = 0;
  int32_t avgDamage3 = 0;
  int32_t avgDamage2 = 0;
  int32_t avgDamage1 = 0;
  int32_t failedMissions = 0;
  int32_t friendlyFire = 0;
  int32_t rams = 0;
};

// What happened during the running mission, for the post-flight scoring.
struct TFlightRecord {
  float damageSum = 0;
  int32_t damageSamples = 0;
  float maxDamage = 0;
  uint8_t friendlyHit = 0;
  uint8_t gunSoldierKill = 0;
  uint8_t gunVehicleKill = 0;
  int32_t shots = 0;
  int32_t hits = 0;
  int32_t doubleCombos = 0;
  int32_t tripleCombos = 0;
  int32_t bombsDropped = 0;
  float bombAccuracySum = 0;
  int32_t rams = 0;
};

constexpr int kMaxNameLength = 16;
constexpr int kFaceCount = 60;

class TUser {
 public:
  TUser() = default;
  virtual ~TUser() = default;
  TUser(const TUser&) = default;
  TUser& operator=(const TUser&) = default;

  // The state of a new profile: everything zero except the options, the
  // arcade flag and the key bindings, which take their defaults.
  virtual void SetDefaults();

  std::string name;
  uint8_t face = 0;
  ImagePtr faceImage;  // the face without its border; not saved
  int32_t mission = 0;
  uint8_t menuPicture = 0;
  uint8_t reserved = 0;
  TCampaignCounters counters;
  TCampaignCounters liveCounters;  // not saved
  int64_t awardBits = 0;
  TBadgeStats stats;
  TAircraftSpec plane;
  int32_t planesInMission = 0;  // not saved
  TUserOptions options;
  uint8_t arcade = 1;
  uint8_t hardcore = 0;
  uint8_t missionResult = 0;  // not saved
  TKeyBindings keys;
  TFlightRecord flight;  // not saved
};

using UserPtr = std::shared_ptr<TUser>;

// All profiles, in the order of the profile file.
extern std::vector<UserPtr> users;
// The logged-in profile (one of `users`), or null.
extern UserPtr currentUser;

// Logs `user` in (null logs out) and points the sound and music options at
// the profile's.
void SetCurrentUser(const UserPtr& user);

// A profile with the defaults of a new player (mission 0, no name, face 0).
UserPtr CreateUser();

// The name made safe to use in a file name: path separators, characters that
// some systems refuse, control characters and leading dots become '_'.
std::string SafeFileName(const std::string& name);
