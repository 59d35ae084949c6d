// Any plain profile stream must decode without fault, and the profiles that
// decode must survive a save and a load unchanged.
#include <cstdint>
#include <cstdlib>

#include "profile/users_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TUsersDecode decoded = DecodeUsers(data, size);
  if (decoded.usedBytes > size) std::abort();
  std::vector<uint8_t> saved = EncodeUsers(decoded.users);
  TUsersDecode again = DecodeUsers(saved.data(), saved.size());
  if (again.damaged || again.users.size() != decoded.users.size() || EncodeUsers(again.users) != saved) std::abort();
  return 0;
}
