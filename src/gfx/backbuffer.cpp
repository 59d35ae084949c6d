// The back buffer: one ARGB surface with a software renderer over it. Needs
// no window and no video subsystem, so headless runs and tests draw the same.
#include "gfx/backbuffer.h"

#include "gfx/graphics.h"
#include "gfx/render_state_internal.h"

namespace {

SDL_Surface* surface = nullptr;
SDL_Renderer* renderer = nullptr;

void CreateBackBuffer() {
  if (surface) return;
  surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, 0xFF000000u);
  renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer) ApplyViewportClip();
}

}  // namespace

SDL_Surface* BackBufferSurface() {
  CreateBackBuffer();
  // Whoever reads the surface must see every queued drawing call.
  if (renderer) SDL_RenderFlush(renderer);
  return surface;
}

SDL_Renderer* BackBufferRenderer() {
  CreateBackBuffer();
  return renderer;
}
