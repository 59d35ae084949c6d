// Drawing and collision costs of a busy mission frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gfx/backbuffer.h"
#include "gfx/collision.h"
#include "gfx/graphics.h"
#include "gfx/render.h"

namespace {

// A small fixed generator, so every run draws the same frame.
struct TSequence {
  uint32_t state = 12345;
  float Next(float low, float high) {
    state = state * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Soft colours with a transparent border and partly transparent inside, as
// the game's sprites and backdrops are.
ImagePtr Picture(int w, int h, int border) {
  TPixmap pixels(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool inside = x >= border && y >= border && x < w - border && y < h - border;
      uint32_t alpha = inside ? ((x + y) % 7 == 0 ? 0x80u : 0xFFu) : 0u;
      WritePixel(
          pixels, x, y,
          alpha << 24 | static_cast<uint32_t>(x * 255 / w) << 16 | static_cast<uint32_t>(y * 255 / h) << 8 | 0x40u);
    }
  ImagePtr image = LoadImage(pixels, 0);
  SetImageHandle(*image, 0.5f * static_cast<float>(w), 0.5f * static_cast<float>(h));
  return image;
}

struct TSpritePlace {
  float x, y, rotation;
};

// Three full-screen layers with transparent parts, drawn at the alpha given
// in hundredths (the argument), then 200 rotated 80 x 60 sprites.
void BM_BusyFrame(benchmark::State& state) {
  float layerAlpha = static_cast<float>(state.range(0)) / 100;
  ResetRenderState();
  std::vector<ImagePtr> layers{Picture(1024, 768, 0), Picture(1024, 768, 40), Picture(1024, 768, 100)};
  ImagePtr sprite = Picture(80, 60, 6);
  TSequence random;
  std::vector<TSpritePlace> sprites(200);
  for (TSpritePlace& place : sprites) place = {random.Next(0, 1024), random.Next(0, 650), random.Next(0, 360)};
  SDL_Renderer* renderer = BackBufferRenderer();
  for (auto _ : state) {
    ClearScreen();
    SetAlpha(layerAlpha);
    for (const ImagePtr& layer : layers) DrawImage(*layer, 512, 384);
    SetAlpha(1);
    for (const TSpritePlace& place : sprites) {
      SetRotation(place.rotation);
      DrawImage(*sprite, place.x, place.y);
    }
    SetRotation(0);
    SDL_RenderFlush(renderer);
  }
  ResetRenderState();
}
BENCHMARK(BM_BusyFrame)->Arg(100)->Arg(80)->Unit(benchmark::kMillisecond);

// 200 bullets (4 x 4) tested against 300 units (80 x 60) along a 6144-wide
// level, as one simulation step does.
void BM_BulletCollisions(benchmark::State& state) {
  ResetRenderState();
  ResetCollisions(0);
  ImagePtr unit = Picture(80, 60, 6);
  ImagePtr bullet = Picture(4, 4, 0);
  TSequence random;
  std::vector<std::pair<float, float>> units(300), bullets(200);
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = {static_cast<float>(i) * 6144.0f / 300 + random.Next(0, 20), random.Next(450, 620)};
    CollideImage(*unit, units[i].first, units[i].second, 0, 0, 1, &units[i]);
  }
  // Half the bullets fly over units, half through open sky.
  for (size_t i = 0; i < bullets.size(); ++i) {
    const auto& target = units[(i * 7) % units.size()];
    bullets[i] = i % 2 ? std::make_pair(target.first + random.Next(-50, 50), target.second + random.Next(-40, 40))
                       : std::make_pair(random.Next(0, 6144), random.Next(0, 400));
  }
  size_t hits = 0;
  for (auto _ : state) {
    for (const auto& [x, y] : bullets) hits += CollideImage(*bullet, x, y, 0, 1, 0, nullptr).size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits per pass"] =
      static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  ResetCollisions(0);
}
BENCHMARK(BM_BulletCollisions)->Unit(benchmark::kMicrosecond);

}  // namespace
