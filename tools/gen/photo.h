#pragma once
// Period photographs: a painted picture turned into a toned silver print.
#include <cairo.h>

#include <cstdint>

// Softens the picture a little (a lens of the time), tones it sepia, adds
// film grain from `seed` and darkens the corners. The surface must be an
// image surface (ARGB32 or RGB24); the result is opaque.
void AgePhotograph(cairo_surface_t* surface, uint32_t seed);

// A print with its white border: the photograph's surface drawn at (x, y)
// inside a border `border` pixels wide, tilted by `degrees` about its centre,
// with a soft shadow under it.
void PaintPrint(cairo_t* cr, cairo_surface_t* photograph, double x, double y, double border, double degrees);
