// Any byte string given as an archive must be refused or read safely.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "res/pak.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/vx4_fuzz_pak_" + std::to_string(getpid()) + ".pak";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  SetLooseDataFolder("");
  UnmountAll();
  if (MountPak(path, kDefaultPakKey)) {
    std::vector<TPakEntry> entries = PakEntries();
    for (size_t i = 0; i < entries.size() && i < 8; ++i) {
      if (!PakFileExists(entries[i].name)) continue;  // an empty name has no lookup
      OpenPakFile(entries[i].name)->ReadAll();
    }
    // The newest entry always wins its name, so it must read back whole.
    if (!entries.empty() && PakFileExists(entries[0].name) &&
        OpenPakFile(entries[0].name)->ReadAll().size() != static_cast<size_t>(entries[0].size)) {
      __builtin_trap();
    }
    ListPakDir("");
  }
  return 0;
}
