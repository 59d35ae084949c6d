/*
 * Loads mission pictures from the pak under ResourcePrefix, and places each loaded image's handle.
 * A picture the pak lacks is logged and returned as null.
 */
#include "combat/mission_picture.h"

#include "app/required.h"
#include "base/log.h"
#include "base/process_state.h"
#include "res/pak.h"

namespace {

bool Present(const std::string& path) {
  if (PakFileExists(path)) return true;
  WriteLog("Mission: picture " + path + " is missing; it is not drawn");
  return false;
}

void PlaceHandle(TImage& image, float handleX, float handleY) {
  // Both handles negative means centre: a 64×32 image gets handle (32, 16). If only one is
  // negative, both values are passed on as given.
  if (handleX < 0 && handleY < 0)
    SetImageHandle(image, static_cast<float>(image.width / 2), static_cast<float>(image.height / 2));
  else
    SetImageHandle(image, handleX, handleY);
}

}  // namespace

ImagePtr LoadMissionImage(const std::string& path, float handleX, float handleY) {
  if (!Present(path)) return nullptr;
  ImagePtr image = RequireImage(ResourcePrefix + path);
  if (image) PlaceHandle(*image, handleX, handleY);
  return image;
}

ImagePtr LoadMissionStrip(const std::string& path, int frameWidth, int frameHeight, int frames, float handleX,
                          float handleY) {
  if (!Present(path)) return nullptr;
  ImagePtr image = RequireAnimImage(ResourcePrefix + path, frameWidth, frameHeight, 0, frames);
  if (image) PlaceHandle(*image, handleX, handleY);
  return image;
}
