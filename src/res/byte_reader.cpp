/*
 * TByteReader's bounded little-endian reads are implemented here. Need guards every read against
 * the bytes left and hands overruns to Fail, which keeps only the first fault together with the
 * offset where it happened. After a failure, every read returns zero or empty without moving the
 * position.
 */
#include "res/byte_reader.h"

#include <cstring>

void TByteReader::Fail(const std::string& fault) {
  if (failed_) return;
  failed_ = true;
  fault_ = fault + " at offset " + std::to_string(pos_);
}

bool TByteReader::Need(size_t count, const char* what) {
  if (failed_) return false;
  // Comparing against size_ - pos_ cannot overflow the way pos_ + count could.
  if (count <= size_ - pos_) return true;
  Fail(std::string("data ends inside ") + what);
  return false;
}

uint8_t TByteReader::Byte() {
  if (!Need(1, "a byte")) return 0;
  return data_[pos_++];
}

int32_t TByteReader::Int() {
  if (!Need(4, "an integer")) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return static_cast<int32_t>(v);
}

float TByteReader::Float() {
  int32_t bits = Int();
  float v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string TByteReader::CountedText() {
  int32_t n = Count(1, "text length");
  if (failed_) return {};
  // Count with an element size of 1 already proved that n bytes remain, so this copy stays in
  // bounds.
  std::string text(reinterpret_cast<const char*>(data_ + pos_), static_cast<size_t>(n));
  pos_ += static_cast<size_t>(n);
  return text;
}

std::string TByteReader::TerminatedText() {
  if (failed_) return {};
  std::string text;
  for (size_t i = pos_; i < size_; ++i) {
    uint8_t c = data_[i];
    if (c == 0 || c == '\n') {
      pos_ = i + 1;
      return text;
    }
    if (c != '\r') text.push_back(static_cast<char>(c));
  }
  // With no NUL or LF before the end, pos_ is left where the text began.
  Fail("text without an end");
  return {};
}

void TByteReader::Skip(size_t count) {
  if (Need(count, "skipped data")) pos_ += count;
}

int32_t TByteReader::Count(size_t minElementSize, const char* what) {
  int32_t n = Int();
  if (failed_) return 0;
  if (n < 0) {
    Fail(std::string("negative ") + what + " " + std::to_string(n));
    return 0;
  }
  // Dividing avoids overflow in n × minElementSize. For example, n = 100 with 8-byte elements and
  // 500 bytes left fails, because 100 > 62.
  if (minElementSize > 0 && static_cast<size_t>(n) > remaining() / minElementSize) {
    Fail(std::string(what) + " " + std::to_string(n) + " beyond the data");
    return 0;
  }
  return n;
}
