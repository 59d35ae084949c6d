/*
 * Keeps the process-wide profile list and the logged-in profile, builds new profiles from their
 * defaults, and rewrites names for use in file names.
 */
#include "profile/user.h"

#include <cstring>

std::vector<UserPtr> users;
UserPtr currentUser;

void TUser::SetDefaults() {
  name.clear();
  face = 0;
  faceImage.reset();
  mission = 0;
  menuPicture = 0;
  reserved = 0;
  counters = {};
  liveCounters = {};
  awardBits = 0;
  stats = {};
  plane = {};
  planesInMission = 0;
  options = {};
  arcade = 1;
  hardcore = 0;
  missionResult = 0;
  // Assigning an empty record restores each binding's default code, not zero.
  keys = {};
  flight = {};
}

void SetCurrentUser(const UserPtr& user) {
  currentUser = user;
  SetCurrentUserOptions(user ? &user->options : nullptr);
}

UserPtr CreateUser() {
  auto user = std::make_shared<TUser>();
  user->SetDefaults();
  return user;
}

std::string SafeFileName(const std::string& name) {
  std::string safe = name;
  bool leading = true;
  for (char& c : safe) {
    auto code = static_cast<unsigned char>(c);
    // Dots are replaced only until the first other character: "..a.b" becomes "__a.b".
    if (leading && c == '.') {
      c = '_';
      continue;
    }
    leading = false;
    if (code < 32 || code == 127 || std::strchr("/\\:*?\"<>|", c)) c = '_';
  }
  return safe;
}
