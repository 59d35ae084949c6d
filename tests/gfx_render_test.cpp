// Drawing into the back buffer: placement, blending, clipping, grabs and
// the shapes, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "gfx/backbuffer.h"
#include "gfx/graphics.h"
#include "gfx/render.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRenderState();
    SetAutoMidHandle(false);
    SetAutoImageFlags(0);
    SDL_FillRect(BackBufferSurface(), nullptr, kBlack);
  }
  void TearDown() override {
    ResetRenderState();
    SetAutoMidHandle(false);
  }
};

uint32_t ScreenPixel(int x, int y) {
  PixmapPtr grab = GrabPixmap(x, y, 1, 1);
  return ReadPixel(*grab, 0, 0);
}

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

void ExpectColorNear(uint32_t actual, int r, int g, int b, int tolerance) {
  EXPECT_NEAR(Channel(actual, 16), r, tolerance) << std::hex << actual;
  EXPECT_NEAR(Channel(actual, 8), g, tolerance) << std::hex << actual;
  EXPECT_NEAR(Channel(actual, 0), b, tolerance) << std::hex << actual;
}

ImagePtr FilledImage(int w, int h, uint32_t argb) {
  TPixmap pixels(w, h);
  std::fill(pixels.pixels.begin(), pixels.pixels.end(), argb);
  return LoadImage(pixels, 0);
}

// Where does a single marker colour show up within a box around (x, y)?
bool FindColor(uint32_t argb, int x, int y, int radius, int& foundX, int& foundY) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (ScreenPixel(x + dx, y + dy) == argb) {
        foundX = x + dx;
        foundY = y + dy;
        return true;
      }
  return false;
}

struct TPlacementCase {
  const char* name;
  float rotation, scaleX, scaleY;
  float handleX, handleY;
  float originX, originY;
  int expectX, expectY;  // screen pixel of the marker texel (19, 0) when drawn at (200, 200)
  int slack;             // rotation is left to the renderer, which may round by a pixel
};

// A 20 x 2 green bar with a red marker at its right end, top row.
TEST_F(RenderTest, PlacementFollowsHandleOriginRotationAndScale) {
  const TPlacementCase cases[] = {
      {"plain", 0, 1, 1, 0, 0, 0, 0, 219, 200, 0},
      {"handle", 0, 1, 1, 5, 1, 0, 0, 214, 199, 0},
      {"origin", 0, 1, 1, 0, 0, 30, -40, 249, 160, 0},
      // Texel (19, 0) spans u 19..20, v -1..0 from the handle; +90 maps
      // (u, v) to (-v, u): clockwise, so the bar's right end hangs below.
      {"clockwise quarter turn", 90, 1, 1, 0, 1, 0, 0, 200, 219, 1},
      {"counter-clockwise quarter turn", -90, 1, 1, 0, 1, 0, 0, 199, 180, 1},
      {"half turn", 180, 1, 1, 0, 1, 0, 0, 180, 200, 0},
      {"mirrored about the handle", 0, -1, 1, 5, 1, 0, 0, 185, 199, 0},
      {"flipped about the handle", 0, 1, -1, 5, 1, 0, 0, 214, 200, 0},
      {"doubled", 0, 2, 2, 0, 0, 0, 0, 238, 200, 0},
  };
  TPixmap bar(20, 2);
  std::fill(bar.pixels.begin(), bar.pixels.end(), kGreen);
  WritePixel(bar, 19, 0, kRed);
  ImagePtr image = LoadImage(bar, 0);
  ASSERT_TRUE(image);
  for (const TPlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_FillRect(BackBufferSurface(), nullptr, kBlack);
    SetRotation(c.rotation);
    SetScale(c.scaleX, c.scaleY);
    SetOrigin(c.originX, c.originY);
    SetImageHandle(*image, c.handleX, c.handleY);
    DrawImage(*image, 200, 200);
    int x = 0, y = 0;
    EXPECT_TRUE(FindColor(kRed, c.expectX, c.expectY, c.slack, x, y));
  }
}

