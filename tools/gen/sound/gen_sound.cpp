// Writes the game's sounds and music. The sound configurations name every
// effect file (a "#" pattern stands for its numbered variants); each file
// is made by the recipe named after it. The playlist names the music files.
//
//   vx4gen_sound <resource folder> <music folder> <music.pls> <config>...
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "effects.h"
#include "music_tracks.h"
#include "ogg_encode.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace {

// One output file. For example, pattern "sounds/hit#.wav" at variant 2 gives path
// "sounds/hit2.wav" and recipe "hit", and the variant picks which take of that recipe is rendered.
struct TSoundFile {
  std::string path;    // relative to the resource folder, "/" separated
  std::string recipe;  // stem without the variant number
  int variant = 1;
};

// A CRLF file splits into the same lines as an LF one because the trailing '\r' is dropped. Blank
// lines are skipped. An unreadable file ends the whole run with status 1.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Drops the folders and the last extension: "sounds/hit.wav" gives "hit".
std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

// NAME|pattern|first|last|flags -> one file per variant.
void AddConfigFiles(const std::string& config, std::vector<TSoundFile>& files, std::set<std::string>& seen) {
  // Only fields 1 to 3 are used, but a line needs at least five fields. "a|p|1|3|" passes because
  // its trailing empty field counts.
  for (const std::string& line : ReadLines(config)) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
      fields.push_back(line.substr(start, bar - start));
    fields.push_back(line.substr(start));
    if (fields.size() < 5) {
      std::fprintf(stderr, "%s: bad line: %s\n", config.c_str(), line.c_str());
      std::exit(1);
    }
    std::string pattern = fields[1];
    // Backslashes become slashes so that the same file spelled either way collapses to one entry
    // in `seen`.
    for (char& c : pattern)
      if (c == '\\') c = '/';
    // A non-numeric bound makes std::stoi throw, and nothing here catches it.
    const int first = std::stoi(fields[2]), last = std::stoi(fields[3]);
    const bool numbered = pattern.find('#') != std::string::npos;
    // The range is inclusive, and last < first yields no files. Without a '#' every variant writes
    // the same path, so `seen` keeps only the one numbered `first`.
    for (int v = first; v <= last; ++v) {
      TSoundFile file;
      file.path = pattern;
      if (numbered) file.path.replace(file.path.find('#'), 1, std::to_string(v));
      std::string recipe = pattern;
      // Only the first '#' is removed: "sounds/hit#.wav" becomes "sounds/hit.wav", whose stem
      // "hit" is the recipe for every variant.
      if (numbered) recipe.erase(recipe.find('#'), 1);
      file.recipe = Stem(recipe);
      file.variant = v;
      // `seen` spans all configs, so a path named again keeps its first occurrence and that
      // occurrence's variant.
      if (seen.insert(file.path).second) files.push_back(file);
    }
  }
}

// Parent folders are created before opening. The single stream check after the write catches both
// a failed open and a failed write.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    std::exit(1);
  }
}

// Appends the low `bytes` bytes of v, least significant first: v = 0x12345678 with 2 bytes gives
// 0x78 0x56.
void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// 16-bit mono PCM at 44.1 kHz.
std::vector<uint8_t> Wav(const synth::Buffer& samples) {
  // The header is 44 bytes, and the RIFF size 36 + dataBytes is the file length minus its first 8
  // bytes.
  std::vector<uint8_t> out;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
  PutLE(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  // The fmt fields are: chunk length 16, format 1 (PCM), 1 channel, rate, byte rate (rate x 2),
  // block align 2 and 16 bits.
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);
  PutLE(out, 1, 2);
  PutLE(out, synth::kRate, 4);
  PutLE(out, synth::kRate * 2, 4);
  PutLE(out, 2, 2);
  PutLE(out, 16, 2);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  PutLE(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping keeps full scale at ±32767. lround rounds halves away from zero, so -0.5 gives
    // -16384. The int16 to uint16 cast keeps the two's-complement bits for PutLE, giving 0xC000.
    const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    PutLE(out, static_cast<uint16_t>(static_cast<int16_t>(v)), 2);
  }
  return out;
}

// Duration divides by channels because stereo samples are counted per channel. The 1e-9 floor
// prints silence as -180 dB instead of minus infinity.
void Report(const std::string& name, const std::vector<float>& samples, int channels) {
  double peak = 0, sum = 0;
  for (float s : samples) {
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
    sum += static_cast<double>(s) * s;
  }
  const double rms = samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
  std::printf("%-28s %6.2f s  peak %6.1f dB  rms %6.1f dB\n", name.c_str(),
              static_cast<double>(samples.size()) / channels / synth::kRate, 20 * std::log10(std::max(peak, 1e-9)),
              20 * std::log10(std::max(rms, 1e-9)));
}

// The recipe is the stem, so "music/parade_march.ogg" asks for "parade_march". The frame count is
// half the interleaved stereo samples. An empty encoding counts as failure and exits.
void WriteOgg(const fs::path& path, const std::string& name, float quality) {
  std::vector<float> stereo;
  if (!RenderMusic(Stem(name), stereo)) {
    std::fprintf(stderr, "no music recipe for %s\n", name.c_str());
    std::exit(1);
  }
  Report(name, stereo, 2);
  const std::vector<uint8_t> ogg =
      EncodeOgg(stereo.data(), static_cast<int>(stereo.size() / 2), 2, synth::kRate, quality);
  if (ogg.empty()) {
    std::fprintf(stderr, "cannot encode %s\n", name.c_str());
    std::exit(1);
  }
  WriteBytes(path, ogg);
}

}  // namespace

int main(int argc, char** argv) {
  // At least one config is required besides the three fixed arguments.
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <resource folder> <music folder> <music.pls> <config>...\n", argv[0]);
    return 2;
  }
  const fs::path resources = argv[1];
  const fs::path music = argv[2];

  std::vector<TSoundFile> files;
  std::set<std::string> seen;
  for (int i = 4; i < argc; ++i) AddConfigFiles(argv[i], files, seen);
  // The stand-in for missing files, loaded by the program itself.
  if (seen.insert("sounds/no_sound.wav").second) files.push_back({"sounds/no_sound.wav", "no_sound", 1});

  // Files render in config order. A config entry ending in ".ogg" is rendered as music from its
  // stem at quality 0.4, not as an effect. A missing effect recipe stops the run with status 1,
  // leaving earlier files written.
  for (const TSoundFile& file : files) {
    const fs::path target = resources / file.path;
    if (target.extension() == ".ogg") {
      WriteOgg(target, file.path, 0.4f);
      continue;
    }
    synth::Buffer samples;
    if (!RenderEffect(file.recipe, file.variant, samples)) {
      std::fprintf(stderr, "no sound recipe for %s\n", file.path.c_str());
      return 1;
    }
    Report(file.path, samples, 1);
    WriteBytes(target, Wav(samples));
  }

  // A playlist entry's file name is the text before its first ':'. Lines with no colon, or one at
  // the start, are skipped.
  for (const std::string& line : ReadLines(argv[3])) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    const std::string name = line.substr(0, colon);
    WriteOgg(music / name, "music/" + name, 0.3f);
  }
  return 0;
}
