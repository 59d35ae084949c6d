/*
 * Clamps a loaded level's unit coordinates, collision-line heights and target points into fixed
 * ranges and reports what had to move. Each TChanges clamps values in place and counts, per label,
 * how many it changed. Separate collectors for units, columns and targets let each part of the
 * summary name what it counted. The loader calls BringLevelIntoRange after a successful parse and
 * logs the text when it is not empty.
 */
#include "world/level_ranges.h"

#include <algorithm>
#include <map>

#include "world/unit.h"

namespace {

// Counts how many values of each kind were brought in.
class TChanges {
 public:
  template <typename T>
  void Hold(T& value, T low, T high, const std::string& what) {
    // With the limit at 61440 (ten widths of 6144), an x of 70000 becomes 61440 and adds one to
    // "x".
    const T held = std::clamp(value, low, high);
    if (held == value) return;
    value = held;
    ++counts_[what];
  }
  void Coordinate(double& value, const std::string& what) {
    Hold(value, static_cast<double>(-kWorldCoordinateLimit), static_cast<double>(kWorldCoordinateLimit), what);
  }
  void Coordinate(int32_t& value, const std::string& what) {
    Hold(value, -kWorldCoordinateLimit, kWorldCoordinateLimit, what);
  }
  // The map orders labels alphabetically, so x changed on 4 units and y on 1 reads "x of 4 units,
  // y of 1 units".
  std::string Text(const std::string& units) const {
    std::string text;
    for (const auto& [what, count] : counts_)
      text += (text.empty() ? "" : ", ") + what + " of " + std::to_string(count) + " " + units;
    return text;
  }

 private:
  std::map<std::string, int> counts_;
};

}  // namespace

std::string BringLevelIntoRange(TLevel& level) {
  TChanges units;
  for (const TUnitPtr& unit : level.units) {
    TUnit& u = *unit;
    units.Coordinate(u.x, "x");
    units.Coordinate(u.y, "y");
    units.Coordinate(u.areaFrom, "area start");
    units.Coordinate(u.areaTo, "area end");
    units.Coordinate(u.flightHeight, "flight height");
    units.Coordinate(u.targetX, "target x");
    units.Coordinate(u.targetY, "target y");
    units.Coordinate(u.patrolFrom.x, "patrol start x");
    units.Coordinate(u.patrolFrom.y, "patrol start y");
    units.Coordinate(u.patrolTo.x, "patrol end x");
    units.Coordinate(u.patrolTo.y, "patrol end y");
  }
  // The ground lies between the top of the picture and the line of a gap.
  TChanges columns;
  // Heights are held between 0 and 800, the gap value.
  for (int32_t& y : level.groundY) columns.Hold(y, 0, kNoGroundY, "ground height");
  TChanges targets;
  for (TTarget& t : level.targets) {
    targets.Coordinate(t.pointX, "target point x");
    targets.Coordinate(t.pointY, "target point y");
  }
  std::string text = units.Text("units");
  // Only non-empty parts are joined, so the result is "" when nothing changed.
  for (const std::string& part : {columns.Text("columns"), targets.Text("targets")})
    if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
  return text;
}
