// Decoding sound files into the mixer's format (stereo 16-bit, 44.1 kHz):
// WAV through SDL's loader, Ogg Vorbis through vorbisfile over memory, both
// converted with SDL_AudioCVT.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "gfx/stream.h"
#include "res/audio.h"

namespace {

// Effects are short; anything longer is refused rather than filling memory.
constexpr int64_t kMaxSoundFrames = int64_t{kMixRate} * 300;
// Source rates outside this range are refused by both decoders before any conversion is attempted.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

// SDL_AUDIO_BITSIZE gives bits per sample, so a 16-bit format yields 2 bytes.
int BytesPerSample(SDL_AudioFormat format) { return SDL_AUDIO_BITSIZE(format) / 8; }

// Converts interleaved samples of any SDL format to the mixer's format.
SoundPtr Convert(SDL_AudioFormat format, int channels, int rate, const uint8_t* data, size_t bytes, bool loop) {
  // The channel count and rate are checked here as well, because the WAV path reaches Convert with
  // whatever header SDL parsed.
  if (channels < 1 || channels > 8 || rate < kMinRate || rate > kMaxRate) return nullptr;
  const size_t frameBytes = static_cast<size_t>(BytesPerSample(format)) * static_cast<size_t>(channels);
  if (frameBytes == 0) return nullptr;
  const size_t inFrames = bytes / frameBytes;
  // The output length is estimated in double to avoid integer overflow. For example, 1,000,000
  // frames at 22050 Hz become 2,000,000 frames, which is within the 13,230,000-frame limit (44100
  // × 300).
  const double outFrames = static_cast<double>(inFrames) * kMixRate / rate;
  if (outFrames > static_cast<double>(kMaxSoundFrames)) return nullptr;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2, kMixRate) < 0)
    return nullptr;
  auto sound = std::make_shared<TSound>();
  sound->loop = loop;
  const size_t inBytes = inFrames * frameBytes;
  // When no conversion is needed, the source is already stereo 16-bit at kMixRate. inBytes holds
  // whole 4-byte frames, so halving it gives an exact sample count.
  if (!cvt.needed) {
    sound->samples.resize(inBytes / 2);
    if (inBytes) std::memcpy(sound->samples.data(), data, inBytes);
    return sound;
  }
  // An empty input yields an empty sound rather than null.
  if (inBytes == 0) return sound;
  // SDL_AudioCVT takes an int length, and the work buffer must hold len × len_mult bytes. Anything
  // whose product would exceed INT32_MAX is refused; max(1, ...) keeps the divisor non-zero.
  if (inBytes > static_cast<size_t>(INT32_MAX) / static_cast<size_t>(std::max(1, cvt.len_mult))) return nullptr;
  // SDL converts in place, so the buffer is sized to the largest length the conversion may reach.
  std::vector<uint8_t> work(inBytes * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), data, inBytes);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(inBytes);
  if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // The converted length is clamped to the buffer and rounded down to whole 4-byte stereo frames.
  // For example, 4099 becomes 4096.
  const size_t outBytes = static_cast<size_t>(std::clamp(cvt.len_cvt, 0, static_cast<int>(work.size()))) & ~size_t{3};
  sound->samples.resize(outBytes / 2);
  if (outBytes) std::memcpy(sound->samples.data(), work.data(), outBytes);
  return sound;
}

// The top byte is widened to uint32 before shifting so that it never shifts into the sign bit of
// an int.
uint32_t GetLE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

void PutLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// SDL allocates what a chunk header declares before reading it; a damaged
// header could ask for gigabytes. Lengths are cut to the bytes that are
// really there, so a truncated file loads what it holds.
void FitChunkLengths(std::vector<uint8_t>& wav) {
  // Callers guarantee at least 12 bytes: the RIFF size at offset 4 is capped to what follows it,
  // and chunk headers start at 12, after "RIFF", the size and the form type.
  const size_t size = wav.size();
  PutLE32(&wav[4], static_cast<uint32_t>(std::min<size_t>(GetLE32(&wav[4]), size - 8)));
  size_t at = 12;
  while (at + 8 <= size) {
    const size_t room = size - at - 8;
    const uint32_t length = GetLE32(&wav[at + 4]);
    // Only the first overrunning chunk is cut, to the bytes left after its header, and the walk
    // stops there, since nothing can follow it.
    if (length > room) {
      PutLE32(&wav[at + 4], static_cast<uint32_t>(room));
      return;
    }
    // Chunks are padded to an even length. A 5-byte chunk therefore advances 8 + 5 + 1 = 14 bytes.
    at += 8 + length + (length & 1);
  }
}

