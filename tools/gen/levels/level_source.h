#pragma once
// The readable level source: one text file per level, compiled to a level
// file by vx4gen_levels. Lines (blank lines and lines starting with '#' are
// skipped; "\n" in a text is a line break):
//
//   title: <text>                description: <text>       recon: <text>
//   sky: <file in level\skis>    back: <file in level\backs>
//   pattern: <file in level\patterns>
//   water: <depth in pixels above y 650>
//   winter: 0|1                  (default for every unit's winter flag)
//   land: <x>:<row> ...          (control points of the land line: the
//                                 surface row inside the 200-pixel band,
//                                 199 and more = a gap; smoothly joined;
//                                 several land: lines add up)
//   hangar: crates=N recon=N fuel=N bombs=N boxes23=N boxes762=N
//           nohangaronstart=0|1 nohangaronland=0|1
//   target1: | target2: | target3:  kind=na|destroy|defence|recon|supply|
//           noloss|landing group=A orgroup=B count=N radius=N point=X,Y
//           start=S end=S outcome=fail|success text=<description to the end>
//   unit <definition.obj> <x> <y> <dir> [key=value ...]
//     y: a number, "ground" (the collision line under x, bridges included)
//        or "water" (the water surface); dir: 1/right or -1/left
//     keys: id health group ai from to angle cargo count appear fire away
//           delay height tx ty target patrol=X1,Y1,X2,Y2 winter
//     ai: disabled keep patrol attack | bomber divebomber fighter transport
//         antitank (or the number)
#include <string>
#include <vector>

#include "world/level_writer.h"

struct TSourceUnit {
  TLevelUnitRecord record;
  std::string yText;  // "ground", "water" or empty when record.y is set
  bool idGiven = false;
  bool heightGiven = false;
  int line = 0;
};

struct TLevelSource {
  TLevelFile level;
  bool defaultWinter = false;
  std::vector<std::pair<int, int>> landPoints;  // (x, row)
  std::vector<TSourceUnit> units;
};

// Parses the source text. False with `error` ("line N: ...") on the first
// fault.
bool ParseLevelSource(const std::string& text, TLevelSource& out, std::string& error);

// The 6144-entry land line through the control points (cosine-smoothed
// between neighbours, flat beyond the first and last point).
void BuildLandLine(const std::vector<std::pair<int, int>>& points, std::array<uint8_t, kLevelWidth>& landLine);
