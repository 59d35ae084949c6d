/*
 * Builds the stream base class's line reads, exact reads and little-endian typed reads and writes
 * on each subclass's ReadBytes and WriteBytes, with a memory stream over a growable vector and a
 * file stream over stdio. OpenStream sends a plain path to TFileStream and a "protocol::rest" path
 * through a process-wide list of factories, where the first non-null result wins. The whole-file
 * readers go through these streams. WriteDurableFile and ReplaceFileAtomically write with stdio
 * and POSIX calls directly, syncing the file and, after a rename, its folder entry.
 */
#include "gfx/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

// Reads one byte per ReadBytes call. Every CR is dropped, not only one before LF. An empty line
// and the end of the data both return "", so callers need Eof() to tell them apart.
std::string TStream::ReadLine() {
  std::string line;
  uint8_t c = 0;
  while (ReadBytes(&c, 1) == 1) {
    if (c == '\n') break;
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

bool TStream::ReadExact(void* dst, int64_t count) {
  if (count <= 0) return true;
  int64_t got = ReadBytes(dst, count);
  if (got < count) {
    std::memset(static_cast<uint8_t*>(dst) + std::max<int64_t>(got, 0), 0, count - std::max<int64_t>(got, 0));
    failed_ = true;
    return false;
  }
  return true;
}

namespace {
// Bytes are assembled least-significant first, narrowed to the unsigned type of T's width and
// memcpy'd into T. Floats and signed values therefore get the bit pattern, not a converted value.
// Example: bytes 01 02 read as int16_t give 0x0201 = 513.
template <typename T>
T ReadLE(TStream& s) {
  uint8_t b[sizeof(T)];
  s.ReadExact(b, sizeof(T));
  uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
  T out;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&out, &v, 8);
  } else {
    auto narrow = static_cast<
        std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>(v);
    std::memcpy(&out, &narrow, sizeof(T));
  }
  return out;
}

// The mirror of ReadLE: the value's bits are copied into an unsigned integer of the same width,
// then emitted low byte first.
template <typename T>
void WriteLE(TStream& s, T value) {
  uint8_t b[sizeof(T)];
  uint64_t v = 0;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&v, &value, 8);
  } else {
    std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>> narrow;
    std::memcpy(&narrow, &value, sizeof(T));
    v = narrow;
  }
  for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
  s.WriteBytes(b, sizeof(T));
}
}  // namespace

uint8_t TStream::ReadByte() { return ReadLE<uint8_t>(*this); }
int16_t TStream::ReadShort() { return ReadLE<int16_t>(*this); }
int32_t TStream::ReadInt() { return ReadLE<int32_t>(*this); }
float TStream::ReadFloat() { return ReadLE<float>(*this); }
int64_t TStream::ReadLong() { return ReadLE<int64_t>(*this); }
double TStream::ReadDouble() { return ReadLE<double>(*this); }

// Size() - Pos() only sizes the reservation. The loop reads 4096-byte chunks until a read returns
// 0 or less, so it does not depend on Size() being exact.
std::string TStream::ReadAll() {
  std::string out;
  int64_t remaining = Size() - Pos();
  if (remaining > 0) out.reserve(static_cast<size_t>(remaining));
  char buf[4096];
  for (;;) {
    int64_t got = ReadBytes(buf, sizeof buf);
    if (got <= 0) break;
    out.append(buf, static_cast<size_t>(got));
  }
  return out;
}

void TStream::WriteByte(uint8_t v) { WriteLE(*this, v); }
void TStream::WriteShort(int16_t v) { WriteLE(*this, v); }
void TStream::WriteInt(int32_t v) { WriteLE(*this, v); }
void TStream::WriteFloat(float v) { WriteLE(*this, v); }
void TStream::WriteString(const std::string& bytes) { WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size())); }
// ReadLine accepts this CR LF ending, since it drops the CR.
void TStream::WriteLine(const std::string& line) {
  WriteString(line);
  WriteBytes("\r\n", 2);
}

// --- memory ---------------------------------------------------------------

