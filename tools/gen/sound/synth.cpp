/*
 * Implements the synth primitives. Generators fill a mono buffer (silence, seeded noise,
 * accumulated-phase oscillators, decaying metal partials), envelopes multiply it in place through
 * Shape, and biquad filters, mixing and level helpers and a stereo reverb work on the result. Time
 * passed to every function argument is the sample index divided by kRate.
 */
#include "synth.h"

#include <algorithm>
#include <array>

namespace synth {

namespace {

// RBJ biquad, recomputed when the cutoff changes.
struct Biquad {
  // The b values are feedforward and the a values feedback, with a0 divided out. The defaults pass
  // the signal unchanged. x1, x2, y1 and y2 hold the last two inputs and outputs.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  enum Kind { kLow, kHigh, kBand };
  void Set(Kind kind, double hz, double q) {
    // The cutoff is held between 10 Hz and 0.45·kRate (19845 Hz), so w stays inside 0..π.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = 2 * kPi * hz / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    switch (kind) {
      case kLow:
        b0 = (1 - c) / 2 / a0;
        b1 = (1 - c) / a0;
        b2 = b0;
        break;
      case kHigh:
        b0 = (1 + c) / 2 / a0;
        b1 = -(1 + c) / a0;
        b2 = b0;
        break;
      case kBand:  // constant 0 dB peak gain
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        break;
    }
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

void Filter(Buffer& b, Biquad::Kind kind, const std::function<double(double)>& hz, double q) {
  Biquad f;
  double last = -1;
  for (size_t i = 0; i < b.size(); ++i) {
    // The cutoff is sampled every 32 samples, and coefficients are recomputed only when it
    // changes, so a Fixed cutoff is computed once. The filter state carries across each change, so
    // the output has no reset.
    if (i % 32 == 0) {
      const double now = hz(static_cast<double>(i) / kRate);
      if (now != last) f.Set(kind, now, q);
      last = now;
    }
    b[i] = static_cast<float>(f.Run(b[i]));
  }
}

void LoopFilter(Buffer& b, Biquad::Kind kind, double hz, double q) {
  Biquad f;
  f.Set(kind, hz, q);
  // The first pass only fills the state from the buffer's end, so the kept second pass starts as
  // if the loop had just wrapped around.
  for (float s : b) f.Run(s);  // warm up on one period
  for (float& s : b) s = static_cast<float>(f.Run(s));
}

}  // namespace

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.0f); }

Buffer WhiteNoise(double seconds, Rng& rng) {
  Buffer b(static_cast<size_t>(Samples(seconds)));
  for (float& s : b) s = rng.Uniform();
  return b;
}

Buffer BrownNoise(double seconds, Rng& rng) {
  Buffer b(static_cast<size_t>(Samples(seconds)));
  double v = 0;
  for (float& s : b) {
    // A leaky integrator: each step keeps 99.5% of v and adds a small noise step. Low frequencies
    // dominate, and the leak keeps v bounded.
    v = v * 0.995 + rng.Uniform() * 0.05;
    s = static_cast<float>(v);
  }
  return b;
}

Buffer Sweep(double seconds, const std::function<double(double)>& hz) { return Harmonics(seconds, hz, {1.0}); }

Buffer Harmonics(double seconds, const std::function<double(double)>& hz, const std::vector<double>& amps) {
  Buffer b(static_cast<size_t>(Samples(seconds)));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double f = hz(static_cast<double>(i) / kRate);
    double v = 0;
    for (size_t n = 0; n < amps.size(); ++n) {
      // This check runs per sample, so a glide can drop partials in and out. At 2 kHz only the
      // first 9 harmonics sound, because 10·2000 = 20000 ≥ 19845.
      if (f * static_cast<double>(n + 1) >= kRate * 0.45) break;
      v += amps[n] * std::sin(phase * static_cast<double>(n + 1));
    }
    b[i] = static_cast<float>(v);
    phase += 2 * kPi * f / kRate;
    // Subtracting 1000 whole turns keeps the phase small. A multiple of 2π leaves every
    // sin(phase·n) unchanged.
    if (phase > 2 * kPi * 1000) phase -= 2 * kPi * 1000;
  }
  return b;
}

void Shape(Buffer& b, const std::function<double(double)>& gain) {
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] * gain(static_cast<double>(i) / kRate));
}

void Decay(Buffer& b, double attack, double halfLife) {
  Shape(b, [attack, halfLife](double t) {
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // For example, with attack 0.004 and half-life 0.45, the level is full at 4 ms, half at 0.454
    // s and a quarter at 0.904 s.
    return rise * std::pow(0.5, std::max(0.0, t - attack) / halfLife);
  });
}

void FadeEdges(Buffer& b, double in, double out) {
  // The length is in seconds. The fade-out gain is (length-t)/out, so a 0.04 s fade on a 1 s
  // buffer starts at 0.96 s.
  const double length = static_cast<double>(b.size()) / kRate;
  Shape(b, [in, out, length](double t) {
    double g = 1;
    if (in > 0 && t < in) g *= t / in;
    if (out > 0 && t > length - out) g *= std::max(0.0, (length - t) / out);
    return g;
  });
}

