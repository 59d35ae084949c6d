#pragma once
// Inside the platform layer only: what one image frame holds.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gfx/render.h"

// The pixels are the truth (LockImage hands them out); the textures are the
// renderer's copies, made on first draw and refreshed after UnlockImage.
// Collision entries share the pixels, so they outlive a freed image.
struct TImageFrame {
  std::shared_ptr<TPixmap> pixels;
  SDL_Texture* texture = nullptr;
  SDL_Texture* maskTexture = nullptr;  // alpha cut to 0 or 255, for blend mode 1
  bool textureStale = true;
  bool maskStale = true;
  // Every pixel fully opaque, as of the texture's last refresh: a plain
  // copy of it needs no blending.
  bool opaque = false;
  // Premultiplied copies of the pixels under one colour and alpha
  // modulation (key 0xAARRGGBB), for the blend loop of scaled tinted copies;
  // emptied whenever the pixels change.
  struct TTinted {
    std::vector<uint32_t> pixels;
    // Per row, the first and one past the last column that is not fully
    // transparent (equal when the whole row is), so the loop skips the rest.
    std::vector<std::pair<int, int>> spans;
  };
  std::unordered_map<uint32_t, TTinted> tinted;

  explicit TImageFrame(std::shared_ptr<TPixmap> framePixels) : pixels(std::move(framePixels)) {}
  ~TImageFrame();
  TImageFrame(const TImageFrame&) = delete;
  TImageFrame& operator=(const TImageFrame&) = delete;
};

// The frame's texture for drawing, up to date with its pixels; null when the
// renderer cannot make one. `filtered` picks linear over nearest scaling.
SDL_Texture* FrameTexture(TImageFrame& frame, bool filtered, bool mask);

// The frame of an image, or null when the index is out of range.
TImageFrame* ImageFrame(const TImage& image, int frame);
