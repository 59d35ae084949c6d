/*
 * Loads pictures the game cannot do without. When loading fails it ends the process through
 * StopProgram, naming the picture, so callers always receive a non-null image.
 */
#include "app/required.h"

#include "base/log.h"

namespace {
// Keeps the text after the last "::": "a::b::c.png" gives "c.png", and a path without "::" is
// returned whole.
std::string Describe(const std::string& path) {
  size_t cut = path.rfind("::");
  return cut == std::string::npos ? path : path.substr(cut + 2);
}
}  // namespace

ImagePtr RequireImage(const std::string& path, int flags) {
  ImagePtr image = LoadImage(path, flags);
  if (!image) StopProgram("Damaged picture \"" + Describe(path) + "\"");
  return image;
}

ImagePtr RequireAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                          int flags) {
  ImagePtr image = LoadAnimImage(path, frameWidth, frameHeight, firstFrame, frameCount, flags);
  if (!image) StopProgram("Damaged picture \"" + Describe(path) + "\"");
  return image;
}
