// Images: frames of pixels with the renderer's textures made on demand.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/backbuffer.h"
#include "gfx/image_internal.h"
#include "gfx/placement_internal.h"
#include "gfx/render.h"

namespace {

// A flags value of -1 takes the render state's current default flags; any other value, 0 included,
// is kept as given.
int ResolveFlags(int flags) { return flags == -1 ? RenderState().autoImageFlags : flags; }

// Both sides must lie in 1..kMaxImageSide. Only LoadImage from a pixmap and CreateImage apply this
// check; the path loader and LoadAnimImage build images without it.
bool SizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// The image starts with no frames, and callers add them with AddFrame. With the auto mid-handle
// setting on, the handle starts at the centre: a width of 33 gives 16.5, which is why the handle
// is a float.
ImagePtr NewImage(int width, int height, int flags) {
  auto image = std::make_shared<TImage>();
  image->width = width;
  image->height = height;
  image->flags = ResolveFlags(flags);
  if (RenderState().autoMidHandle) {
    image->handleX = 0.5f * static_cast<float>(width);
    image->handleY = 0.5f * static_cast<float>(height);
  }
  return image;
}

// Each frame gets its own TImageFrame around the given pixmap. Both its textures start stale and
// are made on the first FrameTexture call.
void AddFrame(TImage& image, std::shared_ptr<TPixmap> pixels) {
  image.frames.push_back(std::make_shared<TImageFrame>(std::move(pixels)));
}

// The mask texture keeps a pixel fully or not at all, so blend mode 1 never
// mixes colours.
std::vector<uint32_t> MaskPixels(const TPixmap& pixels) {
  // Alpha 128 or more becomes fully opaque with the colour kept, and less becomes transparent
  // black: 0x80123456 turns into 0xFF123456, and 0x7F123456 turns into 0.
  std::vector<uint32_t> cut(pixels.pixels.size());
  std::transform(pixels.pixels.begin(), pixels.pixels.end(), cut.begin(),
                 [](uint32_t argb) { return (argb >> 24) >= 128 ? (argb | 0xFF000000u) : 0u; });
  return cut;
}

}  // namespace

// Only the renderer copies are destroyed here; the pixels are held by a shared pointer and are
// released by that.
TImageFrame::~TImageFrame() {
  if (texture) SDL_DestroyTexture(texture);
  if (maskTexture) SDL_DestroyTexture(maskTexture);
}

TImage::~TImage() = default;

