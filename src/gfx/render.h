#pragma once
// Render state, images, pixmaps and drawing calls.
//
// Placement rule shared by drawing and collisions: a point (u, v) relative to
// an image's handle (or a primitive's handle) lands at
//   (x + origin.x + u*ix + v*iy,  y + origin.y + u*jx + v*jy)
// with ix = cos*sx, iy = -sin*sy, jx = sin*sx, jy = cos*sy. With y pointing
// down a positive rotation turns clockwise on screen; a negative scale mirrors.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum TBlend { kBlendMask = 1, kBlendAlpha = 3, kBlendLight = 4 };

// Image load flags.
constexpr int kImageFiltered = 2;
constexpr int kImageDynamic = 8;
// Images wider or higher than this are refused.
constexpr int kMaxImageSide = 16384;

// A width x height array of 32-bit ARGB pixels (0xAARRGGBB).
struct TPixmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  TPixmap() = default;
  TPixmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0u) {}
};
using PixmapPtr = std::shared_ptr<TPixmap>;

struct TImageFrame;  // pixels plus the renderer's copy of them

struct TImage {
  int width = 0;  // of one frame
  int height = 0;
  float handleX = 0;
  float handleY = 0;
  int flags = 0;
  std::vector<std::shared_ptr<TImageFrame>> frames;
  ~TImage();
};
using ImagePtr = std::shared_ptr<TImage>;

struct TRenderState {
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = kBlendAlpha;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  float ix = 1, iy = 0, jx = 0, jy = 1;  // the matrix, kept in step with rotation and scale
  float originX = 0, originY = 0;
  float handleX = 0, handleY = 0;  // primitive handle
  int viewX = 0, viewY = 0, viewW = 1024, viewH = 768;
  float lineWidth = 1;
  bool autoMidHandle = false;
  int autoImageFlags = 0;
};
const TRenderState& RenderState();

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float a);
void SetBlend(int mode);
void SetRotation(float degrees);
void SetScale(float sx, float sy);
void SetOrigin(float x, float y);
void SetHandle(float x, float y);
void SetViewport(int x, int y, int w, int h);
void SetLineWidth(float w);
void SetAutoMidHandle(bool on);
void SetAutoImageFlags(int flags);  // -1 leaves the value unchanged
// Back to white, alpha 1, blend alpha, no rotation, scale 1, no origin or
// handle, full-screen viewport, line width 1.
void ResetRenderState();

// --- images ---------------------------------------------------------------
// flags -1: the automatic image flags apply. A path goes through OpenStream
// (so resource prefixes work). PNG and JPEG are read. Null on any failure.
ImagePtr LoadImage(const std::string& path, int flags = -1);
ImagePtr LoadImage(const TPixmap& source, int flags = -1);
// Frames left to right, top to bottom. frameCount <= 0 takes every frame.
ImagePtr LoadAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                       int flags = -1);
ImagePtr LoadAnimImage(const TPixmap& source, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                       int flags = -1);
ImagePtr CreateImage(int width, int height, int frames = 1, int flags = -1);
// Copies the back-buffer rectangle at (x, y) minus the handle into the frame.
void GrabImage(TImage& image, int x, int y, int frame = 0);
// The frame's pixels, to read or change; UnlockImage makes changes visible.
TPixmap* LockImage(TImage& image, int frame = 0);
void UnlockImage(TImage& image, int frame = 0);
int ImageWidth(const TImage& image);
int ImageHeight(const TImage& image);
int ImageFrames(const TImage& image);
void SetImageHandle(TImage& image, float x, float y);

// While set, the drawing calls (images, shapes, clearing) change no pixel:
// a headless run whose frames nobody looks at skips the pixel work, and
// everything else the drawing code does goes on as before.
void SetDrawingSkipped(bool skipped);
bool DrawingSkipped();

void DrawImage(const TImage& image, float x, float y, int frame = 0);
void DrawImageRect(const TImage& image, float x, float y, float w, float h, int frame = 0);
void DrawRect(float x, float y, float w, float h);
void DrawOval(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel = true);
void Plot(float x, float y);

// --- pixmaps --------------------------------------------------------------
PixmapPtr LoadPixmap(const std::string& path);
// Decodes PNG or JPEG bytes; null when they are not a readable picture or a
// side exceeds kMaxImageSide.
PixmapPtr DecodePicture(const uint8_t* data, size_t size);
PixmapPtr CreatePixmap(int width, int height);
uint32_t ReadPixel(const TPixmap& pixmap, int x, int y);        // 0 outside
void WritePixel(TPixmap& pixmap, int x, int y, uint32_t argb);  // ignored outside
PixmapPtr CopyPixmapRect(const TPixmap& pixmap, int x, int y, int w, int h);
void PastePixmap(TPixmap& target, const TPixmap& source, int x, int y);
PixmapPtr GrabPixmap(int x, int y, int w, int h);
// compression 0..9; false when the file cannot be written.
bool SavePixmapPng(const TPixmap& pixmap, const std::string& path, int compression = 6);
