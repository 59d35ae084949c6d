// vx4data check level: lists what makes a mission broken or unwinnable, for
// modders and for the game's own data. Exit status 1 when anything is found.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "commands.h"
#include "world/level.h"
#include "world/unit.h"
#include "world/unit_def.h"

namespace {

// A unit counts as an airfield only when it has a definition whose kind is building and whose
// subKind is 1. A unit without a definition is not an airfield.
bool IsAirfield(const TUnit& u) { return u.def && u.def->kind == kKindBuilding && u.def->subKind == 1; }

// Units a target can count: a flight of aircraft counts each of its planes.
int GroupStrength(const TLevel& level, int group) {
  // Live units of the group are summed. An aircraft adds its count, but at least 1; any other unit
  // adds 1. Example: a live flight with count 3 plus a live tank gives 4. A flight with count 0
  // adds 1.
  int n = 0;
  for (const TUnitPtr& u : level.units) {
    if (u->group != group || !u->alive) continue;
    n += u->def && u->def->kind == kKindAircraft ? std::max<int>(1, u->count) : 1;
  }
  return n;
}

std::string GroupName(int group) {
  // Groups 1 to 26 map to letters, so 1 gives "A" and 3 gives "C". Group 0, negative groups and
  // groups above 26 print "none".
  if (group < 1 || group > 26) return "none";
  return std::string(1, static_cast<char>('A' + group - 1));
}

std::vector<std::string> FindProblems(const TLevel& level) {
  std::vector<std::string> problems;
  // Each unit name the level loader skipped becomes one problem, listed before the other checks.
  for (const std::string& name : level.skippedUnits) problems.push_back("unknown unit definition " + name);

  // Only the first airfield in unit order is examined, because that is where the player starts. A
  // later friendly airfield does not clear an enemy first one.
  const auto first =
      std::find_if(level.units.begin(), level.units.end(), [](const TUnitPtr& u) { return IsAirfield(*u); });
  if (first == level.units.end())
    problems.push_back("no airfield the player can start from");
  else if ((*first)->def->side == 1)
    problems.push_back("the first airfield (x " + std::to_string(static_cast<int>((*first)->x)) +
                       ") is the enemy's: the player would start there");

  // A fuel-cell stock of zero or below is reported.
  if (level.hangar.fuelCells <= 0) problems.push_back("no fuel in the hangar stock");

  for (size_t i = 0; i < level.targets.size(); ++i) {
    const TTarget& t = level.targets[i];
    const std::string which = "target " + std::to_string(i + 1) + ": ";
    switch (t.kind) {
      case kTargetDestroy:
      case kTargetDefence:
      case kTargetRecon: {
        // A count below 1 is reported as unreachable, and the strength comparison is then skipped.
        // Otherwise a group with fewer units than the count is reported. Example: count 5 against
        // strength 4 gives "has 4 units, fewer than its count 5".
        const int have = GroupStrength(level, t.group);
        if (t.count < 1)
          problems.push_back(which + "count " + std::to_string(t.count) + " can never be reached");
        else if (have < t.count)
          problems.push_back(which + "group " + GroupName(t.group) + " has " + std::to_string(have) +
                             " units, fewer than its count " + std::to_string(t.count));
        // The recon-device check runs whichever count message fired, so one target can yield two
        // problems.
        if (t.kind == kTargetRecon && level.hangar.reconDevices <= 0)
          problems.push_back(which + "reconnaissance without a recon device in the stock");
        break;
      }
      case kTargetSupply:
        // An empty crate stock is reported on its own. Otherwise a stock below the count is
        // reported, e.g. count 3 with 2 crates gives "needs 3 crates, the stock has 2".
        if (level.hangar.woodCrates <= 0)
          problems.push_back(which + "supply drop without crates in the stock");
        else if (level.hangar.woodCrates < t.count)
          problems.push_back(which + "needs " + std::to_string(t.count) + " crates, the stock has " +
                             std::to_string(level.hangar.woodCrates));
        break;
      // Other target kinds get no check.
      default:
        break;
    }
  }

  for (const TUnitPtr& u : level.units) {
    // Units that appear on 1 or 2 enter from an edge, so their x may lie outside 0..kLevelWidth-1.
    // Every unit's y must be within 0..767.
    const bool entersFromEdge = u->appearOn == 1 || u->appearOn == 2;
    const bool xOutside = !entersFromEdge && (u->x < 0 || u->x >= kLevelWidth);
    if (xOutside || u->y < 0 || u->y >= 768)
      problems.push_back("unit " + (u->def ? u->def->key : std::string("?")) + " (id " + std::to_string(u->id) +
                         ") outside the level at " + std::to_string(static_cast<int>(u->x)) + ", " +
                         std::to_string(static_cast<int>(u->y)));
  }
  return problems;
}

// A plain file when one exists at NAME, otherwise the level the game loads
// from its level folder (".lvl" added when the name has no extension).
std::string LevelPath(const std::string& name) {
  // The error_code overload makes a failing check count as "no such file" instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(name, ec)) return name;
  std::string file = name;
  // Any dot in the name counts as an extension: "m1" becomes "m1.lvl", while "m1.dat" is left
  // unchanged.
  if (file.find('.') == std::string::npos) file += ".lvl";
  return DataPrefix + "level\\" + file;
}

}  // namespace

int RunCheck(const TArgs& argsIn) {
  TArgs args = argsIn;
  // The kind must come first, before any --in, so the form is "check level --in DIR NAME...".
  if (args.empty() || args[0] != "level") return UsageError("check needs the kind \"level\"");
  args.erase(args.begin());
  std::string folder;
  if (!TakeInFolder(args, folder)) return UsageError("--in needs a folder");
  if (args.empty()) return UsageError("check level needs a level name");
  // The folder and archives are set up once for all the names that follow.
  if (!EnterFolder(folder) || !MountLikeTheGame()) return kExitFailure;
  // Several names may follow: each level is checked in turn.
  bool anyProblem = false;
  for (const std::string& name : args) {
    TLevelPtr level = LoadLevel(LevelPath(name));
    // A level that fails to load prints the loader's last fault and marks the run failed. Checking
    // then moves on to the next name.
    if (!level) {
      std::printf("%s: cannot be loaded: %s\n", name.c_str(), LastLevelFault().c_str());
      anyProblem = true;
      continue;
    }
    const std::vector<std::string> problems = FindProblems(*level);
    for (const std::string& p : problems) std::printf("%s: %s\n", name.c_str(), p.c_str());
    if (problems.empty()) std::printf("%s: no problems found\n", name.c_str());
    anyProblem = anyProblem || !problems.empty();
  }
  // Status is 1 if any level failed to load or had a problem, and 0 otherwise.
  return anyProblem ? kExitFailure : 0;
}