TEST_F(RenderTest, AutoMidHandleCentresAndTurnsAboutTheCentre) {
  SetAutoMidHandle(true);
  ImagePtr image = FilledImage(10, 6, kWhite);
  ASSERT_TRUE(image);
  EXPECT_FLOAT_EQ(image->handleX, 5);
  EXPECT_FLOAT_EQ(image->handleY, 3);
  DrawImage(*image, 100, 100);
  EXPECT_EQ(ScreenPixel(95, 97), kWhite);
  EXPECT_EQ(ScreenPixel(104, 102), kWhite);
  EXPECT_EQ(ScreenPixel(94, 100), kBlack);
  EXPECT_EQ(ScreenPixel(105, 100), kBlack);
  EXPECT_EQ(ScreenPixel(100, 96), kBlack);

  SDL_FillRect(BackBufferSurface(), nullptr, kBlack);
  SetRotation(90);  // now 6 wide and 10 high, still centred on (100, 100)
  DrawImage(*image, 100, 100);
  EXPECT_EQ(ScreenPixel(100, 96), kWhite);
  EXPECT_EQ(ScreenPixel(100, 103), kWhite);
  EXPECT_EQ(ScreenPixel(96, 100), kBlack);
  EXPECT_EQ(ScreenPixel(104, 100), kBlack);
}

struct TBlendCase {
  const char* name;
  uint32_t background;
  uint32_t picture;  // the image's own pixel
  int blend;
  float alpha;
  int r, g, b;  // tint
  int expectR, expectG, expectB;
};

TEST_F(RenderTest, BlendModesAlphaAndTint) {
  const TBlendCase cases[] = {
      {"alpha 0.5 over blue", kBlue, kWhite, kBlendAlpha, 0.5f, 255, 255, 255, 128, 128, 255},
      {"picture's own alpha", kBlue, 0x80FF0000u, kBlendAlpha, 1, 255, 255, 255, 128, 0, 127},
      {"light adds", 0xFF323232u, 0xFF643200u, kBlendLight, 1, 255, 255, 255, 150, 100, 50},
      {"light saturates", 0xFFC8C8C8u, 0xFF640000u, kBlendLight, 1, 255, 255, 255, 255, 200, 200},
      {"tint multiplies", kBlack, kWhite, kBlendAlpha, 1, 255, 128, 0, 255, 128, 0},
      {"mask keeps a half-opaque pixel whole", kBlue, 0xC0FF0000u, kBlendMask, 0.5f, 255, 255, 255, 255, 0, 0},
      {"mask skips a transparent pixel", kBlue, 0x10FF0000u, kBlendMask, 1, 255, 255, 255, 0, 0, 255},
  };
  for (const TBlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_FillRect(BackBufferSurface(), nullptr, c.background);
    ImagePtr image = FilledImage(8, 8, c.picture);
    SetBlend(c.blend);
    SetAlpha(c.alpha);
    SetColor(c.r, c.g, c.b);
    DrawImage(*image, 50, 50);
    ExpectColorNear(ScreenPixel(53, 53), c.expectR, c.expectG, c.expectB, 2);
    EXPECT_EQ(ScreenPixel(58, 53), c.background | 0xFF000000u);
  }
}

