#pragma once
// Sound effects by event name, bound to files by configuration files.
#include <cstdint>
#include <string>
#include <vector>

#include "res/audio.h"

struct TSoundEntry {
  std::string name;  // upper case
  uint8_t first = 0;
  uint8_t last = 0;
  std::string pattern;
  std::vector<SoundPtr> sounds;
  uint8_t flags = 0;
};

struct TMyChannel {
  TChannelHandle channel = 0;
  uint8_t reserved = 0;
  uint8_t paused = 0;
  std::string name;
  int repeatCount = 0;
  float volume = 0;
  float pan = 0;
  int stopRequests = 0;
  bool used = false;  // the slot holds a record (not empty)
};

extern SoundPtr fallbackSound;

// Splits one configuration line NAME|pattern|first|last|flags into an entry
// without sounds; false when the line is malformed (fewer than five fields,
// a field that is not a number, last below first or outside 0..255).
bool ParseSoundConfigLine(const std::string& line, TSoundEntry& entry);

class TSoundFx {
 public:
  static void LoadConfig(const std::string& path, bool clear);
  // The same for configuration text already in memory.
  static void LoadConfigText(const std::string& text, bool clear);
  static int Play(const std::string& name, int volume, float pan, float rate = 1, int slot = -1, int reserved = 0,
                  bool onlyIfNotPlaying = false);
  static int Play(const SoundPtr& sound, int volume, float pan, float rate = 1, int slot = -1, int reserved = 0,
                  bool onlyIfNotPlaying = false);
  static void Stop(const std::string& name);
  static void StopChannel(int slot);
  static void Update();
  static void PauseAll();
  static void ResumeAll();
  static void StopAll();
  static void ClearEntries();  // the end of a mission empties the list
  // Stops every channel, empties all 24 slots and the list (tests, shut-down).
  static void Reset();

  static const std::vector<TSoundEntry>& Entries();
  static const TMyChannel& Slot(int slot);
};
