// The mixer: 24 effect channels and one streamed music channel, summed in
// float and written as stereo 16-bit at 44.1 kHz. The device callback runs
// it; the game thread changes channels only while holding the device lock.
#include "res/audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "base/log.h"
#include "base/stop_cleanup.h"
#include "gfx/timing.h"

namespace {

constexpr int kBlockFrames = 512;           // mixed per pass through the channels
constexpr double kFixedOne = 4294967296.0;  // positions are 32.32 fixed point
constexpr float kMaxRate = 16.0f;
// A rate of zero would hold a channel for ever; the slowest is 1/16.
constexpr float kMinRate = 1.0f / 16.0f;
constexpr int kDecodeFrames = 1024;  // the most one ov_read_float call returns
constexpr int kMaxHoles = 64;        // a stream that is nothing but gaps ends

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

// One Ogg Vorbis file streamed through a ring of decoded frames. The feeder
// (a thread while a device is open, or whoever calls MusicFeed) decodes
// into the ring holding only `decodeMutex`; the device callback holds only
// the device lock and copies out of the ring, so no channel query of the
// game thread ever waits for a disk read. The game thread takes both, the
// decoder's first, when it opens, rewinds or closes the stream.
struct TMusicStream {
  static constexpr int64_t kRingFrames = 65536;  // about 1.5 s

  // Decoder side, guarded by decodeMutex. Held by pointer: vorbisfile keeps
  // pointers into the struct itself.
  std::mutex decodeMutex;
  std::unique_ptr<OggVorbis_File> file;

  // Shared: frame f of the file sits at f % kRingFrames. The feeder writes
  // [readFrame, writeFrame + free space); the mixer reads below writeFrame.
  std::vector<float> ring;  // stereo
  std::atomic<int64_t> writeFrame{0};
  std::atomic<int64_t> readFrame{0};
  std::atomic<bool> eof{false};

