// Text-table parsing must stay inside its table whatever the input.
#include <array>
#include <cstdint>
#include <string>

#include "res/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  std::array<std::string, kTextCount> table;
  ParseTextTable(content, table.data(), kTextCount, true);
  std::array<std::string, kKeyNameCount> names;
  ParseTextTable(content, names.data(), kKeyNameCount, false);
  return 0;
}
