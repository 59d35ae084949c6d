#pragma once
// Shared by the editor's window tests: the process's private X server, a
// settle loop that lets the server map, expose and draw what changed, and a
// capture of a window's pixels as the server holds them. Include after
// GoogleTest: the X11 headers define macros that clash with it.
// clang-format off
#include <FL/Fl.H>
#include <FL/fl_draw.H>
// clang-format on

#include <memory>

#include "gfx/render.h"
#include "xvfb.h"

namespace editor_test {

// One server for the whole process: FLTK keeps its first display connection.
inline TVirtualDisplay& Display() {
  static TVirtualDisplay display;
  return display;
}

inline void Settle() {
  for (int i = 0; i < 10; ++i) Fl::wait(0.02);
  Fl::flush();
}

inline PixmapPtr Capture(Fl_Window& window) {
  Settle();
  window.make_current();
  std::unique_ptr<uchar[]> rgb(fl_read_image(nullptr, 0, 0, window.w(), window.h()));
  if (!rgb) return nullptr;
  auto shot = std::make_shared<TPixmap>(window.w(), window.h());
  for (size_t i = 0; i < shot->pixels.size(); ++i)
    shot->pixels[i] = 0xFF000000u | (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  return shot;
}

}  // namespace editor_test
