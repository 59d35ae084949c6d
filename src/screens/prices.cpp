/*
 * Parses the price list into a fixed table of 34 entries, and decides whether the aircraft may buy
 * an entry and how the purchase changes its balances, upgrade bits and values. The text is read in
 * sections opened by "section=" lines, and each "N=value" line after one fills entry N-1 as that
 * section directs. BuyUpgrade runs PurchaseBlock, then the caller's confirm, then PayAndInstall,
 * so nothing is paid until every check and the player agree. Entry i is installed when bit i of
 * upgradeBits is set, while prerequisites are stored as file keys one higher.
 */
#include "screens/prices.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/process_state.h"
#include "gfx/stream.h"
#include "res/image_files.h"

namespace {

// The number at the start of the text (blanks before it skipped), kept
// modulo 2^32 however long it is; 0 when there are no digits.
uint32_t LeadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  uint32_t value = 0;
  // For example " 42wp" gives 42 and "wp" gives 0; an all-blank text yields npos, which ends the
  // loop at once.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // Empty items are kept: "1,,2" gives three items with an empty middle one, and an empty text
    // gives one empty item.
    items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

void ReadPriceValue(TUpgradeEntry& entry, const std::string& value) {
  // Only the low byte of the number is kept, so 300 becomes 44.
  entry.price = static_cast<uint8_t>(LeadingNumber(value) & 0xFF);
  if (value.size() < 2) return;
  // The kind comes from the last two characters, case-sensitive; any other ending leaves the kind
  // as it was, WP by default.
  const std::string ending = value.substr(value.size() - 2);
  if (ending == "wp") entry.kind = kPointsWP;
  if (ending == "mp") entry.kind = kPointsMP;
  if (ending == "up") entry.kind = kPointsUP;
}

// The delta of a modification as a number; nothing when the text is not one.
std::optional<double> Delta(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // Infinities and NaN are rejected along with texts that do not start with a number.
  if (end == begin || !std::isfinite(value)) return std::nullopt;
  // Trailing blanks are allowed and anything else rejects the text: "2.5 " gives 2.5, "2.5x" gives
  // nothing.
  for (; *end; ++end)
    if (*end != ' ' && *end != '\t') return std::nullopt;
  return value;
}

// Bits outside 0..63 read as unset.
bool BitSet(int64_t bits, int bit) { return bit >= 0 && bit < 64 && ((static_cast<uint64_t>(bits) >> bit) & 1) != 0; }

// Whether adding the delta keeps the value in its field: a byte or 32-bit
// field would otherwise wrap round (255 aircraft plus one would be none).
bool ModificationFits(const TAircraftSpec& plane, const std::string& key, const std::string& deltaText) {
  const std::optional<double> delta = Delta(deltaText);
  const std::string before = GetSpecValue(plane, key);
  if (!delta || before.empty()) return true;  // such a modification changes nothing
  // Applies the delta to a copy and compares the stored result with the exact sum; a gap of a
  // whole unit or more means the field wrapped or clipped, as with a byte at 255 plus 1 reading
  // back 0.
  TAircraftSpec after = plane;
  AddSpecValue(after, key, *delta);
  const double expected = std::stod(before) + *delta;
  return std::abs(std::stod(GetSpecValue(after, key)) - expected) < 1.0;
}

}  // namespace

TUpgradeTable ParsePrices(const std::string& text, int* priceLines) {
  TUpgradeTable table;
  if (priceLines) *priceLines = 0;
  std::string section;
  TMemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  while (!stream.Eof()) {
    const std::string line = stream.ReadLine();
    if (line.empty() || line[0] == '\'') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    // Only the section name and value are lowered; keys keep their spaces, so "section =" does not
    // match.
    if (Lower(key) == "section") {
      section = Lower(value);
      continue;
    }
    const uint32_t number = LeadingNumber(key);
    // Key 1 fills entry 0; key 0 and keys above 34 are dropped, and lines before any section fill
    // nothing.
    if (number < 1 || number > kUpgradeEntries) continue;
    // A repeated key overwrites the earlier value of the same field.
    TUpgradeEntry& entry = table[number - 1];
    if (section == "price") {
      ReadPriceValue(entry, value);
      if (priceLines) ++*priceLines;
    } else if (section == "dependences") {
      const std::vector<std::string> items = SplitAtCommas(value);
      for (size_t j = 0; j < items.size() && j < 3; ++j)
        entry.requiresKeys[j] = static_cast<uint8_t>(LeadingNumber(items[j]) & 0xFF);
    } else if (section == "mods") {
      const std::vector<std::string> items = SplitAtCommas(value);
      for (size_t j = 0; j < items.size() && j < 4; ++j) entry.mods[j] = items[j];
    }
  }
  return table;
}

