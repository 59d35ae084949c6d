/*
 * Turns the profile list into plain binary records and back, and moves those records to and from
 * disk enciphered with RC4 under ProfileKey. EncodeUsers writes the saved fields of each profile
 * in the file's own field orders, and DecodeUsers reads records until the bytes end or one fails,
 * keeping the whole records before it. LoadUsers reads, deciphers and decodes into the global list
 * and backs up a damaged file; SaveUsers encodes, enciphers and replaces the file. A path found
 * unreadable at load is remembered for the rest of the process and refused by every later save.
 * CutFaceImage picks a profile's portrait out of the faces strip.
 */
#include "profile/users_file.h"

#include <cstdio>
#include <set>

#include "base/log.h"
#include "gfx/stream.h"
#include "gfx/system.h"
#include "profile/rc4.h"
#include "res/byte_reader.h"
#include "res/byte_writer.h"

namespace {

// The low 32 bits go first, then the high 32. A value of -1 writes two ints with every bit set.
void WriteLong(TByteWriter& out, int64_t v) {
  uint64_t u = static_cast<uint64_t>(v);
  out.Int(static_cast<int32_t>(static_cast<uint32_t>(u)));
  out.Int(static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
}

// Each half is widened as unsigned, so a low half with its top bit set does not spill ones into
// the high half.
int64_t ReadLong(TByteReader& in) {
  uint64_t low = static_cast<uint32_t>(in.Int());
  uint64_t high = static_cast<uint32_t>(in.Int());
  return static_cast<int64_t>(low | (high << 32));
}

// The file keeps the counters, badges and keys in orders of their own;
// these tables give each file slot its field.
using TCounterField = int32_t TCampaignCounters::*;
// The nine named counters only; the three reserved ints follow them separately in WriteRecord and
// ReadRecord.
constexpr TCounterField kCounterOrder[] = {
    &TCampaignCounters::vehiclesDestroyed,  &TCampaignCounters::aircraftDestroyed, &TCampaignCounters::soldiersKilled,
    &TCampaignCounters::flightTimeMs,       &TCampaignCounters::sorties,           &TCampaignCounters::missionsFlown,
    &TCampaignCounters::buildingsDestroyed, &TCampaignCounters::targetsAchieved,   &TCampaignCounters::targetsFailed};

using TBadgeField = int32_t TBadgeStats::*;
// Each of the 22 badge fields appears exactly once. Moving an entry changes the file format, and
// files already written would then load counts into the wrong badges.
constexpr TBadgeField kBadgeOrder[22] = {&TBadgeStats::rams,
                                         &TBadgeStats::failedMissions,
                                         &TBadgeStats::friendlyFire,
                                         &TBadgeStats::bombAccuracy1,
                                         &TBadgeStats::avgDamage1,
                                         &TBadgeStats::gunAccuracy1,
                                         &TBadgeStats::maxDamage1,
                                         &TBadgeStats::bombAccuracy2,
                                         &TBadgeStats::gunVehicleKills,
                                         &TBadgeStats::tripleCombos,
                                         &TBadgeStats::maxDamage2,
                                         &TBadgeStats::avgDamage2,
                                         &TBadgeStats::additionalTargets,
                                         &TBadgeStats::gunAccuracy2,
                                         &TBadgeStats::secondTargets,
                                         &TBadgeStats::bombAccuracy3,
                                         &TBadgeStats::gunSoldierKills,
                                         &TBadgeStats::doubleCombos,
                                         &TBadgeStats::maxDamage3,
                                         &TBadgeStats::avgDamage3,
                                         &TBadgeStats::gunAccuracy3,
                                         &TBadgeStats::mainOnly};

using TKeyField = uint8_t TKeyBindings::*;
// Unlike the struct's declaration order, this follows TFixedAction: up, down, left, right, engine,
// and so on.
constexpr TKeyField kKeyOrder[14] = {
    &TKeyBindings::up,     &TKeyBindings::down,   &TKeyBindings::left,  &TKeyBindings::right,  &TKeyBindings::engine,
    &TKeyBindings::low,    &TKeyBindings::medium, &TKeyBindings::high,  &TKeyBindings::wheels, &TKeyBindings::gun23,
    &TKeyBindings::gun762, &TKeyBindings::gunall, &TKeyBindings::bombs, &TKeyBindings::bombw};

using TOptionField = uint8_t TUserOptions::*;
// The options' own arcade and hardcore bytes are written here, apart from the profile's arcade and
// hardcore, which follow the options.
constexpr TOptionField kOptionOrder[11] = {
    &TUserOptions::smoothImages, &TUserOptions::arcade,      &TUserOptions::highlightUnits, &TUserOptions::musicVolume,
    &TUserOptions::soundVolume,  &TUserOptions::musicOff,    &TUserOptions::soundOff,       &TUserOptions::hardcore,
    &TUserOptions::preset,       &TUserOptions::controlMode, &TUserOptions::aimMarker};

// The sequence must match ReadPlane: six bytes, seven floats, two ints, one 64-bit value, then
// three balances cut to one byte each, so a balance of 300 is stored as 44.
void WritePlane(TByteWriter& out, const TAircraftSpec& p) {
  for (uint8_t v : {p.SVX4, p.MVX4, p.WLD, p.WB, p.WG23, p.WG762}) out.Byte(v);
  for (float v : {p.VL, p.VM, p.VH, p.SF, p.SG, p.WPH, p.FQ}) out.Float(v);
  out.Int(p.HPE);
  out.Int(p.HPP);
  WriteLong(out, p.upgradeBits);
  // The balances take one byte each in the file.
  for (int32_t v : {p.wpBalance, p.mpBalance, p.upBalance}) out.Byte(static_cast<uint8_t>(v));
}

void ReadPlane(TByteReader& in, TAircraftSpec& p) {
  for (uint8_t* v : {&p.SVX4, &p.MVX4, &p.WLD, &p.WB, &p.WG23, &p.WG762}) *v = in.Byte();
  for (float* v : {&p.VL, &p.VM, &p.VH, &p.SF, &p.SG, &p.WPH, &p.FQ}) *v = in.Float();
  p.HPE = in.Int();
  p.HPP = in.Int();
  p.upgradeBits = ReadLong(in);
  for (int32_t* v : {&p.wpBalance, &p.mpBalance, &p.upBalance}) *v = in.Byte();
}

// The field sequence must match ReadRecord. faceImage, liveCounters, planesInMission,
// missionResult and flight are never written, so a loaded profile keeps CreateUser's values for
// them.
void WriteRecord(TByteWriter& out, const TUser& u) {
  out.TerminatedText(u.name);
  out.Byte(u.face);
  out.Int(u.mission);
  out.Byte(u.menuPicture);
  out.Byte(u.reserved);
  for (TCounterField f : kCounterOrder) out.Int(u.counters.*f);
  for (int32_t v : u.counters.reserved) out.Int(v);
  WriteLong(out, u.awardBits);
  for (TBadgeField f : kBadgeOrder) out.Int(u.stats.*f);
  WritePlane(out, u.plane);
  for (TOptionField f : kOptionOrder) out.Byte(u.options.*f);
  out.Byte(u.arcade);
  out.Byte(u.hardcore);
  for (TKeyField f : kKeyOrder) out.Byte(u.keys.*f);
}

// A name the login screen could have made: 1..16 printable bytes without
// "|". Anything else means the data is not (or no longer) a profile record.
bool PlausibleName(const std::string& name) {
  // An empty or 17-byte name fails, as does one holding a tab or '|'. Bytes of 128 and up pass
  // because of the unsigned comparison.
  if (name.empty() || name.size() > static_cast<size_t>(kMaxNameLength)) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 32 || c == '|') return false;
  }
  return true;
}

