// Recipes for the game's sound effects: engines, guns, explosions, impacts,
// hangar work and interface signals. Loops are built as whole periods so
// they repeat without a seam.
#include "effects.h"

#include <algorithm>
#include <map>
#include <set>

#include "master.h"

namespace {

using namespace synth;

// Short-term loudness (the loudest 400 ms) of the finished effects, dBFS.
constexpr double kEffectDb = -16;
// These are the targets that RenderEffect passes to the master leveller. Warnings sit 3 dB above
// ordinary effects and loops 2 dB below them. kCeilingDb goes along with every target.
constexpr double kWarningDb = -13;
constexpr double kLoopDb = -18;
constexpr double kCeilingDb = -1;

// --- pieces -----------------------------------------------------------------

// A burst of noise: `cutoff` shapes its colour, `halfLife` its length.
Buffer Burst(double seconds, Rng& rng, double cutoff, double attack, double halfLife) {
  Buffer b = WhiteNoise(seconds, rng);
  LowPass(b, Fixed(cutoff));
  Decay(b, attack, halfLife);
  // The fade-out is at most 30 ms and never more than a fifth of the burst. A 0.02 s burst gets 4
  // ms; anything of 0.15 s or longer gets the full 30 ms.
  FadeEdges(b, 0, std::min(0.03, seconds * 0.2));  // no click where it is cut
  return b;
}

// A falling sine: the body of a thump or a kick.
Buffer Thump(double seconds, double from, double to, double halfLife) {
  // The pitch falls exponentially from `from` toward `to`, with a time constant of a quarter of
  // the length. For Thump(0.6, 75, 32, ...) that constant is 0.15 s, and at t = 0.15 the pitch is
  // 32 + 43 / e, about 47.8 Hz.
  Buffer b = Sweep(seconds, [=](double t) { return to + (from - to) * std::exp(-t / (seconds * 0.25)); });
  Decay(b, 0.001, halfLife);
  FadeEdges(b, 0, std::min(0.03, seconds * 0.2));
  return b;
}

// Tones with odd harmonics, as from a small buzzer or a beeper.
Buffer Beep(double seconds, double hz, double brightness) {
  // Only partials 1, 3, 5 and 7 get weight, about 1/k scaled by brightness, which gives a
  // square-like buzz. A brightness of 0 leaves a plain sine.
  Buffer b = Harmonics(seconds, Fixed(hz), {1, 0, brightness * 0.33, 0, brightness * 0.2, 0, brightness * 0.14});
  LowPass(b, Fixed(3500));
  FadeEdges(b, 0.004, 0.012);
  return b;
}

// One echo off distant ground: a duller, later copy.
void AddEcho(Buffer& b, double delay, double gain, double cutoff) {
  // The echo is a copy, so the low-pass dulls only the delayed part and leaves the direct sound as
  // it was.
  Buffer echo = b;
  LowPass(echo, Fixed(cutoff));
  MixInto(b, echo, delay, gain);
}

// Metal struck: a click and a few inharmonic partials.
Buffer Clank(double base, double halfLife, Rng& rng) {
  // The partial ratios 2.69, 5.26 and 8.1 are not whole numbers, which keeps the ring from
  // sounding like a pitched note. The noise click on top is mixed at gain 1.5 at time 0.
  Buffer b = Ring(0.5, {base, base * 2.69, base * 5.26, base * 8.1}, {1, 0.6, 0.35, 0.2}, halfLife);
  Buffer click = Burst(0.02, rng, 6000, 0.0002, 0.002);
  MixInto(b, click, 0, 1.5);
  return b;
}

Buffer Explosion(Rng& rng, double size, double seconds) {
  Buffer out = Silence(seconds);
  // The blast: bright at first, darkening as it spreads.
  Buffer blast = WhiteNoise(seconds, rng);
  // The cutoff starts at 5800 Hz and settles toward 300 Hz, and `size` stretches the time
  // constant. For size 1 the cutoff has dropped to about 2320 Hz after 0.18 s.
  LowPass(blast, [=](double t) { return 300 + 5500 * std::exp(-t / (0.18 * size)); });
  Decay(blast, 0.004, 0.16 * size);
  MixInto(out, blast, 0, 1.0);
  // The rumble that rolls on after it.
  Buffer rumble = BrownNoise(seconds, rng);
  LowPass(rumble, Fixed(160));
  // The rumble is normalized before its decay, so its 0.9 gain is set against a full-scale rumble
  // whatever level the brown noise came out at.
  Normalize(rumble, 1);
  Decay(rumble, 0.03, 0.38 * size);
  MixInto(out, rumble, 0, 0.9);
  MixInto(out, Thump(0.6, 75, 32, 0.12 * size), 0, 0.8);
  // Falling debris.
  for (int i = 0; i < 14; ++i) {
    // For a 2.2 s explosion the debris lands between 0.264 s and 1.584 s. Each grain is quieter
    // the later it falls, through exp(-at / (0.6 * size)).
    const double at = rng.Range(0.15, 0.9) * seconds * 0.8;
    Buffer grit = Burst(0.03, rng, 2500, 0.0005, 0.004);
    MixInto(out, grit, at, 0.25 * std::exp(-at / (0.6 * size)));
  }
  // Blast, rumble and thump are summed at gains of 1.0, 0.9 and 0.8, so peaks can exceed full
  // scale. The soft clip rounds them off before the final fade.
  SoftClip(out, 1.6);
  FadeEdges(out, 0, 0.2);
  return out;
}

// A gun's report: the sharp crack, the boom of the charge and a thump.
Buffer Shot(Rng& rng, double seconds, double crackLife, double boomCutoff, double boomLife, double thumpHz) {
  Buffer out = Silence(seconds);
  Buffer crack = WhiteNoise(seconds, rng);
  // Above 900 Hz and with a decay of a few milliseconds, the crack is only the first instant of
  // the report. The boom and thump carry the body.
  HighPass(crack, 900);
  Decay(crack, 0.0003, crackLife);
  MixInto(out, crack, 0, 0.9);
  MixInto(out, Burst(seconds, rng, boomCutoff, 0.001, boomLife), 0, 1.0);
  // The thump falls an octave, from 2 * thumpHz to thumpHz, and decays 20% slower than the boom.
  MixInto(out, Thump(seconds, thumpHz * 2, thumpHz, boomLife * 1.2), 0, 0.7);
  return out;
}

// An engine's drone on a fundamental that follows hz(t): the exhaust's
// harmonics plus a second engine slightly apart, and breath noise pulsed
// by the firing.
Buffer Drone(double seconds, const std::function<double(double)>& hz, uint32_t seed, int harmonics, double cutoff) {
  // A fixed seed per call makes the harmonic mix and the breath noise repeat exactly from run to
  // run. Each amplitude is about (k+1)^-0.85 with ±30% jitter.
  Rng rng(seed);
  std::vector<double> amp(static_cast<size_t>(harmonics)), phase(static_cast<size_t>(harmonics));
  for (int k = 0; k < harmonics; ++k) {
    amp[k] = std::pow(k + 1.0, -0.85) * rng.Range(0.7, 1.3);
    phase[k] = rng.Range(0, 2 * kPi);
  }
  Buffer b(static_cast<size_t>(Samples(seconds)));
  double p1 = 0, p2 = 0;
  Buffer breath = WhiteNoise(seconds, rng);
  BandPass(breath, Fixed(900), 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = hz(t);
    double v = 0;
    // The limit is checked against the current f on every sample, because hz(t) can change during
    // the buffer. A falling pitch therefore lets more harmonics in.
    for (int k = 0; k < harmonics && f * (k + 1) < 12000; ++k)
      v += amp[k] * (std::sin((k + 1) * p1 + phase[k]) + 0.8 * std::sin((k + 1) * p2 + phase[k] * 1.7));
    // The breath gain is 0.4 while sin(p1) is at or below zero and rises to 1.0 at the crest, so
    // the noise pulses once per firing cycle.
    v += breath[i] * 6.0 * (0.4 + 0.6 * std::max(0.0, std::sin(p1)));
    b[i] = static_cast<float>(v);
    // The phase is accumulated sample by sample rather than computed as 2πft. This keeps the wave
    // continuous while the frequency moves; with 2πft, a change in f would also jump the phase.
    p1 += 2 * kPi * f / kRate;
    // The second engine runs 1.1% higher, so the two beat slowly. At 45 Hz the beat is about 0.5
    // Hz.
    p2 += 2 * kPi * f * 1.011 / kRate;
  }
  LowPass(b, Fixed(cutoff));
  Normalize(b, 1);
  return b;
}

// A seamless engine loop: every partial, the beat between the two engines
// and the filtered noise complete whole cycles within the loop.
Buffer EngineLoop(int periodSamples, int periods, uint32_t seed, int harmonics, double cutoff, double breathAmount) {
  Rng rng(seed);
  const int n = periodSamples * periods;
  const double f0 = static_cast<double>(kRate) / periodSamples;
  const double loopSeconds = static_cast<double>(n) / kRate;
  // f0 * loopSeconds equals `periods`. For 980-sample periods and 90 periods, f0 makes 90 cycles
  // per loop and f1 makes 91. Harmonic k then makes 90k and 91k cycles, both whole numbers, so the
  // last sample leads back into the first.
  const double f1 = f0 + 1.0 / loopSeconds;  // one extra cycle per loop: a slow beat
  Buffer b(static_cast<size_t>(n), 0.0f);
  // Here k starts at 1, where Drone counts from 0 and multiplies by k + 1. The harmonic limit is
  // tested on the higher engine, f1.
  for (int k = 1; k <= harmonics && f1 * k < 12000; ++k) {
    const double a = std::pow(k, -0.85) * rng.Range(0.7, 1.3);
    const double ph1 = rng.Range(0, 2 * kPi), ph2 = rng.Range(0, 2 * kPi);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      b[i] +=
          static_cast<float>(a * (std::sin(2 * kPi * k * f0 * t + ph1) + 0.8 * std::sin(2 * kPi * k * f1 * t + ph2)));
    }
  }
  Buffer breath = WhiteNoise(loopSeconds, rng);
  // The noise is pinned to exactly n samples, so it lines up index for index with b in the loop
  // below.
  breath.resize(static_cast<size_t>(n), 0.0f);
  LoopBandPass(breath, 900, 0.8);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pulse follows f0, which completes whole cycles per loop, so the breath rhythm also joins
    // without a break.
    b[i] += static_cast<float>(breath[i] * breathAmount * (0.4 + 0.6 * std::max(0.0, std::sin(2 * kPi * f0 * t))));
  }
  LoopLowPass(b, cutoff);
  Normalize(b, 1);
  return b;
}

