// Four short pieces in the manner of the period (a march, a waltz, a hymn
// and a swing number) and the fanfare behind the logos.
#include "music_tracks.h"

#include <map>

#include "score.h"

namespace {

using score::AddNote;
using score::ChordRoot;
using score::ChordTones;
using score::Instrument;
using score::Part;
using score::Write;

// Chord names, one per bar unless a bar lists two ("C/G7" splits it).
std::vector<std::string> Bars(const std::string& text) {
  // Only single spaces separate. The `space > start` check drops the empty pieces that repeated
  // spaces would give, so "C  G7" yields {"C", "G7"}.
  std::vector<std::string> bars;
  size_t start = 0;
  while (start < text.size()) {
    size_t space = text.find(' ', start);
    if (space == std::string::npos) space = text.size();
    if (space > start) bars.push_back(text.substr(start, space - start));
    start = space + 1;
  }
  return bars;
}

// --- march ---------------------------------------------------------------------

std::vector<float> ParadeMarch() {
  // `key` is a semitone offset added to every melody and accompaniment pitch below.
  const int key = -2;  // written in C, played in B flat as a band would
  Part melody{Instrument::kBrass, 0.0, 0.9};
  Part doubling{Instrument::kClarinet, -0.3, 0.35};
  Part horns{Instrument::kHorn, 0.35, 0.45};
  Part tuba{Instrument::kTuba, -0.1, 0.9};
  Part kick{Instrument::kKick, 0.0, 0.7};
  Part snare{Instrument::kSnare, 0.2, 0.22};

  const std::string a =
      "G4:1 C5:.75 D5:.25 E5:1 C5:1 | G5:1.5 E5:.5 C5:2 | D5:1 B4:.75 C5:.25 D5:1 G4:1 | B4:1.5 D5:.5 G5:2 | "
      "E5:1 G5:.75 E5:.25 C5:1 E5:1 | F5:1 A5:.75 F5:.25 C5:2 | D5:1 F5:.75 E5:.25 D5:1 B4:1 | C5:2 G4:1 r:1";
  const std::string b =
      "F5:1.5 E5:.5 D5:1 C5:1 | E5:1.5 D5:.5 C5:1 G4:1 | D5:1 E5:.5 F5:.5 G5:1 D5:1 | E5:2 C5:2 | "
      "A5:1.5 G5:.5 F5:1 A5:1 | G5:1.5 E5:.5 C5:1 E5:1 | F#5:1 A5:1 F#5:1 D5:1 | G5:2 D5:1 B4:1";
  const std::string chordsA = "C C G G C F G7 C";
  const std::string chordsB = "F C G C F C D7 G";

  // Two bars of band alone, A, B, A again with the clarinets, a final chord.
  std::vector<std::string> chords = {"C", "G7"};
  // Each strain is 8 bars of 4 beats, 32 beats in all. That gives 2 intro bars plus 24 strain
  // bars, and the final C pushed later makes 27. With the melody starting at beat 8, strain A
  // falls at 8, B at 40, A at 72 and the closing "C5:4" at beat 104, which is bar 26, the last
  // chord.
  for (const std::string* part : {&chordsA, &chordsB, &chordsA})
    for (const std::string& c : Bars(*part)) chords.push_back(c);
  double beat = 8;
  beat = Write(melody, beat, a, 0.85, key);
  beat = Write(melody, beat, b, 0.8, key);
  // `lastA` keeps the start of the second A strain so the clarinets can double it an octave up
  // (key + 12) from the same beat.
  const double lastA = beat;
  beat = Write(melody, beat, a, 0.9, key);
  Write(doubling, lastA, a, 0.7, key + 12);
  Write(melody, beat, "C5:4", 0.9, key);
  chords.push_back("C");

  // Each chord fills one 4-beat bar starting at 4 x bar.
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = 4.0 * static_cast<double>(bar);
    const std::string& c = chords[bar];
    const bool last = bar + 1 == chords.size();
    // The tuba plays the root on beat 1, then on beat 3 the fifth above unless it would pass 47
    // before transposition, when it takes the fourth below. For example, a root of 34 gives 41 ≤
    // 45, so the fifth is used. A root of 41 gives 48 > 45, so 36 is used.
    const int root = ChordRoot(c, 36) + key;
    AddNote(tuba, at, last ? 3 : 0.9, root, 0.9);
    if (!last) AddNote(tuba, at + 2, 0.9, root + 7 > 47 + key ? root - 5 : root + 7, 0.8);
    // The horns play the chord on beats 2 and 4. The last bar instead holds the chord 3 beats from
    // the downbeat.
    for (int tone : ChordTones(c, 55)) {
      if (last) {
        AddNote(horns, at, 3, tone + key, 0.8);
        continue;
      }
      AddNote(horns, at + 1, 0.45, tone + key, 0.6);
      AddNote(horns, at + 3, 0.45, tone + key, 0.6);
    }
    // The kick plays beats 1 and 3 and the snare beats 2 and 4, with an extra soft snare on the
    // "and" of 4 in odd bars. The last bar keeps only the downbeat kick.
    AddNote(kick, at, 0.5, 36, 0.9);
    if (!last) {
      AddNote(kick, at + 2, 0.5, 36, 0.7);
      AddNote(snare, at + 1, 0.5, 38, 0.7);
      AddNote(snare, at + 3, 0.5, 38, 0.7);
      if (bar % 2 == 1) AddNote(snare, at + 3.5, 0.5, 38, 0.45);
    }
  }
  return score::Render({melody, doubling, horns, tuba, kick, snare}, 120, 0.18, 2.5);
}

