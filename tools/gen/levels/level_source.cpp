/*
 * Parses the text level source one line at a time into a TLevelSource. Lines starting with "unit "
 * become TSourceUnit records that remember their line number. Other lines are "key: value" lines
 * that fill the title, briefing texts, scenery names, water level, winter default, land points,
 * hangar and the three targets. Small helpers trim text, unescape "\n" and parse integers, group
 * letters, "a,b" pairs, named values and key=value words. Each helper returns false with a
 * message, and ParseLevelSource puts the line number in front of it. BuildLandLine then turns the
 * sparse land points into one eased row per column; it needs the land point that ParseLevelSource
 * makes sure exists.
 */
#include "level_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// Strips spaces, tabs and carriage returns, so lines with CRLF endings parse the same. A blank
// line gives "".
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Only a backslash followed by n becomes a newline. Any other backslash is kept, including a lone
// one at the end.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Briefings are shown in narrow columns, where full justification opens
// wide gaps: they are set flush left.
std::string LeftAligned(const std::string& text) { return text.rfind("<left>", 0) == 0 ? text : "<left>" + text; }

// The whole string must be consumed: "12x" fails at the check on end, and "" fails before strtol
// is called.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}

// "0", "-" or an empty value mean group 0. A single letter maps without regard to case, so "a" and
// "A" both give 1 and "C" gives 3.
bool ParseGroup(const std::string& s, uint8_t& out) {
  if (s == "0" || s == "-" || s.empty()) {
    out = 0;
    return true;
  }
  if (s.size() == 1 && std::isalpha(static_cast<unsigned char>(s[0]))) {
    out = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(s[0])) - 'A' + 1);
    return true;
  }
  return false;
}

// Splits at the first comma, so "3,4,5" fails because "4,5" is not a whole integer.
bool ParsePair(const std::string& s, int& a, int& b) {
  size_t comma = s.find(',');
  return comma != std::string::npos && ParseInt(s.substr(0, comma), a) && ParseInt(s.substr(comma + 1), b);
}

// key=value words of the rest of a line; "text=" takes everything after it.
bool SplitKeys(const std::string& rest, std::vector<std::pair<std::string, std::string>>& keys, std::string& error) {
  std::istringstream in(rest);
  std::string word;
  // Words are split on whitespace. The text key is the exception: it swallows the rest of the
  // line, so "kind=destroy text=Hit the bridge" gives the text "Hit the bridge", and any key
  // written after text becomes part of the text.
  while (in >> word) {
    size_t eq = word.find('=');
    if (eq == std::string::npos) {
      error = "expected key=value, found \"" + word + "\"";
      return false;
    }
    std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "text") {
      std::string tail;
      std::getline(in, tail);
      value = Trim(value + tail);
    }
    keys.emplace_back(key, value);
  }
  return true;
}

// Accepts a name from the table or a plain number, so "destroy" and "1" give the same kind.
template <typename T>
bool Named(const std::map<std::string, int>& names, const std::string& value, T& out) {
  auto it = names.find(value);
  int number = 0;
  if (it != names.end())
    number = it->second;
  else if (!ParseInt(value, number))
    return false;
  out = static_cast<T>(number);
  return true;
}

bool ParseTarget(const std::string& rest, TTarget& t, std::string& error) {
  static const std::map<std::string, int> kinds = {{"na", 0},     {"destroy", 1}, {"defence", 2}, {"recon", 3},
                                                   {"supply", 4}, {"noloss", 5},  {"landing", 6}};
  static const std::map<std::string, int> outcomes = {{"fail", 0}, {"success", 1}};
  std::vector<std::pair<std::string, std::string>> keys;
  if (!SplitKeys(rest, keys, error)) return false;
  for (auto& [key, value] : keys) {
    int a = 0, b = 0;
    bool ok = true;
    // A repeated key overwrites the earlier value. When "point" has a bad pair, ok is set false
    // inside the condition itself, and the last branch then leaves it false because the key is
    // "point".
    if (key == "kind")
      ok = Named(kinds, value, t.kind);
    else if (key == "group")
      ok = ParseGroup(value, t.group);
    else if (key == "orgroup")
      ok = ParseGroup(value, t.orGroup);
    else if (key == "count")
      ok = ParseInt(value, t.count);
    else if (key == "radius")
      ok = ParseInt(value, t.radius);
    else if (key == "start")
      ok = ParseInt(value, t.startTime);
    else if (key == "end")
      ok = ParseInt(value, t.endTime);
    else if (key == "outcome")
      ok = Named(outcomes, value, t.outcome);
    else if (key == "point" && (ok = ParsePair(value, a, b)))
      t.pointX = a, t.pointY = b;
    else if (key == "text")
      t.description = LeftAligned(Unescape(value));
    else if (key != "point")
      ok = false;
    if (!ok) {
      error = "bad target field " + key + "=" + value;
      return false;
    }
  }
  return true;
}

