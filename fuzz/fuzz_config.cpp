// Any config file must read without fault.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/config.h"

// The file name carries the process id, so parallel fuzzer processes each write their own file. If
// the file cannot be opened, ReadConfig reads whatever an earlier run left there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/vx4_fuzz_config_" + std::to_string(getpid()) + ".ini";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  ReadConfig(path);
  return 0;
}