SoundPtr DecodeWav(const uint8_t* bytes, size_t size, bool loop) {
  // SDL_RWFromConstMem takes an int size.
  if (size > static_cast<size_t>(INT32_MAX)) return nullptr;
  std::vector<uint8_t> wav(bytes, bytes + size);
  FitChunkLengths(wav);
  const uint8_t* data = wav.data();
  // The stream reads the patched copy, which lives until the function returns. Passing 1 to
  // SDL_LoadWAV_RW makes SDL close the stream itself.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return nullptr;
  // Convert copies the samples out, so SDL's buffer can be freed right after.
  SoundPtr sound = Convert(spec.format, spec.channels, spec.freq, buffer, length, loop);
  SDL_FreeWAV(buffer);
  return sound;
}

// A read cursor over the caller's bytes for the vorbisfile callbacks. MemoryRead and MemorySeek
// keep pos within 0..size.
struct TMemorySource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Only whole items are returned. For example, with 10 bytes left, size 4 and count 5, the result
// is 2 items (8 bytes).
size_t MemoryRead(void* dst, size_t size, size_t count, void* source) {
  auto* m = static_cast<TMemorySource*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (m->size - m->pos) / size);
  std::memcpy(dst, m->data + m->pos, items * size);
  m->pos += items * size;
  return items;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<TMemorySource*>(source);
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(m->pos)
                                      : static_cast<int64_t>(m->size);
  int64_t target = base + offset;
  // A seek outside the data fails and leaves the position unchanged.
  if (target < 0 || target > static_cast<int64_t>(m->size)) return -1;
  m->pos = static_cast<size_t>(target);
  return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<TMemorySource*>(source)->pos); }

SoundPtr DecodeOgg(const uint8_t* data, size_t size, bool loop) {
  TMemorySource source{data, size, 0};
  // The close callback is null because the bytes belong to the caller.
  ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return nullptr;
  const vorbis_info* info = ov_info(&file, -1);
  SoundPtr sound;
  if (info && info->channels >= 1 && info->channels <= 8 && info->rate >= kMinRate && info->rate <= kMaxRate) {
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    // The byte limit is the frame limit times channels times 2 bytes per 16-bit sample.
    const size_t maxBytes = static_cast<size_t>(kMaxSoundFrames) * static_cast<size_t>(channels) * 2;
    std::vector<uint8_t> pcm;
    char block[8192];
    bool ok = true;
    for (;;) {
      int section = 0;
      // Arguments 0, 2 and 1 request little-endian, 16-bit, signed samples, matching AUDIO_S16LSB
      // in the Convert call below.
      long got = ov_read(&file, block, sizeof block, 0, 2, 1, &section);
      // A hole is a gap in the stream; it is skipped and reading goes on.
      if (got == OV_HOLE) continue;
      if (got < 0) {
        ok = false;
        break;
      }
      if (got == 0) break;
      // A chained stream that changes its layout is cut where it changes.
      const vorbis_info* now = ov_info(&file, section);
      if (!now || now->channels != channels || now->rate != info->rate) break;
      // Passing the limit fails the whole sound, whereas a layout change keeps what was decoded so
      // far.
      if (pcm.size() + static_cast<size_t>(got) > maxBytes) {
        ok = false;
        break;
      }
      pcm.insert(pcm.end(), block, block + got);
    }
    if (ok) sound = Convert(AUDIO_S16LSB, channels, rate, pcm.data(), pcm.size(), loop);
  }
  // Reached on every path after a successful open.
  ov_clear(&file);
  return sound;
}

}  // namespace

SoundPtr DecodeSound(const uint8_t* data, size_t size, bool loop) {
  // Twelve bytes cover the magic and the RIFF header that FitChunkLengths patches.
  if (!data || size < 12) return nullptr;
  if (std::memcmp(data, "OggS", 4) == 0) return DecodeOgg(data, size, loop);
  if (std::memcmp(data, "RIFF", 4) == 0) return DecodeWav(data, size, loop);
  return nullptr;
}

SoundPtr LoadSound(const std::string& path, bool loop) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeStream(path, bytes)) return nullptr;
  return DecodeSound(bytes.data(), bytes.size(), loop);
}
