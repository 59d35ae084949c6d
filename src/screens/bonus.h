#pragma once
// The bonus table: what each post-flight rating line pays, in WP, MP or UP
// points, read from "data/bonus.ini". A rating name may carry several
// entries; entries with a threshold are tiers tried in file order, entries
// without one pay unconditionally.
#include <cstdint>
#include <string>
#include <vector>

// Point kinds.
constexpr uint8_t kPointsWP = 0, kPointsMP = 1, kPointsUP = 2;

struct TBonus {
  std::string name;
  int32_t keyValue = -1;  // threshold; -1 pays unconditionally
  int32_t amount = 0;     // may be negative
  uint8_t kind = kPointsWP;
};

struct TPointColour {
  int r, g, b;
};
// The colour each kind of points is shown in.
TPointColour PointColour(uint8_t kind);

class TBonusTable {
 public:
  // Reads "data/bonus.ini" through the data prefix; a missing file gives an
  // empty table, which pays nothing.
  void Load();
  // The same from the file's lines.
  void Parse(const std::vector<std::string>& lines);

  // Pays the rating line `name` for the value x: the first tier (in file
  // order) that x reaches pays and ends the search, with `tier` left at its
  // 1-based place among the tiers; unconditional entries pay as they are
  // met. No counter goes below 0. Returns the last amount paid as text ("+"
  // in front of a positive one), or "" when nothing was paid; also sets the
  // drawing colour of the kind paid.
  std::string Apply(const std::string& name, double x, bool higherIsBetter, int32_t& wp, int32_t& mp, int32_t& up);

  const std::vector<TBonus>& Entries() const { return entries_; }

  uint8_t tier = 0;      // the tier that paid in the last Apply, 0 none
  uint8_t lastKind = 0;  // the kind of the last amount paid

 private:
  std::vector<TBonus> entries_;
};

// "Key=value" line helper shared with the awards file: false for a line to
// skip (empty, comment or without "="); the key is lower-cased, not trimmed.
bool SplitIniLine(const std::string& line, std::string& key, std::string& value);
