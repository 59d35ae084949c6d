#pragma once
// Pictures a screen cannot do without. A file no archive holds already stops
// the program in the lookup; a file that is there but unreadable stops it here
// with a message naming it, instead of crashing later on a missing image.
#include <string>

#include "gfx/render.h"

ImagePtr RequireImage(const std::string& path, int flags = -1);
// A picture of our own beyond the listed resources: drawn when the data set
// has it, left out (null) when not; a damaged one still stops the program.
ImagePtr ExtraImage(const std::string& path);
ImagePtr RequireAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                          int flags = -1);
