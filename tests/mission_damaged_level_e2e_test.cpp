// Damaged copies of the first level, flown by the real vx4 from a numbered
// mod archive: values no real level holds (positions in the billions, a
// short height list that shifts everything after it) must neither crash nor
// hang the mission, and the values real levels use keep flying.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "base/process_state.h"
#include "mission_script_run.h"
#include "res/pak.h"
#include "world/level.h"
#include "world/unit.h"

namespace {

namespace fs = std::filesystem;
using mission_run::TMissionTrace;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();

// The first sortie of the won replay (the hangar's load, take-off), then
// both guns, a bomb and a turn, for about 20 s of mission time.
constexpr const char* kFlight =
    "0 wait hangar 500\n4 click 834 502\n8 click 224 456\n12 click 224 456\n20 click 786 607\n24 mouse 528 470\n"
    "400 button 1 down\n500 button 1 up\n600 button 2 down\n601 button 2 up\n700 tap 37\n900 button 3 down\n"
    "1000 button 3 up\n1200 quit\n";

// The data set's first level with `damage` applied to what the loader made
// of it, written back as a level file.
std::vector<uint8_t> DamagedFirstLevel(const std::function<void(TLevel&)>& damage) {
  const std::string savedLoose = LooseDataFolder(), savedPrefix = ResourcePrefix;
  RegisterPakStreams();
  SetLooseDataFolder((fs::path(VX4_RUN_DIR) / "resources").string());
  ResourcePrefix = "pak::";
  editorMode = true;  // units that fly in keep their stored places
  TLevelPtr level = LoadLevel(ResourcePrefix + "level\\01.lvl");
  editorMode = false;
  std::vector<uint8_t> bytes;
  if (level) {
    damage(*level);
    bytes = EncodeLevelBytes(*level);
  }
  SetLooseDataFolder(savedLoose);
  ResourcePrefix = savedPrefix;
  return bytes;
}

// Rewrites the height list's count (6144 before the first three heights).
void CutHeightCount(std::vector<uint8_t>& bytes, const std::vector<int32_t>& heights, int32_t count) {
  const int32_t pattern[] = {kLevelWidth, heights[0], heights[1], heights[2]};
  for (size_t at = 0; at + sizeof pattern <= bytes.size(); ++at)
    if (std::memcmp(bytes.data() + at, pattern, sizeof pattern) == 0) {
      std::memcpy(bytes.data() + at, &count, 4);
      return;
    }
  ADD_FAILURE() << "height list not found";
}

TMissionTrace FlyDamaged(const std::string& name, const std::vector<uint8_t>& level) {
  TMissionTrace result;
  TScratchFolder scratch("damaged_" + name);
  std::string error;
  if (level.empty() ||
      !WritePak((scratch / "mod01.pak").string(), {{"level\\01.lvl", level, false}}, true, kDefaultPakKey, error)) {
    ADD_FAILURE() << "no damaged level " << name << " " << error;
    return result;
  }
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", scratch / "data.pak");
  std::ofstream(scratch / "script.txt") << mission_run::ScriptFor(1, kFlight);
  std::ofstream(scratch / "console.ini");  // the tester's F key on the main menu
  result = mission_run::RunScript(scratch.path(), 200);
  result.output += mission_run::ReadText(scratch / "vx4.log");
  return result;
}

struct TDamage {
  const char* name;
  std::function<void(TLevel&)> damage;
  int32_t heightCount;  // 0 keeps the full list
};

class DamagedLevel : public ::testing::TestWithParam<TDamage> {};

TEST_P(DamagedLevel, FliesToTheEndWithoutCrashOrHang) {
  if (!mission_run::DataBuilt()) GTEST_SKIP() << "data set not built";
  const TDamage& d = GetParam();
  std::vector<int32_t> heights;
  std::vector<uint8_t> bytes = DamagedFirstLevel([&](TLevel& level) {
    heights = level.groundY;
    d.damage(level);
  });
  if (d.heightCount > 0) CutHeightCount(bytes, heights, d.heightCount);
  const TMissionTrace f = FlyDamaged(d.name, bytes);
  // A crash or a hang (killed by the time limit) ends otherwise; the mission
  // flew on well past the first second, where the far positions crashed it.
  EXPECT_EQ(f.exitCode, 0) << f.output;
  EXPECT_GT(f.Size(), 300) << f.output;
}

void EveryUnit(TLevel& level, const std::function<void(TUnit&, bool)>& change) {
  bool odd = false;
  for (const TUnitPtr& unit : level.units) change(*unit, odd = !odd);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DamagedLevel,
    ::testing::Values(
        TDamage{"y_extremes", [](TLevel& l) { EveryUnit(l, [](TUnit& u, bool odd) { u.y = odd ? kMax : kMin; }); }, 0},
        TDamage{"x_extremes", [](TLevel& l) { EveryUnit(l, [](TUnit& u, bool odd) { u.x = odd ? kMax : kMin; }); }, 0},
        TDamage{"ten_heights", [](TLevel&) {}, 10},
        TDamage{"beyond_the_right_end", [](TLevel& l) { EveryUnit(l, [](TUnit& u, bool) { u.x += 10000; }); }, 0},
        TDamage{"negative_health", [](TLevel& l) { EveryUnit(l, [](TUnit& u, bool) { u.healthPercent = -50; }); }, 0}),
    [](const ::testing::TestParamInfo<TDamage>& param) { return std::string(param.param.name); });

}  // namespace
