#pragma once
// A bounded reader over file bytes held in memory. Every read checks the
// remaining data: a read past the end, a negative or impossible count, or a
// text without an end marks the reader failed (with the fault) and yields
// zero or empty values from then on, so a loader can read on and test once.
#include <cstddef>
#include <cstdint>
#include <string>

class TByteReader {
 public:
  TByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t Byte();
  int32_t Int();
  float Float();
  // An int32 length followed by that many bytes.
  std::string CountedText();
  // Bytes up to a NUL or LF; CR bytes are skipped.
  std::string TerminatedText();
  void Skip(size_t count);
  // An int32 count of elements that take at least `minElementSize` bytes
  // each; fails when it is negative or the rest of the data cannot hold it.
  int32_t Count(size_t minElementSize, const char* what);

  bool failed() const { return failed_; }
  const std::string& fault() const { return fault_; }
  size_t pos() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }
  // Marks the reader failed (the first fault is kept).
  void Fail(const std::string& fault);

 private:
  bool Need(size_t count, const char* what);

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool failed_ = false;
  std::string fault_;
};
