#pragma once
// Awards (medals) from "data/awards.ini": which campaign missions may grant
// them, their grades as consecutive bits of the player's award bits, and a
// prerequisite award bit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TAward {
  std::string name;
  std::array<uint8_t, 8> missions{};  // 0 = empty slot
  std::string file;                   // picture under "ui/Postfly/medals/"
  std::string info;                   // description, in markup
  std::string section;
  uint8_t check = 0;  // prerequisite award bit, 0 none
  int32_t max = 1;    // grades
  uint8_t id = 0;     // first award bit
};

// Reads "data/awards.ini" through the data prefix (file order); a missing
// file gives no awards.
std::vector<TAward> LoadAwards();
// The same from the file's lines.
std::vector<TAward> ParseAwards(const std::vector<std::string>& lines);

// The award granted at the end of campaign mission `mission`: the first
// award in file order listing the mission whose prerequisite is met and
// which has a grade left. Sets that grade's bit in `awardBits` when `grant`
// is set. Returns the award's index, or -1.
int GrantAward(const std::vector<TAward>& awards, int32_t mission, int64_t& awardBits, bool grant);

// The award with first bit `id`, or null.
const TAward* FindAward(const std::vector<TAward>& awards, int id);
