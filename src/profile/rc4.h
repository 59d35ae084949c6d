#pragma once
// The RC4 stream cipher, used unchanged: the key schedule runs once, no
// keystream bytes are dropped. Enciphering and deciphering are the same call.
#include <cstddef>
#include <cstdint>
#include <string>

void Rc4(const std::string& key, uint8_t* data, size_t size);

// The key of the profile file and the score record. It defaults to the
// built-in value; the environment variable VX4_PROFILE_KEY replaces it.
std::string ProfileKey();
