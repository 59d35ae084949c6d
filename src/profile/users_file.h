#pragma once
// The profile file: every profile, one record after the other, enciphered
// as a whole with RC4 under the profile key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/render.h"
#include "profile/user.h"

constexpr const char* kUsersFile = "users.sav";

// The plain records of the profiles, in list order.
std::vector<uint8_t> EncodeUsers(const std::vector<UserPtr>& list);

// What a plain byte stream holds: the records that parse whole, and whether
// anything after them had to be ignored.
struct TUsersDecode {
  std::vector<UserPtr> users;
  bool damaged = false;
  size_t usedBytes = 0;  // the bytes of the whole records
  std::string fault;     // why the rest was ignored
};
TUsersDecode DecodeUsers(const uint8_t* data, size_t size);

// Replaces `users` with the profiles of the file (none when it is missing).
// A damaged file keeps the records before the damage, writes a log line and
// is copied to a backup of its own (path + ".damaged", ".damaged.2", ...)
// so that the next save cannot destroy what could still be rescued from it;
// no backup is ever overwritten. A file that is there but cannot be read (a
// folder, no permission, an I/O error) gives no profiles, a log line, and is
// never saved over for the rest of the run.
enum class TUsersLoad { Ok, Damaged, Unreadable };
TUsersLoad LoadUsers(const std::string& path = kUsersFile);

// Writes all of `users` to the file. The records are enciphered in memory,
// written to the temporary file beside it ("users.tmp"), flushed to the disk
// and renamed over the file, so an interruption at any moment leaves either
// the old or the new file whole. False, with a log line, on failure or when
// the file could not be read when it was loaded; the old file is then untouched.
bool SaveUsers(const std::string& path = kUsersFile);

// The temporary file a save of `path` writes first.
std::string UsersTempFile(const std::string& path);

// Frames of the faces strip.
constexpr int kFaceWidth = 76;
constexpr int kFaceHeight = 64;

// Cuts the profile's face out of the faces strip picture: its frame without
// the one-pixel border. A face the strip does not hold leaves no image.
void CutFaceImage(TUser& user, const TPixmap& faces);