// --- engines ------------------------------------------------------------------

constexpr int kEnginePeriod = 980;  // 45 Hz firing
// EngineStart and EngineEnd take their pitch from this value, so the run-up ends on the loop's
// note and the run-down starts from it.
constexpr double kEngineHz = static_cast<double>(kRate) / kEnginePeriod;

Buffer EngineLoopSound(int) {
  // 90 periods of 980 samples make 88200 samples. AirplaneLoop (882 x 100), TankMove (1470 x 60),
  // TruckMove (1260 x 70) and ShipMove (2205 x 40) come to the same count.
  Buffer b = EngineLoop(kEnginePeriod, 90, 101, 40, 2600, 6.0);  // 2 s
  Scale(b, 0.75);
  return b;
}

Buffer EngineStart(int) {
  Rng rng(102);
  const double length = 3.3;
  Buffer out = Silence(length);
  // The starter motor winds up and drops away once the engine catches.
  Buffer starter =
      Harmonics(2.2, [](double t) { return 90 + 330 * (1 - std::exp(-t / 0.45)); }, {1, 0.5, 0.3, 0.2, 0.1});
  // The starter fades in over 0.15 s, holds until 1.6 s and falls to zero at 2.2 s, which is the
  // end of its buffer.
  Shape(starter,
        [](double t) { return std::min(1.0, t / 0.15) * (t < 1.6 ? 1.0 : std::max(0.0, 1 - (t - 1.6) / 0.6)); });
  LowPass(starter, Fixed(2500));
  MixInto(out, starter, 0, 0.35);
  // A few coughs before it runs.
  for (double at : {1.0, 1.32, 1.5, 1.66}) {
    Buffer cough = Burst(0.25, rng, 700, 0.004, 0.035);
    MixInto(cough, Thump(0.25, 70, 40, 0.04), 0, 0.8);
    MixInto(out, cough, at, 0.8);
  }
  // Running up to the idle note of the loop.
  Buffer run = Drone(
      length - 1.7, [](double t) { return kEngineHz * (0.45 + 0.55 * std::min(1.0, t / 1.1)); }, 103, 40, 2600);
  Shape(run, [](double t) { return std::min(1.0, t / 0.5); });
  MixInto(out, run, 1.7, 0.75);
  FadeEdges(out, 0.01, 0.08);
  Normalize(out, 0.8);
  return out;
}

