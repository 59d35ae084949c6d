/*
 * Reads the bonus file's key=value lines into TBonus entries and pays a rating line from them.
 * Parse keeps one entry open per name: a "keyvalue" sets its threshold, and a "bonus" completes
 * it, pushes it and closes it. The next keyvalue or bonus under the same name therefore starts a
 * fresh entry without a threshold. Apply scans the entries in file order and adds their amounts to
 * the WP, MP or UP counter.
 */
#include "screens/bonus.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/process_state.h"
#include "gfx/render.h"
#include "res/texts.h"

namespace {

// The leading integer of `text` (sign allowed, spaces skipped), 0 when none.
int32_t LeadingInt(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

// The kind comes from the last two characters in any case: "40MP" is MP, "40up" is UP, and "40" or
// any other ending is WP.
uint8_t KindFromSuffix(const std::string& value) {
  std::string suffix = value.size() >= 2 ? value.substr(value.size() - 2) : value;
  std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
  if (suffix == "mp") return kPointsMP;
  if (suffix == "up") return kPointsUP;
  return kPointsWP;
}

}  // namespace

TPointColour PointColour(uint8_t kind) {
  switch (kind) {
    case kPointsMP:
      return {88, 197, 76};
    case kPointsUP:
      return {255, 255, 255};
    default:
      return {255, 116, 79};
  }
}

bool SplitIniLine(const std::string& line, std::string& key, std::string& value) {
  // Lines that start with an apostrophe are comments.
  if (line.empty() || line[0] == '\'') return false;
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = line.substr(0, eq);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  value = line.substr(eq + 1);
  return true;
}

void TBonusTable::Load() { Parse(LoadTextLines(DataPrefix + "data/bonus.ini")); }

void TBonusTable::Parse(const std::vector<std::string>& lines) {
  entries_.clear();
  std::string name;
  bool haveName = false;
  bool open = false;
  TBonus entry;
  for (const std::string& line : lines) {
    std::string key, value;
    if (!SplitIniLine(line, key, value)) continue;
    // Example: name=Speed, keyvalue=300, bonus=50, bonus=5mp gives the entries (300, 50, WP) and
    // (-1, 5, MP).
    if (key == "name") {
      name = value;
      haveName = true;
      entry = TBonus{name};
      open = true;
    } else if (key == "keyvalue" && haveName) {
      // When a zero threshold is skipped, the entry keeps its earlier threshold, which is -1 for a
      // fresh one.
      const int32_t threshold = LeadingInt(value);
      if (threshold == 0) continue;  // a threshold of 0 cannot be given
      if (!open) entry = TBonus{name};
      open = true;
      entry.keyValue = threshold;
    } else if (key == "bonus" && haveName) {
      if (!open) entry = TBonus{name};
      open = true;
      // A zero amount pays nothing and closes nothing.
      const int32_t amount = LeadingInt(value);
      if (amount == 0) continue;
      entry.amount = amount;
      entry.kind = KindFromSuffix(value);
      // A copy is pushed, so the same local entry can be reused for the name's next line.
      entries_.push_back(entry);
      open = false;
    }
  }
}

std::string TBonusTable::Apply(const std::string& name, double x, bool higherIsBetter, int32_t& wp, int32_t& mp,
                               int32_t& up) {
  tier = 0;
  lastKind = 0;
  std::string paid;
  auto pay = [&](const TBonus& e) {
    int32_t& counter = e.kind == kPointsMP ? mp : e.kind == kPointsUP ? up : wp;
    // Example: wp at 10 and an amount of -30 leave wp at 0.
    counter = std::max(counter + e.amount, 0);
    const TPointColour c = PointColour(e.kind);
    SetColor(c.r, c.g, c.b);
    lastKind = e.kind;
    return e.amount > 0 ? "+" + std::to_string(e.amount) : std::to_string(e.amount);
  };
  for (const TBonus& e : entries_) {
    if (e.name != name) continue;
    if (e.keyValue >= 0) {
      ++tier;
      const bool reached = higherIsBetter ? x >= e.keyValue : x <= e.keyValue;
      // Returning here means that unconditional entries listed after the paying tier are never
      // paid.
      if (reached) return pay(e);
    } else {
      paid = pay(e);
    }
  }
  // When no tier is reached, tier reads 0 again and the result is the last unconditional amount,
  // or "" when there was none.
  tier = 0;
  return paid;
}
