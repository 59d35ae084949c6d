// vx4data dump: what the game's readers make of a data file, as JSON.
#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/process_state.h"
#include "commands.h"
#include "dump_level.h"
#include "gfx/system.h"
#include "res/texts.h"

int DumpUsers(const std::string& file);     // dump_users.cpp
int DumpCampaign(const std::string& name);  // dump_campaign.cpp

namespace {

// Each item goes through JsonString, so bytes 0x80..0xFF become U+0080..U+00FF. Elements after the
// first start on a new line.
void PrintStringArray(const std::string* items, int count) {
  std::fputs("[", stdout);
  for (int i = 0; i < count; ++i) {
    if (i) std::fputs(",\n", stdout);
    std::fputs(JsonString(items[i]).c_str(), stdout);
  }
  std::fputs("]\n", stdout);
}

// Resource names are opened the way the game opens them: through the
// progress and pak protocols unless the name already carries a protocol.
std::string GamePath(const std::string& name) {
  // A name containing "::" is taken as already carrying a protocol and is used unchanged. Any
  // other name gets DataPrefix in front.
  return name.find("::") == std::string::npos ? DataPrefix + name : name;
}

int DumpTexts(const std::string& name) {
  // The global table is cleared first, so entries the loader does not fill print as empty strings.
  texts.fill({});
  if (!LoadTexts(GamePath(name))) return Fail("no text table " + name);
  PrintStringArray(texts.data(), kTextCount);
  return 0;
}

int DumpKeyNames(const std::string& name) {
  std::array<std::string, kKeyNameCount> names;
  if (!LoadKeyNames(GamePath(name), names)) return Fail("no key-name table " + name);
  PrintStringArray(names.data(), kKeyNameCount);
  return 0;
}

int DumpConfig(const std::string& file) {
  // Config takes the name as a plain path, without GamePath. When the read fails and the path is a
  // folder, the message says so.
  if (!ReadConfig(file)) return Fail("cannot read " + file + (IsFolder(file) ? ": it is a folder" : ""));
  std::printf("{\"colorDepth\":%d,\"refreshRate\":%d,\"vsync\":%d}\n", colorDepth, refreshRate, vsync);
  return 0;
}

struct TDumpKind {
  const char* name;
  bool needsArchives;
  int (*run)(const std::string& name);
};

// Config, users and campaign do not ask for the archives here. Campaign mounts them itself when
// its name is not a plain file.
constexpr TDumpKind kKinds[] = {
    {"texts", true, DumpTexts},  {"keynames", true, DumpKeyNames},  {"config", false, DumpConfig},
    {"users", false, DumpUsers}, {"campaign", false, DumpCampaign},
};

}  // namespace

int RunDump(const TArgs& argsIn) {
  TArgs args = argsIn;
  std::string folder;
  if (!TakeInFolder(args, folder)) return UsageError("--in needs a folder");
  // Level kinds are routed before the two-argument rule, because they take an optional flag and do
  // their own counting.
  if (!args.empty() && IsLevelDumpKind(args[0])) return RunLevelDump(args, folder);
  if (args.size() != 2) return UsageError("dump needs a kind and a name");
  for (const TDumpKind& kind : kKinds) {
    if (args[0] != kind.name) continue;
    // The folder is entered only once a kind matches, so an unknown kind gives a usage error
    // without a directory change.
    if (!EnterFolder(folder)) return kExitFailure;
    if (kind.needsArchives && !MountLikeTheGame()) return kExitFailure;
    return kind.run(args[1]);
  }
  return UsageError("unknown dump kind \"" + args[0] + "\"");
}
