#pragma once
// What the aircraft's load is counted in: rounds per ammunition box and the
// fuel cells of a full tank. The hangar loads by them, and a level's fixed
// load is held to them.
constexpr int kRounds23PerBox = 15;
constexpr int kRounds762PerBox = 30;
constexpr int kMaxFuelCells = 20;