// Takes four positional words (definition, x, y, dir), then key=value fields from the rest of the
// line.
bool ParseUnit(const std::string& rest, TSourceUnit& u, bool winter, std::string& error) {
  static const std::map<std::string, int> groundModes = {{"disabled", 0}, {"keep", 1}, {"patrol", 2}, {"attack", 3}};
  static const std::map<std::string, int> airModes = {
      {"bomber", 0}, {"divebomber", 1}, {"fighter", 2}, {"transport", 3}, {"antitank", 4}};
  static const std::map<std::string, int> appear = {{"map", 0}, {"left", 1}, {"right", 2}};
  static const std::map<std::string, int> cargo = {{"troops", 0}, {"cargo", 1}};
  std::istringstream in(rest);
  std::string def, x, y, dir;
  if (!(in >> def >> x >> y >> dir)) {
    error = "a unit needs: definition x y dir";
    return false;
  }
  TLevelUnitRecord& r = u.record;
  r.defName = def;
  // Lowercases the definition name, so the compiler's map of definitions and its file lookups see
  // a single spelling.
  std::transform(r.defName.begin(), r.defName.end(), r.defName.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // Uses the winter default in force when this line is read, so a "winter:" line affects only the
  // unit lines after it.
  r.winter = winter ? 1 : 0;
  if (!ParseInt(x, r.x)) {
    error = "bad x " + x;
    return false;
  }
  // Keeps "ground" and "water" as text and leaves r.y unchanged. The compiler resolves them once
  // the collision line exists.
  if (y == "ground" || y == "water") {
    u.yText = y;
  } else if (!ParseInt(y, r.y)) {
    error = "bad y " + y;
    return false;
  }
  if (dir == "right" || dir == "1")
    r.dir = 1;
  else if (dir == "left" || dir == "-1")
    r.dir = -1;
  else {
    error = "bad dir " + dir;
    return false;
  }
  std::string tail;
  std::getline(in, tail);
  std::vector<std::pair<std::string, std::string>> keys;
  if (!SplitKeys(tail, keys, error)) return false;
  for (auto& [key, value] : keys) {
    int a = 0, b = 0, c = 0, d = 0;
    bool ok = true;
    // For ai, ground mode names are tried before air mode names, and a plain number passes on the
    // first try. The count, fire, away and winter keys have their value set in the branch
    // condition, and they skip the final rejection branch in the same way as "point" in
    // ParseTarget.
    if (key == "id")
      ok = ParseInt(value, r.id), u.idGiven = true;
    else if (key == "health")
      ok = ParseInt(value, r.healthPercent);
    else if (key == "group")
      ok = ParseGroup(value, r.group);
    else if (key == "ai")
      ok = Named(groundModes, value, r.aiMode) || Named(airModes, value, r.aiMode);
    else if (key == "from")
      ok = ParseInt(value, r.areaFrom);
    else if (key == "to")
      ok = ParseInt(value, r.areaTo);
    else if (key == "angle")
      ok = ParseInt(value, r.angle);
    else if (key == "cargo")
      ok = Named(cargo, value, r.cargoKind);
    else if (key == "count" && (ok = ParseInt(value, a)))
      r.count = static_cast<uint8_t>(a);
    else if (key == "appear")
      ok = Named(appear, value, r.appearOn);
    else if (key == "fire" && (ok = ParseInt(value, a)))
      r.fire = static_cast<uint8_t>(a != 0);
    else if (key == "away" && (ok = ParseInt(value, a)))
      r.patrolAway = static_cast<uint8_t>(a != 0);
    else if (key == "delay")
      ok = ParseInt(value, r.appearDelay);
    else if (key == "height")
      ok = ParseInt(value, r.flightHeight), u.heightGiven = true;
    else if (key == "tx")
      ok = ParseInt(value, r.targetX);
    else if (key == "ty")
      ok = ParseInt(value, r.targetY);
    else if (key == "target")
      ok = ParseInt(value, r.targetId);
    else if (key == "winter" && (ok = ParseInt(value, a)))
      r.winter = static_cast<uint8_t>(a != 0);
    else if (key == "patrol") {
      // s is the second comma: "10,20,30,40" splits into "10,20" and "30,40". With fewer than two
      // commas, s is npos and the field fails.
      size_t s = value.find(',', value.find(',') + 1);
      ok = s != std::string::npos && ParsePair(value.substr(0, s), a, b) && ParsePair(value.substr(s + 1), c, d);
      if (ok) r.patrolFrom = {a, b}, r.patrolTo = {c, d};
    } else if (!(key == "count" || key == "fire" || key == "away" || key == "winter"))
      ok = false;
    if (!ok) {
      error = "bad unit field " + key + "=" + value;
      return false;
    }
  }
  return true;
}

}  // namespace

