// Any bytes handed to the sound decoder (WAV or Ogg Vorbis) must decode or
// be refused without fault; a decoded sound is always whole stereo frames.
#include <cstdint>
#include <cstdlib>

#include "res/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SoundPtr sound = DecodeSound(data, size, size % 2 == 1);
  if (sound && sound->samples.size() % 2 != 0) std::abort();
  return 0;
}
