// The process-wide render state and its setters.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/backbuffer.h"
#include "gfx/graphics.h"
#include "gfx/render.h"
#include "gfx/render_state_internal.h"

namespace {

// The one render state every setter writes and RenderState() hands out by reference. It starts
// from the struct's defaults, including the 1024x768 viewport.
TRenderState state;

// Rebuilds ix, iy, jx, jy from rotation and scale, so it must run after any change to either.
// Example: rotation 90 and scale (2, 1) give sine 1 and a cosine of about 6e-17, which is snapped
// to 0; that yields ix 0, iy -1, jx 2, jy 0.
void UpdateMatrix() {
  double radians = static_cast<double>(state.rotation) * std::numbers::pi / 180.0;
  double sine = std::sin(radians);
  double cosine = std::cos(radians);
  // Quarter turns come out exact, so they stay on the renderer's unrotated path.
  if (std::fabs(sine) < 1e-9) sine = 0;
  if (std::fabs(cosine) < 1e-9) cosine = 0;
  state.ix = static_cast<float>(cosine * state.scaleX);
  state.iy = static_cast<float>(-sine * state.scaleY);
  state.jx = static_cast<float>(sine * state.scaleX);
  state.jy = static_cast<float>(cosine * state.scaleY);
}

}  // namespace

const TRenderState& RenderState() { return state; }

// Out-of-range channels are clamped: SetColor(300, -5, 128) stores 255, 0, 128.
void SetColor(int r, int g, int b) {
  state.r = std::clamp(r, 0, 255);
  state.g = std::clamp(g, 0, 255);
  state.b = std::clamp(b, 0, 255);
}

void GetColor(int& r, int& g, int& b) {
  r = state.r;
  g = state.g;
  b = state.b;
}

// Alpha is clamped to [0, 1]; the blend mode is stored as given.
void SetAlpha(float a) { state.alpha = std::clamp(a, 0.0f, 1.0f); }
void SetBlend(int mode) { state.blend = mode; }

void SetRotation(float degrees) {
  state.rotation = degrees;
  UpdateMatrix();
}

void SetScale(float sx, float sy) {
  state.scaleX = sx;
  state.scaleY = sy;
  UpdateMatrix();
}

void SetOrigin(float x, float y) {
  state.originX = x;
  state.originY = y;
}

void SetHandle(float x, float y) {
  state.handleX = x;
  state.handleY = y;
}

// Negative sizes become 0. The renderer's clip rectangle follows at once, when a renderer exists.
void SetViewport(int x, int y, int w, int h) {
  state.viewX = x;
  state.viewY = y;
  state.viewW = std::max(w, 0);
  state.viewH = std::max(h, 0);
  ApplyViewportClip();
}

void ApplyViewportClip() {
  SDL_Renderer* renderer = BackBufferRenderer();
  if (!renderer) return;
  SDL_Rect clip{state.viewX, state.viewY, state.viewW, state.viewH};
  SDL_RenderSetClipRect(renderer, &clip);
}

void SetLineWidth(float w) { state.lineWidth = w; }
void SetAutoMidHandle(bool on) { state.autoMidHandle = on; }

// -1 is the only value that is not stored.
void SetAutoImageFlags(int flags) {
  if (flags != -1) state.autoImageFlags = flags;
}

// The viewport goes through SetViewport so the renderer's clip follows. The auto mid-handle and
// auto image flags keep their values.
void ResetRenderState() {
  state.r = state.g = state.b = 255;
  state.alpha = 1;
  state.blend = kBlendAlpha;
  state.rotation = 0;
  state.scaleX = state.scaleY = 1;
  UpdateMatrix();
  state.originX = state.originY = 0;
  state.handleX = state.handleY = 0;
  SetViewport(0, 0, kScreenWidth, kScreenHeight);
  state.lineWidth = 1;
}
