#pragma once
// Byte streams and the general stream opener.
//
// A path of the form "protocol::rest" is handed to the registered stream
// factories in turn; a path without "::" is a plain file. Typed reads are
// little-endian. A read that runs past the end returns zero bytes for the
// missing part and sets failed(), so loaders can refuse truncated data.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TStream {
 public:
  virtual ~TStream() = default;

  // Raw transfer; each returns the number of bytes actually moved.
  virtual int64_t ReadBytes(void* dst, int64_t count) = 0;
  virtual int64_t WriteBytes(const void* src, int64_t count) = 0;
  virtual bool Seek(int64_t pos) = 0;
  virtual int64_t Pos() = 0;
  virtual int64_t Size() = 0;
  virtual bool Eof() { return Pos() >= Size(); }
  virtual void Close() {}

  // One line: a line feed ends it, carriage returns are skipped, the end of
  // the data ends the last line.
  virtual std::string ReadLine();

  uint8_t ReadByte();
  int16_t ReadShort();
  int32_t ReadInt();
  float ReadFloat();
  int64_t ReadLong();
  double ReadDouble();
  // Reads exactly `count` bytes; false (and failed()) when fewer were there.
  bool ReadExact(void* dst, int64_t count);
  // Everything from the current position to the end.
  std::string ReadAll();

  void WriteByte(uint8_t v);
  void WriteShort(int16_t v);
  void WriteInt(int32_t v);
  void WriteFloat(float v);
  void WriteString(const std::string& bytes);  // raw bytes, no terminator
  void WriteLine(const std::string& line);     // followed by CR LF

  bool failed() const { return failed_; }
  void ClearFailed() { failed_ = false; }

 protected:
  bool failed_ = false;
};

using StreamPtr = std::shared_ptr<TStream>;

// A stream over a growable block of memory.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
  int64_t ReadBytes(void* dst, int64_t count) override;
  int64_t WriteBytes(const void* src, int64_t count) override;
  bool Seek(int64_t pos) override;
  int64_t Pos() override { return pos_; }
  int64_t Size() override { return static_cast<int64_t>(data_.size()); }
  std::vector<uint8_t>& data() { return data_; }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  int64_t pos_ = 0;
};

// A plain file on disk.
class TFileStream : public TStream {
 public:
  enum class Mode { Read, Write, ReadWrite };
  // Returns null when the file cannot be opened in that mode, with the reason
  // in `fault` when given. Write creates or truncates; ReadWrite opens an
  // existing file or creates it. A folder is never opened: the system would
  // let it be read as a file of absurd size.
  static std::shared_ptr<TFileStream> Open(const std::string& path, Mode mode, std::string* fault = nullptr);
  ~TFileStream() override;
  int64_t ReadBytes(void* dst, int64_t count) override;
  int64_t WriteBytes(const void* src, int64_t count) override;
  bool Seek(int64_t pos) override;
  int64_t Pos() override;
  int64_t Size() override;
  void Close() override;
  void Flush();
  // The system's error number of the read that set failed(), 0 if none did.
  int readError() const { return readError_; }

 private:
  explicit TFileStream(std::FILE* file) : file_(file) {}
  std::FILE* file_ = nullptr;
  int readError_ = 0;
};

// A factory gets the protocol (lower-cased) and the rest of the path; it
// returns null to decline.
using TStreamFactory = std::function<StreamPtr(const std::string& protocol, const std::string& rest)>;

void RegisterStreamFactory(const std::string& name, TStreamFactory factory);
void ClearStreamFactories();

// Opens a path for reading through the factories, or as a plain file when
// it holds no "::". Null when nothing could open it.
StreamPtr OpenStream(const std::string& path);

// Whole contents of a path opened with OpenStream; false when it cannot be
// opened or a read fails.
bool ReadWholeStream(const std::string& path, std::vector<uint8_t>& out);

// Whole contents of a plain file, telling a file that is not there from one
// that is there but cannot be read (a folder of that name, no permission, an
// I/O error); `fault` then says why.
enum class TFileRead { Ok, Missing, Unreadable };
TFileRead ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& fault);

// Writes the bytes to a new or truncated file and flushes them to the disk.
// With `mustBeNew` an existing file is never touched. False when any step fails.
bool WriteDurableFile(const std::string& path, const std::vector<uint8_t>& bytes, bool mustBeNew = false);

// Replaces a file whole or not at all: the bytes go to `tempPath` (beside the
// file, on the same disk), are flushed and renamed over `path`, so an
// interruption at any moment leaves either the old or the new file. On
// failure the temporary file is removed and `path` is untouched.
bool ReplaceFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& tempPath);
