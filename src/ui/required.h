#pragma once
// Pictures a screen cannot do without. A file no archive holds already stops
// the program in the lookup; a file that is there but unreadable stops it here
// with a message naming it, instead of crashing later on a missing image.
#include <string>

#include "gfx/render.h"

ImagePtr RequireImage(const std::string& path, int flags = -1);
ImagePtr RequireAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                          int flags = -1);
