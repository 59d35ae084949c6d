#pragma once
// A picture layer: the image and the file name it came from.
#include <string>

#include "gfx/render.h"

struct TLayer {
  ImagePtr image;
  std::string name;
};
