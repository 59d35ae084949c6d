#pragma once
// A tiny score renderer: instruments, notes written as text, chord names,
// and mixing parts into a stereo track with a room around them.
#include <string>
#include <vector>

#include "synth.h"

namespace score {

// An instrument renders one note (including its release) as mono.
enum class Instrument {
  kBrass,  // cornet or trumpet
  kHorn,   // soft brass for chords
  kClarinet,
  kViolin,
  kTuba,
  kPluckBass,  // upright bass, plucked
  kPiano,
  kOrgan,
  kAccordion,
  kKick,  // drums ignore the pitch
  kSnare,
  kBrush,
  kRide,
  kHiHat,
};

struct Note {
  double beat = 0;   // start, in beats from the start of the track
  double beats = 1;  // written length
  int midi = 60;
  double velocity = 0.8;
};

struct Part {
  Instrument instrument = Instrument::kPiano;
  double pan = 0;  // -1 left .. 1 right
  double gain = 1;
  std::vector<Note> notes;
};

// Appends notes written as "C5:1 D#5:.5 Bb4:.5 r:1 | ..." (name, octave,
// length in beats; "r" rests; "|" is only for the eye) starting at `beat`;
// returns the beat after the last one. `transpose` is in semitones.
double Write(Part& part, double beat, const std::string& text, double velocity = 0.8, int transpose = 0);

// Chord tones (MIDI numbers) of a chord name such as "C", "Am", "G7",
// "Gm7", "F6", "Bdim", laid out upwards from the lowest one at or above
// `floor`.
std::vector<int> ChordTones(const std::string& name, int floor);
// The root's MIDI number at or above `floor`.
int ChordRoot(const std::string& name, int floor);

void AddNote(Part& part, double beat, double beats, int midi, double velocity);

// Renders the parts at `bpm`, adds the room and returns interleaved stereo
// at 44.1 kHz, peak-normalised with a short fade at the end.
std::vector<float> Render(const std::vector<Part>& parts, double bpm, double reverbWet, double tailSeconds);

}  // namespace score