Buffer EngineEnd(int) {
  Rng rng(104);
  Buffer run = Drone(
      2.6, [](double t) { return 12 + (kEngineHz - 12) * std::exp(-t / 0.7); }, 105, 40, 2400);
  Shape(run, [](double t) {
    double g = std::exp(-t / 0.9);
    // Both dips are a few hundredths of a second long: to 30% between 0.55 s and 0.62 s, and to
    // 40% between 1.05 s and 1.1 s.
    if (t > 0.55 && t < 0.62) g *= 0.3;  // a sputter
    if (t > 1.05 && t < 1.1) g *= 0.4;
    return g;
  });
  Scale(run, 0.75);
  MixInto(run, Thump(0.4, 60, 35, 0.08), 2.0, 0.3);  // the propeller stops
  FadeEdges(run, 0, 0.3);
  return run;
}

Buffer EngineInFire(int) {
  Rng rng(106);
  const int n = kRate * 3;
  Buffer roar = WhiteNoise(3.0, rng);
  // The roar is trimmed or padded to exactly 3 * kRate samples, so that n, the crackle offsets and
  // the looped filter all agree on the loop length.
  roar.resize(static_cast<size_t>(n), 0.0f);
  LoopLowPass(roar, 450);
  Normalize(roar, 0.55);
  // Crackles stay below the roar's peaks and rise over a millisecond: a
  // sharper, louder one is heard as a click in the loop, not as fire.
  for (int i = 0; i < 70; ++i) {
    Buffer crackle = WhiteNoise(0.01, rng);
    HighPass(crackle, 1800);
    LowPass(crackle, Fixed(5000));
    Decay(crackle, 0.001, rng.Range(0.0008, 0.003));
    // `Next() % n` picks a start anywhere in [0, n). MixIntoLooped is given that offset for
    // crackles near the end of the buffer as well.
    MixIntoLooped(roar, crackle, static_cast<int>(rng.Next() % static_cast<uint32_t>(n)), rng.Range(0.08, 0.25));
  }
  // The crackles add to the peaks, so the roar is levelled again after them.
  Normalize(roar, 0.7);
  return roar;
}

