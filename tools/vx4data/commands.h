#pragma once
// The commands of the data tool. Each takes the arguments after its name and
// returns the process exit status: 0 success, 1 failure, 2 usage error.
#include <string>
#include <vector>

using TArgs = std::vector<std::string>;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int RunPack(const TArgs& args);
int RunList(const TArgs& args);
int RunCat(const TArgs& args);
int RunDump(const TArgs& args);
int RunRandom(const TArgs& args);
int RunCheck(const TArgs& args);
int RunScore(const TArgs& args);

// Prints the reason and the usage text to stderr; returns kExitUsage.
int UsageError(const std::string& reason);
// Prints "vx4data: message" to stderr; returns kExitFailure.
int Fail(const std::string& message);

// Takes a leading "--in DIR" off the arguments (default "."). False when
// "--in" has no folder after it.
bool TakeInFolder(TArgs& args, std::string& folder);
// Changes to the folder and starts the headless platform, as the game does
// before it touches any data.
bool EnterFolder(const std::string& folder);
// Mounts the archives and the loose data folder as the game's start-up does.
bool MountLikeTheGame();

// A JSON string whose code points are the bytes of the text (0..255).
std::string JsonString(const std::string& bytes);
// A real number that reads back to the same double; null for infinity and
// not-a-number, which JSON cannot hold.
std::string JsonReal(double value);
