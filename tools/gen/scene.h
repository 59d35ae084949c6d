#pragma once
// The painted front-line scenery shared by the title and menu pictures: a
// 1024 x 768 evening sky with clouds, hills and fields, smoke, and the
// twin-engine bomber. Callers scale or crop it with the cairo matrix.
#include <cairo.h>

void PaintSky(cairo_t* cr);
void PaintCloud(cairo_t* cr, double x, double y, double scale);
void PaintLand(cairo_t* cr);
void PaintSmoke(cairo_t* cr, double x, double y, double height);
// The bomber facing +x, about 340 px long at scale 1, nose raised by the angle.
void PaintBomber(cairo_t* cr, double x, double y, double angleDegrees, double scale);
