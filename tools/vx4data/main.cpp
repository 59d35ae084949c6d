// vx4data: builds, lists and reads game archives and dumps what the game's
// readers make of its data files.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "commands.h"
#include "gfx/graphics.h"
#include "res/pak.h"
#include "vx4_version.h"

namespace {

// Printed to stderr after the reason on every usage error.
constexpr const char* kUsage =
    "usage:\n"
    "  vx4data --version                    the version of the game this tool belongs to\n"
    "  vx4data pack [--plain] DIR ARCHIVE   archive every file under DIR\n"
    "  vx4data list ARCHIVE                 name, offset, size, wholeFile per record\n"
    "  vx4data cat [--in DIR] NAME          the bytes the game reads for NAME\n"
    "  vx4data dump [--in DIR] KIND NAME    texts | keynames | config | users | campaign, as JSON\n"
    "  vx4data random SEED COUNT            series of the random generator, as JSON\n"
    "  vx4data score [--in DIR] FILE INDEX  score record of profile INDEX (from 0) of a profile file\n"
    "  vx4data check level [--in DIR] NAME...  what makes a mission broken or unwinnable\n";

struct TCommand {
  const char* name;
  int (*run)(const TArgs& args);
};

// argv[1] is matched against these names exactly; the first match runs.
constexpr TCommand kCommands[] = {
    {"pack", RunPack},     {"list", RunList},   {"cat", RunCat},     {"dump", RunDump},
    {"random", RunRandom}, {"score", RunScore}, {"check", RunCheck},
};

}  // namespace

int UsageError(const std::string& reason) {
  // An empty reason prints only the usage text, which main uses when no command is given.
  if (!reason.empty()) std::fprintf(stderr, "vx4data: %s\n", reason.c_str());
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "vx4data: %s\n", message.c_str());
  return kExitFailure;
}

bool TakeInFolder(TArgs& args, std::string& folder) {
  // The folder defaults to "." and only a leading "--in" is recognised. Example: ["--in","d","x"]
  // sets folder "d" and leaves ["x"]; a lone "--in" returns false.
  folder = ".";
  if (args.empty() || args[0] != "--in") return true;
  if (args.size() < 2) return false;
  folder = args[1];
  args.erase(args.begin(), args.begin() + 2);
  return true;
}

bool EnterFolder(const std::string& folder) {
  std::error_code ec;
  // The error_code overload turns a failed directory change into a Fail message instead of an
  // exception. The platform starts only after the change succeeds.
  std::filesystem::current_path(folder, ec);
  if (ec) {
    Fail("cannot enter " + folder + ": " + ec.message());
    return false;
  }
  InitPlatform(true);
  return true;
}

bool MountLikeTheGame() {
  // The pak stream protocols are registered before the archives are mounted.
  RegisterPakStreams();
  if (!MountGameArchives()) {
    // After EnterFolder, the current path is the --in folder, so the message names it.
    Fail("data.pak not found or unreadable in " + std::filesystem::current_path().string());
    return false;
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc < 2) return UsageError("");
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("vx4data %s\n", VX4_VERSION);
    return 0;
  }
  // The arguments exclude both the program name and the command name.
  TArgs args(argv + 2, argv + argc);
  for (const TCommand& command : kCommands) {
    if (std::strcmp(argv[1], command.name) == 0) {
      int status = command.run(args);
      // stdout is flushed before the status is returned, so all output is written before exit.
      std::fflush(stdout);
      return status;
    }
  }
  return UsageError(std::string("unknown command \"") + argv[1] + "\"");
}
