// Composes the campaign from data/campaign:
//   vx4gen_campaign STAGES MAP LEVEL_SOURCE_FOLDER RESOURCE_FOLDER
// writes data\main.cmp into the resource folder and, for every mission whose
// level is not one of the hand-made ones, a level source <level>.txt into
// the level source folder (compiled afterwards by vx4gen_levels). A level is
// composed from its parameters: the season of its month, the terrain shape,
// the enemy's defences growing with the stage, the target kinds, our own
// units and the hangar stock.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_table.h"
#include "screens/campaign_writer.h"

namespace {

// A small deterministic generator, seeded per level.
class TDice {
 public:
  // Folds the seed string into the state with a multiply by 31 per byte, so the same level name
  // always yields the same draws and a rerun composes the same level.
  explicit TDice(const std::string& seed) {
    for (char c : seed) state_ = state_ * 31 + static_cast<unsigned char>(c);
  }
  int Next(int lo, int hi) {  // lo..hi inclusive
    // One 64-bit linear congruential step that wraps modulo 2^64; only bits 33 and up feed the
    // modulo, since the low bits of such a generator repeat with short periods. hi must be at
    // least lo.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + static_cast<int>((state_ >> 33) % static_cast<unsigned long long>(hi - lo + 1));
  }

 private:
  unsigned long long state_ = 88172645463325252ULL;
};

enum class TSeason { Summer, Winter, Mud };

TSeason SeasonOf(int stage) {
  // Stage 1 is June and each stage a month later: stage 8 gives (8 + 4) % 12 = 0, January, and
  // Winter; stage 10 gives March, Mud.
  const int month = (stage + 4) % 12;  // 0 = January
  if (month == 11 || month <= 1) return TSeason::Winter;
  if (month == 2 || month == 3 || month == 9 || month == 10) return TSeason::Mud;
  return TSeason::Summer;
}

// The terrain features a level is built around.
struct TShape {
  // Each pair is (x, row) and goes out as "x:row" on the land line; generic points sit at row 100
  // and feature points at 104, 110, 190 or 192.
  std::vector<std::pair<int, int>> land;  // control points
  int water = 0;                          // 0: no water line
  int riverX = -1;                        // centre of the river gap (bridge place)
  int shipFrom = -1, shipTo = -1;         // open water for boats
  std::vector<int> slots;                 // places for target clusters
  std::vector<std::pair<int, int>> wet;   // x ranges under water
};

// A 40-unit margin counts the banks too: the river range 2640..2960 makes 2600..3000 wet.
bool Wet(const TShape& shape, int x) {
  for (auto [a, b] : shape.wet)
    if (x >= a - 40 && x <= b + 40) return true;
  return false;
}

// `forwardAirfield`: the last slot holds our forward airfield, whose strip
// needs level ground along its whole length.
TShape MakeShape(const std::string& terrain, bool forwardAirfield, TDice& dice) {
  TShape s;
  // River, lake and coast get the same ±10 roll as any other terrain name; only hills (±34) and
  // steppe (±5) differ.
  int amplitude = terrain == "hills" ? 34 : terrain == "steppe" ? 5 : 10;
  int landEnd = 6143;
  if (terrain == "river") {
    s.riverX = 2800;
    s.water = 34;
    s.wet = {{2640, 2960}};
    s.slots = {3450, 4300, 5200};
  } else if (terrain == "lake") {
    s.water = 34;
    s.wet = {{3640, 4260}};
    s.shipFrom = 3720;
    s.shipTo = 4180;
    s.slots = {2600, 4750, 5450};
  } else if (terrain == "coast") {
    s.water = 40;
    // Random ground stops short of the coast, whose sea bed points 4960:190 and 6143:190 are added
    // below.
    landEnd = 4860;
    s.wet = {{4960, 6300}};
    s.shipFrom = 5100;
    s.shipTo = 5950;
    s.slots = {2600, 3450, 4300};
  } else {
    s.slots = {2700, 3600, 4500, 5300};
  }
  // Rolling ground, flat at home and under every cluster.
  for (int x = 0; x <= landEnd; x += 300) {
    bool flat = x <= 1200;
    for (int slot : s.slots)
      if (std::abs(x - slot) <= 220) flat = true;
    // Matches the gun that the landing target places 460 past the strip.
    if (forwardAirfield && std::abs(x - s.slots.back()) <= 460) flat = true;
    for (auto [a, b] : s.wet)
      if (x >= a - 200 && x <= b + 200) flat = true;
    // Steps of 300 give 21 points, 0..6000, or 17 up to 4800 on the coast; only points not made
    // flat draw from the dice, so changing the flatness rules shifts every later draw, scenery
    // included.
    s.land.emplace_back(x, flat ? 100 : 100 + dice.Next(-amplitude, amplitude));
  }
  if (terrain == "river") {
    for (auto p : {std::pair{2560, 110}, {2600, 110}, {2640, 192}, {2960, 192}, {3000, 110}, {3040, 110}})
      s.land.push_back(p);
  } else if (terrain == "lake") {
    for (auto p : {std::pair{3560, 104}, {3640, 192}, {4260, 192}, {4340, 104}}) s.land.push_back(p);
  } else if (terrain == "coast") {
    s.land.emplace_back(4960, 190);
    s.land.emplace_back(6143, 190);
  }
  std::sort(s.land.begin(), s.land.end());
  // Drop generic points inside the features so they keep their shape.
  std::vector<std::pair<int, int>> kept;
  // Points within 100 of a wet range are dropped unless their row is a feature row: on the river,
  // generic 2700:100 and 3000:100 go while 2560:110 and 3000:110 stay.
  for (auto p : s.land) {
    bool inside = false;
    for (auto [a, b] : s.wet)
      if (p.first > a - 100 && p.first < b + 100 && p.second != 192 && p.second != 190 && p.second != 110 &&
          p.second != 104)
        inside = true;
    if (!inside) kept.push_back(p);
  }
  s.land = kept;
  return s;
}

// Composes one mission's level source: the constructor builds the shape from the first dice draws,
// the Add methods append unit lines to units and collect target lines, descriptions and hangar
// extras, and Source assembles the text. Source appends to this state, so call it once per
// composer; m is a reference and must outlive the composer.
struct TComposer {
  const TStageMission& m;
  TShape shape;
  TDice dice;
  std::ostringstream units;
  std::vector<std::string> targetLines;
  std::vector<std::string> descriptions;
  // The stage table allows at most three targets, so group letters stay within A..C.
  int nextGroup = 0;  // letters A.. for target groups
  size_t nextSlot = 0;
  int crates = 0, recon = 0, bombsExtra = 0;
  bool landing = false;
  int error = 0;
  std::string fault;

