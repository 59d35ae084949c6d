/*
 * Converts between the global users list and the profile file, a run of variable-length records
 * enciphered as one block with Rc4 under ProfileKey. EncodeUsers and DecodeUsers turn records into
 * bytes and back, with WriteRecord and ReadRecord taking the counter, badge, key and option fields
 * in the order set by the member-pointer tables. LoadUsers deciphers and decodes up to the first
 * bad record, keeps the good profiles and saves the damaged file beside the original. SaveUsers
 * writes a temporary file, syncs it, renames it over the target and syncs the folder. CutFaceImage
 * cuts a player's portrait out of the face strip.
 */
#include "campaign/users_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "base/log.h"
#include "campaign/rc4.h"
#include "gfx/stream.h"
#include "level/byte_reader.h"
#include "level/byte_writer.h"

namespace {

// Low 32 bits first, then high: 0x100000002 is written as Int 2 followed by Int 1.
void WriteLong(TByteWriter& out, int64_t v) {
  uint64_t u = static_cast<uint64_t>(v);
  out.Int(static_cast<int32_t>(static_cast<uint32_t>(u)));
  out.Int(static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
}

// Going through uint32_t keeps a negative low half from sign-extending over the high bits when the
// two halves are joined.
int64_t ReadLong(TByteReader& in) {
  uint64_t low = static_cast<uint32_t>(in.Int());
  uint64_t high = static_cast<uint32_t>(in.Int());
  return static_cast<int64_t>(low | (high << 32));
}

// The file keeps the counters, badges and keys in orders of their own;
// these tables give each file slot its field.
using TCounterField = int32_t TCampaignCounters::*;
// The slot order is the file layout: reordering any of these tables makes every existing profile
// file read into the wrong fields.
constexpr TCounterField kCounterOrder[] = {
    &TCampaignCounters::vehiclesDestroyed,  &TCampaignCounters::aircraftDestroyed, &TCampaignCounters::soldiersKilled,
    &TCampaignCounters::flightTimeMs,       &TCampaignCounters::sorties,           &TCampaignCounters::missionsFlown,
    &TCampaignCounters::buildingsDestroyed, &TCampaignCounters::targetsAchieved,   &TCampaignCounters::targetsFailed};

using TBadgeField = int32_t TBadgeStats::*;
// Twenty-two badge counters, each written as one Int.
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
// Fourteen key bindings, each written as one byte.
constexpr TKeyField kKeyOrder[14] = {
    &TKeyBindings::up,     &TKeyBindings::down,   &TKeyBindings::left,  &TKeyBindings::right,  &TKeyBindings::engine,
    &TKeyBindings::low,    &TKeyBindings::medium, &TKeyBindings::high,  &TKeyBindings::wheels, &TKeyBindings::gun23,
    &TKeyBindings::gun762, &TKeyBindings::gunall, &TKeyBindings::bombs, &TKeyBindings::bombw};

using TOptionField = uint8_t TUserOptions::*;
// Eleven option bytes, matching the eleven fields of TUserOptions.
constexpr TOptionField kOptionOrder[11] = {
    &TUserOptions::smoothImages, &TUserOptions::arcade,      &TUserOptions::highlightUnits, &TUserOptions::musicVolume,
    &TUserOptions::soundVolume,  &TUserOptions::musicOff,    &TUserOptions::soundOff,       &TUserOptions::hardcore,
    &TUserOptions::preset,       &TUserOptions::controlMode, &TUserOptions::aimMarker};

// ReadPlane must read the fields in exactly this order and with these widths.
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
  // A balance outside 0..255 keeps only its low byte when written, so it does not come back as it
  // was saved.
  for (int32_t* v : {&p.wpBalance, &p.mpBalance, &p.upBalance}) *v = in.Byte();
}

// The name comes first as terminated text; everything after it has a fixed width, so a record's
// size depends only on its name length.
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
  // An empty name or one longer than kMaxNameLength rejects the record.
  if (name.empty() || name.size() > static_cast<size_t>(kMaxNameLength)) return false;
  for (char c : name) {
    // The cast keeps bytes 128..255 from reading as negative chars, so only true control bytes
    // fail the < 32 test.
    if (static_cast<unsigned char>(c) < 32 || c == '|') return false;
  }
  return true;
}

// One record into `u`; false with the fault set when the record is not whole
// or does not look like a profile.
bool ReadRecord(TByteReader& in, TUser& u, std::string& fault) {
  // The name is checked before the fixed fields, so garbage is rejected before a whole record is
  // read from it.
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
  u.arcade = in.Byte();
  u.hardcore = in.Byte();
  for (TKeyField f : kKeyOrder) u.keys.*f = in.Byte();
  // The failure is checked only once, after every field has been read, so a short record is caught
  // here rather than read by read.
  if (in.failed()) {
    fault = "a record cut short";
    return false;
  }
  // This check runs only after the length check, so a cut-short record reports as cut short even
  // if its face byte is also bad.
  if (u.face >= kFaceCount) {
    fault = "a face number outside the strip";
    return false;
  }
  return true;
}

