#pragma once
// Pictures of weapons and effects, loaded when a mission starts. A picture
// the data set lacks is logged and left out (the effect is not drawn), so a
// mod that drops one still flies; a picture that is present but unreadable
// stops the program as every required picture does.
#include <string>

#include "gfx/render.h"

// `path` is relative to the data root; a handle of (-1, -1) centres it.
ImagePtr LoadMissionImage(const std::string& path, float handleX, float handleY);
ImagePtr LoadMissionStrip(const std::string& path, int frameWidth, int frameHeight, int frames, float handleX,
                          float handleY);