// Each frame caches two textures, plain and mask, and `mask` picks which one this call uses. A
// cached texture whose size no longer matches the pixmap is dropped and made again. Pixels are
// uploaded only when that texture's stale flag is set. The opaque flag is recomputed only on a
// plain upload.
SDL_Texture* FrameTexture(TImageFrame& frame, bool filtered, bool mask) {
  SDL_Renderer* renderer = BackBufferRenderer();
  const TPixmap& pixels = *frame.pixels;
  if (!renderer || pixels.width <= 0 || pixels.height <= 0) return nullptr;
  // References let the rest of the function work on whichever texture was asked for and clear that
  // texture's own stale flag, leaving the other one untouched.
  SDL_Texture*& texture = mask ? frame.maskTexture : frame.texture;
  bool& stale = mask ? frame.maskStale : frame.textureStale;
  if (texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (w != pixels.width || h != pixels.height) {  // the locked pixmap was replaced by one of another size
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  if (!texture) {
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!texture) return nullptr;
    // A freshly created static texture holds no pixels yet, so it must be filled even if its stale
    // flag was already clear.
    stale = true;
  }
  if (stale) {
    // ARGB8888 takes four bytes per pixel, and the pitch passed assumes rows with no padding: a
    // 40-pixel row is 160 bytes.
    int pitch = pixels.width * 4;
    if (mask) {
      std::vector<uint32_t> cut = MaskPixels(pixels);
      SDL_UpdateTexture(texture, nullptr, cut.data(), pitch);
    } else {
      SDL_UpdateTexture(texture, nullptr, pixels.pixels.data(), pitch);
      // p >= 0xFF000000 means alpha 255. A single pixel with less alpha clears the flag.
      frame.opaque =
          std::all_of(pixels.pixels.begin(), pixels.pixels.end(), [](uint32_t p) { return p >= 0xFF000000u; });
    }
    stale = false;
  }
  // The scale mode is set on every call, since the same texture may be drawn with linear scaling
  // once and with nearest scaling the next time.
  SDL_SetTextureScaleMode(texture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return texture;
}

TImageFrame* ImageFrame(const TImage& image, int frame) {
  // Negative and past-the-end indices give null, so callers can pass frame numbers without
  // checking them first.
  if (frame < 0 || frame >= static_cast<int>(image.frames.size())) return nullptr;
  return image.frames[static_cast<size_t>(frame)].get();
}

ImagePtr LoadImage(const TPixmap& source, int flags) {
  if (!SizeAllowed(source.width, source.height)) return nullptr;
  ImagePtr image = NewImage(source.width, source.height, flags);
  // The source pixmap is copied, so later changes to the caller's pixmap do not reach the image.
  AddFrame(*image, std::make_shared<TPixmap>(source));
  return image;
}

ImagePtr LoadImage(const std::string& path, int flags) {
  PixmapPtr picture = LoadPixmap(path);
  if (!picture) return nullptr;
  ImagePtr image = NewImage(picture->width, picture->height, flags);
  AddFrame(*image, std::move(picture));
  return image;
}

// Cells are numbered left to right, then top to bottom, and only whole cells count. A 100x64
// picture with 32x32 frames gives 3 columns and 3*2 = 6 cells; cell 4 is taken from (32, 32).
ImagePtr LoadAnimImage(const TPixmap& source, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                       int flags) {
  if (frameWidth <= 0 || frameHeight <= 0 || firstFrame < 0) return nullptr;
  int columns = source.width / frameWidth;
  int available = columns * (source.height / frameHeight);
  if (firstFrame >= available) return nullptr;  // also when the picture is smaller than one frame
  // A count of zero or less takes every cell from firstFrame to the end: with 6 cells and
  // firstFrame 2 that is 4 frames.
  if (frameCount <= 0) frameCount = available - firstFrame;
  // Asking for frames the picture does not hold is a data error: refuse it.
  if (frameCount > available - firstFrame) return nullptr;
  ImagePtr image = NewImage(frameWidth, frameHeight, flags);
  for (int i = firstFrame; i < firstFrame + frameCount; ++i) {
    AddFrame(*image,
             CopyPixmapRect(source, (i % columns) * frameWidth, (i / columns) * frameHeight, frameWidth, frameHeight));
  }
  return image;
}

ImagePtr LoadAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                       int flags) {
  PixmapPtr picture = LoadPixmap(path);
  if (!picture) return nullptr;
  return LoadAnimImage(*picture, frameWidth, frameHeight, firstFrame, frameCount, flags);
}

ImagePtr CreateImage(int width, int height, int frames, int flags) {
  // Every frame gets its own blank pixmap of the full size, so frames can be locked and edited
  // independently.
  if (!SizeAllowed(width, height) || frames < 1) return nullptr;
  ImagePtr image = NewImage(width, height, flags);
  for (int i = 0; i < frames; ++i) AddFrame(*image, std::make_shared<TPixmap>(width, height));
  return image;
}

// The grabbed rectangle has the image's size and is placed so the handle lands on (x, y). Both
// textures are marked stale and the tinted copies are dropped, so the next draw shows the grabbed
// pixels.
void GrabImage(TImage& image, int x, int y, int frame) {
  TImageFrame* target = ImageFrame(image, frame);
  if (!target) return;
  // The same rounding as drawing, so a grab taken where an image was drawn
  // lines up with it.
  int left = static_cast<int>(FirstPixelFrom(static_cast<float>(x) - image.handleX));
  int top = static_cast<int>(FirstPixelFrom(static_cast<float>(y) - image.handleY));
  PixmapPtr grabbed = GrabPixmap(left, top, image.width, image.height);
  if (!grabbed) return;
  target->pixels = std::move(grabbed);
  target->textureStale = target->maskStale = true;
  target->tinted.clear();
}

// The pixmap is handed out for direct editing. An existing texture does not see the edits until
// UnlockImage marks it stale.
TPixmap* LockImage(TImage& image, int frame) {
  TImageFrame* target = ImageFrame(image, frame);
  return target ? target->pixels.get() : nullptr;
}

void UnlockImage(TImage& image, int frame) {
  TImageFrame* target = ImageFrame(image, frame);
  if (!target) return;
  target->textureStale = target->maskStale = true;
  target->tinted.clear();
}

int ImageWidth(const TImage& image) { return image.width; }
int ImageHeight(const TImage& image) { return image.height; }
int ImageFrames(const TImage& image) { return static_cast<int>(image.frames.size()); }

// The handle is stored as given, without clamping, so it may lie outside the image. Drawing and
// GrabImage subtract it from the position.
void SetImageHandle(TImage& image, float x, float y) {
  image.handleX = x;
  image.handleY = y;
}
