// Reading and writing the archive format: a 4-byte header whose last byte
// is the scramble flag, the file data, a directory of records and a trailing
// int32 holding the directory's 1-based start.
#include <algorithm>
#include <cstring>

#include "gfx/system.h"
#include "res/pak.h"

namespace {

// The header is 3 bytes followed by the scramble flag byte.
constexpr int64_t kHeaderSize = 4;
// The trailing int32 that holds the directory's 1-based start.
constexpr int64_t kPointerSize = 4;
constexpr int64_t kRecordTail = 9;  // int32 offset, int32 size, byte wholeFile
// This must equal the reading side's value, or partially scrambled entries decode wrongly.
constexpr int64_t kPartialScramble = 64;

// Assembles the value byte by byte, so the result does not depend on the host's byte order.
int32_t ReadLE32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void AppendLE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

// Key byte b goes to byte b of each word, lowest first. XOR undoes itself, so the same call
// scrambles and unscrambles. With count 10, bytes 0..7 change and 8 and 9 stay.
void ScramblePakBytes(uint8_t* bytes, size_t count, uint32_t key) {
  for (size_t i = 0; i + 4 <= count; i += 4) {
    for (size_t b = 0; b < 4; ++b) bytes[i + b] ^= static_cast<uint8_t>(key >> (8 * b));
  }
}

bool ReadPakDirectory(const std::string& path, uint32_t key, std::vector<TPakEntry>& out, std::string& error,
                      int64_t* ignoredTail) {
  out.clear();
  if (IsFolder(path)) {
    error = "is a folder";
    return false;
  }
  auto file = TFileStream::Open(path, TFileStream::Mode::Read);
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  const int64_t fileSize = file->Size();
  // At least the header and the trailing pointer must fit, i.e. 8 bytes.
  if (fileSize < kHeaderSize + kPointerSize) {
    error = "too short to be an archive (" + std::to_string(fileSize) + " bytes)";
    return false;
  }
  file->Seek(3);
  const bool scrambled = file->ReadByte() != 0;
  file->Seek(fileSize - kPointerSize);
  // The stored pointer is 1-based. A start equal to fileSize - 4 means an empty directory, which
  // reads as an archive with no entries.
  const int64_t dirStart = static_cast<int64_t>(file->ReadInt()) - 1;
  if (file->failed() || dirStart < 0 || dirStart > fileSize - kPointerSize) {
    error = "directory pointer " + std::to_string(dirStart + 1) + " lies outside the file";
    return false;
  }
  // For example, in a 100-byte file whose pointer is 61, the directory starts at 60 and is 36
  // bytes long.
  const int64_t dirLength = fileSize - kPointerSize - dirStart;
  std::vector<uint8_t> dir(static_cast<size_t>(dirLength));
  if (!file->Seek(dirStart) || !file->ReadExact(dir.data(), dirLength)) {
    error = "cannot read the directory";
    return false;
  }
  // Only whole words are scrambled; a ragged end of 1 to 3 bytes stays as stored.
  if (scrambled) ScramblePakBytes(dir.data(), dir.size(), key);

  if (ignoredTail) *ignoredTail = 0;
  int64_t pos = 0;
  while (pos < dirLength) {
    const int64_t recordStart = pos;
    TPakEntry entry;
    // Each record is a name ending in a line feed, with carriage returns dropped, followed by 9
    // bytes of numbers.
    while (pos < dirLength && dir[pos] != '\n') {
      if (dir[pos] != '\r') entry.name.push_back(static_cast<char>(dir[pos]));
      ++pos;
    }
    if (pos < dirLength) ++pos;  // the line feed
    // Fewer than 9 bytes after the name cannot hold the offset, size and flag.
    if (pos + kRecordTail > dirLength) {
      // Other packers pad the directory after its last record; the records
      // before such a tail are whole and usable. Nothing whole means damage.
      if (out.empty()) {
        error = "directory record 1 runs past the end of the directory";
        return false;
      }
      // The ignored length counts from the record's start, its name included.
      if (ignoredTail) *ignoredTail = dirLength - recordStart;
      break;
    }
    entry.offset = ReadLE32(&dir[pos]);
    entry.size = ReadLE32(&dir[pos + 4]);
    entry.wholeFile = dir[pos + 8];
    pos += kRecordTail;
    // Every byte of the entry must lie in the file: a 1-based offset, a non-negative size, and
    // offset - 1 + size no larger than fileSize. One bad record discards the whole directory.
    if (entry.offset < 1 || entry.size < 0 || int64_t{entry.offset} - 1 + entry.size > fileSize) {
      error = "entry \"" + entry.name + "\" (offset " + std::to_string(entry.offset) + ", size " +
              std::to_string(entry.size) + ") lies outside the file";
      out.clear();
      return false;
    }
    entry.pakPath = path;
    entry.scrambled = scrambled;
    out.push_back(std::move(entry));
  }
  return true;
}

// Builds the whole archive in memory and writes it at the end, so no file is created when a size
// or name check fails.
bool WritePak(const std::string& path, const std::vector<TPakSource>& files, bool scrambled, uint32_t key,
              std::string& error) {
  std::vector<uint8_t> out = {'P', 'A', 'K', static_cast<uint8_t>(scrambled ? 1 : 0)};
  std::vector<uint8_t> dir;
  size_t firstLineFeed = 0;
  for (const TPakSource& file : files) {
    // A line break would end the name early when the directory is read back.
    if (file.name.find_first_of("\r\n") != std::string::npos) {
      error = "name \"" + file.name + "\" holds a line break";
      return false;
    }
    // Offsets and sizes are stored as int32, so the archive must stay below 2^31 bytes.
    if (out.size() + file.bytes.size() + kPointerSize > static_cast<size_t>(INT32_MAX)) {
      error = "archive would exceed 2 GB";
      return false;
    }
    const size_t start = out.size();
    out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    if (scrambled) {
      size_t range = file.wholeFile ? file.bytes.size() : std::min<size_t>(kPartialScramble, file.bytes.size());
      ScramblePakBytes(out.data() + start, range, key);
    }
    dir.insert(dir.end(), file.name.begin(), file.name.end());
    // Marks where the first name ends, the only place where padding goes.
    if (&file == &files.front()) firstLineFeed = dir.size();
    dir.push_back('\n');
    // Offsets are stored 1-based.
    AppendLE32(dir, static_cast<uint32_t>(start + 1));
    AppendLE32(dir, static_cast<uint32_t>(file.bytes.size()));
    dir.push_back(file.wholeFile ? 1 : 0);
  }
  // A scrambled directory must be whole words. Readers skip carriage returns
  // in names, so padding the first name with them keeps every record intact.
  if (scrambled && dir.size() % 4 != 0) {
    // For example, a 37-byte directory gets 3 carriage returns before the first line feed, making
    // 40.
    dir.insert(dir.begin() + static_cast<std::ptrdiff_t>(firstLineFeed), 4 - dir.size() % 4, '\r');
  }
  if (scrambled) ScramblePakBytes(dir.data(), dir.size(), key);
  if (out.size() + dir.size() + kPointerSize > static_cast<size_t>(INT32_MAX)) {
    error = "archive would exceed 2 GB";
    return false;
  }
  const size_t dirStart = out.size();
  out.insert(out.end(), dir.begin(), dir.end());
  // The pointer to the directory, also 1-based, closes the file.
  AppendLE32(out, static_cast<uint32_t>(dirStart + 1));

  auto file = TFileStream::Open(path, TFileStream::Mode::Write);
  if (!file) {
    error = "cannot create the file";
    return false;
  }
  if (file->WriteBytes(out.data(), static_cast<int64_t>(out.size())) != static_cast<int64_t>(out.size())) {
    error = "cannot write the file";
    return false;
  }
  file->Close();
  return true;
}
