#pragma once
// A picture strip: `count` frames of one size laid out left to right, top
// to bottom (the order the game cuts them in), at most `columns` a row.
#include <cairo.h>

#include <functional>
#include <string>

#include "paint.h"

class TSheet {
 public:
  TSheet(int frameWidth, int frameHeight, int count, int columns = 0);

  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  int count() const { return count_; }
  cairo_t* cr() const { return canvas_.cr(); }
  cairo_surface_t* surface() const { return cairo_get_target(canvas_.cr()); }

  // Pixels per drawing unit of the sheets made from now on: 1 (the game's
  // pictures) unless a generator wants the same drawings larger.
  static void SetPixelScale(int scale);

  // Top-left pixel of frame i in the sheet.
  int FrameX(int i) const { return (i % columns_) * frameWidth_ * scale_; }
  int FrameY(int i) const { return (i / columns_) * frameHeight_ * scale_; }

  // Calls draw(cr, i) for every frame with the origin at the frame's
  // top-left corner and drawing clipped to the frame.
  void DrawFrames(const std::function<void(cairo_t*, int)>& draw);
  // Calls pass(surface, x0, y0, w, h, i) for every frame after drawing, in
  // pixels.
  void ForEachFrame(const std::function<void(cairo_surface_t*, int, int, int, int, int)>& pass);

  bool Save(const std::string& root, const std::string& resourcePath) const { return canvas_.Save(root, resourcePath); }

 private:
  static int ColumnsFor(int frameWidth, int count, int columns);
  int frameWidth_;
  int frameHeight_;
  int count_;
  int columns_;
  int scale_;
  TCanvas canvas_;
};