  explicit TComposer(const TStageMission& mission) : m(mission), shape(), dice(mission.level) {
    const bool forwardAirfield =
        std::find(mission.targets.begin(), mission.targets.end(), "landing") != mission.targets.end();
    shape = MakeShape(mission.terrain, forwardAirfield, dice);
  }

  char Group() { return static_cast<char>('A' + nextGroup++); }
  // Slots are handed out left to right; with none left it records a fault and reuses the last slot
  // so composing can go on, and main rejects the level once Source returns.
  int Slot() {
    if (nextSlot >= shape.slots.size()) {
      fault = "no room for another target";
      return shape.slots.back();
    }
    return shape.slots[nextSlot++];
  }
  void Unit(const std::string& def, int x, const std::string& y, int dir, const std::string& extra = "") {
    // Writes "unit <def>.obj x y dir", with y the text given, a number such as "652" or a word
    // such as ground or water, and any extra fields after a space.
    units << "unit " << def << ".obj " << x << " " << y << " " << dir << (extra.empty() ? "" : " " + extra) << "\n";
  }
  void Target(const std::string& fields, const std::string& text) {
    // Targets are numbered target1, target2 and so on in the order added, and their texts become
    // the description lines.
    targetLines.push_back("target" + std::to_string(targetLines.size() + 1) + ": " + fields + " text=" + text);
    descriptions.push_back(text);
  }