Buffer PlanePike(int) {
  Rng rng(107);
  const double length = 3.6;
  // The whine falls from 1150 Hz to 632.5 Hz over 3.6 s, with a 0.6% vibrato at 6 Hz.
  Buffer whine = Harmonics(
      length, [](double t) { return 1150 * std::pow(0.55, t / 3.6) * (1 + 0.006 * std::sin(2 * kPi * 6 * t)); },
      {1, 0.25, 0.1});
  Buffer engine = Drone(
      length, [](double t) { return 55 + 25 * std::exp(-t / 1.5); }, 108, 30, 2000);
  MixInto(whine, engine, 0, 0.55);
  // The gain rises over the first 0.8 s and falls over the last 1 s.
  Shape(whine, [length](double t) { return std::min(1.0, t / 0.8) * std::min(1.0, (length - t) / 1.0); });
  Normalize(whine, 0.8);
  return whine;
}

Buffer BombsFly(int) {
  Rng rng(109);
  const double length = 2.3;
  // The whistle falls from 2100 Hz to 693 Hz over 2.3 s. The air noise below is band-passed along
  // the same pitch curve, so the two move together.
  auto pitch = [](double t) { return 2100 * std::pow(0.33, t / 2.3); };
  Buffer whistle = Sweep(length, pitch);
  Buffer air = WhiteNoise(length, rng);
  BandPass(air, pitch, 6);
  Normalize(air, 0.4);
  MixInto(whistle, air, 0, 1);
  // The gain grows from 0.25 to 1 as the bomb nears, then drops to silence in the last 80 ms.
  Shape(whistle, [length](double t) { return (0.25 + 0.75 * t / length) * std::min(1.0, (length - t) / 0.08); });
  Normalize(whistle, 0.6);
  return whistle;
}

// --- guns ---------------------------------------------------------------------

Buffer Gun23(int) {
  Rng rng(110);
  Buffer b = Shot(rng, 0.35, 0.008, 900, 0.045, 55);
  // The breech rings 75 ms after the shot, at 0.3 gain.
  MixInto(b, Ring(0.1, {1800, 2950}, {0.5, 0.3}, 0.012), 0.075, 0.3);  // the breech
  SoftClip(b, 2);
  Normalize(b, 0.9);
  return b;
}

Buffer Gun762(int) {
  Rng rng(111);
  Buffer b = Shot(rng, 0.16, 0.005, 1600, 0.018, 110);
  SoftClip(b, 1.8);
  Normalize(b, 0.8);
  return b;
}

// Several shots in quick succession, as heard from further off.
Buffer Volley(uint32_t seed, int shots, double spacing, double boomCutoff, double thumpHz, double distanceCutoff) {
  Rng rng(seed);
  Buffer out;
  for (int i = 0; i < shots; ++i) {
    Buffer shot = Shot(rng, 0.15, 0.004, boomCutoff, 0.02, thumpHz);
    // Shot i starts at i * spacing plus up to 8 ms of jitter. AirSelfDefence's five shots start
    // near 0, 0.085, 0.17, 0.255 and 0.34 s.
    MixInto(out, shot, i * spacing + rng.Range(0, 0.008), rng.Range(0.8, 1.0));
  }
  // The distance filter runs after all the shots are summed, so every shot is dulled alike.
  LowPass(out, Fixed(distanceCutoff));
  AddEcho(out, 0.11, 0.2, 1200);
  SoftClip(out, 1.5);
  Normalize(out, 0.75);
  return out;
}

Buffer AirSelfDefence(int) { return Volley(112, 5, 0.085, 1600, 120, 3000); }
Buffer WblAttack(int) { return Volley(113, 4, 0.1, 1100, 80, 3500); }

Buffer SolderFire(int) {
  Rng rng(114);
  Buffer b = Shot(rng, 0.6, 0.006, 1800, 0.02, 140);
  // The two echoes come later and darker: at 0.14 s with a 1500 Hz cutoff, then at 0.3 s with 900
  // Hz.
  AddEcho(b, 0.14, 0.3, 1500);
  AddEcho(b, 0.3, 0.12, 900);
  Normalize(b, 0.75);
  return b;
}

Buffer TankAttack(int) {
  Rng rng(115);
  Buffer b = Silence(1.5);
  Buffer boom = WhiteNoise(1.5, rng);
  // The boom's cutoff starts at 2400 Hz and settles toward 200 Hz within a few tenths of a second.
  LowPass(boom, [](double t) { return 200 + 2200 * std::exp(-t / 0.08); });
  Decay(boom, 0.003, 0.14);
  MixInto(b, boom, 0, 1);
  MixInto(b, Shot(rng, 0.3, 0.01, 2000, 0.03, 60), 0, 0.6);
  MixInto(b, Thump(0.8, 70, 34, 0.18), 0, 0.9);
  AddEcho(b, 0.25, 0.25, 600);
  SoftClip(b, 1.8);
  FadeEdges(b, 0, 0.3);
  Normalize(b, 0.9);
  return b;
}

