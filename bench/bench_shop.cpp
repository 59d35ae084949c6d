// The upgrade shop: reading the price list at an opening, and one frame of
// the shop with half the tree installed, drawn from the built data set.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "profile/user.h"
#include "res/pak.h"
#include "res/texts.h"
#include "screens/upgrade_shop.h"
#include "ui/font.h"

namespace {

// Mounts data.pak from VX4_RUN_DIR at most once per process: the static flag keeps the second
// benchmark from mounting it again. Returns false while the pak file is absent, so both benchmarks
// are skipped until the data set is built.
bool MountData() {
  static bool mounted = false;
  if (mounted) return true;
  const std::string pak = std::string(VX4_RUN_DIR) + "/data.pak";
  if (!std::filesystem::exists(pak)) return false;
  MountPak(pak, PakKey());
  RegisterPakStreams();
  mounted = true;
  return true;
}

void BM_LoadPrices(benchmark::State& state) {
  if (!MountData()) {
    state.SkipWithError("data set not built");
    return;
  }
  // Each iteration reads the whole price list again; DoNotOptimize keeps the result from being
  // thrown away.
  for (auto _ : state) benchmark::DoNotOptimize(LoadPrices());
}
BENCHMARK(BM_LoadPrices)->Unit(benchmark::kMicrosecond);

void BM_ShopFrame(benchmark::State& state) {
  if (!MountData()) {
    state.SkipWithError("data set not built");
    return;
  }
  LoadFont(ResourcePrefix + "fonts\\arial16b.fon", 0);
  LoadFont(ResourcePrefix + "fonts\\arial12b.fon", 1);
  LoadTexts(DataPrefix + "ui/upgrade/infoUp.td");
  const TUpgradeImages images = LoadUpgradeImages();
  ImagePtr backdrop = CreateImage(kScreenWidth, kScreenHeight, 1, 0);
  UserPtr user = CreateUser();
  // Seventeen bits of the upgrade mask are set, and the shift is done on a 64-bit value.
  for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 16, 17, 20, 21, 22, 23, 28}) user->plane.upgradeBits |= int64_t{1} << i;
  user->plane.wpBalance = 40;
  TUpgradeShop shop(&images, backdrop.get(), *LoadPrices(), user.get(), 0);
  uint32_t now = 2000;
  // The clock starts at 2000 and moves 13 ms per frame; the first frame already sees 2013.
  for (auto _ : state) benchmark::DoNotOptimize(shop.Frame(now += 13));
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond);

}  // namespace
