#pragma once
// The pilot portraits of the login screen.
#include <cairo.h>

constexpr int kFaceCount = 60;
constexpr int kFaceWidth = 76;
constexpr int kFaceHeight = 64;

// Draws portrait `index` (0..59) into the 76 x 64 cell at (x, y): a framed
// head-and-shoulders picture whose one-pixel border the game cuts off.
void DrawFace(cairo_t* cr, int index, double x, double y);
