#pragma once
// Small sound files built in memory for the audio tests: WAV from raw
// samples, Ogg Vorbis through the data build's encoder, and a scratch
// working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tools/gen/sound/ogg_encode.h"

namespace audio_fixtures {

using Bytes = std::vector<uint8_t>;

inline void PutLE(Bytes& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// 16-bit PCM WAV of interleaved samples.
inline Bytes MakeWav(const std::vector<int16_t>& samples, int rate, int channels) {
  Bytes out;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutLE(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);
  PutLE(out, static_cast<uint32_t>(channels), 2);
  PutLE(out, static_cast<uint32_t>(rate), 4);
  PutLE(out, static_cast<uint32_t>(rate * channels * 2), 4);
  PutLE(out, static_cast<uint32_t>(channels * 2), 2);
  PutLE(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLE(out, dataBytes, 4);
  for (int16_t s : samples) PutLE(out, static_cast<uint16_t>(s), 2);
  return out;
}

// A mono WAV at 44.1 kHz holding one value throughout.
inline Bytes ConstantWav(int16_t value, int frames) {
  return MakeWav(std::vector<int16_t>(static_cast<size_t>(frames), value), 44100, 1);
}

// Ogg Vorbis of a mono sine tone.
inline Bytes MakeOggTone(double seconds, int rate, double hz, double amplitude) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
  return EncodeOgg(samples.data(), static_cast<int>(samples.size()), 1, rate, 0.4f);
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh working folder for one test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("vx4_audio_" + std::to_string(getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

}  // namespace audio_fixtures