TEST_F(RenderTest, OpaquePictureCoversAndAClearPixelOrAFadeStillBlends) {
  // A fully opaque picture is copied without blending; the copy must look
  // as blended, and stop being taken once a pixel turns clear or it fades.
  SDL_FillRect(BackBufferSurface(), nullptr, kBlue);
  ImagePtr image = FilledImage(8, 8, 0xFF806040u);
  SetColor(255, 128, 255);
  DrawImage(*image, 50, 50);
  EXPECT_EQ(ScreenPixel(53, 53), 0xFF803040u);
  SetColor(255, 255, 255);
  TPixmap* pixels = LockImage(*image);
  WritePixel(*pixels, 3, 3, 0x00FFFFFFu);
  UnlockImage(*image);
  DrawImage(*image, 50, 50);
  EXPECT_EQ(ScreenPixel(53, 53), 0xFF803040u);  // the clear pixel shows what was there
  EXPECT_EQ(ScreenPixel(54, 53), 0xFF806040u);
  SDL_FillRect(BackBufferSurface(), nullptr, kBlue);
  ImagePtr solid = FilledImage(8, 8, kWhite);
  DrawImage(*solid, 50, 50);
  SetAlpha(0.5f);
  DrawImage(*solid, 60, 50);
  EXPECT_EQ(ScreenPixel(53, 53), kWhite);
  ExpectColorNear(ScreenPixel(63, 53), 128, 128, 255, 1);
}

TEST_F(RenderTest, ScaledTintedFadedCopyBlendsAsTheRendererDoes) {
  // Such copies (smoke puffs) blend in a loop of their own: the pixels must
  // come out as the renderer's scaled blit makes them, also clipped at the
  // screen's edge and once the same tint is cached.
  // A round puff: rows with clear pixels at both ends, clear rows at the
  // top and the bottom, and alpha rising to the right.
  TPixmap picture(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool inside = (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 15 * 15;
      picture.pixels[static_cast<size_t>(y * 32 + x)] = (static_cast<uint32_t>(inside ? x * 8 : 0) << 24) |
                                                        (static_cast<uint32_t>(y * 8) << 16) |
                                                        (static_cast<uint32_t>(x * 5) << 8) | 200u;
    }
  ImagePtr image = LoadImage(picture, 0);
  // Wider than the screen: a copy cut at the screen's edge shows the part of
  // the whole copy that falls on the screen.
  SDL_Surface* expected =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth + 100, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(expected && source);
  for (SDL_Surface* target : {BackBufferSurface(), expected}) {
    SDL_FillRect(target, nullptr, 0xFF304050u);
    SDL_Rect band{0, 100, kScreenWidth + 100, 40};
    SDL_FillRect(target, &band, 0x80C0A020u);
  }
  SDL_SetSurfaceColorMod(source, 120, 200, 90);
  SDL_SetSurfaceAlphaMod(source, 102);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
  const struct {
    int x, y;
    float scale;
  } copies[] = {{100, 80, 1.75f}, {300, 90, 2.5f}, {500, 110, 0.5f}, {1000, 100, 2.5f}, {100, 80, 1.75f}};
  SetColor(120, 200, 90);
  SetAlpha(0.4f);
  for (const auto& c : copies) {
    SetScale(c.scale, c.scale);
    DrawImage(*image, static_cast<float>(c.x), static_cast<float>(c.y));
    const int size = static_cast<int>(32 * c.scale);
    SDL_Rect to{c.x, c.y, size, size};
    SDL_BlitScaled(source, nullptr, expected, &to);
  }
  ResetRenderState();
  PixmapPtr drawn = GrabPixmap(0, 0, kScreenWidth, kScreenHeight);
  int differing = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint32_t want = static_cast<const uint32_t*>(expected->pixels)[y * expected->pitch / 4 + x];
      if (ReadPixel(*drawn, x, y) != (want | 0xFF000000u)) ++differing;
    }
  EXPECT_EQ(differing, 0);
  SDL_FreeSurface(source);
  SDL_FreeSurface(expected);
}

TEST_F(RenderTest, ShapesUseColourAndBlend) {
  SetColor(0, 0, 200);
  DrawRect(0, 0, 20, 20);
  SetColor(255, 255, 255);
  SetAlpha(0.5f);
  DrawRect(5, 5, 10, 10);
  ExpectColorNear(ScreenPixel(7, 7), 128, 128, 228, 2);
  SetBlend(kBlendLight);
  SetAlpha(1);
  SetColor(10, 20, 30);
  DrawRect(0, 0, 4, 4);
  ExpectColorNear(ScreenPixel(1, 1), 10, 20, 230, 1);
}

