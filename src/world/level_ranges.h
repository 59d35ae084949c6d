#pragma once
// Keeps the values of a loaded level inside what the world can hold. A
// level file may give any 32-bit number; coordinates in the billions
// overflow the world's arithmetic and its drawing. Values a real level
// uses (units off the battlefield's ends that fly in, negative health read
// as full) are left as they are.
#include <string>

#include "world/level.h"

// Positions, areas, patrol and target points and flight heights are held
// within this distance of the battlefield's corner: ten battlefields either
// way.
constexpr int32_t kWorldCoordinateLimit = 10 * kLevelWidth;

// Brings every value out of range into it; returns what changed ("" when
// nothing did), e.g. "x of 4 units, ground heights of 12 columns".
std::string BringLevelIntoRange(TLevel& level);