// Each step runs even after an earlier one failed, so the file is closed in every case; fflush and
// then fsync push the bytes to disk before any rename relies on them. An empty vector leaves an
// empty file.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

// Makes a finished rename durable: the folder entry itself is flushed.
void SyncFolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // "data/users.dat" gives "data", "/users.dat" gives "/", and "users.dat" gives ".".
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // A folder that cannot be opened is skipped; the rename has already happened by then.
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

// Null entries are skipped, so the file can hold fewer records than the list has entries.
std::vector<uint8_t> EncodeUsers(const std::vector<UserPtr>& list) {
  TByteWriter out;
  for (const UserPtr& user : list) {
    if (user) WriteRecord(out, *user);
  }
  return out.Take();
}

// usedBytes moves only after a complete, accepted record, so on damage it marks the end of the
// last good one. Empty input gives no users and no damage.
TUsersDecode DecodeUsers(const uint8_t* data, size_t size) {
  TUsersDecode result;
  TByteReader in(data, size);
  while (in.remaining() > 0) {
    // A fresh user for each record, so a record that fails halfway is dropped instead of being
    // half-stored.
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

bool LoadUsers(const std::string& path) {
  // The list is cleared first, so a missing file leaves no profiles and still counts as success.
  users.clear();
  std::vector<uint8_t> bytes;
  if (!ReadWholeStream(path, bytes)) return true;  // no file yet: no profiles
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  TUsersDecode decoded = DecodeUsers(bytes.data(), bytes.size());
  users = std::move(decoded.users);
  // On damage the profiles read before the fault stay in users, but the call returns false.
  if (!decoded.damaged) return true;

  // The bytes after the last good record are reported as ignored: bytes.size() - usedBytes.
  WriteLog("Profile file " + path + " is damaged after " + std::to_string(users.size()) + " profile(s) (" +
           decoded.fault + "); the remaining " + std::to_string(bytes.size() - decoded.usedBytes) +
           " bytes are ignored");
  // Keep the file as it was on disk, still enciphered.
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  // "users.dat" is kept as "users.dat.damaged"; an earlier copy with that name is overwritten.
  std::string backup = path + ".damaged";
  if (WriteWholeFile(backup, bytes)) {
    WriteLog("The damaged profile file is kept as " + backup);
  } else {
    WriteLog("Could not keep the damaged profile file as " + backup);
  }
  return false;
}

// The extension is swapped for ".tmp": "data/users.dat" gives "data/users.tmp". With no dot, or a
// dot only in a folder name such as "my.dir/users", ".tmp" is appended.
std::string UsersTempFile(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".tmp";
  return path.substr(0, dot) + ".tmp";
}

// The target file is not touched until the rename. If writing fails, the temporary file is removed
// and the old profiles stay on disk.
bool SaveUsers(const std::string& path) {
  std::vector<uint8_t> bytes = EncodeUsers(users);
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  std::string temp = UsersTempFile(path);
  if (!WriteWholeFile(temp, bytes)) {
    std::remove(temp.c_str());
    WriteLog("Could not write the profiles to " + temp + "; " + path + " is unchanged");
    return false;
  }
  // On POSIX, rename replaces the existing file in one step, so a reader sees either the old file
  // or the new one.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    WriteLog("Could not replace " + path + " with the new profiles; it is unchanged");
    return false;
  }
  SyncFolderOf(path);
  return true;
}

// The strip is laid out row by row with perRow faces per row. With perRow 3, face 7 sits in column
// 1 and row 2. The cut leaves out a one-pixel border, and faceImage stays empty whenever a check
// fails.
void CutFaceImage(TUser& user, const TPixmap& faces) {
  user.faceImage.reset();
  int perRow = faces.width / kFaceWidth;
  // perRow is 0 when the strip is narrower than one face.
  if (perRow <= 0 || user.face >= kFaceCount) return;
  int x = (user.face % perRow) * kFaceWidth;
  int y = (user.face / perRow) * kFaceHeight;
  // The face's row lies below the bottom of the strip.
  if (y + kFaceHeight > faces.height) return;
  PixmapPtr inner = CopyPixmapRect(faces, x + 1, y + 1, kFaceWidth - 2, kFaceHeight - 2);
  if (inner) user.faceImage = LoadImage(*inner);
}
