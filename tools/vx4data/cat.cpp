// vx4data cat: the bytes the game's lookup returns for one resource name.
#include <cstdio>

#include "commands.h"
#include "res/pak.h"

int RunCat(const TArgs& argsIn) {
  TArgs args = argsIn;
  std::string folder;
  if (!TakeInFolder(args, folder)) return UsageError("--in needs a folder");
  if (args.size() != 1) return UsageError("cat needs one resource name");
  if (!EnterFolder(folder) || !MountLikeTheGame()) return kExitFailure;
  // A missing name stops here with the game's own message and status.
  StreamPtr stream = OpenPakFile(args[0]);
  std::string bytes = stream->ReadAll();
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return 0;
}