std::optional<TUpgradeTable> LoadPrices() {
  std::vector<uint8_t> bytes;
  const std::string path = ResourcePrefix + "data/prices.ini";
  if (!CanOpenFile(path) || !ReadWholeStream(path, bytes)) return std::nullopt;
  int priceLines = 0;
  TUpgradeTable table = ParsePrices(std::string(bytes.begin(), bytes.end()), &priceLines);
  // A file with no price section is refused in the same way as an empty one.
  if (priceLines == 0) return std::nullopt;
  return table;
}

bool DependenciesMet(int index, const TUpgradeTable& table, int64_t upgradeBits) {
  for (const uint8_t key : table[static_cast<size_t>(index)].requiresKeys) {
    // The first zero ends the list. Key k requires bit k-1, so key 5 needs entry 4.
    if (key == 0) return true;
    if (!BitSet(upgradeBits, key - 1)) return false;
  }
  return true;
}

TPurchaseBlock PurchaseBlock(int index, const TUpgradeTable& table, const TAircraftSpec& plane) {
  if (!DependenciesMet(index, table, plane.upgradeBits)) return TPurchaseBlock::kPrerequisites;
  // The extra-aircraft entry is never reported as installed, because it may be bought repeatedly.
  if (index != kExtraAircraftEntry && BitSet(plane.upgradeBits, index)) return TPurchaseBlock::kInstalled;
  const TUpgradeEntry& entry = table[static_cast<size_t>(index)];
  const int64_t up = plane.upBalance;
  // UP points count toward WP and MP prices: 10 WP and 5 UP afford a 15-point WP entry, while a UP
  // entry draws on UP alone.
  const int64_t funds = entry.kind == kPointsWP   ? plane.wpBalance + up
                        : entry.kind == kPointsMP ? plane.mpBalance + up
                                                  : up;
  if (funds < entry.price) return TPurchaseBlock::kFunds;
  if (!ModificationFits(plane, entry.mods[0], entry.mods[1]) || !ModificationFits(plane, entry.mods[2], entry.mods[3]))
    return TPurchaseBlock::kValueOutOfRange;
  return TPurchaseBlock::kNone;
}

void PayAndInstall(int index, const TUpgradeTable& table, TAircraftSpec& plane) {
  const TUpgradeEntry& entry = table[static_cast<size_t>(index)];
  // The entry's own kind pays first; UP points cover the rest.
  auto pay = [&](int32_t& balance) {
    // Price 15 against 10 WP leaves -5, so UP drops by 5 and WP is set to 0.
    balance -= entry.price;
    if (balance < 0) {
      plane.upBalance += balance;
      balance = 0;
    }
  };
  if (entry.kind == kPointsWP)
    pay(plane.wpBalance);
  else if (entry.kind == kPointsMP)
    pay(plane.mpBalance);
  else
    plane.upBalance -= entry.price;
  // An addition, not a bit set: the extra aircraft is bought again and again
  // and its repeated additions carry into bits nothing reads.
  plane.upgradeBits = static_cast<int64_t>(static_cast<uint64_t>(plane.upgradeBits) + (uint64_t{1} << index));
  for (int m = 0; m < 4; m += 2) {
    // A modification whose delta is not a number is skipped.
    if (const std::optional<double> delta = Delta(entry.mods[m + 1])) AddSpecValue(plane, entry.mods[m], *delta);
  }
}

bool BuyUpgrade(int index, const TUpgradeTable& table, TAircraftSpec& plane,
                const std::function<bool(int index)>& confirm) {
  // Out-of-range indices are refused before the table is read.
  if (index < 0 || index >= kUpgradeEntries) return false;
  if (PurchaseBlock(index, table, plane) != TPurchaseBlock::kNone) return false;
  if (!confirm(index)) return false;
  PayAndInstall(index, table, plane);
  return true;
}
