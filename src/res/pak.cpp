// The archive registry: mounted entries with a name index, the loose data
// folder behind them, the shared file buffer and the stream protocols.
#include "res/pak.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "base/log.h"
#include "gfx/system.h"
#include "res/progress.h"

namespace {

// Entries not marked wholeFile have only their first 64 bytes scrambled; this must equal the value
// the archive writer uses, or the rest of each entry's first 64 bytes decodes wrongly.
constexpr size_t kPartialScramble = 64;

struct TMountedEntry {
  // The directory record as read, including the archive path it is read back from.
  TPakEntry entry;
  // The key passed to MountPak for this entry's archive, kept per entry because archives may be
  // mounted with different keys.
  uint32_t key = 0;
};

// Entries are only appended, and removed only by UnmountAll, so the positions stored in index stay
// valid. An overridden entry stays in entries but the index no longer reaches it.
struct TPakRegistry {
  std::vector<TMountedEntry> entries;             // mount order, oldest first
  // Keys are NormalizePakName output, so lookups ignore case and slash direction.
  std::unordered_map<std::string, size_t> index;  // normalised name -> winning entry
  std::string looseFolder = "resources";
  // One buffer serves every OpenPakFile call, so each call replaces the bytes of the previous one.
  std::shared_ptr<TMemoryStream> buffer = std::make_shared<TMemoryStream>();
};

TPakRegistry& Registry() {
  // Built on first use, so mounting may happen from any start-up code without static order issues.
  static TPakRegistry registry;
  return registry;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits on backslashes and drops empty parts, so "a\\\\b\\" gives "a" and "b".
std::vector<std::string> SplitPath(const std::string& normalized) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : normalized) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Walks the loose folder one component at a time, matching names without
// regard to case as the archives do. Empty when nothing matches; ".." is
// refused so a resource name cannot reach outside the folder.
std::string FindLoosePath(const std::string& normalized, bool wantFolder) {
  const std::string& root = Registry().looseFolder;
  // No folder configured, or it is not on disk: nothing can be found loose.
  if (root.empty() || !IsFolder(root)) return {};
  std::string path = root;
  for (const std::string& part : SplitPath(normalized)) {
    // Refusing both keeps every resolved path inside the root.
    if (part == "." || part == "..") return {};
    std::string exact = path + "/" + part;
    // The exact spelling is tried first, which avoids a folder listing when the case already
    // matches.
    if (PathExists(exact)) {
      path = exact;
      continue;
    }
    std::string found;
    // Parts are lower case after normalising, so a listed "Sounds" matches the part "sounds"; the
    // first match in listing order wins.
    for (const std::string& name : ListFolder(path)) {
      if (Lower(name) == part) {
        found = name;
        break;
      }
    }
    if (found.empty()) return {};
    path += "/" + found;
  }
  // An empty name resolves to the root itself, which is accepted only as a folder.
  if (path == root && !wantFolder) return {};
  return IsFolder(path) == wantFolder ? path : std::string{};
}

// The pointer refers into the entries vector and must not be kept across a later MountPak, which
// may reallocate it.
const TMountedEntry* FindEntry(const std::string& normalized) {
  auto it = Registry().index.find(normalized);
  return it == Registry().index.end() ? nullptr : &Registry().entries[it->second];
}

// Reopens the archive on every call. On any open, seek or read failure the data is emptied, so the
// caller's stream reads nothing rather than stale bytes.
bool FillFromArchive(const TMountedEntry& mounted, std::vector<uint8_t>& data) {
  const TPakEntry& entry = mounted.entry;
  auto file = TFileStream::Open(entry.pakPath, TFileStream::Mode::Read);
  data.assign(static_cast<size_t>(entry.size), 0);
  // Offsets are 1-based in the directory, hence the minus one; int64 keeps the arithmetic wide.
  if (!file || !file->Seek(int64_t{entry.offset} - 1) || !file->ReadExact(data.data(), entry.size)) {
    data.clear();
    return false;
  }
  if (entry.scrambled) {
    // For example, a 100-byte partial entry unscrambles bytes 0..63, while a 10-byte whole-file
    // entry unscrambles bytes 0..7 and leaves 8 and 9.
    size_t range = entry.wholeFile ? data.size() : std::min(kPartialScramble, data.size());
    ScramblePakBytes(data.data(), range, mounted.key);
  }
  return true;
}

bool FillFromDisk(const std::string& path, std::vector<uint8_t>& data) {
  data.clear();
  auto file = TFileStream::Open(path, TFileStream::Mode::Read);
  if (!file) return false;
  std::string all = file->ReadAll();
  data.assign(all.begin(), all.end());
  return true;
}

// Accepts decimal or "0x"-prefixed hex. "0x10" gives 16 and "17" gives 17. A bare "0x" is parsed
// as decimal, stops at the "x" and is rejected. Unset or empty gives the default with no warning.
uint32_t ParseKey(const char* text) {
  if (!text || !*text) return kDefaultPakKey;
  std::string s = text;
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s = s.substr(2);
  }
  char* end = nullptr;
  unsigned long long value = std::strtoull(s.c_str(), &end, base);
  // strtoull would wrap a negative number to a large value, so a leading minus is refused
  // explicitly, as are trailing text and anything above 32 bits.
  if (s.empty() || *end != '\0' || s[0] == '-' || value > 0xFFFFFFFFull) {
    std::string warning = "VX4_PAK_KEY \"" + std::string(text) + "\" is not a 32-bit number; using the built-in key";
    std::fprintf(stderr, "%s\n", warning.c_str());
    WriteLog(warning);
    return kDefaultPakKey;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace

uint32_t PakKey() {
  // Parsed once on first call; later changes to the environment have no effect.
  static const uint32_t key = ParseKey(std::getenv("VX4_PAK_KEY"));
  return key;
}

// For example "Sounds/Step.WAV" becomes "sounds\\step.wav".
std::string NormalizePakName(const std::string& name) {
  std::string out = Lower(name);
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

bool MountPak(const std::string& path, uint32_t key) {
  std::vector<TPakEntry> records;
  std::string error;
  int64_t ignoredTail = 0;
  // The whole directory is read and checked before anything is registered, so a failed archive
  // adds no entries.
  if (!ReadPakDirectory(path, key, records, error, &ignoredTail)) {
    WriteLog("Archive " + path + " not mounted: " + error);
    return false;
  }
  if (ignoredTail > 0) {
    WriteLog("Archive " + path + ": the last " + std::to_string(ignoredTail) +
             " byte(s) of its directory hold no whole record and are ignored");
  }
  TPakRegistry& registry = Registry();
  registry.entries.reserve(registry.entries.size() + records.size());
  for (TPakEntry& record : records) {
    // Later records and later archives replace earlier ones in the index.
    registry.index[NormalizePakName(record.name)] = registry.entries.size();
    registry.entries.push_back({std::move(record), key});
  }
  return true;
}

// The number comes from the digits at the end of the stem, at most two. "x07.pak" takes slot 7,
// "07.pak" also 7, but "x7.pak" reads the tail "x7", stops at "x" and is skipped. "local.pak"
// yields 0 and is skipped too.
void MountNumberedPaks() {
  std::vector<std::string> names = ListFolder(".");
  // Names are sorted, so when two files fall into the same slot, the later one in byte order is
  // kept.
  std::sort(names.begin(), names.end());
  std::string slots[100];
  for (const std::string& name : names) {
    std::string lower = Lower(name);
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".pak") != 0 || lower == "data.pak") continue;
    std::string stem = name.substr(0, name.size() - 4);
    std::string tail = stem.substr(stem.size() - std::min<size_t>(2, stem.size()));
    int number = 0;
    for (char c : tail) {
      if (c < '0' || c > '9') break;
      number = number * 10 + (c - '0');
    }
    if (number >= 1 && number <= 99) slots[number] = name;
  }
  // Ascending order lets higher numbers override lower ones and everything mounted before.
  for (int n = 1; n <= 99; ++n) {
    if (!slots[n].empty()) MountPak(slots[n], PakKey());
  }
}

std::string FindArchive(const std::string& name) {
  // The exact name wins when it is a file; otherwise the sorted listing makes the first
  // case-insensitive match in byte order win.
  if (PathExists(name) && !IsFolder(name)) return name;
  std::vector<std::string> names = ListFolder(".");
  std::sort(names.begin(), names.end());
  const std::string wanted = Lower(name);
  for (const std::string& candidate : names) {
    if (Lower(candidate) == wanted && !IsFolder(candidate)) return candidate;
  }
  return {};
}

// Mount order sets precedence: numbered archives override local.pak, which overrides data.pak. The
// result depends on data.pak alone; a failed later mount is only logged.
bool MountGameArchives() {
  const std::string data = FindArchive("data.pak");
  if (data.empty() || !MountPak(data, PakKey())) return false;
  const std::string local = FindArchive("local.pak");
  if (!local.empty()) MountPak(local, PakKey());
  MountNumberedPaks();
  return true;
}

// The loose folder setting and the shared buffer are left as they are.
void UnmountAll() {
  Registry().entries.clear();
  Registry().index.clear();
}

void SetLooseDataFolder(const std::string& folder) { Registry().looseFolder = folder; }
const std::string& LooseDataFolder() { return Registry().looseFolder; }

// Archives are consulted before the loose folder. A read failure is logged and still returns the
// buffer, now empty. Callers must finish with the returned stream before opening another file.
StreamPtr OpenPakFile(const std::string& name) {
  const std::string normalized = NormalizePakName(name);
  TPakRegistry& registry = Registry();
  std::vector<uint8_t>& data = registry.buffer->data();
  if (const TMountedEntry* mounted = FindEntry(normalized)) {
    if (!FillFromArchive(*mounted, data)) {
      WriteLog("Cannot read \"" + normalized + "\" from " + mounted->entry.pakPath);
    }
  } else if (std::string loose = FindLoosePath(normalized, false); !loose.empty()) {
    if (!FillFromDisk(loose, data)) WriteLog("Cannot read " + loose);
  } else {
    StopProgram("Requsted file not found \"" + normalized + "\"");
  }
  // Clears failure state and position left by the buffer's previous user.
  registry.buffer->ClearFailed();
  registry.buffer->Seek(0);
  return registry.buffer;
}

bool PakFileExists(const std::string& name) {
  // An empty name is never a file, so it is answered without a lookup.
  if (name.empty()) return false;
  const std::string normalized = NormalizePakName(name);
  return FindEntry(normalized) || !FindLoosePath(normalized, false).empty();
}

// The folder is matched in lower case with forward slashes and no trailing slash, so "" or "/"
// lists entries with no folder part. Archive names come first, in their stored case.
std::vector<std::string> ListPakDir(const std::string& folder) {
  std::string wanted = Lower(folder);
  std::replace(wanted.begin(), wanted.end(), '\\', '/');
  while (!wanted.empty() && wanted.back() == '/') wanted.pop_back();

  std::vector<std::string> result;
  std::unordered_set<std::string> listed;
  const auto& entries = Registry().entries;
  // Newest entries first, so an overridden name is listed with the spelling of the entry that
  // wins.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    std::string lower = Lower(it->entry.name);
    std::replace(lower.begin(), lower.end(), '\\', '/');
    size_t cut = lower.rfind('/');
    std::string folderPart = cut == std::string::npos ? std::string{} : lower.substr(0, cut);
    if (folderPart != wanted) continue;
    std::string leaf = cut == std::string::npos ? it->entry.name : it->entry.name.substr(cut + 1);
    // An overridden entry is the same file: list the name once.
    if (listed.insert(Lower(leaf)).second) result.push_back(leaf);
  }