TEST_F(RenderTest, ViewportClipsWithoutMovingDrawing) {
  SetViewport(10, 10, 20, 20);
  SetColor(255, 0, 0);
  DrawRect(0, 0, 100, 100);
  EXPECT_EQ(ScreenPixel(9, 9), kBlack);
  EXPECT_EQ(ScreenPixel(10, 10), kRed);
  EXPECT_EQ(ScreenPixel(29, 29), kRed);
  EXPECT_EQ(ScreenPixel(30, 29), kBlack);
  EXPECT_EQ(ScreenPixel(29, 30), kBlack);
  ImagePtr image = FilledImage(30, 30, kGreen);
  SetColor(255, 255, 255);
  DrawImage(*image, 15, 15);
  EXPECT_EQ(ScreenPixel(14, 14), kRed);
  EXPECT_EQ(ScreenPixel(15, 15), kGreen);
  EXPECT_EQ(ScreenPixel(30, 30), kBlack);
  DrawLine(0, 35, 60, 35);
  EXPECT_EQ(ScreenPixel(20, 35), kBlack);
}

TEST_F(RenderTest, GrabImageReturnsWhatWasDrawn) {
  TPixmap pattern(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) WritePixel(pattern, x, y, 0xFF000000u | static_cast<uint32_t>(x * 40 << 8 | y * 60));
  ImagePtr source = LoadImage(pattern, 0);
  SetImageHandle(*source, 2, 1);
  DrawImage(*source, 300, 200);

  ImagePtr grabbed = CreateImage(6, 4);
  SetImageHandle(*grabbed, 2, 1);
  GrabImage(*grabbed, 300, 200);
  EXPECT_EQ(LockImage(*grabbed)->pixels, pattern.pixels);

  // Drawn back elsewhere, the grab shows the same picture.
  DrawImage(*grabbed, 400, 200);
  EXPECT_EQ(GrabPixmap(398, 199, 6, 4)->pixels, pattern.pixels);

  // Off the screen a grab holds nothing.
  PixmapPtr corner = GrabPixmap(-2, -2, 4, 4);
  EXPECT_EQ(ReadPixel(*corner, 0, 0), 0u);
  EXPECT_EQ(ReadPixel(*corner, 2, 2), kBlack);
}

TEST_F(RenderTest, UnlockedChangesReachTheScreen) {
  ImagePtr image = FilledImage(4, 4, kGreen);
  DrawImage(*image, 10, 10);
  TPixmap* pixels = LockImage(*image);
  ASSERT_TRUE(pixels);
  WritePixel(*pixels, 1, 1, kRed);
  UnlockImage(*image);
  DrawImage(*image, 10, 10);
  EXPECT_EQ(ScreenPixel(11, 11), kRed);
  EXPECT_EQ(ScreenPixel(12, 12), kGreen);
  EXPECT_EQ(LockImage(*image, 1), nullptr);
}

TEST_F(RenderTest, DrawImageRectStretches) {
  ImagePtr image = FilledImage(2, 2, kWhite);
  SetImageHandle(*image, 1, 1);
  DrawImageRect(*image, 50, 50, 20, 10);  // top-left at -handle, then 20 x 10
  EXPECT_EQ(ScreenPixel(49, 49), kWhite);
  EXPECT_EQ(ScreenPixel(68, 58), kWhite);
  EXPECT_EQ(ScreenPixel(69, 58), kBlack);
  EXPECT_EQ(ScreenPixel(68, 59), kBlack);
}