  // Mixer side, under the device lock.
  bool open = false;
  int rate = kMixRate;
  int64_t totalFrames = -1;  // in file frames; -1 when unknown
  uint64_t pos = 0;          // file frames, 32.32
  uint64_t step = uint64_t{1} << 32;
  bool playing = false;
  bool paused = false;
  float volume = 1;
};

// Wakes now and then to keep the music ring full while a device plays.
struct TMusicFeeder {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  bool quit = false;
  bool woken = false;
};

struct TMixer {
  std::array<TMixChannel, kMixChannels> channels;
  TMusicStream music;
  TMusicFeeder feeder;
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

// Forgets every decoded frame and starts the ring at frame 0 again. Called
// with both locks held (or with no device).
void ResetMusicRing(TMusicStream& m) {
  m.writeFrame.store(0, std::memory_order_relaxed);
  m.readFrame.store(0, std::memory_order_relaxed);
  m.eof.store(false, std::memory_order_relaxed);
  m.pos = 0;
}

// Copies decoded frames out of the ring, resampling on the way. Runs out
// quietly when the feeder falls behind; ends the track once the decoder has
// reached the end and every frame has been heard.
void MixMusic(TMusicStream& m, float* out, int frames) {
  const bool ended = m.eof.load(std::memory_order_acquire);  // before writeFrame: all its frames are in
  const int64_t written = m.writeFrame.load(std::memory_order_acquire);
  const float gain = m.volume;
  const float* ring = m.ring.data();
  for (int i = 0; i < frames; ++i) {
    const int64_t at = static_cast<int64_t>(m.pos >> 32);
    if (at >= written) {
      if (ended) m.playing = false;
      break;
    }
    if (at + 1 >= written && !ended) break;  // the next frame is not decoded yet
    const int64_t k = at % TMusicStream::kRingFrames;
    const int64_t n = (at + 1 < written ? at + 1 : at) % TMusicStream::kRingFrames;
    const float frac = static_cast<float>(m.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    out[2 * i] += (ring[2 * k] + (ring[2 * n] - ring[2 * k]) * frac) * gain;
    out[2 * i + 1] += (ring[2 * k + 1] + (ring[2 * n + 1] - ring[2 * k + 1]) * frac) * gain;
    m.pos += m.step;
  }
  m.readFrame.store(std::min(static_cast<int64_t>(m.pos >> 32), written), std::memory_order_release);
}

// Without a device nobody listens: the track only runs by the clock.
void AdvanceMusic(TMusicStream& m, int64_t frames) {
  if (!m.open || !m.playing || m.paused) return;
  const double fileFrames = static_cast<double>(m.pos >> 32) + frames * (static_cast<double>(m.step) / kFixedOne);
  if (m.totalFrames >= 0 && fileFrames >= static_cast<double>(m.totalFrames)) {
    m.playing = false;
    return;
  }
  m.pos = static_cast<uint64_t>(fileFrames) << 32;
  const int64_t written = m.writeFrame.load(std::memory_order_acquire);
  m.readFrame.store(std::min(static_cast<int64_t>(m.pos >> 32), written), std::memory_order_release);
}

void WakeMusicFeeder() {
  TMusicFeeder& feeder = Mixer().feeder;
  {
    std::lock_guard<std::mutex> guard(feeder.mutex);
    feeder.woken = true;
  }
  feeder.wake.notify_one();
}

void MusicFeederLoop() {
  TMusicFeeder& feeder = Mixer().feeder;
  std::unique_lock<std::mutex> lock(feeder.mutex);
  while (!feeder.quit) {
    lock.unlock();
    MusicFeed();
    lock.lock();
    // The device takes about 23 ms of sound per callback; the ring holds
    // over a second, so a short nap keeps well ahead of it.
    feeder.wake.wait_for(lock, std::chrono::milliseconds(10), [&] { return feeder.quit || feeder.woken; });
    feeder.woken = false;
  }
}

void StartMusicFeeder() {
  TMusicFeeder& feeder = Mixer().feeder;
  feeder.quit = false;
  feeder.woken = false;
  feeder.thread = std::thread(MusicFeederLoop);
}

void StopMusicFeeder() {
  TMusicFeeder& feeder = Mixer().feeder;
  if (!feeder.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(feeder.mutex);
    feeder.quit = true;
  }
  feeder.wake.notify_one();
  feeder.thread.join();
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
  StartMusicFeeder();
  // A stop ends the process through exit, which would abort on the running
  // feeder thread.
  static bool stopHooked = false;
  if (!stopHooked) AddStopCleanup(StopAudio);
  stopHooked = true;
  SDL_PauseAudioDevice(mixer.device, 0);
  return true;
}

void StopAudio() {
  TMixer& mixer = Mixer();
  StopMusicFeeder();
  if (mixer.device) SDL_CloseAudioDevice(mixer.device);
  mixer.device = 0;
  MusicUnload();  // the open file goes with the device, at exit at the latest
  if (mixer.audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer.audioSubsystem = false;
  mixer.pumpStarted = false;
}

bool AudioDeviceOpen() { return Mixer().device != 0; }

void ResetMixer() {
  MusicUnload();
  TAudioLock lock;
  TMixer& mixer = Mixer();
  for (TMixChannel& ch : mixer.channels) {
    ch.active = false;
    ch.sound.reset();
  }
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
    ch->step = RateToStep(std::isfinite(rate) ? std::clamp(rate, kMinRate, kMaxRate) : 1.0f);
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
  // Opening parses the headers from disk: done here, outside both locks.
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
  TMusicStream& m = Mixer().music;
  {
    std::lock_guard<std::mutex> decoding(m.decodeMutex);
    if (m.ring.empty()) m.ring.assign(static_cast<size_t>(TMusicStream::kRingFrames) * 2, 0.0f);
    m.file = std::move(file);
    TAudioLock lock;
    ResetMusicRing(m);
    m.open = true;
    m.rate = rate;
    m.totalFrames = total;
    m.step = RateToStep(static_cast<double>(rate) / kMixRate);
    m.playing = false;
    m.paused = false;
  }
  WakeMusicFeeder();  // decodes ahead, so playing starts at once
  return true;
}

void MusicUnload() {
  TMusicStream& m = Mixer().music;
  std::unique_ptr<OggVorbis_File> closing;
  {
    std::lock_guard<std::mutex> decoding(m.decodeMutex);
    closing = std::move(m.file);
    TAudioLock lock;
    m.open = false;
    m.playing = false;
    m.paused = false;
    ResetMusicRing(m);
  }
  if (closing) ov_clear(closing.get());  // closes the file, outside the locks
}

bool MusicPlay() {
  TMusicStream& m = Mixer().music;
  {
    std::lock_guard<std::mutex> decoding(m.decodeMutex);
    if (!m.file) return false;
    // Until the first frame has been heard the ring still starts the track.
    bool rewind = true;
    {
      TAudioLock lock;
      rewind = m.pos != 0 || m.readFrame.load(std::memory_order_relaxed) != 0;
    }
    const bool sought = !rewind || ov_pcm_seek(m.file.get(), 0) == 0;
    TAudioLock lock;
    if (rewind) ResetMusicRing(m);
    if (!sought) m.eof.store(true, std::memory_order_release);
    m.playing = true;
    m.paused = false;
  }
  WakeMusicFeeder();
  return true;
}

void MusicFeed() {
  TMusicStream& m = Mixer().music;
  std::lock_guard<std::mutex> decoding(m.decodeMutex);
  if (!m.file) return;
  int holes = 0;
  while (!m.eof.load(std::memory_order_relaxed)) {
    const int64_t write = m.writeFrame.load(std::memory_order_relaxed);
    const int64_t read = m.readFrame.load(std::memory_order_acquire);
    if (TMusicStream::kRingFrames - (write - read) < kDecodeFrames) break;  // full
    float** pcm = nullptr;
    int section = 0;
    const long got = ov_read_float(m.file.get(), &pcm, kDecodeFrames, &section);
    if (got == OV_HOLE && ++holes < kMaxHoles) continue;  // a gap in the data: decoding goes on after it
    const vorbis_info* info = got > 0 ? ov_info(m.file.get(), section) : nullptr;
    if (!info || info->channels < 1) {
      m.eof.store(true, std::memory_order_release);
      break;
    }
    const float* l = pcm[0];
    const float* r = pcm[info->channels > 1 ? 1 : 0];
    for (long i = 0; i < got; ++i) {
      const int64_t k = (write + i) % TMusicStream::kRingFrames;
      m.ring[2 * k] = l[i] * 32767.0f;
      m.ring[2 * k + 1] = r[i] * 32767.0f;
    }
    m.writeFrame.store(write + got, std::memory_order_release);
  }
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