// --- waltz -------------------------------------------------------------------------

std::vector<float> AirfieldWaltz() {
  Part violin{Instrument::kViolin, -0.15, 0.8};
  Part accordion{Instrument::kAccordion, 0.3, 0.32};
  Part bass{Instrument::kPluckBass, -0.05, 0.9};
  Part answer{Instrument::kAccordion, -0.35, 0.35};

  const std::string a =
      "A4:1 C5:1 F5:1 | A5:2 G5:1 | G5:2 E5:1 | C5:3 | Bb4:1 C5:1 E5:1 | G5:2 F5:1 | F5:2 C5:1 | A4:3 | "
      "A4:1 C5:1 F5:1 | C6:2 A5:1 | D6:2 Bb5:1 | F5:3 | A5:1 G5:1 F5:1 | E5:2 G5:1 | F5:3 | F5:2 r:1";
  const std::string b =
      "D5:1 F5:1 Bb5:1 | D6:2 C6:1 | Bb5:2 G5:1 | E5:2 C5:1 | A5:1 G5:1 F5:1 | D5:2 F5:1 | E5:1 G5:1 Bb5:1 | C6:3";
  const std::string chordsA = "F F C7 C7 C7 C7 F F F F Bb Bb F C7 F F";
  const std::string chordsB = "Bb Bb Gm C7 F Dm C7 C7";

  // Bars are 3 beats. Four vamp bars give the 12 beats before the violin enters. Strain A has 16
  // bars (48 beats) and B has 8 (24 beats). The two closing F bars pushed later match the two bars
  // of "F5:3 | F4:3", for 46 bars in all.
  std::vector<std::string> chords = {"F", "F", "C7", "F"};  // four bars of vamp
  for (const std::string* part : {&chordsA, &chordsB, &chordsA})
    for (const std::string& c : Bars(*part)) chords.push_back(c);
  double beat = 12;
  beat = Write(violin, beat, a, 0.75);
  const double bStart = beat;
  beat = Write(violin, beat, b, 0.8);
  // The accordion answers the B strain an octave down.
  Write(answer, bStart, b, 0.6, -12);
  beat = Write(violin, beat, a, 0.85);
  Write(violin, beat, "F5:3 | F4:3", 0.7);
  chords.push_back("F");
  chords.push_back("F");

  // Bass notes fall on beat 1 and accordion chords on beats 2 and 3. The final bar is a held bass
  // note only.
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = 3.0 * static_cast<double>(bar);
    const std::string& c = chords[bar];
    const bool last = bar + 1 == chords.size();
    const int root = ChordRoot(c, 36);
    // On odd bars, except the last, the bass takes the fifth, dropped an octave when it would pass
    // 48. A root of 41 gives 48, which stays. A root of 43 gives 50, so 38 is used; the bool
    // multiplies as 0 or 1.
    AddNote(bass, at, last ? 3 : 1, bar % 2 == 1 && !last ? root + 7 - 12 * (root + 7 > 48) : root, 0.9);
    if (last) continue;
    for (int tone : ChordTones(c, 58)) {
      AddNote(accordion, at + 1, 0.6, tone, 0.55);
      AddNote(accordion, at + 2, 0.6, tone, 0.5);
    }
  }
  return score::Render({violin, accordion, bass, answer}, 162, 0.25, 2.5);
}

