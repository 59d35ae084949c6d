#pragma once
// vx4data dump kinds for levels, unit definitions and aircraft tables:
//   dump level [--editor] NAME   dump obj [--winter] NAME   dump aircraft 0|1
#include <string>

#include "commands.h"

bool IsLevelDumpKind(const std::string& kind);
// args: the kind and what follows it; folder: the --in folder.
int RunLevelDump(const TArgs& args, const std::string& folder);