// One record into `u`; false with the fault set when the record is not whole
// or does not look like a profile.
bool ReadRecord(TByteReader& in, TUser& u, std::string& fault) {
  // The failure flag is checked only after the name and once more after the last key, so a record
  // that ends early anywhere between is reported as cut short.
  u.name = in.TerminatedText();
  if (in.failed()) {
    fault = "a name without its end";
    return false;
  }
  if (!PlausibleName(u.name)) {
    fault = "a name no player could have typed";
    return false;
  }
  u.face = in.Byte();
  u.mission = in.Int();
  u.menuPicture = in.Byte();
  u.reserved = in.Byte();
  for (TCounterField f : kCounterOrder) u.counters.*f = in.Int();
  for (int32_t& v : u.counters.reserved) v = in.Int();
  u.awardBits = ReadLong(in);
  for (TBadgeField f : kBadgeOrder) u.stats.*f = in.Int();
  ReadPlane(in, u.plane);
  for (TOptionField f : kOptionOrder) u.options.*f = in.Byte();
  // The two switches index text tables; a damaged byte counts as "on".
  u.arcade = in.Byte() != 0 ? 1 : 0;
  u.hardcore = in.Byte() != 0 ? 1 : 0;
  // The option copies of the switches are brought to 0 or 1 in the same way: a stored 7 loads as
  // 1.
  u.options.arcade = u.options.arcade != 0 ? 1 : 0;
  u.options.hardcore = u.options.hardcore != 0 ? 1 : 0;
  for (TKeyField f : kKeyOrder) u.keys.*f = in.Byte();
  if (in.failed()) {
    fault = "a record cut short";
    return false;
  }
  // This check runs after the whole record has been read. Its bytes are still left out of
  // usedBytes, because DecodeUsers updates that only for accepted records.
  if (u.face >= kFaceCount) {
    fault = "a face number outside the strip";
    return false;
  }
  return true;
}

}  // namespace

// Null entries are skipped, so a list with gaps writes fewer records than it has entries.
std::vector<uint8_t> EncodeUsers(const std::vector<UserPtr>& list) {
  TByteWriter out;
  for (const UserPtr& user : list) {
    if (user) WriteRecord(out, *user);
  }
  return out.Take();
}

