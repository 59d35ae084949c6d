/*
 * Runs the RC4 key schedule over the key's bytes, repeating the key to fill 256 steps, then XORs
 * each data byte in place with the next keystream byte. ProfileKey chooses the key that both use.
 */
#include "profile/rc4.h"

#include <cstdlib>
#include <utility>

void Rc4(const std::string& key, uint8_t* data, size_t size) {
  if (key.empty()) return;  // no schedule exists for an empty key
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + s[i] + static_cast<uint8_t>(key[static_cast<size_t>(i) % key.size()]));
    std::swap(s[i], s[j]);
  }
  uint8_t a = 0, b = 0;
  for (size_t n = 0; n < size; ++n) {
    a = static_cast<uint8_t>(a + 1);
    b = static_cast<uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    data[n] ^= s[static_cast<uint8_t>(s[a] + s[b])];
  }
}

std::string ProfileKey() {
  const char* custom = std::getenv("VX4_PROFILE_KEY");
  // An empty variable counts as unset.
  if (custom && *custom) return custom;
  return "Qw7rTz2LmN4pXs8vBk3JhY";
}
