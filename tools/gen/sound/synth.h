#pragma once
// Building blocks for synthesised sound: mono float buffers at 44.1 kHz,
// seeded noise, oscillators, envelopes, filters and a small reverb.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Reproducible noise (xorshift); the same seed gives the same sound.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Uniform() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }  // -1..1
  double Range(double a, double b) { return a + (b - a) * (Next() >> 8) / 16777216.0; }

 private:
  uint32_t state_;
};

Buffer Silence(double seconds);
Buffer WhiteNoise(double seconds, Rng& rng);
// Integrated white noise with a leak: a deep rumble.
Buffer BrownNoise(double seconds, Rng& rng);

// A sine whose frequency follows hz(t) (t in seconds); the phase is
// accumulated so glides stay smooth.
Buffer Sweep(double seconds, const std::function<double(double)>& hz);
// Harmonic series on a fundamental that follows hz(t): amplitude of
// harmonic n is amps[n-1]. Harmonics at or above Nyquist are left out.
Buffer Harmonics(double seconds, const std::function<double(double)>& hz, const std::vector<double>& amps);

// Envelopes multiply in place.
void Shape(Buffer& b, const std::function<double(double)>& gain);
void Decay(Buffer& b, double attack, double halfLife);  // linear attack, exponential decay
void FadeEdges(Buffer& b, double in, double out);

// Filters (in place). Cutoff or centre may follow a function of time.
void LowPass(Buffer& b, const std::function<double(double)>& cutoff, double q = 0.707);
void HighPass(Buffer& b, double cutoff, double q = 0.707);
void BandPass(Buffer& b, const std::function<double(double)>& centre, double q);
inline std::function<double(double)> Fixed(double v) {
  return [v](double) { return v; };
}

// Filters a buffer as one period of an endless loop, so the result joins
// its own start without a seam: the filter runs over the buffer twice and
// keeps the second pass.
void LoopLowPass(Buffer& b, double cutoff, double q = 0.707);
void LoopBandPass(Buffer& b, double centre, double q);

// Adds src into dst at `offset` seconds (dst grows as needed).
void MixInto(Buffer& dst, const Buffer& src, double offset, double gain = 1);
void MixIntoLooped(Buffer& dst, const Buffer& src, int offsetSamples, double gain = 1);
void Scale(Buffer& b, double gain);
// Scales so the loudest sample reaches `peak` (0..1).
void Normalize(Buffer& b, double peak);
double Peak(const Buffer& b);
double Rms(const Buffer& b);
// Soft saturation for a bit of warmth on loud bursts.
void SoftClip(Buffer& b, double drive);

// A short metal ring: inharmonic partials with their own decays.
Buffer Ring(double seconds, const std::vector<double>& hz, const std::vector<double>& amps, double halfLife);

// Stereo reverb (a small room) applied to interleaved stereo.
void Reverb(std::vector<float>& stereo, double wet, double roomSize, double damping);

}  // namespace synth
