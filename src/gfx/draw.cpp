// Drawing calls: images through the renderer's rotated copy, shapes as
// rectangles, triangles and single pixels. Every shape takes its geometry
// from PlaceQuad, like collisions do.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "gfx/backbuffer.h"
#include "gfx/graphics.h"
#include "gfx/image_internal.h"
#include "gfx/placement_internal.h"
#include "gfx/render.h"

namespace {

// Far beyond any screen, small enough for int arithmetic.
constexpr float kPixelLimit = 1 << 24;

// The renderer only ever sees coordinates within this distance of the back
// buffer's corner: room for any picture the game draws, and far from where
// the software renderer's int arithmetic overflows. A draw that reaches
// beyond it is clipped (shapes) or left out (pictures).
constexpr float kDrawBound = 1 << 14;

int ToPixel(float coordinate) {
  return static_cast<int>(std::floor(std::clamp(coordinate, -kPixelLimit, kPixelLimit)));
}

SDL_Rect DrawClip();

struct TBox {
  float left, right, top, bottom;
};

// The bounding box of the points; false when a point is not finite.
bool PointsBox(const SDL_FPoint* points, size_t count, TBox& box) {
  if (count == 0) return false;
  box = {points[0].x, points[0].x, points[0].y, points[0].y};
  for (size_t i = 0; i < count; ++i) {
    const float x = points[i].x, y = points[i].y;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.top = std::min(box.top, y);
    box.bottom = std::max(box.bottom, y);
  }
  return true;
}

bool BoxMeetsClip(const TBox& box) {
  const SDL_Rect clip = DrawClip();
  return clip.w > 0 && clip.h > 0 && box.right >= static_cast<float>(clip.x) &&
         box.left <= static_cast<float>(clip.x + clip.w) && box.bottom >= static_cast<float>(clip.y) &&
         box.top <= static_cast<float>(clip.y + clip.h);
}

// Whether a draw through these points can show at all: every point finite
// and their bounding box meeting the clip rectangle.
bool MeetsClip(const SDL_FPoint* points, size_t count) {
  TBox box;
  return PointsBox(points, count, box) && BoxMeetsClip(box);
}

// MeetsClip, and every point within the draw bound: one pass for the
// pictures, which are drawn whole or not at all.
bool ShowsWithinBound(const SDL_FPoint* points, size_t count) {
  TBox box;
  return PointsBox(points, count, box) && BoxMeetsClip(box) && box.left >= -kDrawBound && box.right <= kDrawBound &&
         box.top >= -kDrawBound && box.bottom <= kDrawBound;
}

bool WithinDrawBound(const SDL_FPoint* points, size_t count) {
  return std::all_of(points, points + count,
                     [](const SDL_FPoint& p) { return std::fabs(p.x) <= kDrawBound && std::fabs(p.y) <= kDrawBound; });
}

// The part of a convex polygon on the inner side of one edge of a box
// (one step of Sutherland-Hodgman clipping).
std::vector<SDL_FPoint> ClipToEdge(const std::vector<SDL_FPoint>& points, bool alongX, float edge, bool keepBelow) {
  std::vector<SDL_FPoint> kept;
  auto inside = [&](const SDL_FPoint& p) { return keepBelow == ((alongX ? p.x : p.y) <= edge); };
  for (size_t i = 0; i < points.size(); ++i) {
    const SDL_FPoint& a = points[i];
    const SDL_FPoint& b = points[(i + 1) % points.size()];
    if (inside(a)) kept.push_back(a);
    if (inside(a) != inside(b)) {
      // Computed in double: the points may lie 2^31 apart.
      const double share = ((alongX ? edge - a.x : edge - a.y)) / static_cast<double>(alongX ? b.x - a.x : b.y - a.y);
      const double x = alongX ? edge : a.x + share * (static_cast<double>(b.x) - a.x);
      const double y = alongX ? a.y + share * (static_cast<double>(b.y) - a.y) : edge;
      kept.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
  }
  return kept;
}

// The part of the segment from a to b inside the clip rectangle with a pixel
// to spare (Liang-Barsky, in double: the ends may lie 2^31 apart); false
// when none of it is.
bool ClipSegmentToBuffer(SDL_FPoint& a, SDL_FPoint& b) {
  const SDL_Rect clip = DrawClip();
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  double enter = 0, leave = 1;
  auto edge = [&](double toward, double room) {  // keeps the part where toward * t <= room
    if (toward == 0) return room >= 0;
    const double t = room / toward;
    if (toward < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
    return enter <= leave;
  };
  if (!edge(-dx, a.x - (clip.x - 1.0)) || !edge(dx, clip.x + clip.w + 1.0 - a.x) || !edge(-dy, a.y - (clip.y - 1.0)) ||
      !edge(dy, clip.y + clip.h + 1.0 - a.y))
    return false;
  const SDL_FPoint from = a;
  a = {static_cast<float>(from.x + enter * dx), static_cast<float>(from.y + enter * dy)};
  b = {static_cast<float>(from.x + leave * dx), static_cast<float>(from.y + leave * dy)};
  return true;
}

// A polygon reaching beyond the draw bound, cut to the clip rectangle with a
// pixel to spare on each side.
std::vector<SDL_FPoint> ClipToBuffer(std::vector<SDL_FPoint> points) {
  const SDL_Rect clip = DrawClip();
  const float left = static_cast<float>(clip.x - 1), right = static_cast<float>(clip.x + clip.w + 1);
  const float top = static_cast<float>(clip.y - 1), bottom = static_cast<float>(clip.y + clip.h + 1);
  points = ClipToEdge(points, true, left, false);
  points = ClipToEdge(points, true, right, true);
  points = ClipToEdge(points, false, top, false);
  return ClipToEdge(points, false, bottom, true);
}

int SnapEdge(float edge) { return static_cast<int>(FirstPixelFrom(edge)); }

Uint8 AlphaByte(const TRenderState& state) {
  return state.blend == kBlendMask ? 255 : static_cast<Uint8>(std::lround(state.alpha * 255.0f));
}

SDL_BlendMode ShapeBlend(int blend) {
  if (blend == kBlendMask) return SDL_BLENDMODE_NONE;
  return blend == kBlendLight ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The renderer set up for a shape in the current colour, alpha and blend.
SDL_Renderer* ShapeRenderer() {
  SDL_Renderer* renderer = BackBufferRenderer();
  if (!renderer) return nullptr;
  const TRenderState& state = RenderState();
  SDL_SetRenderDrawBlendMode(renderer, ShapeBlend(state.blend));
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(state.r), static_cast<Uint8>(state.g),
                         static_cast<Uint8>(state.b), AlphaByte(state));
  return renderer;
}

// Pixel bounds [left, right) x [top, bottom) covered by an unrotated placement.
bool SnappedBounds(const TPlacement& placement, SDL_Rect& rect) {
  float xs[4], ys[4];
  placement.Corners(xs, ys);
  int left = SnapEdge(*std::min_element(xs, xs + 4)), right = SnapEdge(*std::max_element(xs, xs + 4));
  int top = SnapEdge(*std::min_element(ys, ys + 4)), bottom = SnapEdge(*std::max_element(ys, ys + 4));
  rect = {left, top, right - left, bottom - top};
  return rect.w > 0 && rect.h > 0;
}

// A convex polygon in the current colour, as a fan of triangles.
void FillConvex(SDL_Renderer* renderer, std::vector<SDL_FPoint> points) {
  if (points.size() < 3 || !MeetsClip(points.data(), points.size())) return;
  if (!WithinDrawBound(points.data(), points.size())) points = ClipToBuffer(std::move(points));
  if (points.size() < 3) return;
  const TRenderState& state = RenderState();
  SDL_Color color{static_cast<Uint8>(state.r), static_cast<Uint8>(state.g), static_cast<Uint8>(state.b),
                  AlphaByte(state)};
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(points.size());
  for (const SDL_FPoint& point : points) vertices.push_back({point, color, {0, 0}});
  std::vector<int> indices;
  indices.reserve(3 * (points.size() - 2));
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

std::array<SDL_FPoint, 4> CornerPoints(const TPlacement& placement) {
  float xs[4], ys[4];
  placement.Corners(xs, ys);
  return {{{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}, {xs[3], ys[3]}}};
}

std::vector<SDL_FPoint> QuadCorners(const TPlacement& placement) {
  const std::array<SDL_FPoint, 4> corners = CornerPoints(placement);
  return {corners.begin(), corners.end()};
}

// The frame's pixels under the colour and alpha modulation, premultiplied
// as the renderer's blend computes them (colour times tint, then times the
// texel's alpha times the fade).
const TImageFrame::TTinted& TintedPixels(TImageFrame& frame, uint32_t modR, uint32_t modG, uint32_t modB,
                                         uint32_t modA) {
  const uint32_t key = (modA << 24) | (modR << 16) | (modG << 8) | modB;
  auto found = frame.tinted.find(key);
  if (found != frame.tinted.end()) return found->second;
  if (frame.tinted.size() >= 256) frame.tinted.clear();  // fades of many shades: start over
  TImageFrame::TTinted& out = frame.tinted[key];
  const TPixmap& source = *frame.pixels;
  out.pixels.reserve(source.pixels.size());
  for (uint32_t s : source.pixels) {
    const uint32_t a = ((s >> 24) * modA) / 255;
    uint32_t r = (((s >> 16) & 0xFF) * modR) / 255, g = (((s >> 8) & 0xFF) * modG) / 255, b = ((s & 0xFF) * modB) / 255;
    if (a < 255) {
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
    }
    out.pixels.push_back((a << 24) | (r << 16) | (g << 8) | b);
  }
  out.spans.resize(static_cast<size_t>(source.height));
  for (int y = 0; y < source.height; ++y) {
    const uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(source.width);
    int first = 0, end = source.width;
    while (first < end && (row[first] >> 24) == 0) ++first;
    while (end > first && (row[end - 1] >> 24) == 0) --end;
    out.spans[static_cast<size_t>(y)] = {first, end};
  }
  return out;
}

// x / 255 for both 16-bit lanes of v (each at most 255 * 255).
inline uint32_t Div255Lanes(uint32_t v) { return ((v + 0x00010001u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// The premultiplied source over the destination, rounded as the renderer's
// integer blend does.
inline uint32_t BlendOver(uint32_t s, uint32_t d) {
  const uint32_t keep = 255 - (s >> 24);
  return s + Div255Lanes((d & 0x00FF00FFu) * keep) + (Div255Lanes(((d >> 8) & 0x00FF00FFu) * keep) << 8);
}

using TFourPixels = uint32_t __attribute__((vector_size(16)));
using TSixteenBytes = uint8_t __attribute__((vector_size(16)));
using TSixteenLanes = uint16_t __attribute__((vector_size(32)));

// BlendOver on four pixels side by side, one channel per 16-bit lane: the
// same arithmetic, so the same result, in vector instructions.
inline void BlendOver4(TFourPixels s, uint32_t* to) {
  TSixteenBytes d;
  std::memcpy(&d, to, sizeof d);
  const TFourPixels keep = 255 - (s >> 24);
  const TSixteenLanes k = __builtin_convertvector(reinterpret_cast<TSixteenBytes>(keep * 0x01010101u), TSixteenLanes);
  const TSixteenLanes m = __builtin_convertvector(d, TSixteenLanes) * k;
  const TSixteenLanes kept = (m + 1 + (m >> 8)) >> 8;
  const TSixteenBytes out = __builtin_convertvector(kept, TSixteenBytes) + reinterpret_cast<TSixteenBytes>(s);
  std::memcpy(to, &out, sizeof out);
}

// A scaled copy that is also tinted or faded takes the renderer's generic
// per-pixel path, about 10 us for a smoke puff; a wreck's smoke has a hundred
// of them. This loop blends the same pixels straight into the back buffer,
// with the renderer's own sampling (16.16 steps from half a step) and
// integer blend, so the picture is the same. Only the visible span of each
// sampled row is visited.
void BlendScaledCopy(TImageFrame& frame, const SDL_Rect& rect, const TRenderState& state) {
  SDL_Rect area;
  const SDL_Rect clip = DrawClip();
  if (!SDL_IntersectRect(&rect, &clip, &area)) return;
  SDL_Surface* surface = BackBufferSurface();
  const TPixmap& source = *frame.pixels;
  if (!surface || source.width <= 0 || source.height <= 0) return;
  const TImageFrame::TTinted& tinted =
      TintedPixels(frame, static_cast<uint32_t>(state.r), static_cast<uint32_t>(state.g),
                   static_cast<uint32_t>(state.b), AlphaByte(state));
  SDL_RenderFlush(BackBufferRenderer());  // what was drawn before lies under this
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const uint32_t stepX = (static_cast<uint32_t>(source.width) << 16) / static_cast<uint32_t>(rect.w);
  const uint32_t stepY = (static_cast<uint32_t>(source.height) << 16) / static_cast<uint32_t>(rect.h);
  // columns[x]: the source column sampled at x; firstX[c]: the first x that
  // samples column c or one to its right (area.w when none does).
  std::vector<int> columns(static_cast<size_t>(area.w));
  std::vector<int> firstX(static_cast<size_t>(source.width) + 1, area.w);
  for (int x = 0, next = 0; x < area.w; ++x) {
    const int c = std::min(static_cast<int>((stepX / 2 + stepX * static_cast<uint32_t>(area.x - rect.x + x)) >> 16),
                           source.width - 1);
    columns[static_cast<size_t>(x)] = c;
    while (next <= c) firstX[static_cast<size_t>(next++)] = x;
  }
  for (int y = 0; y < area.h; ++y) {
    const int row = std::min(static_cast<int>((stepY / 2 + stepY * static_cast<uint32_t>(area.y - rect.y + y)) >> 16),
                             source.height - 1);
    const auto [first, end] = tinted.spans[static_cast<size_t>(row)];
    const int fromX = firstX[static_cast<size_t>(first)], toX = firstX[static_cast<size_t>(end)];
    const uint32_t* from = tinted.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(source.width);
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                           static_cast<size_t>(area.y + y) * static_cast<size_t>(surface->pitch)) +
               area.x;
    const int* sampled = columns.data();
    int x = fromX;
    for (; x + 4 <= toX; x += 4)
      BlendOver4(TFourPixels{from[sampled[x]], from[sampled[x + 1]], from[sampled[x + 2]], from[sampled[x + 3]]},
                 to + x);
    for (; x < toX; ++x) to[x] = BlendOver(from[sampled[x]], to[x]);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void DrawPlacedFrame(const TImage& image, TImageFrame& frame, const TPlacement& placement) {
  // A picture so large that it reaches beyond the bound is nothing the game
  // draws: a damaged position or scale. It is left out whole.
  const std::array<SDL_FPoint, 4> corners = CornerPoints(placement);
  if (!ShowsWithinBound(corners.data(), corners.size())) return;
  SDL_Renderer* renderer = BackBufferRenderer();
  const TRenderState& state = RenderState();
  bool mask = state.blend == kBlendMask;
  SDL_Texture* texture = FrameTexture(frame, (image.flags & kImageFiltered) != 0, mask);
  if (!renderer || !texture) return;
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(state.r), static_cast<Uint8>(state.g),
                         static_cast<Uint8>(state.b));
  SDL_SetTextureAlphaMod(texture, AlphaByte(state));
  SDL_SetTextureBlendMode(texture, state.blend == kBlendLight ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

  if (placement.AxisAligned()) {
    SDL_Rect rect;
    if (!SnappedBounds(placement, rect)) return;
    SDL_FRect target{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                     static_cast<float>(rect.h)};
    int flip = (placement.uX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (placement.vY < 0 ? SDL_FLIP_VERTICAL : 0);
    const bool scaled = rect.w != frame.pixels->width || rect.h != frame.pixels->height;
    const bool modulated = state.r != 255 || state.g != 255 || state.b != 255 || AlphaByte(state) != 255;
    if (flip == SDL_FLIP_NONE && scaled && modulated && state.blend == kBlendAlpha && !(image.flags & kImageFiltered)) {
      BlendScaledCopy(frame, rect, state);
    } else if (flip == SDL_FLIP_NONE) {
      // An opaque picture copied unscaled and unfaded covers what lies under
      // it whatever the blend: the renderer copies it without blending (the
      // sky behind every level).
      if (frame.opaque && !mask && !scaled && state.blend == kBlendAlpha && AlphaByte(state) == 255)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopyF(renderer, texture, nullptr, &target);
    } else {
      SDL_RenderCopyExF(renderer, texture, nullptr, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }

  int flip = (placement.stretchX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (placement.stretchY < 0 ? SDL_FLIP_VERTICAL : 0);
  if (placement.QuarterTurn()) {
    // The renderer turns by quarters exactly; turned about its top-left
    // corner the rectangle lands left of that corner (clockwise) or above it,
    // so the corner goes where the snapped bounds need it.
    SDL_Rect rect;
    if (!SnappedBounds(placement, rect)) return;
    bool clockwise = placement.uY * placement.stretchX > 0;
    SDL_FRect target{static_cast<float>(clockwise ? rect.x + rect.w : rect.x),
                     static_cast<float>(clockwise ? rect.y : rect.y + rect.h), static_cast<float>(rect.h),
                     static_cast<float>(rect.w)};
    SDL_FPoint corner{0, 0};
    SDL_RenderCopyExF(renderer, texture, nullptr, &target, clockwise ? 90 : 270, &corner,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }

  // The renderer mirrors inside the unrotated target rectangle and turns it
  // clockwise about a centre given relative to it, sampling half a pixel
  // down and right of each pixel centre. The rectangle's corner must be
  // whole pixels; a centre c moves the result by (I - R)c, which makes up
  // the fraction the rounded corner lost.
  double width = std::round(std::fabs(placement.stretchX) * placement.texW);
  double height = std::round(std::fabs(placement.stretchY) * placement.texH);
  if (width < 1 || height < 1) return;
  double mirrorX = placement.stretchX < 0 ? width : 0;
  double mirrorY = placement.stretchY < 0 ? height : 0;
  double radians = static_cast<double>(placement.angle) * std::numbers::pi / 180.0;
  double cosine = std::cos(radians), sine = std::sin(radians);
  double cornerX = placement.originX - (cosine * (mirrorX + 0.5) - sine * (mirrorY + 0.5));
  double cornerY = placement.originY - (sine * (mirrorX + 0.5) + cosine * (mirrorY + 0.5));
  double roundedX = std::round(std::clamp(cornerX, -1e7, 1e7)), roundedY = std::round(std::clamp(cornerY, -1e7, 1e7));
  double restX = cornerX - roundedX, restY = cornerY - roundedY;
  SDL_FPoint centre{0, 0};
  double determinant = (1 - cosine) * (1 - cosine) + sine * sine;  // of I - R
  if (determinant > 1e-4) {  // below that (under half a degree) the centre would lie far away: keep the corner
    centre.x = static_cast<float>(((1 - cosine) * restX - sine * restY) / determinant);
    centre.y = static_cast<float>((sine * restX + (1 - cosine) * restY) / determinant);
  }
  SDL_FRect target{static_cast<float>(roundedX), static_cast<float>(roundedY), static_cast<float>(width),
                   static_cast<float>(height)};
  SDL_RenderCopyExF(renderer, texture, nullptr, &target, placement.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

// The pixels of a one-pixel line from pixel (x0, y0) to (x1, y1), limited to
// the clip rectangle (so a line far off screen costs nothing).
std::vector<SDL_FPoint> LinePixels(int x0, int y0, int x1, int y1, bool lastPixel, const SDL_Rect& clip) {
  std::vector<SDL_FPoint> pixels;
  int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  int64_t lastStep = lastPixel ? steps : steps - 1;
  if (lastStep < 0 || clip.w <= 0 || clip.h <= 0) return pixels;
  // Steps whose major coordinate lies inside the clip rectangle.
  int64_t first = 0, last = lastStep;
  bool alongX = std::llabs(dx) >= std::llabs(dy);
  int64_t start = alongX ? x0 : y0, direction = (alongX ? dx : dy) < 0 ? -1 : 1;
  int64_t low = alongX ? clip.x : clip.y, high = low + (alongX ? clip.w : clip.h) - 1;
  if (steps > 0) {
    int64_t toLow = (low - start) * direction, toHigh = (high - start) * direction;
    first = std::max(first, std::min(toLow, toHigh));
    last = std::min(last, std::max(toLow, toHigh));
  }
  auto roundedShare = [steps](int64_t step, int64_t delta) {  // round(step * delta / steps)
    int64_t numerator = 2 * step * delta + steps, denominator = 2 * steps;
    int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
  };
  for (int64_t step = first; step <= last; ++step) {
    int64_t x = steps > 0 ? x0 + roundedShare(step, dx) : x0;
    int64_t y = steps > 0 ? y0 + roundedShare(step, dy) : y0;
    if (x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h)
      pixels.push_back({static_cast<float>(x), static_cast<float>(y)});
  }
  return pixels;
}

// The viewport within the back buffer (worked out here rather than through
// SDL: every draw asks for it).
SDL_Rect DrawClip() {
  const TRenderState& state = RenderState();
  if (state.viewW <= 0 || state.viewH <= 0) return {0, 0, 0, 0};
  const int64_t left = std::max(state.viewX, 0), top = std::max(state.viewY, 0);
  const int64_t right = std::min<int64_t>(int64_t{state.viewX} + state.viewW, kScreenWidth);
  const int64_t bottom = std::min<int64_t>(int64_t{state.viewY} + state.viewH, kScreenHeight);
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

}  // namespace

namespace {
bool drawingSkipped = false;
}  // namespace

void SetDrawingSkipped(bool skipped) { drawingSkipped = skipped; }
bool DrawingSkipped() { return drawingSkipped; }

void DrawImage(const TImage& image, float x, float y, int frame) {
  DrawImageRect(image, x, y, static_cast<float>(image.width), static_cast<float>(image.height), frame);
}

void DrawImageRect(const TImage& image, float x, float y, float w, float h, int frame) {
  if (drawingSkipped) return;
  TImageFrame* target = ImageFrame(image, frame);
  if (!target) return;
  TPlacement placement = PlaceQuad(target->pixels->width, target->pixels->height, -image.handleX, -image.handleY, w, h,
                                   x, y, RenderState());
  DrawPlacedFrame(image, *target, placement);
}

void DrawRect(float x, float y, float w, float h) {
  if (drawingSkipped) return;
  SDL_Renderer* renderer = ShapeRenderer();
  if (!renderer) return;
  const TRenderState& state = RenderState();
  TPlacement placement = PlaceQuad(1, 1, -state.handleX, -state.handleY, w, h, x, y, state);
  if (placement.AxisAligned()) {
    // The renderer clips to the same rectangle; cut first, it never sees a
    // far corner.
    const SDL_Rect clip = DrawClip();
    SDL_Rect rect, shown;
    const std::array<SDL_FPoint, 4> corners = CornerPoints(placement);
    if (MeetsClip(corners.data(), corners.size()) && SnappedBounds(placement, rect) &&
        SDL_IntersectRect(&rect, &clip, &shown))
      SDL_RenderFillRect(renderer, &shown);
  } else {
    FillConvex(renderer, QuadCorners(placement));
  }
}

void DrawOval(float x, float y, float w, float h) {
  if (drawingSkipped) return;
  SDL_Renderer* renderer = ShapeRenderer();
  if (!renderer) return;
  const TRenderState& state = RenderState();
  TPlacement placement = PlaceQuad(1, 1, -state.handleX, -state.handleY, w, h, x, y, state);
  // Enough corners that each edge spans about two pixels.
  float radius = 0.5f * std::max(std::hypot(placement.uX, placement.uY), std::hypot(placement.vX, placement.vY));
  if (!std::isfinite(radius)) return;
  const int corners = static_cast<int>(std::clamp(std::ceil(std::numbers::pi_v<float> * radius), 8.0f, 512.0f));
  std::vector<SDL_FPoint> outline(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
    placement.ScreenPoint(0.5f + 0.5f * std::cos(turn), 0.5f + 0.5f * std::sin(turn), outline[i].x, outline[i].y);
  }
  FillConvex(renderer, outline);
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
  if (drawingSkipped) return;
  SDL_Renderer* renderer = ShapeRenderer();
  if (!renderer) return;
  const TRenderState& state = RenderState();
  // The line is placed at its first point; the handle and the matrix act on the rest.
  TPlacement placement = PlaceQuad(1, 1, -state.handleX, -state.handleY, x2 - x1, y2 - y1, x1, y1, state);
  SDL_FPoint from, to;
  placement.ScreenPoint(0, 0, from.x, from.y);
  placement.ScreenPoint(1, 1, to.x, to.y);
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
  if (state.lineWidth <= 1.5f) {
    // Ends far off the buffer are brought to its edge along the line; held
    // at a limit one by one they would turn the line.
    const SDL_FPoint ends[] = {from, to};
    if (!WithinDrawBound(ends, 2) && !ClipSegmentToBuffer(from, to)) return;
    std::vector<SDL_FPoint> pixels =
        LinePixels(ToPixel(from.x), ToPixel(from.y), ToPixel(to.x), ToPixel(to.y), lastPixel, DrawClip());
    if (!pixels.empty()) SDL_RenderDrawPointsF(renderer, pixels.data(), static_cast<int>(pixels.size()));
    return;
  }
  // A wide line is a rectangle along it; a zero-length one a square.
  float dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  float half = 0.5f * state.lineWidth;
  float alongX = length > 0 ? dx / length * half : half, alongY = length > 0 ? dy / length * half : 0;
  if (length == 0) {
    from.x -= alongX;
    to.x += alongX;
  }
  FillConvex(renderer, {{from.x - alongY, from.y + alongX},
                        {to.x - alongY, to.y + alongX},
                        {to.x + alongY, to.y - alongX},
                        {from.x + alongY, from.y - alongX}});
}

void Plot(float x, float y) {
  if (drawingSkipped) return;
  SDL_Renderer* renderer = ShapeRenderer();
  if (!renderer) return;
  const TRenderState& state = RenderState();
  TPlacement placement = PlaceQuad(1, 1, -state.handleX, -state.handleY, 0, 0, x, y, state);
  SDL_FPoint point;
  placement.ScreenPoint(0, 0, point.x, point.y);
  if (!MeetsClip(&point, 1)) return;
  const float px = point.x, py = point.y;
  SDL_RenderDrawPointF(renderer, static_cast<float>(ToPixel(px)), static_cast<float>(ToPixel(py)));
}
