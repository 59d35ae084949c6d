#pragma once
// The readable campaign sources in data/campaign: the stage table
// (stages.txt) and the map (map.txt). Shared by the level composer and the
// map painter.
#include <map>
#include <string>
#include <vector>

struct TStageMission {
  int stage = 0;
  std::string level;    // level file name without ".lvl"
  std::string town;     // marker place
  std::string terrain;  // "-" for a hand-made level
  std::vector<std::string> targets;
  std::string title;
  int line = 0;
};

struct TTown {
  int x = 0, y = 0;
};

struct TFrontKey {
  int stage = 0;
  std::vector<int> xs;  // one per front row
};

struct TMapSource {
  std::map<std::string, TTown> towns;
  std::vector<int> frontRows;  // y of each front row
  std::vector<TFrontKey> fronts;
  std::vector<std::vector<std::pair<int, int>>> seas, rivers, borders;
  std::vector<std::pair<std::string, TTown>> countries;
};

// False with `error` ("file:line: ...") on the first fault.
bool ReadStageTable(const std::string& path, std::vector<TStageMission>& out, std::string& error);
bool ReadMapSource(const std::string& path, TMapSource& out, std::string& error);

// The front line of a stage: x per front row, interpolated between the
// nearest given stages.
std::vector<int> FrontAt(const TMapSource& map, int stage);
