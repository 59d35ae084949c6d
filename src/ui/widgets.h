#pragma once
// Pictures shared by every scrolling text box, loaded once per graphics
// start, after the fonts and cursors.
#include "gfx/render.h"

extern ImagePtr scrollUpImage;    // up arrow, pressed look, 28 x 32
extern ImagePtr scrollDownImage;  // down arrow, pressed look, 28 x 32
extern ImagePtr sliderImage;      // slider thumb, 31 x 16

void LoadWidgetImages();
