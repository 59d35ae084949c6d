// The upgrade price list and the purchase rules: parsing, prerequisites, the
// point arithmetic, and the shipped price list against the aircraft table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "res/texts.h"
#include "screens/prices.h"
#include "screens/upgrade_shop.h"

namespace {

std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(VX4_TEST_DATA_DIR) + "/../../" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const auto kYes = [](int) { return true; };

TEST(PriceListTest, ReadsSectionsKindsListsAndOverwrites) {
  const TUpgradeTable table = ParsePrices(
      "' a comment: 1=99up\r\n"
      "SECTION=Price\r\n"
      "1=12mp\n"
      "2=7WP\n"          // capital suffix: the kind stays WP
      "3=5up\n3=9MP\n"   // a later line keeps the kind the earlier one set
      "4=300wp\n"        // price modulo 256
      "5=abc\n"          // no digits: price 0
      "35=4up\n0=4up\n"  // outside the table
      "no equals sign\n"
      "section=dependences\n"
      "6=5,9\n"
      "7=1, 2,3,4\n"  // blanks before a number are skipped; a fourth item is dropped
      "section=other\n"
      "1=99wp\n"  // unknown section: ignored
      "section=mods\n"
      "6=WLD,2,VH,0.1\n"
      "7=HPP,5,,\n"
      "8=WB,1,WLD,3,HPE,9\n");
  EXPECT_EQ(table[0].price, 12);
  EXPECT_EQ(table[0].kind, kPointsMP);
  EXPECT_EQ(table[1].kind, kPointsWP);
  EXPECT_EQ(table[2].price, 9);
  EXPECT_EQ(table[2].kind, kPointsUP);
  EXPECT_EQ(table[3].price, 300 % 256);
  EXPECT_EQ(table[4].price, 0);
  EXPECT_EQ(table[5].requiresKeys[0], 5);
  EXPECT_EQ(table[5].requiresKeys[1], 9);
  EXPECT_EQ(table[5].requiresKeys[2], 0);
  EXPECT_EQ(table[6].requiresKeys[1], 2);
  EXPECT_EQ(table[6].requiresKeys[2], 3);
  EXPECT_EQ(table[5].mods[0], "WLD");
  EXPECT_EQ(table[5].mods[3], "0.1");
  EXPECT_EQ(table[6].mods[1], "5");
  EXPECT_EQ(table[6].mods[2], "");
  EXPECT_EQ(table[7].mods[3], "3");
  for (int i = 8; i < kUpgradeEntries; ++i) EXPECT_EQ(table[i].price, 0) << i;
}

TEST(PriceListTest, DamagedTextGivesATableWithoutCrashing) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  const std::string cases[] = {"", garbage, "section=price\n99999999999999999999999wp=1=2\n1=\n1=w",
                               "section=dependences\n1=,,,,,,\n2=255,255,255\n", "section=mods\n1=,\n2=SVX4"};
  for (const std::string& text : cases) {
    const TUpgradeTable table = ParsePrices(text);
    TAircraftSpec plane;
    plane.wpBalance = 255;
    // Prerequisites past the 64 bits are never met, and buying anything
    // from such a table stays within the rules.
    for (int i = 0; i < kUpgradeEntries; ++i) BuyUpgrade(i, table, plane, kYes);
    EXPECT_GE(plane.wpBalance, 0);
  }
  EXPECT_FALSE(DependenciesMet(1, ParsePrices("section=dependences\n2=255\n"), -1));

  // Only price lines make a price list.
  int priceLines = -1;
  ParsePrices(garbage + "\nsection=mods\n1=WLD,9\nsection=price\n0=5wp\n", &priceLines);
  EXPECT_EQ(priceLines, 0);
  ParsePrices("section=price\n2=5wp\n34=x\n", &priceLines);
  EXPECT_EQ(priceLines, 2);
  // No archive is mounted here: the file is missing.
  EXPECT_FALSE(LoadPrices());
}