void LowPass(Buffer& b, const std::function<double(double)>& cutoff, double q) { Filter(b, Biquad::kLow, cutoff, q); }
void HighPass(Buffer& b, double cutoff, double q) { Filter(b, Biquad::kHigh, Fixed(cutoff), q); }
void BandPass(Buffer& b, const std::function<double(double)>& centre, double q) { Filter(b, Biquad::kBand, centre, q); }
void LoopLowPass(Buffer& b, double cutoff, double q) { LoopFilter(b, Biquad::kLow, cutoff, q); }
void LoopBandPass(Buffer& b, double centre, double q) { LoopFilter(b, Biquad::kBand, centre, q); }

void MixInto(Buffer& dst, const Buffer& src, double offset, double gain) {
  // A negative offset is clamped to the start of dst.
  const size_t start = static_cast<size_t>(std::max(0, Samples(offset)));
  // dst grows with zeros when src would run past its end, so nothing is cut off.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

void MixIntoLooped(Buffer& dst, const Buffer& src, int offsetSamples, double gain) {
  if (dst.empty()) return;
  const size_t n = dst.size();
  // Each source sample lands at (offset+i) mod n, so a src longer than dst wraps around it again.
  for (size_t i = 0; i < src.size(); ++i)
    dst[(static_cast<size_t>(offsetSamples) + i) % n] += static_cast<float>(src[i] * gain);
}

void Scale(Buffer& b, double gain) {
  for (float& s : b) s = static_cast<float>(s * gain);
}

double Peak(const Buffer& b) {
  double p = 0;
  for (float s : b) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

double Rms(const Buffer& b) {
  if (b.empty()) return 0;
  double sum = 0;
  for (float s : b) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(b.size()));
}

void Normalize(Buffer& b, double peak) {
  const double p = Peak(b);
  if (p > 0) Scale(b, peak / p);
}

void SoftClip(Buffer& b, double drive) {
  // Dividing by tanh(drive) maps an input of ±1 back to ±1 while quieter samples are lifted
  // relative to it. Larger inputs level off toward ±1/tanh(drive).
  const double norm = std::tanh(drive);
  for (float& s : b) s = static_cast<float>(std::tanh(s * drive) / norm);
}

Buffer Ring(double seconds, const std::vector<double>& hz, const std::vector<double>& amps, double halfLife) {
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  for (size_t k = 0; k < hz.size(); ++k) {
    // Higher partials die away sooner, as in struck metal.
    const double life = halfLife * std::pow(hz[0] / hz[k], 0.5);
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      b[i] += static_cast<float>(amps[k] * std::sin(2 * kPi * hz[k] * t) * std::pow(0.5, t / life));
    }
  }
  // The fade-out lasts at most 30 ms, or 20% of a short buffer, so partials still sounding at the
  // end stop without a jump.
  FadeEdges(b, 0, std::min(0.03, seconds * 0.2));
  return b;
}

void Reverb(std::vector<float>& stereo, double wet, double roomSize, double damping) {
  // Schroeder-Moorer: eight damped combs and four allpasses per side, the
  // right side's delays slightly longer for width.
  static const std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const std::array<int, 4> kAllpasses = {556, 441, 341, 225};
  const size_t frames = stereo.size() / 2;
  // Both sides read this untouched copy, so the right side's pass does not feed on the left side's
  // reverb.
  const std::vector<float> dry = stereo;
  for (int side = 0; side < 2; ++side) {
    // The right side's delay lines are 23 samples longer.
    const int spread = side * 23;
    std::vector<std::vector<float>> combs, passes;
    for (int d : kCombs) combs.emplace_back(static_cast<size_t>(d + spread), 0.0f);
    for (int d : kAllpasses) passes.emplace_back(static_cast<size_t>(d + spread), 0.0f);
    std::vector<size_t> combAt(combs.size(), 0), passAt(passes.size(), 0);
    std::vector<float> store(combs.size(), 0.0f);
    // roomSize 0..1 maps to feedback 0.7..0.98, so Render's 0.6 gives 0.868.
    const float feedback = static_cast<float>(0.7 + 0.28 * roomSize);
    const float damp = static_cast<float>(damping);
    for (size_t i = 0; i < frames; ++i) {
      // Both channels are summed into one input and scaled down, since eight combs with high
      // feedback build up a large level.
      const float in = (dry[2 * i] + dry[2 * i + 1]) * 0.015f;
      float out = 0;
      for (size_t c = 0; c < combs.size(); ++c) {
        float& slot = combs[c][combAt[c]];
        const float y = slot;
        // A one-pole low-pass sits inside each comb's loop. With damping 0.4 it keeps 40% of the
        // previous stored value, so highs die out faster than lows.
        store[c] = y * (1 - damp) + store[c] * damp;
        slot = in + store[c] * feedback;
        combAt[c] = (combAt[c] + 1) % combs[c].size();
        out += y;
      }
      for (size_t p = 0; p < passes.size(); ++p) {
        float& slot = passes[p][passAt[p]];
        const float buffered = slot;
        // An allpass with gain 0.5: the line stores the input plus half the delayed value, and the
        // output is the delayed value minus the input.
        slot = out + buffered * 0.5f;
        out = buffered - out;
        passAt[p] = (passAt[p] + 1) % passes[p].size();
      }
      // The wet reverb is added on top of the full dry signal rather than crossfaded with it.
      stereo[2 * i + side] = static_cast<float>(dry[2 * i + side] + out * wet);
    }
  }
}

}  // namespace synth
