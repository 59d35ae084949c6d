#pragma once
// Soft round blobs, the brush of every fire, smoke, dust and spray effect:
// a radial gradient from a lighter core to the blob's colour, fading out at
// the rim so that overlapping blobs merge into one cloud.
#include <cairo.h>

#include "paint.h"

void SoftBlob(cairo_t* cr, double x, double y, double r, const TRgb& colour, double alpha, double coreLight = 0.35);

// Colour of fire and its smoke by heat: 1 white-hot, 0.8 yellow, 0.6 orange,
// 0.4 red, 0.2 black smoke, 0 grey smoke.
TRgb HeatColour(double heat);
