#pragma once
// Pak archives: single files holding many named files and a directory,
// optionally scrambled with a 32-bit key. Lookups ignore letter case and
// treat "/" and "\" alike; the archive mounted last wins, and within one
// archive the later directory record wins. A resource that no archive holds
// is looked for under the loose data folder on disk.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/stream.h"

constexpr uint32_t kDefaultPakKey = 0x3C6E29A5u;

struct TPakEntry {
  std::string name;    // as stored, "\" separated, any case
  int32_t offset = 0;  // 1-based
  int32_t size = 0;
  uint8_t wholeFile = 0;
  std::string pakPath;
  bool scrambled = false;  // the scramble flag of the archive it came from
};

// The archive key: VX4_PAK_KEY in the environment (hex or decimal) or the
// built-in default.
uint32_t PakKey();

// Registers an archive. False (with a log line naming the archive and the
// fault) when it is missing, truncated or corrupt; nothing is added then.
bool MountPak(const std::string& path, uint32_t key);
// Mounts the numbered archives of the working folder, 1..99 ascending.
void MountNumberedPaks();
// Start-up order: data.pak, local.pak if present, the numbered archives;
// every name in any letter case.
// False when data.pak is missing or unreadable.
bool MountGameArchives();
// Forgets every mounted archive (tests and tools).
void UnmountAll();

// The loose data folder consulted after the archives ("" turns it off).
void SetLooseDataFolder(const std::string& folder);
const std::string& LooseDataFolder();

// Lower case, "/" turned into "\".
std::string NormalizePakName(const std::string& name);

// The shared stream holding the file's bytes. A name that nothing holds logs
// "Requsted file not found" and stops the program.
StreamPtr OpenPakFile(const std::string& name);
bool PakFileExists(const std::string& name);
// File names (without folder) of the entries in a folder, newest first.
std::vector<std::string> ListPakDir(const std::string& folder);
// For a prefixed path: PakFileExists of the text after the last ":".
bool ResourceExists(const std::string& path);
// Entries in lookup order (newest first), for tools.
std::vector<TPakEntry> PakEntries();

// Directory records of one archive in file order, without mounting it.
// False with `error` set when the archive is missing or corrupt. An
// incomplete record after at least one whole one (padding) is left out; its
// length goes to `ignoredTail`.
bool ReadPakDirectory(const std::string& path, uint32_t key, std::vector<TPakEntry>& out, std::string& error,
                      int64_t* ignoredTail = nullptr);

// The archive of that name in the working folder, in any letter case (the
// exact name first); "" when there is none.
std::string FindArchive(const std::string& name);

// Writes an archive of the given files (name -> bytes), scrambled with key
// unless plain. wholeFile is set for every entry when wholeFiles is true.
struct TPakSource {
  std::string name;
  std::vector<uint8_t> bytes;
  bool wholeFile = false;
};
bool WritePak(const std::string& path, const std::vector<TPakSource>& files, bool scrambled, uint32_t key,
              std::string& error);

// XORs the key over whole 4-byte little-endian words of the range; the last
// 1 to 3 bytes that do not fill a word stay as they are.
void ScramblePakBytes(uint8_t* bytes, size_t count, uint32_t key);

// Registers the "pak" and "progress" stream factories.
void RegisterPakStreams();
