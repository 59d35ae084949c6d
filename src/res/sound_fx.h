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

class TSoundFx {
 public:
  static void LoadConfig(const std::string& path, bool clear);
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

  static const std::vector<TSoundEntry>& Entries();
  static const TMyChannel& Slot(int slot);
};
