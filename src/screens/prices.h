#pragma once
// The upgrade price list and the purchase rules: what each of the 34 shop
// entries costs, which entries it needs first and which aircraft values it
// raises, read from "data/prices.ini"; and the point arithmetic of a
// purchase on the WP, MP and UP balances.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "profile/aircraft_spec.h"

constexpr int kUpgradeEntries = 34;
constexpr int kExtraAircraftEntry = 33;  // the one entry that can be bought again and again

enum TPointKind : uint8_t { kPointsWP = 0, kPointsMP = 1, kPointsUP = 2 };

struct TUpgradeEntry {
  uint8_t price = 0;
  uint8_t kind = kPointsWP;
  uint8_t requiresKeys[3] = {0, 0, 0};  // file keys (entry + 1) installed first; 0 ends the list
  std::string mods[4];                  // key 1, delta 1, key 2, delta 2
};
using TUpgradeTable = std::array<TUpgradeEntry, kUpgradeEntries>;

// The table from the text of a price list. Lines that cannot be understood,
// keys outside 1..34 and list items past the third prerequisite or the
// fourth modification are ignored. `priceLines` (when given) counts the
// price lines that described an entry.
TUpgradeTable ParsePrices(const std::string& text, int* priceLines = nullptr);
// Reads "data/prices.ini" through the resource prefix; nothing when the file
// cannot be read or names no price at all (an empty or damaged file would
// otherwise give every upgrade away).
std::optional<TUpgradeTable> LoadPrices();

// True when every prerequisite of the entry is installed in `upgradeBits`.
bool DependenciesMet(int index, const TUpgradeTable& table, int64_t upgradeBits);

// Why a purchase cannot be made, before the player is asked.
enum class TPurchaseBlock { kNone, kPrerequisites, kInstalled, kFunds, kValueOutOfRange };
TPurchaseBlock PurchaseBlock(int index, const TUpgradeTable& table, const TAircraftSpec& plane);

// Takes the price from the balances (UP points cover what the entry's own
// kind lacks), marks the entry installed and applies its modifications. The
// caller has checked PurchaseBlock.
void PayAndInstall(int index, const TUpgradeTable& table, TAircraftSpec& plane);

// One purchase attempt: refused without a question when PurchaseBlock says
// so, else `confirm(index)` asks the player; true when bought.
bool BuyUpgrade(int index, const TUpgradeTable& table, TAircraftSpec& plane,
                const std::function<bool(int index)>& confirm);
