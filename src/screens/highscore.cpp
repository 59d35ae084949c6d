/*
 * Builds the score record of a finished campaign and the ways it reaches the high-score site.
 * RawScore sums weighted kill counters, badge statistics and award points. ScoreString writes
 * these into "|"-terminated fields, with the difficulty-weighted score and a CRC-32 check at the
 * end. ProtectedScore enciphers the record with RC4 under the profile key and Base64-encodes it.
 * That text is then placed in a shortcut file or posted through THttpUploader to the site named in
 * the text table.
 */
#include "screens/highscore.h"

#include <bit>
#include <cstdlib>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/stream.h"
#include "profile/rc4.h"
#include "res/texts.h"
#include "screens/http_uploader.h"

namespace {

// Counts the set bits from position first to position last inclusive; for example, bits 1011
// (binary) over positions 0 to 3 give 3.
int32_t AwardCount(int64_t bits, int first, int last) {
  int count = 0;
  for (int b = first; b <= last; ++b) count += (bits >> b) & 1;
  return count;
}

// 37 award bits (0 to 36), worth 200 points each.
int32_t AwardPoints(const TUser& user) { return 200 * AwardCount(user.awardBits, 0, 36); }

// Failed missions and friendly fire subtract points, so the total can be negative.
int32_t BadgePoints(const TBadgeStats& s) {
  return 50 * s.rams - 2000 * s.failedMissions - 800 * s.friendlyFire + 350 * s.bombAccuracy1 + 400 * s.avgDamage1 +
         350 * s.gunAccuracy1 + 300 * s.maxDamage1 + 200 * s.bombAccuracy2 + 200 * s.gunVehicleKills +
         250 * s.tripleCombos + 600 * s.additionalTargets + 150 * s.gunAccuracy2 + 400 * s.secondTargets +
         100 * s.bombAccuracy3 + 100 * s.gunSoldierKills + 100 * s.doubleCombos + 100 * s.maxDamage3 +
         100 * s.avgDamage3 + 50 * s.gunAccuracy3 + 200 * s.mainOnly + 200 * s.maxDamage2 + 150 * s.avgDamage2;
}

void AddField(std::string& record, int64_t value) { record += std::to_string(value) + "|"; }

}  // namespace

int32_t RawScore(const TUser& user) {
  const TCampaignCounters& c = user.counters;
  return 12 * c.aircraftDestroyed + 8 * c.vehiclesDestroyed + 10 * c.buildingsDestroyed + 2 * c.soldiersKilled +
         BadgePoints(user.stats) + AwardPoints(user);
}

// For example, hardcore without arcade gives 1.8, and arcade without hardcore gives 1.0.
float DifficultyFactor(const TUser& user) {
  float factor = 1.0f;
  if (user.hardcore) factor += 0.6f;
  if (!user.arcade) factor += 0.2f;
  return factor;
}

uint32_t Crc32(const std::string& bytes) {
  if (crcTable[1] == 0) BuildCrcTable();  // tools and tests start without the program body
  uint32_t crc = 0xFFFFFFFFu;
  // Table-driven, one byte at a time, taking the low bits first.
  for (unsigned char b : bytes) crc = crcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string ScoreString(const TUser& user) {
  const TCampaignCounters& c = user.counters;
  const int32_t raw = RawScore(user);
  std::string record;
  AddField(record, user.face);
  record += user.name + "|";
  // The difficulty field is hardcore plus 2 when arcade is off.
  AddField(record, user.hardcore + 2 * (user.arcade == 0 ? 1 : 0));
  AddField(record, c.aircraftDestroyed);
  // The two counters are summed in 64 bits, so the sum cannot overflow int32.
  AddField(record, static_cast<int64_t>(c.vehiclesDestroyed) + c.buildingsDestroyed);
  AddField(record, c.sorties);
  AddField(record, c.flightTimeMs);
  AddField(record, AwardPoints(user));
  AddField(record, AwardCount(user.awardBits, 34, 36));
  AddField(record, raw);
  // The score, then the check over everything before its "|".
  record += std::to_string(static_cast<int64_t>(static_cast<double>(raw) * DifficultyFactor(user)));
  // The CRC is cast to signed, so checks of 2^31 and above are written as negative numbers.
  const int32_t check = static_cast<int32_t>(Crc32(record));
  record += "|" + std::to_string(check) + "|";
  return record;
}

// Each 3-byte group becomes four characters, and a short last group is padded with "="; for
// example, 4 bytes give 8 characters ending in "==".
std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{bytes[i + 2]} : 0);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::string ProtectedScore(const TUser& user) {
  const std::string record = ScoreString(user);
  std::vector<uint8_t> bytes(record.begin(), record.end());
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  return Base64Encode(bytes);
}

// Port 80 is left implied; any other port is appended as ":port".
std::string THighScoreSite::HostField() const { return port == 80 ? host : host + ":" + std::to_string(port); }

THighScoreSite HighScoreSite() {
  THighScoreSite site;
  site.host = texts[41];
  site.path = texts[42];
  site.language = texts[39];
  // The last colon splits off the port. "scores:8080" gives host "scores" and port 8080, while an
  // out-of-range port such as "scores:0" still loses its suffix but keeps port 80.
  const size_t colon = site.host.rfind(':');
  if (colon != std::string::npos) {
    const int port = std::atoi(site.host.c_str() + colon + 1);
    if (port > 0 && port < 65536) site.port = port;
    site.host.erase(colon);
  }
  return site;
}

std::string ScoreLinkFileName(const TUser& user) { return "Send " + SafeFileName(user.name) + " HighScore.url"; }

bool WriteScoreLink(const TUser& user) {
  const THighScoreSite site = HighScoreSite();
  const std::string file = ScoreLinkFileName(user);
  // Shortcut text with CRLF line endings, carrying the protected record as the data query
  // parameter.
  const std::string text = "[InternetShortcut]\r\nUrl=http://" + site.HostField() + site.path +
                           "?data=" + ProtectedScore(user) + "&redirect=1&lng=" + site.language + "\r\n";
  if (!WriteDurableFile(file, std::vector<uint8_t>(text.begin(), text.end()))) {
    WriteLog("High-score link " + file + " cannot be written");
    return false;
  }
  return true;
}

std::string UploadScore(const TUser& user) {
  const THighScoreSite site = HighScoreSite();
  THttpUploader uploader;
  uploader.AddField("data", ProtectedScore(user));
  uploader.Post(site.host, site.port, site.path);
  // Post's answer lines are discarded; only whether the request was sent decides the result.
  return uploader.sent ? "" : site.HostField() + ": " + uploader.fault;
}
