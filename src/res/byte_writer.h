#pragma once
// Appends the little-endian values of the game's binary formats to a byte
// vector. Header-only so that data generators can use it without the core
// library.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class TByteWriter {
 public:
  void Byte(uint8_t v) { bytes_.push_back(v); }
  void Int(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void Float(float v) {
    int32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Int(bits);
  }
  void Raw(const std::string& text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  // Length as int32, then the bytes.
  void CountedText(const std::string& text) {
    Int(static_cast<int32_t>(text.size()));
    Raw(text);
  }
  // The bytes, then a NUL.
  void TerminatedText(const std::string& text) {
    Raw(text);
    Byte(0);
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};