  // Converted back to backslashes for the loose-folder walk; an empty folder resolves to the loose
  // root.
  std::string looseDir = FindLoosePath(NormalizePakName(wanted), true);
  if (!looseDir.empty()) {
    std::vector<std::string> names = ListFolder(looseDir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      // Subfolders are skipped. Loose files already named by an archive entry (case-insensitively)
      // are not listed twice.
      if (IsFolder(looseDir + "/" + name)) continue;
      if (listed.insert(Lower(name)).second) result.push_back(name);
    }
  }
  return result;
}

bool ResourceExists(const std::string& path) {
  // For example "pak:a/b.wav" checks "a/b.wav"; text with no colon is checked whole.
  size_t colon = path.rfind(':');
  return PakFileExists(colon == std::string::npos ? path : path.substr(colon + 1));
}

std::vector<TPakEntry> PakEntries() {
  std::vector<TPakEntry> out;
  out.reserve(Registry().entries.size());
  // Copies every entry, overridden ones included, newest first.
  for (auto it = Registry().entries.rbegin(); it != Registry().entries.rend(); ++it) out.push_back(it->entry);
  return out;
}

void RegisterPakStreams() {
  RegisterStreamFactory("pak", [](const std::string& protocol, const std::string& rest) -> StreamPtr {
    // Any protocol beginning with "pak" is served from the archives; other protocols return null.
    if (protocol.compare(0, 3, "pak") != 0) return nullptr;
    return OpenPakFile(rest);
  });
  RegisterStreamFactory("progress", [](const std::string& protocol, const std::string& rest) -> StreamPtr {
    if (protocol != "progress") return nullptr;
    // The rest is opened through the general stream lookup and wrapped so its reads count toward
    // loading progress; a null inner stream gives null.
    StreamPtr inner = OpenStream(rest);
    if (!inner) return nullptr;
    return std::make_shared<TProgressStream>(std::move(inner));
  });
}