// --- hymn ---------------------------------------------------------------------------

std::vector<float> EveningHymn() {
  // The tune with the chord under each note.
  struct Step {
    const char* note;
    double beats;
    const char* chord;
  };
  const Step tune[] = {
      {"E5", 2, "C"},  {"D5", 1, "G"},  {"C5", 1, "Am"}, {"F5", 2, "F"}, {"E5", 2, "C"},  {"D5", 2, "G"},
      {"E5", 1, "C"},  {"F5", 1, "F"},  {"E5", 2, "C"},  {"D5", 2, "G"}, {"E5", 2, "C"},  {"G5", 2, "Em"},
      {"A5", 2, "F"},  {"G5", 1, "C"},  {"F5", 1, "Dm"}, {"E5", 2, "C"}, {"D5", 2, "G7"}, {"C5", 4, "C"},
      {"G5", 2, "Em"}, {"E5", 2, "C"},  {"F5", 2, "Dm"}, {"D5", 2, "G"}, {"E5", 2, "Am"}, {"C5", 2, "F"},
      {"D5", 4, "G"},  {"E5", 2, "C"},  {"F5", 1, "F"},  {"G5", 1, "C"}, {"A5", 2, "F"},  {"F5", 2, "Dm"},
      {"E5", 2, "C"},  {"D5", 2, "G7"}, {"C5", 6, "C"},
  };
  Part soprano{Instrument::kOrgan, 0.0, 0.55};
  Part alto{Instrument::kOrgan, -0.25, 0.4};
  Part tenor{Instrument::kOrgan, 0.25, 0.4};
  Part bass{Instrument::kOrgan, 0.0, 0.55};
  Part strings{Instrument::kViolin, 0.1, 0.3};

  // Each tune step is written on its own, so the harmony can be built under exactly that note.
  double beat = 0;
  int lastBass = 43;
  for (const Step& step : tune) {
    const double at = beat;
    beat = Write(soprano, beat, std::string(step.note) + ":" + std::to_string(step.beats), 0.8);
    // Reads the pitch of the note Write just appended, which the inner voices are placed under.
    const int top = soprano.notes.back().midi;
    Write(strings, at, std::string(step.note) + ":" + std::to_string(step.beats), 0.55, -12);
    // Inner voices: the nearest chord tones below the tune.
    std::vector<int> tones;
    // Tones from two octaves are pooled. The alto takes the last one in list order that is at
    // least 3 semitones below the tune and no lower than 55. The tenor does the same under the
    // alto, down to 48. For example, tones {48, 52, 55, 60, 64, 67} under top 76 give alto 67 and
    // tenor 64. A voice left at 0 rests for that step.
    for (int octave : {48, 60}) {
      std::vector<int> t = ChordTones(step.chord, octave);
      tones.insert(tones.end(), t.begin(), t.end());
    }
    int altoNote = 0, tenorNote = 0;
    for (int t : tones)
      if (t <= top - 3 && t >= 55) altoNote = t;
    for (int t : tones)
      if (t <= altoNote - 3 && t >= 48) tenorNote = t;
    if (altoNote) AddNote(alto, at, step.beats, altoNote, 0.7);
    if (tenorNote) AddNote(tenor, at, step.beats, tenorNote, 0.7);
    // The bass takes the root in whichever octave lies nearer.
    int root = ChordRoot(step.chord, 36);
    // The bass moves up an octave only when that is closer to the previous bass note and stays at
    // or below 52. From the starting 43, a root of 36 becomes 48, since |48 − 43| = 5 beats |36 −
    // 43| = 7.
    if (std::abs(root + 12 - lastBass) < std::abs(root - lastBass) && root + 12 <= 52) root += 12;
    AddNote(bass, at, step.beats, root, 0.8);
    lastBass = root;
  }
  return score::Render({soprano, alto, tenor, bass, strings}, 66, 0.4, 4.0);
}