// The counter number is raised before each line is examined, so messages use 1-based line numbers
// that include blank lines and comment lines.
bool ParseLevelSource(const std::string& text, TLevelSource& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& message) {
    error = "line " + std::to_string(number) + ": " + message;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Unit lines are recognised before the colon split, so their fields are never taken as a key:
    // value pair.
    if (line.rfind("unit ", 0) == 0) {
      TSourceUnit u;
      u.line = number;
      std::string message;
      if (!ParseUnit(line.substr(5), u, out.defaultWinter, message)) return fail(message);
      out.units.push_back(u);
      continue;
    }
    // The key ends at the first colon, so a value may contain colons, as land points do.
    size_t colon = line.find(':');
    if (colon == std::string::npos) return fail("expected \"key: value\" or a unit line");
    std::string key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
    TLevelFile& level = out.level;
    int n = 0;
    if (key == "title")
      level.title = Unescape(value);
    else if (key == "description")
      level.description = LeftAligned(Unescape(value));
    else if (key == "recon")
      level.reconInfo = LeftAligned(Unescape(value));
    else if (key == "sky")
      level.skyName = value;
    else if (key == "back")
      level.backName = value;
    else if (key == "pattern")
      level.patternName = value;
    else if (key == "water") {
      // The range check keeps the value within the uint8_t field.
      if (!ParseInt(value, n) || n < 0 || n > 200) return fail("water must be 0..200");
      level.waterLevel = static_cast<uint8_t>(n);
    } else if (key == "winter") {
      if (!ParseInt(value, n)) return fail("winter must be 0 or 1");
      out.defaultWinter = n != 0;
    } else if (key == "land") {
      std::istringstream points(value);
      std::string word;
      // Points are written as "x:row", for example "0:180 400:150". The x must lie inside the
      // level width and the row in 0..255. Several land lines add to the same list of points.
      while (points >> word) {
        size_t c = word.find(':');
        int x = 0, row = 0;
        if (c == std::string::npos || !ParseInt(word.substr(0, c), x) || !ParseInt(word.substr(c + 1), row) || x < 0 ||
            x >= kLevelWidth || row < 0 || row > 255)
          return fail("bad land point " + word);
        out.landPoints.emplace_back(x, row);
      }
    } else if (key == "hangar") {
      std::vector<std::pair<std::string, std::string>> keys;
      std::string message;
      if (!SplitKeys(value, keys, message)) return fail(message);
      // Each hangar key is range-checked against its own limits. Fields not named keep the values
      // they already had.
      THangarSettings& h = level.hangar;
      for (auto& [k, v] : keys) {
        if (!ParseInt(v, n)) return fail("bad hangar value " + k + "=" + v);
        if (k == "crates" && n >= 0 && n <= 10)
          h.woodCrates = n;
        else if (k == "recon" && n >= 0 && n <= 5)
          h.reconDevices = n;
        else if (k == "fuel" && n >= 1 && n <= 400)
          h.fuelCells = n;
        else if (k == "bombs" && n >= 0 && n <= 160)
          h.bombs = n;
        else if (k == "boxes23" && n >= 0 && n <= 60)
          h.boxes23mm = n;
        else if (k == "boxes762" && n >= 0 && n <= 60)
          h.boxes762mm = n;
        else if (k == "nohangaronstart" && (n == 0 || n == 1))
          h.noHangarOnStart = static_cast<uint8_t>(n);
        else if (k == "nohangaronland" && (n == 0 || n == 1))
          h.noHangarOnLand = static_cast<uint8_t>(n);
        else
          return fail("hangar field out of range or unknown: " + k + "=" + v);
      }
    } else if (key == "target1" || key == "target2" || key == "target3") {
      std::string message;
      // key[6] is the target's digit, so "target1" fills targets[0] and "target3" fills
      // targets[2].
      if (!ParseTarget(value, level.targets[static_cast<size_t>(key[6] - '1')], message)) return fail(message);
    } else {
      return fail("unknown key " + key);
    }
  }
  // BuildLandLine reads the first and last point, so at least one land point is required.
  if (out.landPoints.empty()) {
    error = "the level has no land: line";
    return false;
  }
  // Fuel is range-checked only when given. This check rejects a level whose hangar fuelCells is
  // still below 1 after all lines are read.
  if (out.level.hangar.fuelCells < 1) {
    error = "the hangar needs fuel=1..400";
    return false;
  }
  return true;
}

void BuildLandLine(const std::vector<std::pair<int, int>>& input, std::array<uint8_t, kLevelWidth>& landLine) {
  std::vector<std::pair<int, int>> points = input;
  // The sort is stable, so points with the same x keep their order in the source.
  std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (int x = 0; x < kLevelWidth; ++x) {
    double row;
    // Left of the first point and right of the last one, the row stays flat at that point's value.
    if (x <= points.front().first) {
      row = points.front().second;
    } else if (x >= points.back().first) {
      row = points.back().second;
    } else {
      size_t k = 1;
      while (points[k].first < x) ++k;
      const auto& a = points[k - 1];
      const auto& b = points[k];
      double t = b.first == a.first ? 1.0 : double(x - a.first) / (b.first - a.first);
      // Cosine easing makes slopes start and end flat. With points (0,100) and (100,200): x=50
      // gives t=0.5, which stays 0.5, so the row is 150; x=25 gives t=0.25, which becomes about
      // 0.146, so the row is about 114.6.
      t = (1 - std::cos(t * M_PI)) / 2;
      row = a.second + (b.second - a.second) * t;
    }
    // Rounds to the nearest row and clamps it into 0..255 before storing it as a byte.
    landLine[static_cast<size_t>(x)] = static_cast<uint8_t>(std::clamp(std::lround(row), 0L, 255L));
  }
}
