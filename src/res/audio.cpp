// The mixer: 24 effect channels and one streamed music channel, summed in
// float and written as stereo 16-bit at 44.1 kHz. The device callback runs
// it; the game thread changes channels only while holding the device lock.
#include "res/audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/log.h"
#include "gfx/timing.h"

namespace {

constexpr int kBlockFrames = 512;           // mixed per pass through the channels
constexpr double kFixedOne = 4294967296.0;  // positions are 32.32 fixed point
constexpr float kMaxRate = 16.0f;

struct TMixChannel {
  SoundPtr sound;
  uint64_t pos = 0;  // frames, 32.32
  uint64_t step = uint64_t{1} << 32;
  float volume = 1;
  float pan = 0;
  bool active = false;
  bool paused = true;
  uint32_t generation = 0;
};

// One Ogg Vorbis file decoded a block at a time. Decoded frames sit in a
// small window (stereo float) from which the resampler reads.
struct TMusicStream {
  // Held by pointer: vorbisfile keeps pointers into the struct itself.
  std::unique_ptr<OggVorbis_File> file;
  bool open = false;
  int rate = kMixRate;
  int64_t totalFrames = -1;   // in file frames; -1 when unknown
  std::vector<float> window;  // stereo frames starting at windowStart
  int64_t windowStart = 0;
  uint64_t pos = 0;  // file frames, 32.32
  uint64_t step = uint64_t{1} << 32;
  bool seekPending = false;  // pos moved without decoding (silent mode, restart)
  bool eof = false;
  bool playing = false;
  bool paused = false;
  float volume = 1;

