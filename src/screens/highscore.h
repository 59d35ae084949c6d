#pragma once
// The score record of a finished campaign: the one-line record built from a
// profile's results, its protected form (RC4 under the profile key, then
// Base64), the shortcut file that carries it to the high-score site, and the
// upload that posts it there.
#include <cstdint>
#include <string>
#include <vector>

#include "profile/user.h"

// The twelve "|"-terminated fields of the record (face, name, difficulty,
// aircraft, ground, sorties, time, award points, high awards, raw score,
// score, CRC-32 of the fields before it as a signed number).
std::string ScoreString(const TUser& user);

// The points before the difficulty factor: kill weights, badge weights and
// the award points.
int32_t RawScore(const TUser& user);

// 1.0, + 0.6 for hardcore, + 0.2 without arcade, summed in single precision.
float DifficultyFactor(const TUser& user);

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(const std::vector<uint8_t>& bytes);

// CRC-32 (reflected 0xEDB88320, initial and final complement) of the bytes.
uint32_t Crc32(const std::string& bytes);

// The record enciphered with RC4 under the profile key and Base64-encoded.
std::string ProtectedScore(const TUser& user);

// The high-score site as the text table names it: host (text 41), script
// path (text 42) and language code (text 39). A host written "name:port"
// names a port other than 80, so a site can be tried out locally.
struct THighScoreSite {
  std::string host;  // without the port
  int port = 80;
  std::string path;
  std::string language;
  std::string HostField() const;  // the host as the address and headers carry it
};
THighScoreSite HighScoreSite();

// "Send " + name + " HighScore.url", with the characters a file name cannot
// hold replaced so the file always lands in the working folder.
std::string ScoreLinkFileName(const TUser& user);

// Writes the shortcut file to the working folder (replacing one of the same
// name). False, with a log line, when it cannot be written.
bool WriteScoreLink(const TUser& user);

// Posts the protected record to the site; the site's answer is not used.
// Empty when the request was sent whole, else why not. Safe to run on a
// thread of its own while the profile is not changed.
std::string UploadScore(const TUser& user);
