// The built sound effects as a player hears them together: one loudness
// for all (warnings a little above, continuous sounds not above), no peak
// at full scale, no click inside a loop and no silence holding a channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "base/process_state.h"
#include "res/pak.h"
#include "res/sound_fx.h"

namespace {

struct TMeasure {
  double shortTermDb = 0;  // RMS of the loudest 400 ms (all of a shorter sound)
  double peakDb = 0;
  double tailMs = 0;     // silence below -60 dBFS at the end
  double stepToRms = 0;  // the largest sample step, over the loop's join too, against the RMS
};

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

TMeasure Measure(const TSound& sound, bool loop) {
  std::vector<double> x;
  for (size_t i = 0; i < sound.samples.size(); i += 2) x.push_back(sound.samples[i] / 32768.0);
  const size_t n = x.size();
  TMeasure m;
  const size_t w = std::min<size_t>(n, 44100 * 2 / 5);
  double sum = 0, total = 0, peak = 0, step = 0;
  for (size_t i = 0; i < w; ++i) sum += x[i] * x[i];
  double best = sum;
  for (size_t i = 1; i + w <= n; ++i) {
    sum += x[i + w - 1] * x[i + w - 1] - x[i - 1] * x[i - 1];
    best = std::max(best, sum);
  }
  for (size_t i = 0; i < n; ++i) {
    total += x[i] * x[i];
    peak = std::max(peak, std::fabs(x[i]));
    if (loop || i + 1 < n) step = std::max(step, std::fabs(x[(i + 1) % n] - x[i]));
  }
  size_t last = n;
  while (last > 0 && std::fabs(x[last - 1]) < 0.001) --last;
  m.shortTermDb = Db(std::sqrt(best / static_cast<double>(w)));
  m.peakDb = Db(peak);
  m.tailMs = static_cast<double>(n - last) * 1000 / 44100;
  m.stepToRms = step / std::sqrt(total / static_cast<double>(n));
  return m;
}

TEST(SoundData, EffectsShareOneLoudnessWithoutClicksOrSilentTails) {
  const std::string pak = std::string(VX4_RUN_DIR) + "/data.pak";
  if (!std::filesystem::exists(pak)) GTEST_SKIP() << "data set not built";
  RegisterPakStreams();
  UnmountAll();
  const std::string savedLoose = LooseDataFolder();
  SetLooseDataFolder("");
  ASSERT_TRUE(MountPak(pak, PakKey()));
  ResourcePrefix = "progress::pak::";

  const std::set<std::string> warnings = {"LOW_FUEL_WARNING", "CANT_FLY_WARNING", "ERROR", "ERROR_LOAD", "NO_MORE_ADD"};
  std::map<std::string, TMeasure> effects, loops, alerts;  // by file
  for (const char* config : {"data\\snd_mainmenu.cfg", "data\\game.cfg", "data/upgrade.cfg"}) {
    TSoundFx::LoadConfig(ResourcePrefix + config, true);
    for (const TSoundEntry& entry : TSoundFx::Entries()) {
      // The logo fanfare is a piece of music, made and levelled as one.
      if (entry.pattern.size() > 4 && entry.pattern.substr(entry.pattern.size() - 4) == ".ogg") continue;
      for (size_t k = 0; k < entry.sounds.size(); ++k) {
        ASSERT_TRUE(entry.sounds[k]) << entry.name;
        const std::string file = entry.pattern + "[" + std::to_string(entry.first + k) + "]";
        const bool loop = (entry.flags & 1) != 0;
        auto& kind = loop ? loops : warnings.count(entry.name) ? alerts : effects;
        kind[file] = Measure(*entry.sounds[k], loop);
      }
    }
  }
  TSoundFx::Reset();
  UnmountAll();
  SetLooseDataFolder(savedLoose);
  ASSERT_GT(effects.size(), 20u);
  ASSERT_FALSE(loops.empty());
  ASSERT_FALSE(alerts.empty());

  std::vector<double> levels;
  for (const auto& [file, m] : effects) levels.push_back(m.shortTermDb);
  std::sort(levels.begin(), levels.end());
  const double median = levels[levels.size() / 2];
  for (const auto& [file, m] : effects) EXPECT_NEAR(m.shortTermDb, median, 1.0) << file;
  for (const auto& [file, m] : alerts) {
    EXPECT_GE(m.shortTermDb, median + 1) << file << " should stand out a little";
    EXPECT_LE(m.shortTermDb, median + 4) << file << " drowns the rest";
  }
  for (const auto& [file, m] : loops) {
    EXPECT_NEAR(m.shortTermDb, median - 2, 1.0) << file;
    EXPECT_LT(m.stepToRms, 2.0) << file << " clicks";
  }
  for (const auto* kind : {&effects, &alerts, &loops})
    for (const auto& [file, m] : *kind) EXPECT_LE(m.peakDb, -0.9) << file;
  for (const auto* kind : {&effects, &alerts})
    for (const auto& [file, m] : *kind) EXPECT_LE(m.tailMs, 20) << file << " ends in silence";
}

}  // namespace