  int64_t WindowFrames() const { return static_cast<int64_t>(window.size() / 2); }
};

struct TMixer {
  std::array<TMixChannel, kMixChannels> channels;
  TMusicStream music;
  SDL_AudioDeviceID device = 0;
  bool audioSubsystem = false;
  bool pumpStarted = false;
  uint32_t lastPumpMs = 0;
  uint64_t pumpRemainder = 0;  // ms * rate not yet turned into frames
};

TMixer& Mixer() {
  static TMixer mixer;
  return mixer;
}

// Holds the device lock while the game thread edits the channels.
class TAudioLock {
 public:
  TAudioLock() : device_(Mixer().device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~TAudioLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  TAudioLock(const TAudioLock&) = delete;
  TAudioLock& operator=(const TAudioLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Handles carry the slot and the generation of its current sound, so a
// handle to a finished sound never touches the sound that reused the slot.
TChannelHandle MakeHandle(int index, uint32_t generation) {
  return (static_cast<TChannelHandle>(generation) << 8) | (index + 1);
}

TMixChannel* Find(TChannelHandle handle) {
  if (handle <= 0) return nullptr;
  int index = static_cast<int>(handle & 0xFF) - 1;
  if (index < 0 || index >= kMixChannels) return nullptr;
  TMixChannel& ch = Mixer().channels[index];
  if (!ch.active || ch.generation != static_cast<uint32_t>(handle >> 8)) return nullptr;
  return &ch;
}

uint64_t RateToStep(double rate) { return static_cast<uint64_t>(rate * kFixedOne); }

// Moves a channel on without mixing; ends it or wraps it as mixing would.
void AdvanceChannel(TMixChannel& ch, int64_t frames) {
  const uint64_t length = static_cast<uint64_t>(ch.sound->Frames()) << 32;
  while (frames > 0 && ch.active) {
    // Chunks keep step * frames far from overflowing 64 bits.
    int64_t chunk = std::min<int64_t>(frames, int64_t{1} << 22);
    ch.pos += ch.step * static_cast<uint64_t>(chunk);
    frames -= chunk;
    if (ch.pos >= length) {
      if (ch.sound->loop && length > 0)
        ch.pos %= length;
      else
        ch.active = false;
    }
  }
}

void MixChannel(TMixChannel& ch, float* out, int frames) {
  const int64_t count = ch.sound->Frames();
  if (count == 0) {
    ch.active = false;
    return;
  }
  const uint64_t length = static_cast<uint64_t>(count) << 32;
  const int16_t* s = ch.sound->samples.data();
  const bool loop = ch.sound->loop;
  const float left = ch.volume * std::min(1.0f, 1.0f - ch.pan);
  const float right = ch.volume * std::min(1.0f, 1.0f + ch.pan);
  uint64_t pos = ch.pos;
  for (int i = 0; i < frames; ++i) {
    if (pos >= length) {
      if (!loop) {
        ch.active = false;
        break;
      }
      pos %= length;
    }
    const int64_t at = static_cast<int64_t>(pos >> 32);
    const int64_t next = at + 1 < count ? at + 1 : (loop ? 0 : at);
    const float frac = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    const float l = s[2 * at] + (s[2 * next] - s[2 * at]) * frac;
    const float r = s[2 * at + 1] + (s[2 * next + 1] - s[2 * at + 1]) * frac;
    out[2 * i] += l * left;
    out[2 * i + 1] += r * right;
    pos += ch.step;
  }
  ch.pos = pos;
  // A sound whose last frame was just mixed is over now, not a block later.
  if (!loop && pos >= length) ch.active = false;
}

// --- music ------------------------------------------------------------------

void CloseMusic(TMusicStream& m) {
  if (m.open) ov_clear(m.file.get());
  m.file.reset();
  m.open = false;
  m.playing = false;
  m.paused = false;
  m.window.clear();
}

// Decodes until the window holds frame `last` or the stream ends. Frames
// before `first` are dropped first, so the window stays a few blocks long.
bool EnsureMusicFrames(TMusicStream& m, int64_t first, int64_t last) {
  if (m.seekPending) {
    m.seekPending = false;
    m.window.clear();
    m.windowStart = first;
    m.eof = ov_pcm_seek(m.file.get(), first) != 0;
  }
  while (m.windowStart + m.WindowFrames() <= last && !m.eof) {
    int64_t drop = std::clamp<int64_t>(first - m.windowStart, 0, m.WindowFrames());
    if (drop > 0) {
      m.window.erase(m.window.begin(), m.window.begin() + drop * 2);
      m.windowStart += drop;
    }
    float** pcm = nullptr;
    int section = 0;
    long got = ov_read_float(m.file.get(), &pcm, 1024, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got <= 0) {
      m.eof = true;
      break;
    }
    const vorbis_info* info = ov_info(m.file.get(), section);
    const int channels = info ? info->channels : 0;
    if (channels < 1) {
      m.eof = true;
      break;
    }
    const float* l = pcm[0];
    const float* r = pcm[channels > 1 ? 1 : 0];
    for (long i = 0; i < got; ++i) {
      m.window.push_back(l[i] * 32767.0f);
      m.window.push_back(r[i] * 32767.0f);
    }
  }
  return last < m.windowStart + m.WindowFrames();
}

void MixMusic(TMusicStream& m, float* out, int frames) {
  const float gain = m.volume;
  for (int i = 0; i < frames; ++i) {
    const int64_t at = static_cast<int64_t>(m.pos >> 32);
    if (!EnsureMusicFrames(m, at, at + 1) && at >= m.windowStart + m.WindowFrames()) {
      m.playing = false;  // the track has ended
      return;
    }
    const int64_t k = at - m.windowStart;
    const int64_t n = k + 1 < m.WindowFrames() ? k + 1 : k;
    const float frac = static_cast<float>(m.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    out[2 * i] += (m.window[2 * k] + (m.window[2 * n] - m.window[2 * k]) * frac) * gain;
    out[2 * i + 1] += (m.window[2 * k + 1] + (m.window[2 * n + 1] - m.window[2 * k + 1]) * frac) * gain;
    m.pos += m.step;
  }
}

void AdvanceMusic(TMusicStream& m, int64_t frames) {
  if (!m.open || !m.playing || m.paused) return;
  const double fileFrames = static_cast<double>(m.pos >> 32) + frames * (static_cast<double>(m.step) / kFixedOne);
  if (m.totalFrames >= 0 && fileFrames >= static_cast<double>(m.totalFrames)) {
    m.playing = false;
    return;
  }
  m.pos = static_cast<uint64_t>(fileFrames) << 32;
  m.seekPending = true;  // decoding resumes there only if anyone mixes again
}

void MixBlock(float* buffer, int frames) {
  TMixer& mixer = Mixer();
  std::fill(buffer, buffer + 2 * frames, 0.0f);
  for (TMixChannel& ch : mixer.channels)
    if (ch.active && !ch.paused) MixChannel(ch, buffer, frames);
  TMusicStream& m = mixer.music;
  if (m.open && m.playing && !m.paused) MixMusic(m, buffer, frames);
}

void AudioCallback(void*, Uint8* stream, int bytes) { MixAudio(reinterpret_cast<int16_t*>(stream), bytes / 4); }

}  // namespace

// --- device -------------------------------------------------------------------

bool StartAudio() {
  TMixer& mixer = Mixer();
  if (mixer.device) return true;
  if (!mixer.audioSubsystem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      WriteLog(std::string("No sound: ") + SDL_GetError());
      return false;
    }
    mixer.audioSubsystem = true;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card wants.
  mixer.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!mixer.device) {
    WriteLog(std::string("No sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer.audioSubsystem = false;
    return false;
  }
  SDL_PauseAudioDevice(mixer.device, 0);
  return true;
}

void StopAudio() {
  TMixer& mixer = Mixer();
  if (mixer.device) SDL_CloseAudioDevice(mixer.device);
  mixer.device = 0;
  if (mixer.audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer.audioSubsystem = false;
  mixer.pumpStarted = false;
}

bool AudioDeviceOpen() { return Mixer().device != 0; }

void ResetMixer() {
  TAudioLock lock;
  TMixer& mixer = Mixer();
  for (TMixChannel& ch : mixer.channels) {
    ch.active = false;
    ch.sound.reset();
  }
  CloseMusic(mixer.music);
  mixer.pumpStarted = false;
}

// --- effect channels -------------------------------------------------------------

TChannelHandle CueSound(const SoundPtr& sound) {
  if (!sound) return 0;
  TAudioLock lock;
  TMixer& mixer = Mixer();
  for (int i = 0; i < kMixChannels; ++i) {
    TMixChannel& ch = mixer.channels[i];
    if (ch.active) continue;
    ch.sound = sound;
    ch.pos = 0;
    ch.step = RateToStep(1.0);
    ch.volume = 1;
    ch.pan = 0;
    ch.paused = true;
    ch.active = true;
    ++ch.generation;
    if ((ch.generation & 0xFFFFFF) == 0) ch.generation = 1;  // keeps handles positive and non-zero
    return MakeHandle(i, ch.generation);
  }
  return 0;
}

void ChannelSetVolume(TChannelHandle handle, float volume) {
  TAudioLock lock;
  if (TMixChannel* ch = Find(handle)) ch->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void ChannelSetPan(TChannelHandle handle, float pan) {
  TAudioLock lock;
  if (TMixChannel* ch = Find(handle)) ch->pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

void ChannelSetRate(TChannelHandle handle, float rate) {
  TAudioLock lock;
  if (TMixChannel* ch = Find(handle))
    ch->step = RateToStep(std::isfinite(rate) ? std::clamp(rate, 0.0f, kMaxRate) : 1.0f);
}

void ChannelPause(TChannelHandle handle) {
  TAudioLock lock;
  if (TMixChannel* ch = Find(handle)) ch->paused = true;
}

void ChannelResume(TChannelHandle handle) {
  TAudioLock lock;
  if (TMixChannel* ch = Find(handle)) ch->paused = false;
}

void ChannelStop(TChannelHandle handle) {
  TAudioLock lock;
  if (TMixChannel* ch = Find(handle)) ch->active = false;
}

bool ChannelPlaying(TChannelHandle handle) {
  TAudioLock lock;
  TMixChannel* ch = Find(handle);
  return ch && !ch->paused;
}

// --- music channel ---------------------------------------------------------------

bool MusicLoadFile(const std::string& path) {
  // Opening parses the headers from disk: done here, outside the lock.
  auto file = std::make_unique<OggVorbis_File>();
  if (ov_fopen(path.c_str(), file.get()) != 0) return false;
  const vorbis_info* info = ov_info(file.get(), -1);
  if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
    ov_clear(file.get());
    return false;
  }
  const int rate = static_cast<int>(info->rate);
  const int64_t total = ov_pcm_total(file.get(), -1);
  MusicUnload();
  TAudioLock lock;
  TMusicStream& m = Mixer().music;
  m.file = std::move(file);
  m.open = true;
  m.rate = rate;
  m.totalFrames = total;
  m.step = RateToStep(static_cast<double>(rate) / kMixRate);
  m.window.clear();
  m.window.reserve(16384);  // the callback should not allocate
  m.windowStart = 0;
  m.pos = 0;
  m.seekPending = false;
  m.eof = false;
  m.playing = false;
  m.paused = false;
  return true;
}

void MusicUnload() {
  std::unique_ptr<OggVorbis_File> closing;
  {
    TAudioLock lock;
    TMusicStream& m = Mixer().music;
    if (!m.open) return;
    closing = std::move(m.file);
    m.open = false;
    m.playing = false;
    m.window.clear();
  }
  ov_clear(closing.get());  // closes the file, outside the lock
}

bool MusicPlay() {
  TAudioLock lock;
  TMusicStream& m = Mixer().music;
  if (!m.open) return false;
  m.pos = 0;
  m.seekPending = m.windowStart != 0 || m.eof || m.WindowFrames() > 0;
  m.playing = true;
  m.paused = false;
  return true;
}

int MusicStatus() {
  TAudioLock lock;
  const TMusicStream& m = Mixer().music;
  if (!m.open || !m.playing) return 0;
  return m.paused ? 2 : 1;
}

void MusicPause(bool pause) {
  TAudioLock lock;
  TMusicStream& m = Mixer().music;
  if (m.open && m.playing) m.paused = pause;
}

void MusicStop() {
  TAudioLock lock;
  Mixer().music.playing = false;
}

void MusicSetVolume(int volume) {
  TAudioLock lock;
  Mixer().music.volume = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
}

// --- mixing ------------------------------------------------------------------------

void MixAudio(int16_t* out, int frames) {
  std::array<float, kBlockFrames * 2> buffer;
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    MixBlock(buffer.data(), n);
    for (int i = 0; i < 2 * n; ++i) {
      const float v = std::clamp(buffer[i], -32768.0f, 32767.0f);
      out[i] = static_cast<int16_t>(std::lrint(v));
    }
    out += 2 * n;
    frames -= n;
  }
}

void PumpSilentAudio() {
  TMixer& mixer = Mixer();
  if (mixer.device) return;
  const uint32_t now = TimeMs();
  if (!mixer.pumpStarted) {
    mixer.pumpStarted = true;
    mixer.lastPumpMs = now;
    mixer.pumpRemainder = 0;
    return;
  }
  const uint64_t scaled = static_cast<uint64_t>(now - mixer.lastPumpMs) * kMixRate + mixer.pumpRemainder;
  mixer.lastPumpMs = now;
  const int64_t frames = static_cast<int64_t>(scaled / 1000);
  mixer.pumpRemainder = scaled % 1000;
  if (frames == 0) return;
  for (TMixChannel& ch : mixer.channels)
    if (ch.active && !ch.paused) AdvanceChannel(ch, frames);
  AdvanceMusic(mixer.music, frames);
}