TEST_F(RenderTest, LinesOvalsAndPoints) {
  SetColor(255, 255, 255);
  DrawLine(10, 10, 20, 10, true);
  EXPECT_EQ(ScreenPixel(10, 10), kWhite);
  EXPECT_EQ(ScreenPixel(20, 10), kWhite);
  EXPECT_EQ(ScreenPixel(21, 10), kBlack);
  DrawLine(10, 20, 20, 30, false);  // the end pixel is left out
  EXPECT_EQ(ScreenPixel(15, 25), kWhite);
  EXPECT_EQ(ScreenPixel(19, 29), kWhite);
  EXPECT_EQ(ScreenPixel(20, 30), kBlack);

  SetLineWidth(5);
  DrawLine(100, 100, 140, 100);
  EXPECT_EQ(ScreenPixel(120, 98), kWhite);
  EXPECT_EQ(ScreenPixel(120, 101), kWhite);
  EXPECT_EQ(ScreenPixel(120, 104), kBlack);
  SetLineWidth(1);

  DrawOval(200, 200, 40, 20);
  EXPECT_EQ(ScreenPixel(220, 210), kWhite);
  EXPECT_EQ(ScreenPixel(201, 210), kWhite);
  EXPECT_EQ(ScreenPixel(201, 201), kBlack);  // outside the ellipse, inside its box
  EXPECT_EQ(ScreenPixel(238, 218), kBlack);

  SetOrigin(5, 5);
  Plot(300, 300);
  EXPECT_EQ(ScreenPixel(305, 305), kWhite);
  EXPECT_EQ(ScreenPixel(300, 300), kBlack);
}

// Damaged positions reach the drawing calls as huge or undefined numbers:
// nothing far off the buffer may reach the renderer, whose int arithmetic
// overflows there.
TEST_F(RenderTest, FarAndUndefinedCoordinatesDrawNothing) {
  ImagePtr image = FilledImage(32, 16, kRed);
  ASSERT_TRUE(image);
  const std::vector<uint32_t> before = GrabPixmap(0, 0, kScreenWidth, kScreenHeight)->pixels;
  const float far = 2147483648.0f, nan = std::numeric_limits<float>::quiet_NaN();
  const float coordinates[] = {far, -far, nan, std::numeric_limits<float>::infinity()};
  SetColor(255, 255, 255);
  for (float rotation : {0.0f, 90.0f, 33.0f}) {
    SetRotation(rotation);
    for (float a : coordinates) {
      for (float b : {a, 100.0f}) {
        DrawImage(*image, a, b);
        DrawImage(*image, b, a);
        DrawImageRect(*image, 100, 100, a, b);
        DrawRect(a, b, 50, 50);
        DrawRect(b, a, 50, 50);
        DrawOval(a, b, 50, 50);
        Plot(a, b);
        // The matrix turns a line's second point about its first: only
        // unturned lines stay off the buffer from both ends.
        for (float width : {1.0f, 5.0f}) {
          SetLineWidth(width);
          if (rotation == 0) DrawLine(a, b, a, a);
          if (rotation == 0) DrawLine(a, a, -a, a);
        }
        SetLineWidth(1);
      }
    }
  }
  SetRotation(0);
  EXPECT_TRUE(GrabPixmap(0, 0, kScreenWidth, kScreenHeight)->pixels == before);

  // A shape across the whole buffer from far off both sides is cut, not lost.
  DrawRect(-far, 50, 2 * far, 10);
  EXPECT_EQ(ScreenPixel(500, 55), kWhite);
  DrawLine(-far, 80, far, 80);
  EXPECT_EQ(ScreenPixel(500, 80), kWhite);
  EXPECT_EQ(ScreenPixel(500, 81), kBlack);
  SetLineWidth(5);
  DrawLine(-far, 100, far, 100);
  EXPECT_EQ(ScreenPixel(500, 100), kWhite);
  SetRotation(10);
  SetHandle(far / 2, 5);  // turned about its middle, in the middle of the buffer
  DrawRect(512, 384, far, 10);
  EXPECT_EQ(ScreenPixel(512, 384), kWhite);
}

