/*
 * Parses the two readable campaign sources: a stage table of six |-separated cells per mission,
 * and a map of keyword-led records for towns, countries, front rows, front keys and sea, river and
 * border lines. Both readers skip blank and #-led lines and stop at the first bad line with a
 * "path:line: ..." message. ReadMapSource sorts front keys by stage, which FrontAt relies on when
 * it picks the keys around a stage and interpolates each front row's x between them.
 */
#include "campaign_table.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// getline drops a trailing empty piece, so "a|b|" gives two cells, and an empty string gives none,
// which makes an empty target cell mean no targets, like "-".
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) parts.push_back(Trim(part));
  return parts;
}

bool ParsePoints(std::istringstream& in, std::vector<std::pair<int, int>>& points) {
  std::string word;
  while (in >> word) {
    int x = 0, y = 0;
    char comma = 0;
    std::istringstream p(word);
    // Each point is one word "x,y"; "10, 20" splits into "10," and "20" and fails.
    if (!(p >> x >> comma >> y) || comma != ',') return false;
    points.emplace_back(x, y);
  }
  return points.size() >= 2;
}

}  // namespace

bool ReadStageTable(const std::string& path, std::vector<TStageMission>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells = Split(line, '|');
    auto fail = [&](const std::string& why) {
      error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (cells.size() != 6) return fail("expected 6 cells separated by |");
    TStageMission m;
    m.line = number;
    try {
      // stoi takes a leading number and ignores the rest, so "7a" reads as stage 7; only text with
      // no leading number throws.
      m.stage = std::stoi(cells[0]);
    } catch (...) {
      return fail("bad stage number");
    }
    if (m.stage < 1 || m.stage > 48) return fail("stage outside 1..48");
    m.level = cells[1];
    m.town = cells[2];
    m.terrain = cells[3];
    if (cells[4] != "-") m.targets = Split(cells[4], '+');
    if (m.targets.size() > 3) return fail("more than three targets");
    m.title = cells[5];
    out.push_back(m);
  }
  return true;
}

bool ReadMapSource(const std::string& path, TMapSource& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    bool ok = true;
    if (kind == "town" || kind == "country") {
      std::string name;
      TTown t;
      ok = static_cast<bool>(words >> name >> t.x >> t.y);
      if (kind == "town")
        out.towns[name] = t;
      else
        out.countries.emplace_back(name, t);
    } else if (kind == "FRONTROWS") {
      int y = 0;
      while (words >> y) out.frontRows.push_back(y);
      ok = out.frontRows.size() >= 2;
    } else if (kind == "front") {
      TFrontKey key;
      words >> key.stage;
      int x = 0;
      while (words >> x) key.xs.push_back(x);
      // FRONTROWS must come before any front line: each key needs exactly one x per row known so
      // far.
      ok = key.xs.size() == out.frontRows.size() && !out.frontRows.empty();
      out.fronts.push_back(key);
    } else if (kind == "sea" || kind == "river" || kind == "border") {
      std::vector<std::pair<int, int>> points;
      ok = ParsePoints(words, points);
      (kind == "sea" ? out.seas : kind == "river" ? out.rivers : out.borders).push_back(points);
    } else {
      ok = false;
    }
    if (!ok) {
      error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  std::sort(out.fronts.begin(), out.fronts.end(),
            [](const TFrontKey& a, const TFrontKey& b) { return a.stage < b.stage; });
  if (out.fronts.empty()) {
    error = path + ": no front line";
    return false;
  }
  return true;
}

std::vector<int> FrontAt(const TMapSource& map, int stage) {
  const TFrontKey* before = &map.fronts.front();
  const TFrontKey* after = &map.fronts.back();
  for (const TFrontKey& key : map.fronts) {
    if (key.stage <= stage) before = &key;
    if (key.stage >= stage) {
      after = &key;
      break;
    }
  }
  std::vector<int> xs(before->xs.size());
  // Before the first key or after the last, before and after are the same key and t is 0, so that
  // key is copied; keys at stages 1 {2000} and 10 {3000} give stage 4 t = 1/3 and, truncated, x
  // 2333.
  const double t = after->stage == before->stage ? 0.0 : double(stage - before->stage) / (after->stage - before->stage);
  for (size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<int>(before->xs[i] + t * (after->xs[i] - before->xs[i]));
  return xs;
}
