/*
 * Turns parts written as text into a finished stereo track. Write parses note tokens into MIDI
 * notes through PitchClass, and ChordTones and ChordRoot place chord names above a floor. Render
 * sizes the output from the latest note end plus a tail and synthesises each note with Voice. It
 * then pans each note into the stereo buffer, adds reverb, normalises the peak to 0.85 and fades
 * the end. One Rng with a fixed seed supplies timing jitter and drum noise in a set order, so the
 * same parts always give the same samples.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace score {

namespace {

using namespace synth;

// Equal temperament with MIDI 69 = 440 Hz. For example, MIDI 60 gives 440·2^(-9/12) ≈ 261.6 Hz.
double MidiHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int PitchClass(const std::string& name, size_t& at) {
  // Indexed by letter - 'A', so index 0 is A (pitch class 9) and index 2 is C (pitch class 0).
  static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  // name.at(0) throws std::out_of_range on an empty name, and any letter outside A..G ends the
  // program.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name.at(0))));
  if (letter < 'A' || letter > 'G') {
    std::fprintf(stderr, "bad note name: %s\n", name.c_str());
    std::exit(1);
  }
  int pc = kNatural[letter - 'A'];
  // Each '#' raises the pitch and each 'b' lowers it by a semitone. at stops on the first other
  // character, where the caller reads the octave or the chord quality.
  at = 1;
  while (at < name.size() && (name[at] == '#' || name[at] == 'b')) pc += name[at++] == '#' ? 1 : -1;
  // Wraps into 0..11. Cb gives 0-1 = -1 and (-1+12)%12 = 11, while B# gives 11+1 = 12, which wraps
  // to 0.
  return (pc + 12) % 12;
}

// Sustain with a soft attack and release; `held` is the written length.
void Envelope(Buffer& b, double held, double attack, double release, double sustain = 1) {
  // The gain rises linearly over the attack and then eases from 1 toward sustain with a 0.15 s
  // time constant. Past held, it ramps linearly to zero over the release. For example, with
  // sustain 0.85 and 0.15 s after the attack, the gain is 0.85 + 0.15·e^-1 ≈ 0.905.
  Shape(b, [=](double t) {
    double g = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (t > attack) g = sustain + (1 - sustain) * std::exp(-(t - attack) / 0.15);
    if (t > held) g *= std::max(0.0, 1 - (t - held) / release);
    return g;
  });
}

// Vibrato that sets in after a moment, as a player would.
std::function<double(double)> Vibrato(double hz, double depth, double delay, double rate = 5.2) {
  return [=](double t) {
    // The vibrato depth ramps from zero at delay to full 0.3 s later. Before delay the clamp gives
    // zero, so the pitch stays steady.
    const double amount = std::clamp((t - delay) / 0.3, 0.0, 1.0) * depth;
    return hz * (1 + amount * std::sin(2 * kPi * rate * t));
  };
}

// Each case picks partials, a filter and an envelope, and sizes the buffer past held by that
// instrument's release so the tail fits. The drum cases use fixed lengths and ignore hz and held.
// Only the noise-based drums draw from rng.
Buffer Voice(Instrument instrument, double hz, double held, double velocity, Rng& rng) {
  switch (instrument) {
    case Instrument::kBrass:
    case Instrument::kHorn: {
      const bool horn = instrument == Instrument::kHorn;
      const double release = horn ? 0.12 : 0.08;
      std::vector<double> amps;
      // Harmonic n gets amplitude n^-1.4 for the horn and n^-0.95 for brass. Harmonic 4 is
      // therefore about 0.14 for the horn and 0.27 for brass.
      for (int n = 1; n <= 14; ++n) amps.push_back(std::pow(n, horn ? -1.4 : -0.95));
      Buffer b = Harmonics(held + release, Vibrato(hz, horn ? 0 : 0.003, 0.25), amps);
      // The tone brightens as the lips start to buzz, more when played loud.
      const double bright = (horn ? 2.5 : 4.0) + 4.0 * velocity;
      // The cutoff climbs from 1.5·hz to (1.5+bright)·hz over 60 ms. For brass at velocity 0.8,
      // bright is 7.2, so the cutoff ends at 8.7 times the fundamental.
      LowPass(b, [=](double t) { return hz * (1.5 + bright * std::min(1.0, t / 0.06)); });
      Envelope(b, held, horn ? 0.05 : 0.03, release, 0.85);
      return b;
    }
    case Instrument::kClarinet: {
      Buffer b =
          Harmonics(held + 0.1, Vibrato(hz, 0.002, 0.3), {1, 0.04, 0.6, 0.04, 0.35, 0.03, 0.2, 0.02, 0.12, 0.02, 0.07});
      LowPass(b, Fixed(std::min(5000.0, hz * 8)));
      Envelope(b, held, 0.04, 0.1, 0.9);
      return b;
    }
    case Instrument::kViolin: {
      std::vector<double> amps;
      for (int n = 1; n <= 16; ++n) amps.push_back(std::pow(n, -1.25));
      Buffer b = Harmonics(held + 0.18, Vibrato(hz, 0.005, 0.12, 5.6), amps);
      LowPass(b, Fixed(3800));
      Envelope(b, held, 0.08, 0.18, 0.95);
      return b;
    }
    case Instrument::kTuba: {
      Buffer b = Harmonics(held + 0.08, Fixed(hz), {1, 0.6, 0.3, 0.15, 0.07});
      LowPass(b, Fixed(900));
      Envelope(b, held, 0.03, 0.08, 0.8);
      return b;
    }
    case Instrument::kPluckBass: {
      const double length = held + 0.1;
      Buffer b = Silence(length);
      for (int n = 1; n <= 6; ++n) {
        Buffer partial = Sweep(length, Fixed(hz * n));
        Decay(partial, 0.004, 0.45 / std::sqrt(n));
        MixInto(b, partial, 0, 1.0 / n);
      }
      Shape(b, [held](double t) { return t > held ? std::max(0.0, 1 - (t - held) / 0.1) : 1.0; });
      return b;
    }
    case Instrument::kPiano: {
      const double length = held + 0.25;
      Buffer b = Silence(length);
      for (int n = 1; n <= 10; ++n) {
        // Partials are stretched sharp in proportion to n², so the 10th is 4% high (1 +
        // 0.0004·100). The first partial above 12 kHz ends the loop, since higher n only go
        // higher.
        const double f = hz * n * (1 + 0.0004 * n * n);
        if (f > 12000) break;
        Buffer partial = Sweep(length, Fixed(f));
        // The half-life shrinks with n and is scaled by 262/hz clamped to 0.4..2, so low notes
        // ring longer. For example, the fundamental of MIDI 48 (~131 Hz) gets 0.9·2 = 1.8 s.
        Decay(partial, 0.003, 0.9 / std::pow(n, 0.6) * std::clamp(262.0 / hz, 0.4, 2.0));
        MixInto(b, partial, 0, std::pow(n, -1.3));
      }
      Shape(b, [held](double t) { return t > held ? std::max(0.0, 1 - (t - held) / 0.25) : 1.0; });
      return b;
    }
    case Instrument::kOrgan: {
      const std::vector<double> ratios = {1, 2, 3, 4, 6, 8}, levels = {1, 0.7, 0.35, 0.25, 0.12, 0.08};
      Buffer b = Silence(held + 0.35);
      for (size_t k = 0; k < ratios.size(); ++k) {
        // The ratios ascend, so once one rank passes 12 kHz every later rank would too.
        if (hz * ratios[k] > 12000) break;
        MixInto(b, Sweep(held + 0.35, Fixed(hz * ratios[k])), 0, levels[k]);
        MixInto(b, Sweep(held + 0.35, Fixed(hz * ratios[k] * 1.0015)), 0, levels[k] * 0.5);  // a second rank
      }
      Envelope(b, held, 0.12, 0.35);
      return b;
    }
    case Instrument::kAccordion: {
      const std::vector<double> amps = {1, 0.5, 0.45, 0.3, 0.25, 0.15, 0.1};
      // The two copies sit 0.3% below and above hz, so they beat at about 0.6% of hz, which is
      // roughly 2.6 Hz at 440 Hz.
      Buffer b = Harmonics(held + 0.06, Fixed(hz * 0.997), amps);
      MixInto(b, Harmonics(held + 0.06, Fixed(hz * 1.003), amps), 0, 1);  // the musette beat
      LowPass(b, Fixed(3000));
      Envelope(b, held, 0.03, 0.06, 0.9);
      return b;
    }
    case Instrument::kKick: {
      // The pitch falls from 98 Hz toward 48 Hz with a 30 ms time constant.
      Buffer b = Sweep(0.35, [](double t) { return 48 + 50 * std::exp(-t / 0.03); });
      Decay(b, 0.002, 0.07);
      return b;
    }
    case Instrument::kSnare: {
      Buffer b = WhiteNoise(0.3, rng);
      BandPass(b, Fixed(2200), 0.6);
      Normalize(b, 0.8);
      Decay(b, 0.001, 0.035);
      Buffer body = Sweep(0.3, Fixed(190));
      Decay(body, 0.001, 0.025);
      MixInto(b, body, 0, 0.5);
      LowPass(b, Fixed(6000));
      return b;
    }
    case Instrument::kBrush: {
      Buffer b = WhiteNoise(0.3, rng);
      BandPass(b, Fixed(3000), 0.5);
      Normalize(b, 0.5);
      Decay(b, 0.015, 0.05);
      return b;
    }
    case Instrument::kRide: {
      Buffer b = Ring(0.6, {3100, 4420, 5710, 7300}, {0.3, 0.25, 0.2, 0.12}, 0.18);
      Buffer hiss = WhiteNoise(0.6, rng);
      HighPass(hiss, 5000);
      Decay(hiss, 0.001, 0.05);
      MixInto(b, hiss, 0, 0.15);
      LowPass(b, Fixed(9000));
      return b;
    }
    case Instrument::kHiHat: {
      Buffer b = WhiteNoise(0.1, rng);
      HighPass(b, 6000);
      Decay(b, 0.001, 0.012);
      return b;
    }
  }
  // Reached only for a value outside the enum. The empty buffer then mixes in as nothing.
  return {};
}

}  // namespace

void AddNote(Part& part, double beat, double beats, int midi, double velocity) {
  part.notes.push_back({beat, beats, midi, velocity});
}

// Tokens are split on whitespace, and a token without ':' ends the program. std::stod and
// std::stoi throw on an unreadable length or octave. Rests only advance the beat.
double Write(Part& part, double beat, const std::string& text, double velocity, int transpose) {
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    const size_t colon = token.find(':');
    if (colon == std::string::npos) {
      std::fprintf(stderr, "bad note: %s\n", token.c_str());
      std::exit(1);
    }
    const std::string name = token.substr(0, colon);
    const double beats = std::stod(token.substr(colon + 1));
    if (name != "r") {
      size_t at = 0;
      const int pc = PitchClass(name, at);
      // Everything after the accidentals must be the octave. MIDI = 12·(octave+1) + pitch class,
      // so "Bb4" gives 12·5 + 10 = 70.
      const int octave = std::stoi(name.substr(at));
      // B#/Cb style spellings are not used; the octave follows the letter.
      AddNote(part, beat, beats, 12 * (octave + 1) + pc + transpose, velocity);
    }
    beat += beats;
  }
  return beat;
}

int ChordRoot(const std::string& name, int floor) {
  size_t at = 0;
  const int pc = PitchClass(name, at);
  // Finds the smallest MIDI number at or above floor that has the root's pitch class, with +12
  // keeping the modulo non-negative. For example, "A" with floor 50 gives 50 + (9-2+12)%12 = 57.
  int midi = floor + ((pc - floor % 12) + 12) % 12;
  return midi;
}

std::vector<int> ChordTones(const std::string& name, int floor) {
  size_t at = 0;
  const int pc = PitchClass(name, at);
  const std::string quality = name.substr(at);
  std::vector<int> intervals;
  // Any suffix not listed here, such as a plain letter, gives a major triad.
  if (quality == "m")
    intervals = {0, 3, 7};
  else if (quality == "7")
    intervals = {0, 4, 7, 10};
  else if (quality == "m7")
    intervals = {0, 3, 7, 10};
  else if (quality == "6")
    intervals = {0, 4, 7, 9};
  else if (quality == "dim")
    intervals = {0, 3, 6};
  else
    intervals = {0, 4, 7};
  std::vector<int> tones;
  for (int i : intervals) {
    const int c = (pc + i) % 12;
    // Each tone goes to its own lowest spot at or above floor, and the sort makes the result the
    // closest inversion rather than root position. For example, "C" with floor 64 gives C→72, E→64
    // and G→67, which sort to 64, 67, 72.
    tones.push_back(floor + ((c - floor % 12) + 12) % 12);
  }
  std::sort(tones.begin(), tones.end());
  return tones;
}

std::vector<float> Render(const std::vector<Part>& parts, double bpm, double reverbWet, double tailSeconds) {
  const double beatSeconds = 60.0 / bpm;
  double end = 0;
  for (const Part& part : parts)
    for (const Note& note : part.notes) end = std::max(end, (note.beat + note.beats) * beatSeconds);
  // The length is the latest written note end plus the tail. Any voice sound running past that is
  // cut by the bounds check in the mix loop.
  const size_t frames = static_cast<size_t>(Samples(end + tailSeconds));
  std::vector<float> stereo(frames * 2, 0.0f);
  // The fixed seed makes the jitter and drum noise repeat exactly as long as the parts and their
  // order are unchanged.
  Rng rng(4242);
  for (const Part& part : parts) {
    // Constant-power pan. A pan of -1 sends everything left, 0 sends gain·0.707 to each side, and
    // 1 sends everything right.
    const double left = part.gain * std::cos((part.pan + 1) * kPi / 4);
    const double right = part.gain * std::sin((part.pan + 1) * kPi / 4);
    for (const Note& note : part.notes) {
      // Players are never perfectly on the beat: a few milliseconds of play.
      const double start = note.beat * beatSeconds + rng.Range(0, 0.006);
      // Each note is held for 95% of its written length, so repeated notes leave a small gap.
      // Velocity shapes the tone inside Voice and also scales the samples below.
      Buffer voice = Voice(part.instrument, MidiHz(note.midi), note.beats * beatSeconds * 0.95, note.velocity, rng);
      FadeEdges(voice, 0, 0.04);  // drums ring on past their buffers: let them out gently
      const size_t at = static_cast<size_t>(Samples(start));
      // Samples that would land past the last frame are dropped.
      for (size_t i = 0; i < voice.size() && at + i < frames; ++i) {
        const float v = static_cast<float>(voice[i] * note.velocity);
        stereo[2 * (at + i)] += static_cast<float>(v * left);
        stereo[2 * (at + i) + 1] += static_cast<float>(v * right);
      }
    }
  }
  Reverb(stereo, reverbWet, 0.6, 0.4);
  double peak = 0;
  for (float s : stereo) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  // Scales the track so the loudest sample of either channel reaches 0.85. A silent track keeps
  // gain 1.
  const double gain = peak > 0 ? 0.85 / peak : 1;
  const size_t fade = static_cast<size_t>(Samples(std::min(1.5, tailSeconds)));
  for (size_t i = 0; i < frames; ++i) {
    double g = gain;
    // Linear fade over the last min(1.5 s, tail). For example, with 1000 frames and a 100-frame
    // fade, frame 950 gets 50/100 of the gain.
    if (i + fade > frames) g *= static_cast<double>(frames - i) / static_cast<double>(fade);
    stereo[2 * i] = static_cast<float>(stereo[2 * i] * g);
    stereo[2 * i + 1] = static_cast<float>(stereo[2 * i + 1] * g);
  }
  return stereo;
}

}  // namespace score