  void AddTarget(const std::string& kind) {
    const int stage = m.stage;
    units << "\n# " << kind << "\n";
    if (kind == "train") {
      const int x = Slot() - 400;
      const char g = Group();
      Unit("gtruck", x - 60, "ground", -1, std::string("ai=disabled group=") + g);
      Unit("gtruck", x + 60, "ground", -1, std::string("ai=disabled group=") + g);
      Unit("barrels", x + 130, "ground", 1);
      Target(std::string("kind=destroy group=") + g + " count=2 outcome=success",
             "Destroy the two lorries behind the enemy line");
    } else if (kind == "tanks") {
      const int x = Slot();
      const char g = Group();
      // Two tanks up to stage 19, three for 20..39, four from 40; stages stop at 48, so n never
      // passes four and the word list below covers it.
      const int n = 2 + stage / 20;
      for (int i = 0; i < n; ++i) {
        std::string ai =
            i == 0 ? "ai=patrol from=" + std::to_string(x - 250) + " to=" + std::to_string(x + 250) : "ai=keep";
        // Tanks spread 100 apart around x: n = 3 gives x - 100, x, x + 100; from stage 30 every
        // second one is an atank.
        Unit(stage >= 30 && i % 2 ? "atank" : "gtank", x - 100 * (n - 1) / 2 + 100 * i, "ground", -1,
             ai + " group=" + g);
      }
      Target("kind=destroy group=" + std::string(1, g) + " count=" + std::to_string(n) + " outcome=success",
             std::string("Destroy the ") +
                 (n == 2   ? "two"
                  : n == 3 ? "three"
                           : "four") +
                 " tanks near " + m.town);
      // Hard targets add bombs to the hangar: 10 for tanks or depots, 20 for a bridge or bunkers,
      // on top of the base 40.
      bombsExtra += 10;
    } else if (kind == "trucks") {
      const int x = Slot();
      const char g = Group();
      Unit("gtruck", x - 150, "ground", -1,
           std::string("ai=patrol from=") + std::to_string(x - 350) + " to=" + std::to_string(x + 200) + " group=" + g);
      Unit("gtruck", x - 50, "ground", -1, std::string("ai=keep group=") + g);
      Unit("gcar", x + 60, "ground", -1, std::string("ai=keep group=") + g);
      Unit("gtruck", x + 160, "ground", -1, std::string("ai=disabled group=") + g);
      Target("kind=destroy group=" + std::string(1, g) + " count=3 outcome=success",
             "Break up the supply column: three of its vehicles");
    } else if (kind == "depot") {
      const int x = Slot();
      const char g = Group();
      Unit("gdepot", x - 80, "ground", -1, std::string("group=") + g);
      Unit("barrels", x + 10, "ground", 1);
      Unit("gdepot", x + 90, "ground", -1, std::string("group=") + g);
      Target("kind=destroy group=" + std::string(1, g) + " count=2 outcome=success", "Destroy both supply depots");
      bombsExtra += 10;
    } else if (kind == "hq") {
      const int x = Slot();
      const char g = Group();
      Unit("house", x - 120, "ground", 1);
      Unit("ghq", x, "ground", -1, std::string("group=") + g);
      Unit("gflag", x + 70, "ground", 1);
      Unit("gsoldier", x + 110, "ground", -1, "ai=keep");
      Target("kind=destroy group=" + std::string(1, g) + " count=1 outcome=success", "Destroy the enemy headquarters");
    } else if (kind == "bridge") {
      // Only the river terrain sets riverX; the fault stops the level in main.
      if (shape.riverX < 0) {
        fault = "a bridge needs the river terrain";
        return;
      }
      const char g = Group();
      Unit("bridge", shape.riverX, "652", 1, std::string("group=") + g);
      Unit("gtruck", shape.riverX + 60, "ground", -1, "ai=disabled");
      Target("kind=destroy group=" + std::string(1, g) + " count=1 outcome=success",
             "Destroy the bridge over the river");
      bombsExtra += 20;
    } else if (kind == "bunkers") {
      const int x = Slot();
      const char g = Group();
      Unit("gbunker", x - 90, "ground", -1, std::string("group=") + g);
      Unit("gsoldier", x, "ground", -1, "ai=keep");
      Unit("gbunker", x + 90, "ground", -1, std::string("group=") + g);
      Target("kind=destroy group=" + std::string(1, g) + " count=2 outcome=success", "Destroy the two bunkers");
      bombsExtra += 20;
    } else if (kind == "flak") {
      const int x = Slot();
      const char g = Group();
      Unit("gflak", x - 70, "ground", -1, std::string("ai=keep group=") + g);
      Unit("gflak", x + 70, "ground", -1, std::string("ai=keep group=") + g);
      Target("kind=destroy group=" + std::string(1, g) + " count=2 outcome=success", "Silence the two flak batteries");
    } else if (kind == "ships") {
      if (shape.shipFrom < 0) {
        fault = "ships need the coast or the lake";
        return;
      }
      const char g = Group();
      const int a = shape.shipFrom, b = shape.shipTo;
      // Boats spread over the open water at quarters: on the lake 3720..4180 the barges sit at
      // 3835 and 3950 and the boat, not in the group, at 4065.
      Unit("gbarge", a + (b - a) / 4, "water", -1, std::string("ai=disabled group=") + g);
      Unit("gbarge", a + (b - a) / 2, "water", -1,
           std::string("ai=patrol from=") + std::to_string(a) + " to=" + std::to_string(b) + " group=" + g);
      Unit("gboat", a + 3 * (b - a) / 4, "water", -1,
           std::string("ai=patrol from=") + std::to_string(a) + " to=" + std::to_string(b));
      Target("kind=destroy group=" + std::string(1, g) + " count=2 outcome=success", "Sink the two supply barges");
    } else if (kind == "bombers") {
      const char g = Group();
      Unit("gbomber", 6000, "230", -1, std::string("ai=bomber appear=right delay=20 tx=1200 ty=560 fire=1 group=") + g);
      Unit("gbomber", 6000, "200", -1, std::string("ai=bomber appear=right delay=70 tx=900 ty=560 fire=1 group=") + g);
      Target("kind=destroy group=" + std::string(1, g) + " count=2 outcome=success", "Shoot down two enemy bombers");
    } else if (kind == "recon") {
      const int x = Slot();
      const char g = Group();
      Unit("gbunker", x - 100, "ground", -1, std::string("group=") + g);
      Unit("gsoldier", x - 20, "ground", -1, "ai=keep");
      Unit("gdepot", x + 90, "ground", -1, std::string("group=") + g);
      Target("kind=recon group=" + std::string(1, g) + " count=2 outcome=success",
             "Photograph the bunker and the depot");
      // Stocks the hangar with recon=3 for a target that counts two.
      recon = 3;
    } else if (kind == "supply") {
      const int x = Slot();
      Unit("ruin", x - 120, "ground", 1);
      Unit("rsoldier", x - 60, "ground", 1, "ai=keep");
      Unit("campfire", x, "ground", 1);
      Unit("WoodBox1", x + 40, "ground", 1);
      Unit("rsoldier", x + 80, "ground", 1, "ai=keep");
      Target("kind=supply count=2 radius=160 point=" + std::to_string(x) + ",540 outcome=success",
             "Drop two crates on our troops by the camp fire");
      crates = 4;
    } else if (kind == "defend") {
      const char g = Group();
      // The bombers' target=900 refers to this headquarters' id=900; change both together.
      Unit("rhq", 1500, "ground", 1, std::string("id=900 group=") + g);
      Unit("rflag", 1560, "ground", 1);
      Unit("gbomber", 6000, "220", -1, "ai=bomber appear=right delay=30 tx=1500 ty=560 target=900 fire=1");
      Unit("gbomber", 6000, "250", -1, "ai=bomber appear=right delay=110 tx=1500 ty=560 target=900 fire=1");
      Target("kind=defence group=" + std::string(1, g) + " count=1 end=300 outcome=success",
             "Keep our headquarters standing for five minutes");
    } else if (kind == "noloss") {
      Target("kind=noloss outcome=success", "Bring every aircraft home");
    } else if (kind == "landing") {
      // Takes the last slot, which MakeShape flattened ±460 because the constructor saw landing in
      // the targets, and removes it so no later target or the scenery's cluster check uses it.
      const int x = shape.slots.back();
      shape.slots.pop_back();
      Unit("rairfield", x, "ground", -1);
      Unit("raamg", x + 460, "ground", 1, "ai=keep");
      Target("kind=landing outcome=success", "Land at the forward airfield");
      landing = true;
    } else {
      // Unknown kinds only set the fault; main reports it with the stage table line.
      fault = "unknown target kind " + kind;
    }
  }