// An empty stream gives no users and no damage. If the third record fails, users holds the first
// two, usedBytes is the offset at the end of the second, and damaged is set.
TUsersDecode DecodeUsers(const uint8_t* data, size_t size) {
  TUsersDecode result;
  TByteReader in(data, size);
  while (in.remaining() > 0) {
    UserPtr user = CreateUser();
    if (!ReadRecord(in, *user, result.fault)) {
      result.damaged = true;
      break;
    }
    result.usedBytes = in.pos();
    result.users.push_back(std::move(user));
  }
  return result;
}

namespace {

// Files found unreadable in this run: saving over them would destroy
// profiles that may still be there.
std::set<std::string>& UnreadableFiles() {
  // A function-local static, so it is built on first use and lasts for the whole process.
  static std::set<std::string> files;
  return files;
}

// Keeps a copy of the damaged file under a name no earlier backup holds:
// path + ".damaged", then ".damaged.2", ".damaged.3" and so on.
void KeepDamagedFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // When 1000 backup names are already taken, or the first free name cannot be written, no copy is
  // made and only the log line below says so.
  constexpr int kMaxBackups = 1000;
  for (int n = 1; n <= kMaxBackups; ++n) {
    // n = 1 gives "users.sav.damaged", and n = 2 gives "users.sav.damaged.2".
    std::string backup = path + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
    if (PathExists(backup)) continue;
    if (WriteDurableFile(backup, bytes, true)) {
      WriteLog("The damaged profile file is kept as " + backup);
      return;
    }
    break;
  }
  WriteLog("Could not keep a copy of the damaged profile file " + path);
}

}  // namespace

TUsersLoad LoadUsers(const std::string& path) {
  // Cleared first, so a missing or unreadable file leaves no profiles, and a damaged one leaves
  // only its whole records.
  users.clear();
  std::vector<uint8_t> bytes;
  std::string fault;
  switch (ReadWholeFile(path, bytes, fault)) {
    case TFileRead::Missing:
      // A missing file is not added to the unreadable set, so the first save creates it.
      return TUsersLoad::Ok;  // no file yet: no profiles
    case TFileRead::Unreadable:
      UnreadableFiles().insert(path);
      WriteLog("Profile file " + path + " cannot be read (" + fault + "); it will not be saved over in this run");
      return TUsersLoad::Unreadable;
    case TFileRead::Ok:
      break;
  }
  // RC4 is its own inverse: this call deciphers in place, and running it a second time below
  // restores the bytes exactly as they were on disk, for the backup.
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  TUsersDecode decoded = DecodeUsers(bytes.data(), bytes.size());
  users = std::move(decoded.users);
  if (!decoded.damaged) return TUsersLoad::Ok;

  // The count of ignored bytes starts at the end of the last whole record, so it includes the
  // failing record's own bytes.
  WriteLog("Profile file " + path + " is damaged after " + std::to_string(users.size()) + " profile(s) (" +
           decoded.fault + "); the remaining " + std::to_string(bytes.size() - decoded.usedBytes) +
           " bytes are ignored");
  // Keep the file as it was on disk, still enciphered.
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  // The load reports Damaged even when no backup could be written.
  KeepDamagedFile(path, bytes);
  return TUsersLoad::Damaged;
}

// "users.sav" gives "users.tmp", while "dir.v2/users" gives "dir.v2/users.tmp", because a dot that
// comes before the last '/' is not taken as an extension.
std::string UsersTempFile(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".tmp";
  return path.substr(0, dot) + ".tmp";
}

bool SaveUsers(const std::string& path) {
  // The match is on the exact path string that was passed to LoadUsers.
  if (UnreadableFiles().count(path)) {
    WriteLog("Profiles not saved: " + path + " could not be read at start and is left as it is");
    return false;
  }
  // The records are enciphered before anything is written, so the temporary file never holds them
  // in plain form.
  std::vector<uint8_t> bytes = EncodeUsers(users);
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  if (!ReplaceFileAtomically(path, bytes, UsersTempFile(path))) {
    WriteLog("Could not write the profiles to " + path + "; it is unchanged");
    return false;
  }
  return true;
}

// The old image is dropped first, so every early return leaves the profile with no face.
void CutFaceImage(TUser& user, const TPixmap& faces) {
  user.faceImage.reset();
  int perRow = faces.width / kFaceWidth;
  if (perRow <= 0 || user.face >= kFaceCount) return;
  // With a strip 760 pixels wide, perRow is 10, so face 23 sits at x = 3 * 76 = 228 and y = 2 * 64
  // = 128, and a 74x62 cut is taken from (229, 129).
  int x = (user.face % perRow) * kFaceWidth;
  int y = (user.face / perRow) * kFaceHeight;
  // A strip too short for the face's row gives no image rather than a cut past its bottom edge.
  if (y + kFaceHeight > faces.height) return;
  PixmapPtr inner = CopyPixmapRect(faces, x + 1, y + 1, kFaceWidth - 2, kFaceHeight - 2);
  if (inner) user.faceImage = LoadImage(*inner);
}