TEST(PurchaseTest, PrerequisitesMustAllBeInstalled) {
  const TUpgradeTable table = ParsePrices("section=dependences\n10=5,9\n11=1,2,3\n");
  struct Case {
    int index;
    int64_t bits;
    bool met;
  };
  const Case cases[] = {
      {9, 0, false},     {9, 1 << 4, false}, {9, 1 << 8, false}, {9, (1 << 4) | (1 << 8), true},
      {10, 0b11, false}, {10, 0b111, true},  {0, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(DependenciesMet(c.index, table, c.bits), c.met) << c.index << " " << c.bits;

  TAircraftSpec plane;
  plane.wpBalance = 50;
  int asked = 0;
  auto ask = [&](int) { return ++asked, true; };
  EXPECT_FALSE(BuyUpgrade(9, table, plane, ask));
  EXPECT_EQ(asked, 0);
  plane.upgradeBits = (1 << 4) | (1 << 8);
  EXPECT_TRUE(BuyUpgrade(9, table, plane, ask));
  EXPECT_EQ(plane.upgradeBits, (1 << 4) | (1 << 8) | (1 << 9));
}

TEST(PurchaseTest, PointArithmetic) {
  struct Case {
    const char* price;
    int wp, mp, up;
    bool bought;
    int wpAfter, mpAfter, upAfter;
  };
  const Case cases[] = {
      {"6wp", 2, 0, 5, true, 0, 0, 1},                                    // UP covers the lack of WP
      {"6wp", 2, 0, 3, false, 2, 0, 3},                                   // not enough even with UP
      {"6wp", 9, 4, 4, true, 3, 4, 4},                                    // WP first; UP untouched
      {"6mp", 9, 2, 5, true, 9, 0, 1},                                    // MP never touches WP
      {"6mp", 9, 2, 3, false, 9, 2, 3}, {"6up", 9, 9, 6, true, 9, 9, 0},  // UP never touches WP or MP
      {"6up", 9, 9, 5, false, 9, 9, 5}, {"0wp", 0, 0, 0, true, 0, 0, 0},  // a free entry can be bought
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " from " + std::to_string(c.wp) + "/" + std::to_string(c.mp) + "/" +
                 std::to_string(c.up));
    const TUpgradeTable table = ParsePrices(std::string("section=price\n1=") + c.price + "\n");
    TAircraftSpec plane;
    plane.wpBalance = c.wp;
    plane.mpBalance = c.mp;
    plane.upBalance = c.up;
    bool asked = false;
    EXPECT_EQ(BuyUpgrade(0, table, plane, [&](int) { return asked = true; }), c.bought);
    EXPECT_EQ(asked, c.bought) << "the question is asked only when the purchase can be made";
    EXPECT_EQ(plane.wpBalance, c.wpAfter);
    EXPECT_EQ(plane.mpBalance, c.mpAfter);
    EXPECT_EQ(plane.upBalance, c.upAfter);
  }
}

TEST(PurchaseTest, OneTimeEntriesOnceExtraAircraftAgainAndNoChangesNothing) {
  const TUpgradeTable table = ParsePrices("section=price\n1=2wp\n34=3wp\nsection=mods\n1=HPP,50\n34=SVX4,1\n");
  TAircraftSpec plane;
  plane.wpBalance = 20;
  plane.SVX4 = 2;
  EXPECT_FALSE(BuyUpgrade(0, table, plane, [](int) { return false; }));
  EXPECT_EQ(plane.wpBalance, 20);
  EXPECT_EQ(plane.upgradeBits, 0);

  EXPECT_TRUE(BuyUpgrade(0, table, plane, kYes));
  EXPECT_FALSE(BuyUpgrade(0, table, plane, kYes));
  EXPECT_EQ(plane.HPP, 50);
  EXPECT_EQ(plane.wpBalance, 18);

  EXPECT_TRUE(BuyUpgrade(kExtraAircraftEntry, table, plane, kYes));
  EXPECT_EQ(UpgradeLogLine(kExtraAircraftEntry, plane), "Buy new Vx4. Total:3 vx4");
  EXPECT_TRUE(BuyUpgrade(kExtraAircraftEntry, table, plane, kYes));
  EXPECT_EQ(UpgradeLogLine(kExtraAircraftEntry, plane), "Buy new Vx4. Total:4 vx4");
  EXPECT_EQ(plane.SVX4, 4);
  EXPECT_EQ(plane.wpBalance, 12);
  // Two additions of bit 33 carry into bit 34; entry 0 stays installed.
  EXPECT_EQ(plane.upgradeBits, 1 | (int64_t{1} << 34));
}

TEST(PurchaseTest, AValueThatWouldWrapRoundRefusesThePurchase) {
  const TUpgradeTable table = ParsePrices("section=mods\n34=SVX4,1\n1=WB,-1\n2=VH,0.5\n");
  TAircraftSpec plane;
  plane.SVX4 = 255;
  EXPECT_EQ(PurchaseBlock(kExtraAircraftEntry, table, plane), TPurchaseBlock::kValueOutOfRange);
  EXPECT_EQ(PurchaseBlock(0, table, plane), TPurchaseBlock::kValueOutOfRange);  // WB 0 - 1
  EXPECT_FALSE(BuyUpgrade(kExtraAircraftEntry, table, plane, kYes));
  EXPECT_EQ(plane.SVX4, 255);
  EXPECT_EQ(plane.upgradeBits, 0);
  EXPECT_TRUE(BuyUpgrade(1, table, plane, kYes));
  EXPECT_FLOAT_EQ(plane.VH, 0.5f);
}

TEST(UpgradeInfoTest, FillsTheValuesEachEntryShows) {
  const TUpgradeTable table =
      ParsePrices("section=mods\n1=WG23,1\n2=WLD,1\n5=WLD,2\n16=VH,0.4\n17=FQ,0.157\n25=HPP,50,HPE,10\n34=SVX4,1\n");
  struct Case {
    int index;
    const char* expected;
  };
  const Case cases[] = {{0, "a 1x15 b 1x15"}, {1, "a 1x30 b 1x30"}, {4, "a 2 b 2"}, {15, "a  b "},
                        {16, "a 15 b 15"},    {24, "a 50 b 10"},    {33, "a 1 b 1"}};
  for (const Case& c : cases) {
    texts[1 + c.index] = c.index == 24 ? "a %1 b %2" : "a %1 b %1";
    EXPECT_EQ(UpgradeInfoText(c.index, table[c.index]), c.expected) << c.index;
    texts[1 + c.index].clear();
  }
}

// A raise far beyond any integer (a fuzzer's find) or not a number is shown
// held to nine digits, never as a wrapped or undefined conversion.
TEST(UpgradeInfoTest, ValuesBeyondIntegersShowHeldToNineDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"3.3e18", "999999999"}, {"-3.3e18", "-999999999"}, {"1e308", "999999999"}, {"nan", "0"}};
  texts[17] = "%1";
  for (const auto& [delta, shown] : cases)
    EXPECT_EQ(UpgradeInfoText(16, ParsePrices(std::string("section=mods\n17=FQ,") + delta + "\n")[16]), shown) << delta;
  texts[17].clear();
}