  // Flak, machine guns, soldiers and fighters: more of them as the war goes on.
  void AddDefences() {
    const int stage = m.stage;
    // Each count grows in steps from its first stage: flak 1 at stage 2, 2 at 11, 6 from 47; guns
    // and fighters follow the same pattern with their own start, step and cap, soldiers have no
    // cap. Source repeats the flak and fighter formulas, so change both.
    const int flak = stage >= 2 ? std::min(6, 1 + (stage - 2) / 9) : 0;
    const int guns = stage >= 4 ? std::min(5, 1 + (stage - 4) / 10) : 0;
    const int soldiers = stage >= 2 ? 2 + stage / 10 : 0;
    const int fighters = stage >= 5 ? std::min(4, 1 + (stage - 5) / 14) : 0;
    units << "\n# defences\n";
    auto place = [&](int i, int n, int offset) {
      // Splits 2300..5700 into n bands and takes each band's centre: n = 2 gives 3150 and 4850
      // before the offset; wet places step right by 120 and the result is capped at 5900.
      int x = 2300 + (2 * i + 1) * 3400 / (2 * n) + offset;
      while (Wet(shape, x)) x += 120;
      return std::min(x, 5900);
    };
    for (int i = 0; i < flak; ++i) Unit("gflak", place(i, flak, 140), "ground", -1, "ai=keep");
    for (int i = 0; i < guns; ++i) Unit("gaamg", place(i, guns, -160), "ground", -1, "ai=keep");
    // Even soldiers patrol between their band's centre -90 and +150, around their own spot at +30;
    // odd ones keep.
    for (int i = 0; i < soldiers; ++i)
      Unit("gsoldier", place(i, soldiers, 30), "ground", -1,
           i % 2 ? "ai=keep"
                 : "ai=patrol from=" + std::to_string(place(i, soldiers, -90)) +
                       " to=" + std::to_string(place(i, soldiers, 150)));
    // Fighters enter from the right one above another, at 260, 280 and up, with delays 45, 105,
    // 165, 225.
    for (int i = 0; i < fighters; ++i)
      Unit("gfighter", 6000, std::to_string(260 + 20 * i), -1,
           "ai=fighter appear=right delay=" + std::to_string(45 + 60 * i) + " patrol=2400,200,5400,330 fire=1");
  }

