// The score record of one profile of a profile file, as a finished campaign
// would send it to the high-score site.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands.h"
#include "gfx/stream.h"
#include "json_writer.h"
#include "profile/rc4.h"
#include "profile/users_file.h"
#include "screens/highscore.h"

int RunScore(const TArgs& argsIn) {
  // A mutable copy is taken because TakeInFolder receives the list by reference and works on it
  // before the two positional arguments are counted.
  TArgs args = argsIn;
  std::string folder;
  if (!TakeInFolder(args, folder)) return UsageError("--in needs a folder");
  if (args.size() != 2) return UsageError("score needs a profile file and an index");
  char* end = nullptr;
  const long index = std::strtol(args[1].c_str(), &end, 10);
  // Text with trailing characters or a negative value is refused; an overflowing index saturates
  // and is then refused by the profile count check below.
  if (args[1].empty() || *end != '\0' || index < 0) return UsageError("the index must be a number from 0");
  if (!EnterFolder(folder)) return kExitFailure;
  std::vector<uint8_t> bytes;
  std::string fault;
  switch (ReadWholeFile(args[0], bytes, fault)) {
    case TFileRead::Missing:
      return Fail("no file " + args[0]);
    case TFileRead::Unreadable:
      return Fail("cannot read " + args[0] + ": " + fault);
    case TFileRead::Ok:
      break;
  }
  // RC4 is applied in place to the whole file before decoding, so the decoder only ever sees the
  // transformed bytes.
  Rc4(ProfileKey(), bytes.data(), bytes.size());
  const TUsersDecode decoded = DecodeUsers(bytes.data(), bytes.size());
  // The cast is safe here because the index was already checked to be non-negative.
  if (static_cast<size_t>(index) >= decoded.users.size())
    return Fail(args[0] + " holds " + std::to_string(decoded.users.size()) + " profiles; there is none at index " +
                args[1]);
  const TUser& user = *decoded.users[static_cast<size_t>(index)];
  TJson json;
  json.Open().Text("scoreString", ScoreString(user)).Text("protected", ProtectedScore(user)).Close();
  std::printf("%s\n", json.str().c_str());
  return 0;
}
