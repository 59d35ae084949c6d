// The mixer's cost: one second of output with every effect channel busy
// (varied rates, some looping) and music streamed from an Ogg Vorbis file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../tools/gen/sound/ogg_encode.h"
#include "res/audio.h"

namespace fs = std::filesystem;

namespace {

// Builds a stereo sound of `frames` frames, so it holds two int16 samples per frame, filled from a
// linear congruential generator started at `seed`; each sample takes the state's top 12 bits, so
// values lie in 0 to 4095.
SoundPtr Noise(int frames, bool loop, uint32_t seed) {
  auto sound = std::make_shared<TSound>();
  sound->loop = loop;
  sound->samples.resize(static_cast<size_t>(frames) * 2);
  for (int16_t& s : sound->samples) {
    seed = seed * 1664525u + 1013904223u;
    s = static_cast<int16_t>(seed >> 20);
  }
  return sound;
}

// Ten seconds of a stereo chord, written once per process.
const std::string& MusicFile() {
  // The lambda runs once per process, on first call. The file name carries the process id so
  // parallel runs keep separate files, and the exit hook rebuilds the same name to delete it.
  static const std::string path = [] {
    const int frames = 44100 * 10;
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
      const double t = i / 44100.0;
      // Left channel mixes 220 and 277 Hz, right 330 and 440 Hz; peaks stay within ±0.3.
      samples[2 * i] = static_cast<float>(0.2 * std::sin(2 * M_PI * 220 * t) + 0.1 * std::sin(2 * M_PI * 277 * t));
      samples[2 * i + 1] = static_cast<float>(0.2 * std::sin(2 * M_PI * 330 * t) + 0.1 * std::sin(2 * M_PI * 440 * t));
    }
    std::vector<uint8_t> ogg = EncodeOgg(samples.data(), frames, 2, 44100, 0.4f);
    const fs::path file = fs::temp_directory_path() / ("vx4_bench_music_" + std::to_string(getpid()) + ".ogg");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(ogg.data()), ogg.size());
    std::atexit([] {
      std::error_code ignored;
      fs::remove(fs::temp_directory_path() / ("vx4_bench_music_" + std::to_string(getpid()) + ".ogg"), ignored);
    });
    return file.string();
  }();
  return path;
}

// Needs at least kMixChannels sounds. Channel i gets volume 0.3+0.02i, pan -1+i/12 and rate
// 0.5+0.1i, so channel 3 plays at volume 0.36, pan -0.75 and rate 0.8.
void FillChannels(const std::vector<SoundPtr>& sounds) {
  for (int i = 0; i < kMixChannels; ++i) {
    TChannelHandle ch = CueSound(sounds[i]);
    ChannelSetVolume(ch, 0.3f + 0.02f * i);
    ChannelSetPan(ch, -1.0f + i / 12.0f);
    ChannelSetRate(ch, 0.5f + 0.1f * i);
    ChannelResume(ch);
  }
}

void BM_MixOneSecond(benchmark::State& state) {
  const bool withMusic = state.range(0) != 0;
  std::vector<SoundPtr> sounds;
  // Lengths cycle through one, two and three seconds, even channels loop, and each has its own
  // seed.
  for (int i = 0; i < kMixChannels; ++i) sounds.push_back(Noise(44100 * (1 + i % 3), i % 2 == 0, 17u + i));
  std::vector<int16_t> out(1024 * 2);
  for (auto _ : state) {
    // The reset and refill stay outside the timing, so every iteration mixes from the same
    // starting state.
    state.PauseTiming();
    ResetMixer();
    FillChannels(sounds);
    if (withMusic) {
      MusicLoadFile(MusicFile());
      MusicSetVolume(75);
      MusicPlay();
    }
    state.ResumeTiming();
    // One second, in device-sized buffers.
    for (int done = 0; done < 44100; done += 1024) MixAudio(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  ResetMixer();
}
// Argument 0 mixes effects only; 1 adds the streamed music.
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