  void AddFriends() {
    const int stage = m.stage;
    units << "\n# our side\n";
    Unit("rairfield", 460, "ground", 1);
    // Our defences thicken with stage: soldiers from 2, a machine gun from 3, flak from 6, a truck
    // from 9 that becomes a tank at 25.
    if (stage >= 3) Unit("raamg", 920, "ground", 1, "ai=keep");
    if (stage >= 6) Unit("rflak", 980, "ground", 1, "ai=keep");
    Unit("rflag", 1100, "ground", 1);
    if (stage >= 2) {
      Unit("rsoldier", 1760, "ground", 1, "ai=keep");
      Unit("rsoldier", 1800, "ground", 1, "ai=keep");
    }
    if (stage >= 9) Unit(stage >= 25 ? "rtank" : "rtruck", 1900, "ground", 1, "ai=keep");
    // A friendly fighter on stages 9, 12, 15 and every third after.
    if (stage >= 9 && stage % 3 == 0)
      Unit("rfighter", 300, "260", 1, "ai=fighter appear=left delay=40 patrol=1500,200,4500,320 fire=1");
  }

  void AddScenery(TSeason season) {
    units << "\n# scenery\n";
    const bool steppe = m.terrain == "steppe";
    const char* plants[] = {"pine", "tree", "bush", "grass"};
    // Each step draws the next gap of 260..420, and each plant placed takes one draw more, so the
    // sequence depends on where clusters and water lie.
    for (int x = 150; x < 6000; x += dice.Next(260, 420)) {
      if (Wet(shape, x) || x < 880) continue;  // not on the water or the runway
      bool nearCluster = false;
      for (int slot : shape.slots)
        if (std::abs(x - slot) < 200) nearCluster = true;
      if (nearCluster) continue;
      const char* plant = steppe ? (dice.Next(0, 1) ? "grass" : "bush") : plants[dice.Next(0, 3)];
      if (season == TSeason::Winter && std::string(plant) == "grass") plant = "bush";
      Unit(plant, x, "ground", 1);
    }
    // Every level but the steppe gets one izba or windmill at 1350.
    if (!steppe) Unit(dice.Next(0, 1) ? "izba" : "windmill", 1350, "ground", 1);
  }