int64_t TMemoryStream::ReadBytes(void* dst, int64_t count) {
  // Reading at or past the end returns 0 without setting failed_; ReadExact is what marks a
  // shortfall.
  if (count <= 0 || pos_ >= Size()) return 0;
  int64_t n = std::min(count, Size() - pos_);
  std::memcpy(dst, data_.data() + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

int64_t TMemoryStream::WriteBytes(const void* src, int64_t count) {
  if (count <= 0) return 0;
  // Writing past the end grows the buffer. Seek never goes beyond Size(), so no unwritten gap can
  // appear.
  if (pos_ + count > Size()) data_.resize(static_cast<size_t>(pos_ + count));
  std::memcpy(data_.data() + pos_, src, static_cast<size_t>(count));
  pos_ += count;
  return count;
}

bool TMemoryStream::Seek(int64_t pos) {
  // Size() itself is allowed, as the append position.
  if (pos < 0 || pos > Size()) return false;
  pos_ = pos;
  return true;
}

// --- files ----------------------------------------------------------------

std::shared_ptr<TFileStream> TFileStream::Open(const std::string& path, Mode mode, std::string* fault) {
  std::FILE* f = nullptr;
  switch (mode) {
    case Mode::Read:
      f = std::fopen(path.c_str(), "rb");
      break;
    case Mode::Write:
      f = std::fopen(path.c_str(), "wb");
      break;
    case Mode::ReadWrite:
      f = std::fopen(path.c_str(), "r+b");
      // "r+b" keeps the contents but needs an existing file; only when it fails is "w+b" tried,
      // which creates the file.
      if (!f) f = std::fopen(path.c_str(), "w+b");
      break;
  }
  if (!f) {
    if (fault) *fault = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  // fopen can succeed on a folder, so fstat checks for one. If fstat itself fails, the stream is
  // still returned.
  if (fstat(fileno(f), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(f);
    if (fault) *fault = "is a folder";
    return nullptr;
  }
  // The constructor is private, so make_shared cannot reach it.
  return std::shared_ptr<TFileStream>(new TFileStream(f));
}

// A stream dropped without Close still releases its FILE.
TFileStream::~TFileStream() { Close(); }

int64_t TFileStream::ReadBytes(void* dst, int64_t count) {
  if (!file_ || count <= 0) return 0;
  size_t got = std::fread(dst, 1, static_cast<size_t>(count), file_);
  // A short count alone may just be the end of the file; only ferror marks a failure and keeps
  // errno for readError().
  if (got < static_cast<size_t>(count) && std::ferror(file_)) {
    failed_ = true;
    readError_ = errno;
  }
  return static_cast<int64_t>(got);
}

int64_t TFileStream::WriteBytes(const void* src, int64_t count) {
  if (!file_ || count <= 0) return 0;
  // A short write sets no failure; only the returned count shows it.
  return static_cast<int64_t>(std::fwrite(src, 1, static_cast<size_t>(count), file_));
}

bool TFileStream::Seek(int64_t pos) {
  return file_ && pos >= 0 && std::fseek(file_, static_cast<long>(pos), SEEK_SET) == 0;
}

int64_t TFileStream::Pos() { return file_ ? std::ftell(file_) : 0; }

// Measures by seeking to the end and back to the saved position.
int64_t TFileStream::Size() {
  if (!file_) return 0;
  long here = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  long end = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  return end;
}

void TFileStream::Close() {
  if (file_) std::fclose(file_);
  // Nulling file_ makes a second Close, the destructor and later reads or writes do nothing.
  file_ = nullptr;
}

void TFileStream::Flush() {
  if (file_) std::fflush(file_);
}

// --- opener ---------------------------------------------------------------

namespace {
// A function-local static exists whenever it is first used, whatever the static initialisation
// order.
std::vector<std::pair<std::string, TStreamFactory>>& Factories() {
  static std::vector<std::pair<std::string, TStreamFactory>> factories;
  return factories;
}
}  // namespace

// A known name has its factory replaced in place, keeping its turn in the list; a new name goes
// last.
void RegisterStreamFactory(const std::string& name, TStreamFactory factory) {
  for (auto& entry : Factories()) {
    if (entry.first == name) {
      entry.second = std::move(factory);
      return;
    }
  }
  Factories().emplace_back(name, std::move(factory));
}

void ClearStreamFactories() { Factories().clear(); }

// Example: "Pak::gfx/a.png" gives protocol "pak" and rest "gfx/a.png". Every factory is asked in
// list order; the registered name is not compared with the protocol.
StreamPtr OpenStream(const std::string& path) {
  size_t sep = path.find("::");
  if (sep == std::string::npos) return TFileStream::Open(path, TFileStream::Mode::Read);
  std::string protocol = path.substr(0, sep);
  for (char& c : protocol) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string rest = path.substr(sep + 2);
  for (auto& entry : Factories()) {
    if (StreamPtr s = entry.second(protocol, rest)) return s;
  }
  return nullptr;
}

bool ReadWholeStream(const std::string& path, std::vector<uint8_t>& out) {
  StreamPtr s = OpenStream(path);
  if (!s) return false;
  std::string all = s->ReadAll();
  // The contents are assigned even when a read failed, so `out` can hold partial data when false
  // is returned.
  out.assign(all.begin(), all.end());
  const bool whole = !s->failed();
  s->Close();
  return whole;
}

TFileRead ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& fault) {
  out.clear();
  auto file = TFileStream::Open(path, TFileStream::Mode::Read, &fault);
  // `fault` keeps fopen's text. A stat failing with ENOENT separates Missing from Unreadable.
  if (!file) {
    struct stat info {};
    const bool absent = stat(path.c_str(), &info) != 0 && errno == ENOENT;
    return absent ? TFileRead::Missing : TFileRead::Unreadable;
  }
  std::string all = file->ReadAll();
  if (file->failed()) {
    fault = std::string("read error: ") + std::strerror(file->readError());
    return TFileRead::Unreadable;
  }
  out.assign(all.begin(), all.end());
  return TFileRead::Ok;
}

bool WriteDurableFile(const std::string& path, const std::vector<uint8_t>& bytes, bool mustBeNew) {
  // "x" makes fopen fail when the file already exists.
  std::FILE* file = std::fopen(path.c_str(), mustBeNew ? "wbx" : "wb");
  if (!file) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Every step runs even after an earlier one failed, so the file is always closed; `ok` collects
  // the results.
  ok = std::fflush(file) == 0 && ok;
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

namespace {
// Makes a finished rename durable: the folder entry itself is flushed.
void SyncFolderOf(const std::string& path) {
  // Examples: "save.dat" gives ".", "/save.dat" gives "/", "a/b/c" gives "a/b". A folder that
  // cannot be opened is skipped.
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& tempPath) {
  // std::rename replaces `path` in one step, which needs the temporary file on the same file
  // system.
  if (!WriteDurableFile(tempPath, bytes) || std::rename(tempPath.c_str(), path.c_str()) != 0) {
    std::remove(tempPath.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}
