// Any sound configuration text must load without fault, and every name it
// defines must then play or be refused cleanly.
#include <cstdint>
#include <string>

#include "res/audio.h"
#include "res/pak.h"
#include "res/sound_fx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SetLooseDataFolder("");  // nothing on disk is looked at: every file is missing
    fallbackSound = std::make_shared<TSound>();
    fallbackSound->samples.assign(64, 100);
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  TSoundFx::LoadConfigText(text, true);
  TSoundFx::LoadConfigText(text, false);  // added to the first load
  for (const TSoundEntry& entry : TSoundFx::Entries()) {
    if (entry.sounds.size() != static_cast<size_t>(entry.last - entry.first + 1)) __builtin_trap();
    TSoundFx::Play(entry.name, 100, 512, 1, -1, 0, true);
  }
  TSoundFx::Update();
  // Each run starts from nothing, so the leak check sees every allocation freed.
  TSoundFx::Reset();
  return 0;
}
