/*
 * Lays a sheet's frames out in a grid on one canvas, then runs drawing and per-frame pixel passes
 * over it. Each sheet copies the file-wide scale from SetPixelScale when it is built, so set the
 * scale before constructing.
 */
#include "sheet.h"

#include <algorithm>

int TSheet::ColumnsFor(int frameWidth, int count, int columns) {
  if (columns > 0) return std::min(columns, count);
  // Rows of about 2048 pixels keep the pictures easy to look at.
  return std::clamp(2048 / std::max(1, frameWidth), 1, count);
}

namespace {
int pixelScale = 1;
}

void TSheet::SetPixelScale(int scale) { pixelScale = std::max(1, scale); }

TSheet::TSheet(int frameWidth, int frameHeight, int count, int columns)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      count_(count),
      columns_(ColumnsFor(frameWidth, count, columns)),
      scale_(pixelScale),
      canvas_(frameWidth * columns_ * scale_, frameHeight * ((count + columns_ - 1) / columns_) * scale_) {}

void TSheet::DrawFrames(const std::function<void(cairo_t*, int)>& draw) {
  cairo_t* c = cr();
  for (int i = 0; i < count_; ++i) {
    cairo_save(c);
    cairo_translate(c, FrameX(i), FrameY(i));
    if (scale_ != 1) cairo_scale(c, scale_, scale_);
    cairo_rectangle(c, 0, 0, frameWidth_, frameHeight_);
    cairo_clip(c);
    cairo_new_path(c);
    draw(c, i);
    cairo_restore(c);
  }
}

void TSheet::ForEachFrame(const std::function<void(cairo_surface_t*, int, int, int, int, int)>& pass) {
  for (int i = 0; i < count_; ++i)
    pass(surface(), FrameX(i), FrameY(i), frameWidth_ * scale_, frameHeight_ * scale_, i);
}