Buffer FlakAttack(int) {
  Rng rng(116);
  Buffer b = Shot(rng, 0.9, 0.01, 1200, 0.07, 48);
  AddEcho(b, 0.18, 0.25, 800);
  SoftClip(b, 1.8);
  FadeEdges(b, 0, 0.25);
  Normalize(b, 0.85);
  return b;
}

// --- camera ---------------------------------------------------------------------

Buffer ShutterClick(Rng& rng) {
  Buffer click = Burst(0.05, rng, 8000, 0.0002, 0.0025);
  HighPass(click, 1500);
  MixInto(click, Ring(0.05, {3200, 5100}, {0.4, 0.25}, 0.006), 0, 1);
  return click;
}

Buffer ReconStart(int) {
  Rng rng(117);
  Buffer whirr =
      Harmonics(0.5, [](double t) { return 150 + 120 * (1 - std::exp(-t / 0.15)); }, {1, 0.6, 0.45, 0.3, 0.2, 0.12});
  BandPass(whirr, Fixed(700), 0.9);
  Normalize(whirr, 1);
  FadeEdges(whirr, 0.05, 0.1);
  Buffer out = Silence(0.62);
  MixInto(out, whirr, 0, 0.45);
  MixInto(out, ShutterClick(rng), 0.5, 0.9);
  Normalize(out, 0.7);
  return out;
}

Buffer ReconShoot(int) {
  Rng rng(118);
  Buffer out = Silence(0.3);
  MixInto(out, ShutterClick(rng), 0, 1);
  MixInto(out, ShutterClick(rng), 0.075, 0.8);
  MixInto(out, Ring(0.2, {2100, 3400}, {0.2, 0.1}, 0.03), 0.01, 1);  // the spring
  Normalize(out, 0.75);
  return out;
}

// --- hits ---------------------------------------------------------------------

Buffer BulletHit(int variant) {
  // Each variant gets its own seed. The ring's base wraps every four variants: variant 5 gives
  // 1500 + 260 * 1 = 1760 Hz.
  Rng rng(120 + static_cast<uint32_t>(variant));
  const double base = 1500 + 260 * (variant % 4);
  Buffer b = Ring(0.35, {base, base * 1.52, base * 2.37, base * 3.1}, {1, 0.6, 0.4, 0.25}, 0.045);
  MixInto(b, Burst(0.03, rng, 7000, 0.0002, 0.003), 0, 1.4);
  FadeEdges(b, 0, 0.05);
  Normalize(b, 0.7);
  return b;
}

Buffer BulletMiss(int) {
  Rng rng(124);
  Buffer whine =
      Sweep(0.7, [](double t) { return 3300 * std::pow(0.42, t / 0.7) * (1 + 0.01 * std::sin(2 * kPi * 30 * t)); });
  Decay(whine, 0.004, 0.16);
  Buffer out = Silence(0.7);
  MixInto(out, Burst(0.03, rng, 6000, 0.0002, 0.003), 0, 1);
  MixInto(out, whine, 0.01, 0.8);
  FadeEdges(out, 0, 0.08);
  Normalize(out, 0.7);
  return out;
}

Buffer BombGroundHit(int variant) {
  Rng rng(130 + static_cast<uint32_t>(variant));
  // The size cycles 0.9, 1.05, 1.2 with variant % 3, while the seed differs for every variant.
  Buffer b = Explosion(rng, 0.9 + 0.15 * (variant % 3), 2.2);
  Normalize(b, 0.95);
  return b;
}

Buffer BombTankHit(int variant) {
  Rng rng(140 + static_cast<uint32_t>(variant));
  Buffer b = Explosion(rng, 0.7, 1.6);
  // Unlike BulletHit, the base is not wrapped. Variant 3 gives 410 Hz.
  const double base = 290 + 40 * variant;
  MixInto(b, Ring(1.0, {base, base * 2.48, base * 3.97, base * 5.8}, {0.8, 0.5, 0.35, 0.2}, 0.16), 0.005, 0.45);
  Normalize(b, 0.95);
  return b;
}

Buffer SolderHit(int) {
  Rng rng(150);
  Buffer b = Burst(0.25, rng, 420, 0.002, 0.03);
  MixInto(b, Thump(0.25, 150, 70, 0.04), 0, 0.8);
  Normalize(b, 0.7);
  return b;
}

Buffer FlakHitPlane(int) {
  Rng rng(151);
  Buffer b = Explosion(rng, 0.45, 0.9);
  for (int i = 0; i < 5; ++i) {
    // Five fragment rings fall at random pitches between 1300 and 2600 Hz within the first 0.15 s.
    const double base = rng.Range(1300, 2600);
    MixInto(b, Ring(0.2, {base, base * 1.6, base * 2.4}, {0.4, 0.25, 0.15}, 0.03), rng.Range(0.01, 0.15), 0.5);
  }
  Normalize(b, 0.9);
  return b;
}

