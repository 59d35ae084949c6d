#include "master.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace master {

namespace {

constexpr int kWindow = synth::kRate * 2 / 5;        // 400 ms
constexpr double kTailThreshold = 0.001;             // -60 dBFS
constexpr int kTailKeep = synth::kRate / 100;        // 10 ms after the last sound, faded
constexpr int kLookAhead = synth::kRate * 3 / 2000;  // 1.5 ms
constexpr double kReleaseSeconds = 0.06;

double ToDb(double v) { return 20 * std::log10(std::max(v, 1e-9)); }
double FromDb(double db) { return std::pow(10.0, db / 20); }

// Sliding minimum of `v` over [i - radius, i + radius].
std::vector<double> SlidingMin(const std::vector<double>& v, int radius) {
  const int n = static_cast<int>(v.size());
  std::vector<double> out(v.size());
  std::deque<int> window;  // indices with increasing values
  int next = 0;
  for (int i = 0; i < n; ++i) {
    for (; next < n && next <= i + radius; ++next) {
      while (!window.empty() && v[window.back()] >= v[next]) window.pop_back();
      window.push_back(next);
    }
    while (window.front() < i - radius) window.pop_front();
    out[i] = v[window.front()];
  }
  return out;
}

// A look-ahead limiter: the gain at each sample is at most what the
// loudest sample within the look-ahead allows, eased in over the look-ahead
// and released slowly, so no peak passes the ceiling and no gain step clicks.
void LimitPeaks(synth::Buffer& b, double ceiling) {
  const int n = static_cast<int>(b.size());
  if (n == 0) return;
  std::vector<double> need(b.size());
  for (int i = 0; i < n; ++i) {
    const double a = std::fabs(b[i]);
    need[i] = a > ceiling ? ceiling / a : 1.0;
  }
  // Every value averaged into sample i comes from within kLookAhead of it,
  // so the average never exceeds what sample i needs.
  const std::vector<double> held = SlidingMin(need, kLookAhead);
  const int half = kLookAhead / 2;
  std::vector<double> sum(b.size() + 1, 0.0);
  for (int i = 0; i < n; ++i) sum[i + 1] = sum[i] + held[i];
  const double release = 1 - std::exp(-1.0 / (kReleaseSeconds * synth::kRate));
  double gain = 1;
  for (int i = 0; i < n; ++i) {
    const int a = std::max(0, i - half), z = std::min(n, i + half + 1);
    const double eased = (sum[z] - sum[a]) / (z - a);
    gain = std::min(eased, gain + (1 - gain) * release);
    b[i] = static_cast<float>(b[i] * gain);
  }
}

// Cuts what follows the last audible sample, keeping a few milliseconds.
void CutTail(synth::Buffer& b) {
  int last = static_cast<int>(b.size()) - 1;
  while (last > 0 && std::fabs(b[last]) < kTailThreshold) --last;
  b.resize(std::min(b.size(), static_cast<size_t>(last + 1 + kTailKeep)));
}

void FadeOut(synth::Buffer& b) {
  const size_t end = b.size();
  const int fade = std::min(kTailKeep, static_cast<int>(end));
  for (int i = 0; i < fade; ++i) b[end - 1 - i] = static_cast<float>(b[end - 1 - i] * (static_cast<double>(i) / fade));
}

}  // namespace

double ShortTermDb(const synth::Buffer& b, bool loop) {
  const int n = static_cast<int>(b.size());
  if (n == 0) return ToDb(0);
  const int w = std::min(n, kWindow);
  auto at = [&](int i) { return static_cast<double>(b[loop ? i % n : i]); };
  double sum = 0;
  for (int i = 0; i < w; ++i) sum += at(i) * at(i);
  double best = sum;
  const int last = loop ? n : n - w;  // a loop's window may run over its join
  for (int i = 1; i <= last; ++i) {
    sum += at(i + w - 1) * at(i + w - 1) - at(i - 1) * at(i - 1);
    best = std::max(best, sum);
  }
  return ToDb(std::sqrt(std::max(best, 0.0) / w));
}

double PeakDb(const synth::Buffer& b) { return ToDb(synth::Peak(b)); }

void LevelOneShot(synth::Buffer& b, double targetDb, double ceilingDb) {
  const double ceiling = FromDb(ceilingDb);
  // Limiting takes a little loudness back, and cutting the tail of a sound
  // shorter than the window adds some: a few rounds settle both.
  for (int round = 0; round < 12; ++round) {
    const double error = targetDb - ShortTermDb(b, false);
    if (std::fabs(error) < 0.05) break;
    synth::Scale(b, FromDb(error));
    LimitPeaks(b, ceiling);
    CutTail(b);
  }
  FadeOut(b);
}

void LevelLoop(synth::Buffer& b, double targetDb, double ceilingDb) {
  const double gainDb = std::min(targetDb - ShortTermDb(b, true), ceilingDb - PeakDb(b));
  synth::Scale(b, FromDb(gainDb));
}

}  // namespace master
