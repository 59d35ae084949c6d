// vx4veteran FOLDER: writes FOLDER/users.sav holding one pilot who has flown
// the whole campaign in hardcore mode: hours, kills, a chest of awards, a few
// upgrades bought and points left to spend. The aircraft table is read from
// FOLDER/data.pak. The contact sheet logs this pilot in to show the pages only
// a finished campaign opens (the victory page) and the upgrade shop.
#include <cstdio>
#include <optional>
#include <string>

#include "profile/aircraft_spec.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "res/pak.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4veteran FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  RegisterPakStreams();
  if (!MountPak(folder + "/data.pak", PakKey())) {
    std::fprintf(stderr, "vx4veteran: cannot mount %s/data.pak\n", folder.c_str());
    return 1;
  }
  std::optional<TAircraftSpec> plane = LoadAircraftSpec(true);
  if (!plane) {
    std::fprintf(stderr, "vx4veteran: the data set has no hardcore aircraft table\n");
    return 1;
  }
  UserPtr pilot = CreateUser();
  pilot->name = "Veteran";
  pilot->face = 17;
  pilot->mission = 49;
  pilot->menuPicture = 3;
  pilot->arcade = pilot->options.arcade = 0;
  pilot->hardcore = pilot->options.hardcore = 1;
  TCampaignCounters& c = pilot->counters;
  c.vehiclesDestroyed = 212;
  c.soldiersKilled = 530;
  c.buildingsDestroyed = 87;
  c.aircraftDestroyed = 41;
  c.missionsFlown = 61;
  c.targetsAchieved = 139;
  c.targetsFailed = 17;
  c.flightTimeMs = 49 * 3600000 + 25 * 60000;
  c.sorties = 118;
  // Most of the campaign medals, the first grades of the orders, one Gold Star.
  for (int bit : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 20, 21, 24, 26, 29, 30, 32, 34})
    pilot->awardBits |= int64_t{1} << bit;
  pilot->stats.secondTargets = 38;
  pilot->stats.bombAccuracy1 = 12;
  pilot->stats.doubleCombos = 9;
  plane->upgradeBits = 0x15;
  plane->wpBalance = 14;
  plane->mpBalance = 9;
  plane->upBalance = 2;
  pilot->plane = *plane;
  users = {pilot};
  return SaveUsers(folder + "/" + kUsersFile) ? 0 : 1;
}
