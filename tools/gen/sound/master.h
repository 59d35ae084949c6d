#pragma once
// The last step of every sound effect: bring it to the loudness of its kind,
// keep its peaks below full scale and cut the silence it ends with, so that
// no effect drowns the others and none holds a channel for nothing.
#include "synth.h"

namespace master {

// Loudness as heard in play: the RMS of the loudest 400 ms (of the whole
// sound when it is shorter), in dBFS.
double ShortTermDb(const synth::Buffer& b, bool loop);
// Sample peak in dBFS.
double PeakDb(const synth::Buffer& b);

// Brings a one-shot sound to `targetDb` of short-term loudness, holding its
// peaks at `ceilingDb` with a look-ahead limiter, then cuts the tail below
// -60 dBFS and fades its last few milliseconds.
void LevelOneShot(synth::Buffer& b, double targetDb, double ceilingDb);
// A loop only gets one gain, so it still joins its own start without a
// seam; the gain stops short of the ceiling.
void LevelLoop(synth::Buffer& b, double targetDb, double ceilingDb);

}  // namespace master
