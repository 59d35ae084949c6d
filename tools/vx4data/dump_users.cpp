// JSON of every profile in a profile file, as the game reads it.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "gfx/stream.h"
#include "json_writer.h"
#include "profile/counter_fields.h"
#include "profile/rc4.h"
#include "profile/users_file.h"

namespace {

// One field per counter, with names and order taken from ForEachCounter.
void Counters(TJson& json, const char* key, const TCampaignCounters& c) {
  json.Open(key);
  ForEachCounter(c, [&](const char* name, int32_t value) { json.Int(name, value); });
  json.Close();
}

// Writes a named object of the badge statistics. Each JSON key is fixed here and written in this
// order.
void Badges(TJson& json, const char* key, const TBadgeStats& s) {
  json.Open(key)
      .Int("secondTargets", s.secondTargets)
      .Int("mainOnly", s.mainOnly)
      .Int("additionalTargets", s.additionalTargets)
      .Int("bombAccuracy3", s.bombAccuracy3)
      .Int("bombAccuracy2", s.bombAccuracy2)
      .Int("bombAccuracy1", s.bombAccuracy1)
      .Int("doubleCombos", s.doubleCombos)
      .Int("tripleCombos", s.tripleCombos)
      .Int("gunAccuracy3", s.gunAccuracy3)
      .Int("gunAccuracy2", s.gunAccuracy2)
      .Int("gunAccuracy1", s.gunAccuracy1)
      .Int("gunVehicleKills", s.gunVehicleKills)
      .Int("gunSoldierKills", s.gunSoldierKills)
      .Int("maxDamage3", s.maxDamage3)
      .Int("maxDamage2", s.maxDamage2)
      .Int("maxDamage1", s.maxDamage1)
      .Int("avgDamage3", s.avgDamage3)
      .Int("avgDamage2", s.avgDamage2)
      .Int("avgDamage1", s.avgDamage1)
      .Int("failedMissions", s.failedMissions)
      .Int("friendlyFire", s.friendlyFire)
      .Int("rams", s.rams)
      .Close();
}

// Whole-number fields go through Int. The rest go through Real, so a non-finite value from a
// damaged file prints as null.
void Plane(TJson& json, const char* key, const TAircraftSpec& p) {
  json.Open(key)
      .Int("SVX4", p.SVX4)
      .Int("MVX4", p.MVX4)
      .Int("WLD", p.WLD)
      .Int("WB", p.WB)
      .Int("WG23", p.WG23)
      .Int("WG762", p.WG762)
      .Real("VL", p.VL)
      .Real("VM", p.VM)
      .Real("VH", p.VH)
      .Real("SF", p.SF)
      .Real("SG", p.SG)
      .Real("WPH", p.WPH)
      .Real("FQ", p.FQ)
      .Int("HPE", p.HPE)
      .Int("HPP", p.HPP)
      .Int("upgradeBits", p.upgradeBits)
      .Int("wpBalance", p.wpBalance)
      .Int("mpBalance", p.mpBalance)
      .Int("upBalance", p.upBalance)
      .Close();
}

// The option values are written as integers, under keys chosen here.
void Options(TJson& json, const char* key, const TUserOptions& o) {
  json.Open(key)
      .Int("smoothImages", o.smoothImages)
      .Int("arcade", o.arcade)
      .Int("highlightUnits", o.highlightUnits)
      .Int("musicVolume", o.musicVolume)
      .Int("soundVolume", o.soundVolume)
      .Int("musicOff", o.musicOff)
      .Int("soundOff", o.soundOff)
      .Int("hardcore", o.hardcore)
      .Int("preset", o.preset)
      .Int("controlMode", o.controlMode)
      .Int("aimMarker", o.aimMarker)
      .Close();
}

// Each binding is written as an integer, in the order listed.
void Keys(TJson& json, const char* key, const TKeyBindings& k) {
  json.Open(key)
      .Int("engine", k.engine)
      .Int("up", k.up)
      .Int("down", k.down)
      .Int("low", k.low)
      .Int("medium", k.medium)
      .Int("high", k.high)
      .Int("bombs", k.bombs)
      .Int("gun762", k.gun762)
      .Int("gun23", k.gun23)
      .Int("wheels", k.wheels)
      .Int("left", k.left)
      .Int("right", k.right)
      .Int("gunall", k.gunall)
      .Int("bombw", k.bombw)
      .Close();
}

// One unnamed object per user, as an element of the "users" array. "arcade" and "hardcore" appear
// both inside "options" and at the user's top level, each from its own field.
void Profile(TJson& json, const TUser& u) {
  json.Open().Text("name", u.name).Int("face", u.face).Int("mission", u.mission).Int("menuPicture", u.menuPicture);
  Counters(json, "counters", u.counters);
  json.Int("awardBits", u.awardBits);
  Badges(json, "stats", u.stats);
  Plane(json, "plane", u.plane);
  Options(json, "options", u.options);
  json.Int("arcade", u.arcade).Int("hardcore", u.hardcore);
  Keys(json, "keys", u.keys);
  json.Close();
}

}  // namespace

// vx4data dump users FILE: the file is a plain file in the working folder,
// not an archive resource.
int DumpUsers(const std::string& file) {
  std::vector<uint8_t> bytes;
  std::string fault;
  // A missing file and an unreadable file get different messages. Only Ok goes on to decoding.
  switch (ReadWholeFile(file, bytes, fault)) {
    case TFileRead::Missing:
      return Fail("no file " + file);
    case TFileRead::Unreadable:
      return Fail("cannot read " + file + ": " + fault);
    case TFileRead::Ok:
      break;
  }
  // The whole buffer is decrypted in place with RC4 and the profile key before decoding.
  // DecodeUsers sees only the decrypted bytes.
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  TUsersDecode decoded = DecodeUsers(bytes.data(), bytes.size());
  TJson json;
  json.Open().Open("users", '[');
  for (const UserPtr& user : decoded.users) Profile(json, *user);
  // "damaged" is always present, written as 0 or 1.
  json.Close(']').Int("damaged", decoded.damaged ? 1 : 0);
  if (decoded.damaged)
    json.Text("fault", decoded.fault).Int("ignoredBytes", static_cast<long long>(bytes.size() - decoded.usedBytes));
  json.Close();
  std::printf("%s\n", json.str().c_str());
  // A damaged file still returns 0; the damage is reported only in the JSON.
  return 0;
}