Buffer FlakHitSky(int variant) {
  Rng rng(160 + static_cast<uint32_t>(variant));
  Buffer b = Silence(1.3);
  // A higher variant gives a brighter burst: variant 2 filters at 1100 Hz.
  MixInto(b, Burst(0.5, rng, 800 + 150 * variant, 0.003, 0.06), 0, 1);
  MixInto(b, Thump(0.4, 95, 50, 0.07), 0, 0.8);
  AddEcho(b, 0.22, 0.35, 500);
  AddEcho(b, 0.5, 0.15, 350);
  FadeEdges(b, 0, 0.3);
  Normalize(b, 0.7);
  return b;
}

Buffer Damaged(int) {
  // Twelve harmonics at about 1/k on an 85 Hz note that wobbles ±12 Hz at 1.3 Hz.
  Buffer groan = Harmonics(0.9, [](double t) { return 85 + 12 * std::sin(2 * kPi * 1.3 * t); },
                           {1, 0.5, 0.33, 0.25, 0.2, 0.17, 0.14, 0.12, 0.11, 0.1, 0.09, 0.08});
  BandPass(groan, Fixed(650), 2.0);
  Normalize(groan, 1);
  MixInto(groan, Ring(0.5, {450, 1170, 1980}, {0.5, 0.3, 0.2}, 0.08), 0.05, 0.5);
  FadeEdges(groan, 0.08, 0.3);
  Normalize(groan, 0.6);
  return groan;
}

// --- hangar ---------------------------------------------------------------------

Buffer NoMoreAdd(int) {
  // Odd harmonics only, low at 110 Hz and filtered at 900 Hz: a dull buzz rather than Beep's
  // brighter tone.
  Buffer b = Harmonics(0.25, Fixed(110), {1, 0, 0.33, 0, 0.2, 0, 0.14});
  LowPass(b, Fixed(900));
  FadeEdges(b, 0.005, 0.06);
  Normalize(b, 0.6);
  return b;
}

Buffer Bubbles(bool rising, uint32_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.45);
  double at = 0;
  for (int i = 0; i < 3; ++i) {
    const double from = rising ? 320 : 720, to = rising ? 720 : 320;
    // The glide takes 40 ms and then holds at its end pitch: 320 to 720 Hz for a rising bubble,
    // the reverse for a falling one.
    Buffer bubble = Sweep(0.06, [=](double t) { return from + (to - from) * std::min(1.0, t / 0.04); });
    Decay(bubble, 0.002, 0.018);
    FadeEdges(bubble, 0, 0.015);
    MixInto(out, bubble, at, rng.Range(0.7, 1.0));
    // The next bubble follows 0.1 to 0.14 s later, so the third one starts by 0.28 s.
    at += rng.Range(0.1, 0.14);
  }
  Buffer slosh = Burst(0.45, rng, 300, 0.03, 0.12);
  MixInto(out, slosh, 0, 0.35);
  FadeEdges(out, 0, 0.05);
  Normalize(out, 0.65);
  return out;
}

Buffer FuelAdd(int) { return Bubbles(true, 170); }
Buffer FuelRem(int) { return Bubbles(false, 171); }

Buffer FullFuel(int) {
  Rng rng(172);
  Buffer b = Clank(520, 0.03, rng);
  MixInto(b, Ring(0.7, {1320, 1320 * 2.76, 1320 * 5.4}, {0.6, 0.25, 0.1}, 0.22), 0.03, 1);
  FadeEdges(b, 0, 0.1);
  Normalize(b, 0.7);
  return b;
}

Buffer Load23(int) {
  Rng rng(173);
  Buffer out = Silence(0.6);
  MixInto(out, Clank(420, 0.045, rng), 0, 1);
  MixInto(out, Clank(380, 0.05, rng), 0.18, 0.9);
  FadeEdges(out, 0, 0.05);
  Normalize(out, 0.75);
  return out;
}

Buffer Remove23(int) {
  Rng rng(174);
  Buffer out = Clank(500, 0.035, rng);
  // The clank's 0.5 s ring is cut to 0.35 s before the fade, which makes the removal shorter than
  // the loading.
  out.resize(static_cast<size_t>(Samples(0.35)));
  FadeEdges(out, 0, 0.05);
  Normalize(out, 0.7);
  return out;
}

// A cartridge belt running through the hands, then the box lid.
Buffer Belt(uint32_t seed, bool lidFirst) {
  Rng rng(seed);
  Buffer out = Silence(0.5);
  const double start = lidFirst ? 0.1 : 0;
  for (int i = 0; i < 7; ++i) {
    Buffer link = Ring(0.04, {2600, 4100}, {0.4, 0.25}, 0.006);
    MixInto(link, Burst(0.02, rng, 5000, 0.0002, 0.002), 0, 0.6);
    // Seven links run 30 ms apart, each with up to 6 ms of jitter. They span about 0.19 s from
    // `start`.
    MixInto(out, link, start + i * 0.03 + rng.Range(0, 0.006), rng.Range(0.5, 0.9));
  }
  // With the lid first, the lid lands at 0 and the links begin at 0.1 s. Otherwise the links begin
  // at 0 and the lid closes at 0.28 s, after the last link.
  MixInto(out, Clank(760, 0.03, rng), lidFirst ? 0 : 0.28, 0.8);
  FadeEdges(out, 0, 0.05);
  Normalize(out, 0.7);
  return out;
}

