/*
 * Reads the awards file into TAward records and decides which award a finished campaign mission
 * grants. ParseAwards walks key=value lines through SplitIniLine, starting one award at each
 * "name" key and putting it in the list at its "info" key. GrantAward and FindAward then only
 * search that list. An award's grades are the bits id to id+max-1 of the player's 64-bit award
 * bits.
 */
#include "screens/awards.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "base/process_state.h"
#include "res/texts.h"
#include "screens/bonus.h"

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Text that strtol cannot read gives 0, which in a mission slot is the empty marker and in "check"
// means no prerequisite.
int32_t TrimmedInt(const std::string& value) {
  return static_cast<int32_t>(std::strtol(Trim(value).c_str(), nullptr, 10));
}

// Bits outside 0..63 read as unset, so no shift ever goes out of range.
bool BitSet(int64_t bits, int bit) { return bit >= 0 && bit < 64 && ((bits >> bit) & 1) != 0; }

}  // namespace

std::vector<TAward> LoadAwards() { return ParseAwards(LoadTextLines(DataPrefix + "data/awards.ini")); }

std::vector<TAward> ParseAwards(const std::vector<std::string>& lines) {
  std::vector<TAward> awards;
  std::string section;
  // The award being read; once listed (at its "info" line) it is changed in
  // the list, as later keys still belong to it.
  TAward pending;
  bool started = false;
  int listed = -1;
  int slot = 0;
  // Keys go to the pending award until it is listed, then to its copy in the list, so keys after
  // "info" still take effect.
  auto current = [&]() -> TAward& { return listed >= 0 ? awards[static_cast<size_t>(listed)] : pending; };
  for (const std::string& line : lines) {
    std::string key, value;
    if (!SplitIniLine(line, key, value)) continue;
    if (key == "section") {
      section = Trim(value);
      std::transform(section.begin(), section.end(), section.begin(), [](unsigned char c) { return std::tolower(c); });
      continue;
    }
    if (key == "name") {
      pending = TAward{};
      pending.name = value;
      pending.section = section;
      started = true;
      listed = -1;
      slot = 0;
      continue;
    }
    // Keys before the first "name" belong to no award and are dropped; an award that never reaches
    // an "info" line is never listed.
    if (!started) continue;
    TAward& award = current();
    if (key == "mission") {
      // Only an award's first eight "mission" keys fill slots; any further ones are ignored.
      if (slot < 8) award.missions[static_cast<size_t>(slot++)] = static_cast<uint8_t>(TrimmedInt(value));
    } else if (key == "file") {
      award.file = value;
    } else if (key == "info") {
      award.info = value;
      if (listed < 0) {
        awards.push_back(pending);
        listed = static_cast<int>(awards.size()) - 1;
      }
    } else if (key == "max") {
      award.max = TrimmedInt(value);
    } else if (key == "check") {
      award.check = static_cast<uint8_t>(TrimmedInt(value));
    } else if (key == "id") {
      award.id = static_cast<uint8_t>(TrimmedInt(value));
    }
  }
  return awards;
}

int GrantAward(const std::vector<TAward>& awards, int32_t mission, int64_t& awardBits, bool grant) {
  for (size_t i = 0; i < awards.size(); ++i) {
    const TAward& a = awards[i];
    // Missions are stored as bytes, so only 1..255 can match; mission 0 is refused because it
    // equals an empty slot.
    if (std::find(a.missions.begin(), a.missions.end(), mission) == a.missions.end() || mission == 0) continue;
    if (a.check != 0 && !BitSet(awardBits, a.check)) continue;
    // Example: with id 10 and max 3, and bits 10 and 11 already set, bit 12 is granted; with all
    // three set, the search moves on to the next award.
    for (int bit = a.id; bit < a.id + a.max && bit < 64; ++bit) {
      if (BitSet(awardBits, bit)) continue;
      if (grant) awardBits |= int64_t{1} << bit;
      return static_cast<int>(i);
    }
  }
  return -1;
}

const TAward* FindAward(const std::vector<TAward>& awards, int id) {
  for (const TAward& a : awards)
    if (a.id == id) return &a;
  return nullptr;
}