  std::string Source() {
    const TSeason season = SeasonOf(m.stage);
    // Winter replaces all three pictures, mud only the sky, and the steppe's desert set applies
    // only in summer.
    std::string sky = "summer.png", back = "hills.png", pattern = "grass.png";
    if (season == TSeason::Winter) {
      sky = "winter.png", back = "snowhills.png", pattern = "snow.png";
    } else if (season == TSeason::Mud) {
      sky = "dusk.png";
    } else if (m.terrain == "steppe") {
      sky = "desert.png", back = "dunes.png", pattern = "sand.png";
    }
    AddFriends();  // first: the player starts from the first airfield
    for (const std::string& kind : m.targets) AddTarget(kind);
    AddDefences();
    AddScenery(season);

    std::ostringstream out;
    out << "# Stage " << m.stage << " of the campaign, composed by vx4gen_campaign from data/campaign/stages.txt.\n";
    out << "title: " << m.title << "\n";
    std::string description = "Near " + m.town + ".";
    for (const std::string& d : descriptions) description += "\\n- " + d + ".";
    out << "description: " << description << "\n";
    // Same formulas as AddDefences, so the recon text counts the units actually placed.
    const int flak = m.stage >= 2 ? std::min(6, 1 + (m.stage - 2) / 9) : 0;
    const int fighters = m.stage >= 5 ? std::min(4, 1 + (m.stage - 5) / 14) : 0;
    std::string reconText = flak == 0
                                ? "No flak reported in the area."
                                : std::to_string(flak) + " flak batter" + (flak == 1 ? "y" : "ies") + " reported.";
    if (fighters) reconText += "\\nEnemy fighters expected: " + std::to_string(fighters) + ".";
    if (landing) reconText += "\\nOur forward airfield lies at the far end of the sector.";
    out << "recon: " << reconText << "\n";
    out << "sky: " << sky << "\nback: " << back << "\npattern: " << pattern << "\n";
    if (season == TSeason::Winter) out << "winter: 1\n";
    if (shape.water) out << "water: " << shape.water << "\n";
    out << "land:";
    for (auto [x, row] : shape.land) out << " " << x << ":" << row;
    out << "\n";
    // Stock grows with targets and stage: stage 10 with two targets gets fuel 180 + 40 + 20 = 240
    // and 25 each of boxes23 and boxes762.
    out << "hangar: crates=" << crates << " recon=" << recon
        << " fuel=" << (180 + 20 * static_cast<int>(m.targets.size()) + 2 * m.stage) << " bombs=" << (40 + bombsExtra)
        << " boxes23=" << (20 + m.stage / 2) << " boxes762=" << (20 + m.stage / 2) << "\n";
    for (const std::string& t : targetLines) out << t << "\n";
    out << units.str();
    return out.str();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: vx4gen_campaign STAGES MAP LEVEL_SOURCE_FOLDER RESOURCE_FOLDER\n");
    return 2;
  }
  std::vector<TStageMission> missions;
  TMapSource map;
  std::string error;
  // The map is read only if the stage table reads; both report into the same error.
  if (!ReadStageTable(argv[1], missions, error) || !ReadMapSource(argv[2], map, error)) {
    std::fprintf(stderr, "vx4gen_campaign: %s\n", error.c_str());
    return 1;
  }
  namespace fs = std::filesystem;
  fs::create_directories(argv[3]);
  TCampaign stages;
  std::set<std::string> written;
  for (const TStageMission& m : missions) {
    auto fail = [&](const std::string& why) {
      std::fprintf(stderr, "vx4gen_campaign: %s:%d: %s\n", argv[1], m.line, why.c_str());
      return 1;
    };
    auto town = map.towns.find(m.town);
    if (town == map.towns.end()) return fail("unknown town " + m.town);
    // ReadStageTable keeps stages in 1..48, so this index is 0..47.
    TMItem& stage = stages[static_cast<size_t>(m.stage - 1)];
    char front[32];
    // Stage 7 gives front07.png.
    std::snprintf(front, sizeof front, "front%02d.png", m.stage);
    stage.frontImage = front;
    TMission mission;
    // Markers of one stage at the same town stand side by side.
    int sameTown = 0;
    // Matches on y alone, so each earlier marker of this stage at the town's y moves the next 40
    // right: a second marker at a town at x 500 goes at 521.
    for (const TMission& other : stage.missions)
      if (other.position.y == town->second.y) ++sameTown;
    // The marker hangs from its bottom-left corner: centre its 38-pixel width.
    mission.position = {town->second.x - 19 + 40 * sameTown, town->second.y};
    mission.levelFile = m.level + ".lvl";
    stage.missions.push_back(mission);
    // Hand-made levels still get their marker but no composed source.
    if (m.terrain == "-") continue;  // a hand-made level
    // Two table rows naming one composed level fail, even at different stages; hand-made levels
    // may repeat since they return above.
    if (!written.insert(m.level).second) return fail("level " + m.level + " composed twice");
    TComposer composer(m);
    const std::string source = composer.Source();
    // A fault stops the run before this level's source is written; sources of earlier missions
    // stay.
    if (!composer.fault.empty()) return fail(composer.fault);
    std::ofstream(fs::path(argv[3]) / (m.level + ".txt"), std::ios::binary) << source;
  }
  // Checked only after every row is placed, since the rows of one stage need not be adjacent in
  // the table.
  for (size_t i = 0; i < stages.size(); ++i)
    if (stages[i].missions.empty() || stages[i].missions.size() > 3) {
      std::fprintf(stderr, "vx4gen_campaign: stage %zu has %zu missions (1..3 wanted)\n", i + 1,
                   stages[i].missions.size());
      return 1;
    }
  const fs::path cmp = fs::path(argv[4]) / "data" / "main.cmp";
  fs::create_directories(cmp.parent_path());
  // main.cmp is written only once every mission and stage passes the checks above.
  const std::vector<uint8_t> bytes = EncodeCampaign(stages);
  std::ofstream(cmp, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return 0;
}
