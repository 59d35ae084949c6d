#pragma once
// The loading screen of a mission: a background, a needle that turns with
// the bytes read so far, the level's help picture and a progress message.
#include <string>

#include "gfx/render.h"

struct TLoadingScreen {
  ImagePtr background;
  ImagePtr arrow;
  ImagePtr help;
};

// "ui\help\" + the level file name without folder and extension + ".png".
std::string LevelHelpPicture(const std::string& levelName);

// The pictures for `levelName` (ResourcePrefix); the default help picture
// stands in for a level without its own.
TLoadingScreen LoadLoadingScreen(const std::string& levelName);

// Number of the text shown at `percent` of the loading, 0 for none.
int LoadingTextNumber(int percent);

// Draws and shows the screen with the needle at `percent` and the text
// `textNumber` (0 for none).
void DrawLoadingScreen(const TLoadingScreen& screen, int percent, int textNumber);