// The shipped price list: every entry can be reached, buys change exactly
// the values it names, and the whole tree keeps the aircraft table valid.
TEST(ShippedPricesTest, EveryEntryChangesExactlyItsValuesAndTheTreeStaysValid) {
  const std::string prices = SourceFile("data/prices.ini");
  const std::string hardcore = SourceFile("data/HardcoreTTH.ini");
  ASSERT_FALSE(prices.empty());
  ASSERT_FALSE(hardcore.empty());
  const TUpgradeTable table = ParsePrices(prices);
  TAircraftSpec plane = ParseAircraftSpec(hardcore);
  plane.wpBalance = plane.mpBalance = plane.upBalance = 100000;

  // Buy in rounds until nothing more can be bought: all 33 must be installed.
  bool bought = true;
  while (bought) {
    bought = false;
    for (int i = 0; i < kExtraAircraftEntry; ++i) {
      if (PurchaseBlock(i, table, plane) != TPurchaseBlock::kNone) continue;
      const TAircraftSpec before = plane;
      ASSERT_TRUE(BuyUpgrade(i, table, plane, kYes));
      bought = true;
      const TUpgradeEntry& entry = table[i];
      EXPECT_GT(entry.price, 0) << i;
      for (const char* key : kAircraftSpecKeys) {
        double expected = std::stod(GetSpecValue(before, key));
        for (int m = 0; m < 4; m += 2)
          if (entry.mods[m] == key) expected += std::stod(entry.mods[m + 1]);
        EXPECT_NEAR(std::stod(GetSpecValue(plane, key)), expected, 1e-4) << "entry " << i << " key " << key;
      }
    }
  }
  EXPECT_EQ(plane.upgradeBits, (int64_t{1} << 33) - 1);
  EXPECT_GE(plane.WB, 4);
  EXPECT_LE(plane.WB, 10);
  EXPECT_LE(plane.WG23, 3);
  EXPECT_LE(plane.WG762, 3);
  EXPECT_NE(plane.FQ, 0);
  EXPECT_NE(plane.HPE, 0);

  const int reserve = plane.SVX4;
  ASSERT_TRUE(BuyUpgrade(kExtraAircraftEntry, table, plane, kYes));
  EXPECT_EQ(plane.SVX4, reserve + 1);
}

}  // namespace
