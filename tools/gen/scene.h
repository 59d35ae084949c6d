#pragma once
// The painted front-line scenery shared by the title and menu pictures: a
// 1024 x 768 evening sky with clouds, hills and fields and smoke (the
// aircraft comes from units/portrait.h). Callers scale or crop it with the
// cairo matrix.
#include <cairo.h>

void PaintSky(cairo_t* cr);
void PaintCloud(cairo_t* cr, double x, double y, double scale);
void PaintLand(cairo_t* cr);
void PaintSmoke(cairo_t* cr, double x, double y, double height);
