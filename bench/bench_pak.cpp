// Archive costs: mounting a large directory and opening many of its files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "res/pak.h"

namespace fs = std::filesystem;

namespace {

// Also the item count reported per mount.
constexpr int kEntries = 5000;

// A scrambled archive of kEntries small files, built once per process.
const std::string& BenchArchive() {
  // Built once per process: entry i lands in one of 50 group folders and holds 200 + i % 3000
  // bytes of the value i; the third field is set for every fourth entry. A failed write aborts the
  // run.
  static const std::string path = [] {
    fs::path file = fs::temp_directory_path() / ("vx4_bench_" + std::to_string(getpid()) + ".pak");
    std::vector<TPakSource> sources;
    for (int i = 0; i < kEntries; ++i) {
      std::vector<uint8_t> bytes(200 + i % 3000, static_cast<uint8_t>(i));
      sources.push_back({"units\\group" + std::to_string(i % 50) + "\\Unit" + std::to_string(i) + ".png",
                         std::move(bytes), i % 4 == 0});
    }
    std::string error;
    if (!WritePak(file.string(), sources, true, kDefaultPakKey, error)) std::abort();
    std::atexit([] { fs::remove(fs::temp_directory_path() / ("vx4_bench_" + std::to_string(getpid()) + ".pak")); });
    return file.string();
  }();
  return path;
}

void BM_MountPak(benchmark::State& state) {
  const std::string& path = BenchArchive();
  SetLooseDataFolder("");
  for (auto _ : state) {
    // Unmounting first makes each iteration mount into an empty state.
    UnmountAll();
    benchmark::DoNotOptimize(MountPak(path, kDefaultPakKey));
  }
  UnmountAll();
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_MountPak)->Unit(benchmark::kMillisecond);

void BM_OpenPakFiles(benchmark::State& state) {
  const std::string& path = BenchArchive();
  SetLooseDataFolder("");
  UnmountAll();
  MountPak(path, kDefaultPakKey);
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) {
    // Stepping by 7919 modulo 5000 scatters the picks: i = 1 gives 2919, i = 2 gives 838. The
    // names differ from the stored ones in case and separator, so each lookup must match across
    // both.
    int k = (i * 7919) % kEntries;
    names.push_back("UNITS/group" + std::to_string(k % 50) + "/unit" + std::to_string(k) + ".PNG");
  }
  for (auto _ : state) {
    // The size is read so that each of the 1000 opens is used.
    for (const std::string& name : names) benchmark::DoNotOptimize(OpenPakFile(name)->Size());
  }
  UnmountAll();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OpenPakFiles)->Unit(benchmark::kMillisecond);

}  // namespace
