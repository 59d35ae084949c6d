/*
 * Both loaders run the same three steps through the helpers below. They first check that the file
 * is in the pak, logging and returning null if it is not. They then load it under ResourcePrefix
 * and stop the program if loading fails. Last they set the handle, either centred or as given.
 */
#include "world/mission_picture.h"

#include "base/log.h"
#include "base/process_state.h"
#include "res/pak.h"

namespace {

bool Present(const std::string& path) {
  if (PakFileExists(path)) return true;
  WriteLog("Mission: picture " + path + " is missing; it is not drawn");
  return false;
}

// A picture that is there but unreadable stops the program, naming it.
ImagePtr Readable(ImagePtr image, const std::string& path) {
  if (!image) StopProgram("Damaged picture \"" + path + "\"");
  return image;
}

void PlaceHandle(TImage& image, float handleX, float handleY) {
  // Only when both coordinates are negative is the handle centred, by integer halves: a 64x33
  // picture gets (32, 16). A single negative coordinate is used as it stands.
  if (handleX < 0 && handleY < 0)
    SetImageHandle(image, static_cast<float>(image.width / 2), static_cast<float>(image.height / 2));
  else
    SetImageHandle(image, handleX, handleY);
}

}  // namespace

ImagePtr LoadMissionImage(const std::string& path, float handleX, float handleY) {
  if (!Present(path)) return nullptr;
  ImagePtr image = Readable(LoadImage(ResourcePrefix + path), path);
  if (image) PlaceHandle(*image, handleX, handleY);
  return image;
}

ImagePtr LoadMissionStrip(const std::string& path, int frameWidth, int frameHeight, int frames, float handleX,
                          float handleY) {
  if (!Present(path)) return nullptr;
  ImagePtr image = Readable(LoadAnimImage(ResourcePrefix + path, frameWidth, frameHeight, 0, frames), path);
  if (image) PlaceHandle(*image, handleX, handleY);
  return image;
}
