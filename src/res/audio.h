#pragma once
// The audio device and our mixer: 24 effect channels and one music channel,
// mixed in the device callback. Without a device (a headless machine, a busy
// card) everything still works silently: channels advance in time as if
// they were heard, so game logic that asks whether a sound plays behaves alike.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int kMixChannels = 24;
constexpr int kMixRate = 44100;

// Decoded sound: interleaved stereo 16-bit at kMixRate.
struct TSound {
  std::vector<int16_t> samples;  // frames * 2
  bool loop = false;
  int64_t Frames() const { return static_cast<int64_t>(samples.size() / 2); }
};
using SoundPtr = std::shared_ptr<TSound>;

// Decodes WAV or Ogg Vorbis bytes (any rate, mono or stereo); null on failure.
SoundPtr DecodeSound(const uint8_t* data, size_t size, bool loop);
// Loads through OpenStream (resource prefixes work); null when missing or bad.
SoundPtr LoadSound(const std::string& path, bool loop);

// Opens the device (SDL audio). False, with one log line, when none can be
// opened; the game then runs silently.
bool StartAudio();
void StopAudio();
bool AudioDeviceOpen();

// Effect channels (0..kMixChannels-1). Handles stay valid; a stale handle is
// ignored. Start paused, set parameters, then resume — as the effect code does.
using TChannelHandle = int64_t;                          // 0 = none
TChannelHandle CueSound(const SoundPtr& sound);          // paused
void ChannelSetVolume(TChannelHandle ch, float volume);  // 0..1
void ChannelSetPan(TChannelHandle ch, float pan);        // -1 left .. 1 right
void ChannelSetRate(TChannelHandle ch, float rate);      // 1 = normal, 1/16..16
void ChannelPause(TChannelHandle ch);
void ChannelResume(TChannelHandle ch);
void ChannelStop(TChannelHandle ch);
bool ChannelPlaying(TChannelHandle ch);  // started, not paused, not ended

// The music channel streams one Ogg Vorbis file from disk. Decoding runs
// ahead of the mixer into a buffer, never inside the device callback.
bool MusicLoadFile(const std::string& path);  // a plain file path
void MusicUnload();
// Decodes until the music buffer is full or the file ends. A thread calls
// it while a device is open; whoever mixes by hand without one calls it.
void MusicFeed();
bool MusicPlay();   // once, from the start
int MusicStatus();  // 0 stopped, 1 playing, 2 paused
void MusicPause(bool pause);
void MusicStop();
void MusicSetVolume(int volume);  // 0..100

// Mixes `frames` stereo frames into out (used by the device callback, the
// tests and the benchmark; also advances channels when no device is open).
void MixAudio(int16_t* out, int frames);
// Without a device, advances the silent mixer to the clock.
void PumpSilentAudio();
// Ends every channel, closes the music file and restarts the silent clock
// (tests, shut-down). StopAudio closes the music file too.
void ResetMixer();
