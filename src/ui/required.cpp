#include "ui/required.h"

#include "base/log.h"
#include "gfx/picture_error.h"
#include "res/pak.h"

namespace {

std::string Describe(const std::string& path) {
  size_t cut = path.rfind("::");
  return cut == std::string::npos ? path : path.substr(cut + 2);
}

// Where the bytes of a resource came from, so a modder knows which archive
// or folder to mend: the archive that holds the name (the newest wins, as
// in the lookup), else the loose data folder, else the plain file.
std::string SourceOf(const std::string& path) {
  if (path.find("pak::") == std::string::npos) return "file";
  const std::string wanted = NormalizePakName(Describe(path));
  for (const TPakEntry& entry : PakEntries())
    if (NormalizePakName(entry.name) == wanted) return "archive \"" + entry.pakPath + "\"";
  return "loose folder \"" + LooseDataFolder() + "\"";
}

[[noreturn]] void StopOnDamage(const std::string& path, const std::string& why) {
  StopProgram("Damaged picture \"" + Describe(path) + "\" in " + SourceOf(path) + ": " + why);
}

}  // namespace

ImagePtr RequireImage(const std::string& path, int flags) {
  ImagePtr image = LoadImage(path, flags);
  if (!image) StopOnDamage(path, LastPictureError());
  return image;
}

ImagePtr ExtraImage(const std::string& path) { return ResourceExists(path) ? RequireImage(path) : nullptr; }

ImagePtr RequireAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                          int flags) {
  ImagePtr image = LoadAnimImage(path, frameWidth, frameHeight, firstFrame, frameCount, flags);
  if (image) return image;
  // Decoded but cut into frames it cannot hold, or not decoded at all.
  PixmapPtr picture = LoadPixmap(path);
  if (!picture) StopOnDamage(path, LastPictureError());
  StopOnDamage(path, "a picture of " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                         " does not hold " + std::to_string(frameCount) + " frames of " + std::to_string(frameWidth) +
                         " x " + std::to_string(frameHeight) + " from frame " + std::to_string(firstFrame));
}
