#pragma once
// Inside the platform layer only: where a drawn rectangle of texels lands on
// screen. Drawing and collisions both take their geometry from here, so a
// collision always matches the picture.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/render.h"

// A pixel is sampled a hair right of and below its centre, so an edge
// through a centre falls clearly on one side and float rounding cannot make
// drawing and collisions disagree about it.
constexpr float kSampleBias = 1.0f / 256;

inline float SamplePoint(int64_t pixel) { return static_cast<float>(pixel) + 0.5f + kSampleBias; }

// The first pixel whose sample point lies at or after an edge, so
// [FirstPixelFrom(a), FirstPixelFrom(b)) are the pixels sampled inside [a, b).
inline int64_t FirstPixelFrom(float edge) {
  constexpr float kLimit = 1 << 24;  // far beyond any screen; keeps the conversion defined
  return static_cast<int64_t>(std::ceil(std::clamp(edge, -kLimit, kLimit) - 0.5f - kSampleBias));
}

struct TPlacement {
  int texW = 0, texH = 0;  // texels across and down
  // A texel point (u, v), 0 <= u <= texW and 0 <= v <= texH, lands at
  // (originX + u*uX + v*vX, originY + u*uY + v*vY).
  float originX = 0, originY = 0;
  float uX = 1, uY = 0;
  float vX = 0, vY = 1;
  // The same mapping as the renderer wants it: a signed stretch per texel
  // axis (negative = mirrored), then a clockwise rotation in degrees.
  float stretchX = 1, stretchY = 1;
  float angle = 0;

  bool AxisAligned() const { return uY == 0 && vX == 0; }
  bool QuarterTurn() const { return uX == 0 && vY == 0; }
  void ScreenPoint(float u, float v, float& x, float& y) const {
    x = originX + u * uX + v * vX;
    y = originY + u * uY + v * vY;
  }
  // Screen position of texel corner (0,0), (texW,0), (texW,texH), (0,texH).
  void Corners(float xs[4], float ys[4]) const {
    ScreenPoint(0, 0, xs[0], ys[0]);
    ScreenPoint(static_cast<float>(texW), 0, xs[1], ys[1]);
    ScreenPoint(static_cast<float>(texW), static_cast<float>(texH), xs[2], ys[2]);
    ScreenPoint(0, static_cast<float>(texH), xs[3], ys[3]);
  }
};

// A texW x texH texel grid stretched over the local rectangle (localX,
// localY, localW, localH), taken through the state's matrix and moved to
// (x + origin, y + origin). Images use -handle as the local corner.
inline TPlacement PlaceQuad(int texW, int texH, float localX, float localY, float localW, float localH, float x,
                            float y, const TRenderState& state) {
  TPlacement p;
  p.texW = texW;
  p.texH = texH;
  float perTexelX = texW > 0 ? localW / static_cast<float>(texW) : 0;
  float perTexelY = texH > 0 ? localH / static_cast<float>(texH) : 0;
  p.originX = x + state.originX + localX * state.ix + localY * state.iy;
  p.originY = y + state.originY + localX * state.jx + localY * state.jy;
  p.uX = state.ix * perTexelX;
  p.uY = state.jx * perTexelX;
  p.vX = state.iy * perTexelY;
  p.vY = state.jy * perTexelY;
  p.stretchX = state.scaleX * perTexelX;
  p.stretchY = state.scaleY * perTexelY;
  p.angle = state.rotation;
  return p;
}