// --- swing ---------------------------------------------------------------------------

std::vector<float> HangarSwing() {
  Part clarinet{Instrument::kClarinet, -0.2, 0.75};
  Part trumpet{Instrument::kBrass, 0.25, 0.5};
  Part piano{Instrument::kPiano, 0.3, 0.45};
  Part bass{Instrument::kPluckBass, -0.05, 1.0};
  Part ride{Instrument::kRide, 0.35, 0.18};
  Part hihat{Instrument::kHiHat, 0.2, 0.12};
  Part kick{Instrument::kKick, 0.0, 0.35};

  // One twelve-bar chorus of riffs; swung eighths are written 2/3 + 1/3.
  const std::string chorus =
      "C5:.667 D5:.333 F5:.667 A5:1.333 F5:.667 D5:.333 | F5:.667 D5:.333 C5:.667 Ab4:.333 Bb4:2 | "
      "C5:.667 D5:.333 F5:.667 A5:1.333 F5:.667 D5:.333 | F5:.667 Eb5:.333 C5:.667 A4:.333 C5:2 | "
      "F5:.667 G5:.333 Bb5:.667 D6:1.333 Bb5:.667 G5:.333 | Bb5:.667 Ab5:.333 F5:.667 D5:.333 F5:2 | "
      "C5:.667 D5:.333 F5:.667 A5:1.333 F5:.667 D5:.333 | F#5:.667 A5:.333 C6:.667 A5:.333 F#5:2 | "
      "G5:1 Bb5:1 A5:.667 G5:.333 F5:1 | E5:.667 G5:.333 Bb5:.667 G5:.333 E5:2 | "
      "F5:2 r:.667 C5:.333 D5:.667 F5:.333 | G5:.667 E5:.333 C5:1 r:2";
  const std::string blues = "F7 Bb7 F7 F7 Bb7 Bb7 F7 D7 Gm7 C7 F7 C7";

  // The 2-bar intro is followed by three 12-bar choruses of 48 beats each. The melody starts at
  // beat 8, so choruses begin at beats 8, 56 and 104, and the 2-bar tag at 152 lands on bars 38
  // and 39, the closing F7 and F6.
  std::vector<std::string> chords = {"Gm7", "C7"};  // intro
  for (int i = 0; i < 3; ++i)
    for (const std::string& c : Bars(blues)) chords.push_back(c);
  chords.push_back("F7");
  chords.push_back("F6");

  double beat = 8;
  Write(clarinet, beat, chorus, 0.8);
  beat += 48;
  Write(trumpet, beat, chorus, 0.75, -12);  // second chorus: muted trumpet, lower
  beat += 48;
  Write(clarinet, beat, chorus, 0.85);  // last chorus: both together
  Write(trumpet, beat, chorus, 0.6, -12);
  beat += 48;
  Write(clarinet, beat, "A5:.667 F5:.333 C5:.667 Eb5:.333 F5:2 | F5:3 r:1", 0.85);
  Write(trumpet, beat, "F4:.667 C4:.333 A3:.667 C4:.333 D4:2 | A4:3 r:1", 0.6);

  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = 4.0 * static_cast<double>(bar);
    const std::string& c = chords[bar];
    const bool last = bar + 1 == chords.size();
    // Walking bass: root, third, fifth, then a step into the next root.
    const int root = ChordRoot(c, 36);
    const std::vector<int> tones = ChordTones(c, root);
    if (last) {
      AddNote(bass, at, 3, root, 0.9);
    } else {
      // The fourth beat approaches the next bar's root by a half step, from below on even bars and
      // from above on odd ones.
      const int next = ChordRoot(chords[bar + 1], 36);
      const int approach = next + (bar % 2 ? 1 : -1);
      const int walk[4] = {root, tones[1], tones[2], approach};
      for (int k = 0; k < 4; ++k) AddNote(bass, at + k, 0.9, walk[k], k == 0 ? 0.95 : 0.8);
    }
    // Piano comps on the Charleston rhythm.
    for (int tone : ChordTones(c, 57)) {
      AddNote(piano, at, last ? 3 : 0.5, tone, 0.6);
      if (!last) AddNote(piano, at + 1.667, 0.3, tone, 0.5);
    }
    if (last) {
      AddNote(ride, at, 2, 51, 0.8);
      continue;
    }
    // The ride plays the swung pattern with its upbeats at 1.667 and 3.667 softer. The equality
    // tests match because they compare the same literals. Hi-hat falls on beats 2 and 4, kick on 1
    // and 3.
    for (double r : {0.0, 1.0, 1.667, 2.0, 3.0, 3.667})
      AddNote(ride, at + r, 0.3, 51, r == 1.667 || r == 3.667 ? 0.5 : 0.75);
    AddNote(hihat, at + 1, 0.2, 42, 0.7);
    AddNote(hihat, at + 3, 0.2, 42, 0.7);
    AddNote(kick, at, 0.3, 36, 0.5);
    AddNote(kick, at + 2, 0.3, 36, 0.4);
  }
  return score::Render({clarinet, trumpet, piano, bass, ride, hihat, kick}, 150, 0.2, 2.5);
}

