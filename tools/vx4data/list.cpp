// vx4data list: the directory records of one archive in file order.
#include <cstdio>

#include "commands.h"
#include "res/pak.h"

int RunList(const TArgs& args) {
  if (args.size() != 1) return UsageError("list needs one archive");
  std::vector<TPakEntry> entries;
  std::string error;
  if (!ReadPakDirectory(args[0], PakKey(), entries, error)) return Fail(args[0] + ": " + error);
  for (const TPakEntry& entry : entries) {
    std::fwrite(entry.name.data(), 1, entry.name.size(), stdout);
    std::printf("\t%d\t%d\t%d\n", entry.offset, entry.size, entry.wholeFile);
  }
  return 0;
}