Buffer Load762(int) { return Belt(175, false); }
Buffer Remove762(int) { return Belt(176, true); }

Buffer LoadBombs(int) {
  Rng rng(177);
  Buffer out = Silence(0.7);
  MixInto(out, Thump(0.4, 150, 85, 0.06), 0, 1);
  MixInto(out, Burst(0.3, rng, 600, 0.002, 0.04), 0, 0.7);
  MixInto(out, Ring(0.5, {260, 610, 1020}, {0.5, 0.3, 0.2}, 0.09), 0, 0.7);
  MixInto(out, ShutterClick(rng), 0.42, 0.6);  // the latch
  FadeEdges(out, 0, 0.06);
  Normalize(out, 0.8);
  return out;
}

// --- signals ----------------------------------------------------------------------

Buffer TwoTone(double high, double low, double tone, double gap, int pairs, double tail) {
  // LowFuelWarning lasts 1 * 2 * (0.16 + 0.04) + 0.1 = 0.5 s. CantFlyWarning lasts 3 * 2 * 0.13 +
  // 0.05 = 0.83 s.
  Buffer out = Silence(pairs * 2 * (tone + gap) + tail);
  for (int i = 0; i < pairs; ++i) {
    MixInto(out, Beep(tone, high, 1), 2 * i * (tone + gap), 1);
    MixInto(out, Beep(tone, low, 1), (2 * i + 1) * (tone + gap), 1);
  }
  Normalize(out, 0.55);
  return out;
}

Buffer LowFuelWarning(int) { return TwoTone(880, 660, 0.16, 0.04, 1, 0.1); }
Buffer CantFlyWarning(int) { return TwoTone(1000, 750, 0.1, 0.03, 3, 0.05); }

Buffer ErrorLoad(int) {
  Buffer out = Silence(0.45);
  MixInto(out, Beep(0.18, 330, 0.8), 0, 1);
  // The lower 247 Hz tone starts 20 ms after the 0.18 s first tone ends.
  MixInto(out, Beep(0.22, 247, 0.8), 0.2, 1);
  LowPass(out, Fixed(1500));
  Normalize(out, 0.55);
  return out;
}

Buffer Click(int) {
  Rng rng(180);
  Buffer b = WhiteNoise(0.05, rng);
  BandPass(b, Fixed(3000), 1.0);
  Decay(b, 0.0003, 0.002);
  Buffer tick = Sweep(0.05, Fixed(1800));
  Decay(tick, 0.0005, 0.006);
  MixInto(b, tick, 0, 0.5);
  Normalize(b, 0.6);
  return b;
}

Buffer ChangeScreen(int) {
  Rng rng(181);
  const double length = 0.4;
  Buffer b = WhiteNoise(length, rng);
  BandPass(
      b, [](double t) { return 300 * std::pow(2500.0 / 300, t / 0.4); }, 1.5);
  // sin² is zero at both ends, so the sweep fades in and out without extra edge fades.
  Shape(b, [length](double t) { return std::pow(std::sin(kPi * t / length), 2); });
  Normalize(b, 0.5);
  return b;
}

Buffer Select(int) {
  Buffer out = Silence(0.18);
  // Two blips, at 1047 Hz and then at 1568 Hz 80 ms later, a rising step.
  for (auto [hz, at] : {std::pair{1047.0, 0.0}, std::pair{1568.0, 0.08}}) {
    Buffer blip = Harmonics(0.07, Fixed(hz), {1, 0.3});
    FadeEdges(blip, 0.003, 0.03);
    MixInto(out, blip, at, 1);
  }
  Normalize(out, 0.5);
  return out;
}

Buffer Error(int) {
  Buffer a = Harmonics(0.35, Fixed(180), {1, 0, 0.33, 0, 0.2, 0, 0.14, 0, 0.11});
  // Two buzzes 6 Hz apart beat six times a second, which makes the error sound rough.
  Buffer b = Harmonics(0.35, Fixed(186), {1, 0, 0.33, 0, 0.2, 0, 0.14, 0, 0.11});
  MixInto(a, b, 0, 1);
  LowPass(a, Fixed(1200));
  FadeEdges(a, 0.005, 0.04);
  Normalize(a, 0.55);
  return a;
}

Buffer NoSound(int) {
  // Stands in for any missing file: a barely audible tick.
  Buffer b = Sweep(0.03, Fixed(1200));
  Decay(b, 0.0005, 0.004);
  Normalize(b, 0.03);
  return b;
}

// --- units ----------------------------------------------------------------------

Buffer AirplaneLoop(int) {
  Buffer b = EngineLoop(882, 100, 190, 30, 1800, 4.0);  // 50 Hz, 2 s
  Scale(b, 0.55);
  return b;
}