TEST_F(RenderTest, RotatedRectangleTurnsAboutTheHandle) {
  SetColor(255, 255, 255);
  SetHandle(20, 2);
  SetRotation(90);
  DrawRect(500, 300, 40, 4);  // a 40 x 4 bar centred on (500, 300), now upright
  EXPECT_EQ(ScreenPixel(500, 285), kWhite);
  EXPECT_EQ(ScreenPixel(500, 314), kWhite);
  EXPECT_EQ(ScreenPixel(515, 300), kBlack);
  EXPECT_EQ(ScreenPixel(485, 300), kBlack);
}

TEST_F(RenderTest, AnimImageCutsFramesInReadingOrder) {
  TPixmap sheet(12, 8);  // 3 x 2 frames of 4 x 4, frame i filled with colour i + 1
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) WritePixel(sheet, x, y, 0xFF000000u | static_cast<uint32_t>((y / 4) * 3 + x / 4 + 1));
  ImagePtr all = LoadAnimImage(sheet, 4, 4, 0, 0);
  ASSERT_TRUE(all);
  ASSERT_EQ(ImageFrames(*all), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ReadPixel(*LockImage(*all, i), 3, 3), 0xFF000000u | (i + 1)) << i;
  ImagePtr some = LoadAnimImage(sheet, 4, 4, 2, 3);
  ASSERT_TRUE(some);
  EXPECT_EQ(ImageFrames(*some), 3);
  EXPECT_EQ(ReadPixel(*LockImage(*some, 0), 0, 0), 0xFF000003u);
  EXPECT_EQ(ImageWidth(*some), 4);
  EXPECT_EQ(ImageHeight(*some), 4);
  EXPECT_FALSE(LoadAnimImage(sheet, 13, 4, 0, 0));  // smaller than one frame
  EXPECT_FALSE(LoadAnimImage(sheet, 4, 4, 4, 3));   // more frames than the sheet holds
  EXPECT_FALSE(LoadAnimImage(sheet, 0, 4, 0, 0));
}

TEST_F(RenderTest, ImageFlagsFollowTheAutomaticFlags) {
  SetAutoImageFlags(kImageFiltered);
  SetAutoImageFlags(-1);  // leaves them
  EXPECT_EQ(CreateImage(2, 2)->flags, kImageFiltered);
  EXPECT_EQ(CreateImage(2, 2, 1, 0)->flags, 0);
  EXPECT_FALSE(CreateImage(0, 2));
  EXPECT_FALSE(CreateImage(kMaxImageSide + 1, 2));
  SetAutoImageFlags(0);
}

TEST(PixmapTest, PixelsCopiesAndPastes) {
  PixmapPtr pixmap = CreatePixmap(4, 3);
  ASSERT_TRUE(pixmap);
  WritePixel(*pixmap, 3, 2, kRed);
  WritePixel(*pixmap, 4, 0, kRed);  // outside: ignored
  EXPECT_EQ(ReadPixel(*pixmap, 3, 2), kRed);
  EXPECT_EQ(ReadPixel(*pixmap, -1, 0), 0u);
  PixmapPtr part = CopyPixmapRect(*pixmap, 2, 1, 4, 4);  // reaches past the edge
  ASSERT_TRUE(part);
  EXPECT_EQ(ReadPixel(*part, 1, 1), kRed);
  EXPECT_EQ(ReadPixel(*part, 3, 3), 0u);
  TPixmap target(3, 3);
  PastePixmap(target, *pixmap, -2, -1);  // clipped at both ends
  EXPECT_EQ(ReadPixel(target, 1, 1), kRed);
  PastePixmap(target, *pixmap, 1000000000, 0);
  EXPECT_FALSE(CreatePixmap(0, 5));
}

}  // namespace
