// vx4data pack: an archive of every file under a folder, in path order so
// the same folder always gives the same archive.
#include <algorithm>
#include <filesystem>

#include "commands.h"
#include "gfx/stream.h"
#include "res/pak.h"

namespace fs = std::filesystem;

int RunPack(const TArgs& argsIn) {
  TArgs args = argsIn;
  bool scrambled = true;
  if (!args.empty() && args[0] == "--plain") {
    scrambled = false;
    args.erase(args.begin());
  }
  if (args.size() != 2) return UsageError("pack needs a folder and an archive name");
  const fs::path root = args[0];
  const std::string archive = args[1];

  std::error_code ec;
  if (!fs::is_directory(root, ec)) return Fail(root.string() + " is not a folder");
  std::vector<fs::path> paths;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // The archive may be written inside the folder it packs; never pack it into itself.
    if (fs::exists(archive) && fs::equivalent(it->path(), archive, ec)) continue;
    paths.push_back(it->path().lexically_relative(root));
  }
  if (ec) return Fail("cannot walk " + root.string() + ": " + ec.message());
  std::sort(paths.begin(), paths.end(),
            [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });

  std::vector<TPakSource> files;
  files.reserve(paths.size());
  for (const fs::path& relative : paths) {
    TPakSource source;
    source.name = relative.generic_string();
    std::replace(source.name.begin(), source.name.end(), '/', '\\');
    auto in = TFileStream::Open((root / relative).string(), TFileStream::Mode::Read);
    if (!in) return Fail("cannot read " + (root / relative).string());
    std::string bytes = in->ReadAll();
    source.bytes.assign(bytes.begin(), bytes.end());
    files.push_back(std::move(source));
  }
  std::string error;
  if (!WritePak(archive, files, scrambled, PakKey(), error)) return Fail(archive + ": " + error);
  return 0;
}