Buffer TankMove(int) {
  Rng rng(191);
  Buffer b = EngineLoop(1470, 60, 192, 30, 1200, 3.0);  // 30 Hz diesel, 2 s
  Scale(b, 0.45);
  // Track links clatter at a steady pace: 15 per loop.
  for (int i = 0; i < 15; ++i) {
    Buffer link = Ring(0.06, {900, 1420, 2300}, {0.5, 0.35, 0.2}, 0.012);
    MixInto(link, Burst(0.03, rng, 3000, 0.0003, 0.004), 0, 0.8);
    // 15 links at 5880-sample steps cover 88200 samples, the loop's full length of 60 x 1470. The
    // clatter is therefore evenly spaced across the join.
    MixIntoLooped(b, link, i * 5880, rng.Range(0.25, 0.4));
  }
  Normalize(b, 0.6);
  return b;
}

Buffer TruckMove(int) {
  Buffer b = EngineLoop(1260, 70, 193, 30, 1600, 3.5);  // 35 Hz, 2 s
  Scale(b, 0.5);
  Buffer gears = Sweep(2.0, Fixed(350));  // 700 whole cycles
  MixInto(b, gears, 0, 0.05);
  Normalize(b, 0.55);
  return b;
}

Buffer ShipMove(int) {
  Rng rng(194);
  Buffer b = EngineLoop(2205, 40, 195, 25, 600, 2.0);  // 20 Hz, 2 s
  Scale(b, 0.6);
  Buffer wash = WhiteNoise(2.0, rng);
  LoopLowPass(wash, 900);
  Normalize(wash, 1);
  for (size_t i = 0; i < wash.size(); ++i)  // one swell per loop
    wash[i] = static_cast<float>(wash[i] * (0.6 + 0.4 * std::sin(2 * kPi * 0.5 * static_cast<double>(i) / kRate)));
  MixInto(b, wash, 0, 0.3);
  Normalize(b, 0.55);
  return b;
}

// The table is built once, on the first call. Every recipe takes the variant number; those that
// declare an unnamed int parameter give the same sound for any variant.
const std::map<std::string, Buffer (*)(int)>& Recipes() {
  static const std::map<std::string, Buffer (*)(int)> recipes = {
      {"engine_loop", EngineLoopSound},
      {"engine_start", EngineStart},
      {"engine_end", EngineEnd},
      {"engine_fire", EngineInFire},
      {"plane_pike", PlanePike},
      {"bomb_fly", BombsFly},
      {"gun_23", Gun23},
      {"gun_762", Gun762},
      {"air_defence", AirSelfDefence},
      {"aa_gun", WblAttack},
      {"rifle", SolderFire},
      {"tank_gun", TankAttack},
      {"flak_gun", FlakAttack},
      {"camera_start", ReconStart},
      {"camera_shot", ReconShoot},
      {"bullet_hit", BulletHit},
      {"ricochet", BulletMiss},
      {"explosion", BombGroundHit},
      {"tank_hit", BombTankHit},
      {"soldier_hit", SolderHit},
      {"flak_hit_plane", FlakHitPlane},
      {"flak_burst", FlakHitSky},
      {"damaged", Damaged},
      {"no_more", NoMoreAdd},
      {"fuel_add", FuelAdd},
      {"fuel_remove", FuelRem},
      {"fuel_full", FullFuel},
      {"load_23", Load23},
      {"remove_23", Remove23},
      {"load_762", Load762},
      {"remove_762", Remove762},
      {"load_bombs", LoadBombs},
      {"low_fuel", LowFuelWarning},
      {"cant_fly", CantFlyWarning},
      {"error_load", ErrorLoad},
      {"click", Click},
      {"change_screen", ChangeScreen},
      {"select", Select},
      {"error", Error},
      {"no_sound", NoSound},
      {"airplane_loop", AirplaneLoop},
      {"tank_move", TankMove},
      {"truck_move", TruckMove},
      {"ship_move", ShipMove},
  };
  return recipes;
}

}  // namespace

bool RenderEffect(const std::string& name, int variant, Buffer& out) {
  // The names here must match the Recipes() keys built as seamless loops. A name missing here
  // would be edge-faded and levelled as a one-shot.
  static const std::set<std::string> loops = {"engine_loop", "engine_fire", "airplane_loop",
                                              "tank_move",   "truck_move",  "ship_move"};
  static const std::set<std::string> warnings = {"low_fuel", "cant_fly", "error", "error_load", "no_more"};
  auto it = Recipes().find(name);
  if (it == Recipes().end()) return false;
  // The variant is passed through unchanged. Only BulletHit, BombGroundHit, BombTankHit and
  // FlakHitSky use it.
  out = it->second(variant);
  // The stand-in for missing files stays barely audible on purpose.
  if (name == "no_sound") return true;
  // One loudness for every effect: warnings a little above, so they are
  // heard through gunfire without drowning it; continuous sounds a little
  // below, as they go on under everything else.
  if (loops.count(name)) {
    master::LevelLoop(out, kLoopDb, kCeilingDb);  // a loop must keep its seamless join
  } else {
    FadeEdges(out, 0, 0.005);  // a one-shot sound must end in silence
    master::LevelOneShot(out, warnings.count(name) ? kWarningDb : kEffectDb, kCeilingDb);
  }
  return true;
}
