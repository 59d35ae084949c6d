#pragma once
// The JSON writer of the dump commands.
#include <string>

#include "base/point.h"
#include "commands.h"

// A small writer of one JSON object per call chain: fields are separated
// by commas as they are added.
class TJson {
 public:
  TJson& Open(const char* key = nullptr, char bracket = '{') {
    Key(key);
    out_ += bracket;
    first_ = true;
    return *this;
  }
  TJson& Close(char bracket = '}') {
    out_ += bracket;
    first_ = false;
    return *this;
  }
  TJson& Int(const char* key, long long v) {
    Key(key);
    out_ += std::to_string(v);
    return *this;
  }
  TJson& Real(const char* key, double v) {
    Key(key);
    out_ += JsonReal(v);
    return *this;
  }
  // A number already in JSON form.
  TJson& Number(const char* key, const std::string& v) {
    Key(key);
    out_ += v;
    return *this;
  }
  TJson& Text(const char* key, const std::string& v) {
    Key(key);
    out_ += JsonString(v);
    return *this;
  }
  TJson& Bool(const char* key, bool v) {
    Key(key);
    out_ += v ? "true" : "false";
    return *this;
  }
  template <typename It>
  TJson& Ints(const char* key, It begin, It end) {
    Open(key, '[');
    for (It it = begin; it != end; ++it) Int(nullptr, *it);
    return Close(']');
  }
  TJson& Point(const char* key, const TPoint& p) { return Open(key).Int("x", p.x).Int("y", p.y).Close(); }
  const std::string& str() const { return out_; }

 private:
  void Key(const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    if (key) out_ += JsonString(key) + ':';
  }
  std::string out_;
  bool first_ = true;
};
