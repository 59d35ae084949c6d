// The upgrade price list and every purchase from it must stay within the
// table and the aircraft record whatever the file holds.
#include <cstdint>
#include <string>

#include "screens/prices.h"
#include "screens/upgrade_shop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const TUpgradeTable table = ParsePrices(content);
  TAircraftSpec plane;
  plane.wpBalance = plane.mpBalance = plane.upBalance = 200;
  plane.SVX4 = 250;
  plane.FQ = 1;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kUpgradeEntries; ++i) {
      UpgradeInfoText(i, table[i]);
      BuyUpgrade(i, table, plane, [](int) { return true; });
      UpgradeLogLine(i, plane);
    }
  }
  return 0;
}