// --- logo fanfare ------------------------------------------------------------------------

std::vector<float> LogoFanfare() {
  Part lead{Instrument::kBrass, -0.2, 0.9};
  Part second{Instrument::kBrass, 0.2, 0.7};
  Part tuba{Instrument::kTuba, 0.0, 0.9};
  Part drum{Instrument::kKick, 0.0, 0.8};
  // The groups separated by "|" last 1, 2 and 3 beats. The tuba's opening rest and the drum hits
  // at beats 1 and 3 line up with the C5 and the closing C6 after the triplet pickup.
  Write(lead, 0, "G4:.333 G4:.333 G4:.333 | C5:1 E5:.5 G5:.5 | C6:3", 0.9);
  Write(second, 0, "E4:.333 E4:.333 E4:.333 | G4:1 C5:.5 E5:.5 | E5:3", 0.8);
  Write(tuba, 0, "r:1 | C3:1 G2:1 | C3:3", 0.9);
  for (double at : {1.0, 3.0}) AddNote(drum, at, 0.5, 36, 0.9);
  return score::Render({lead, second, tuba, drum}, 120, 0.3, 1.5);
}

}  // namespace

bool RenderMusic(const std::string& name, std::vector<float>& stereo) {
  // Built once on first call. Each call still renders the piece anew, and an unknown name returns
  // false with `stereo` left untouched.
  static const std::map<std::string, std::vector<float> (*)()> pieces = {
      {"parade_march", ParadeMarch}, {"airfield_waltz", AirfieldWaltz},
      {"evening_hymn", EveningHymn}, {"hangar_swing", HangarSwing},
      {"logo", LogoFanfare},
  };
  auto it = pieces.find(name);
  if (it == pieces.end()) return false;
  stereo = it->second();
  return true;
}
