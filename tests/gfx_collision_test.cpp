// Pixel-exact collisions: opaque pixels decide, placement matches drawing,
// and the layer masks record and test as asked.
#include <gtest/gtest.h>

#include "gfx/backbuffer.h"
#include "gfx/collision.h"
#include "gfx/render.h"

namespace {

constexpr uint32_t kOpaque = 0xFFFFFFFFu;

// A w x h image whose columns [from, to) are opaque, the rest transparent.
ImagePtr ColumnsImage(int w, int h, int from, int to) {
  TPixmap pixels(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = from; x < to; ++x) WritePixel(pixels, x, y, kOpaque);
  return LoadImage(pixels, 0);
}

TCollisionId Id(int n) { return reinterpret_cast<TCollisionId>(static_cast<intptr_t>(n)); }

class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRenderState();
    ResetCollisions(0);
  }
  void TearDown() override {
    ResetRenderState();
    ResetCollisions(0);
  }
};

TEST_F(CollisionTest, OnlyOpaquePixelsCollide) {
  ImagePtr left = ColumnsImage(10, 10, 0, 5);
  ImagePtr right = ColumnsImage(10, 10, 5, 10);
  CollideImage(*left, 100, 100, 0, 0, 1, Id(1));
  // Same box, opaque halves side by side.
  EXPECT_TRUE(CollideImage(*right, 100, 100, 0, 1, 0, Id(2)).empty());
  // One pixel further left, column 5 of `right` covers column 4 of `left`.
  EXPECT_EQ(CollideImage(*right, 99, 100, 0, 1, 0, Id(2)), std::vector<TCollisionId>{Id(1)});
  // Between pixels, pixel centres decide, as they do where drawing puts the frame.
  EXPECT_FALSE(CollideImage(*right, 99.5f, 100, 0, 1, 0, Id(2)).empty());
  EXPECT_TRUE(CollideImage(*right, 99.6f, 100, 0, 1, 0, Id(2)).empty());
}

struct TTransformCase {
  const char* name;
  float rotation, scaleX, scaleY;
  float probeX, probeY;  // a 1 x 1 rectangle here
  bool hit;
};

// A 20 x 2 bar, opaque only in its right half, handle (0, 1), at (300, 300).
TEST_F(CollisionTest, RotationAndMirroringPlaceTheMaskLikeDrawing) {
  const TTransformCase cases[] = {
      {"plain, opaque half", 0, 1, 1, 315, 300, true},
      {"plain, clear half", 0, 1, 1, 305, 300, false},
      {"quarter turn clockwise: right end below", 90, 1, 1, 300, 315, true},
      {"quarter turn clockwise: not to the right", 90, 1, 1, 315, 300, false},
      {"quarter turn clockwise: left end clear", 90, 1, 1, 300, 305, false},
      {"mirrored: right end to the left", 0, -1, 1, 285, 300, true},
      {"mirrored: not to the right", 0, -1, 1, 315, 300, false},
      {"mirrored: clear half", 0, -1, 1, 295, 300, false},
      {"doubled: opaque half reaches further", 0, 2, 2, 335, 301, true},
      {"doubled: clear half", 0, 2, 2, 315, 301, false},
      {"diagonal", 45, 1, 1, 300 + 15 * 0.7071f, 300 + 15 * 0.7071f, true},
      {"diagonal, clear half", 45, 1, 1, 300 + 5 * 0.7071f, 300 + 5 * 0.7071f, false},
  };
  ImagePtr bar = ColumnsImage(20, 2, 10, 20);
  SetImageHandle(*bar, 0, 1);
  for (const TTransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCollisions(0);
    SetRotation(c.rotation);
    SetScale(c.scaleX, c.scaleY);
    CollideImage(*bar, 300, 300, 0, 0, 1, Id(7));
    ResetRenderState();
    EXPECT_EQ(!CollideRect(c.probeX, c.probeY, 1, 1, 1, 0, Id(8)).empty(), c.hit);
  }
}

// What a collision sees is what the screen shows: every pixel of a drawn
// frame agrees with a one-pixel probe, except where the renderer's own
// rotation rounds an edge pixel differently.
TEST_F(CollisionTest, AgreesWithTheDrawnPicture) {
  TPixmap ring(15, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 15; ++x)
      if ((x - 7) * (x - 7) + (y - 5) * (y - 5) <= 25 && (x - 7) * (x - 7) + (y - 5) * (y - 5) >= 6)
        WritePixel(ring, x, y, kOpaque);
  ImagePtr image = LoadImage(ring, 0);
  SetImageHandle(*image, 4.5f, 3);
  struct {
    float rotation, scaleX, scaleY;
    int allowedMismatches;
  } const cases[] = {{0, 1, 1, 0},   {0, -1, 1, 0},  {180, 1, 1, 0}, {0, 2, -3, 0},
                     {90, 1, -1, 0}, {270, 2, 1, 0}, {30, 1, 1, 4},  {-100, -1.5f, 1, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << " scale " << c.scaleX << "," << c.scaleY);
    SDL_FillRect(BackBufferSurface(), nullptr, 0xFF000000u);
    ResetCollisions(0);
    SetRotation(c.rotation);
    SetScale(c.scaleX, c.scaleY);
    DrawImage(*image, 200.25f, 150.75f);
    CollideImage(*image, 200.25f, 150.75f, 0, 0, 1, Id(1));
    ResetRenderState();
    PixmapPtr screen = GrabPixmap(150, 100, 100, 100);
    int drawn = 0, mismatches = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        bool lit = (ReadPixel(*screen, x, y) & 0xFFFFFF) != 0;
        bool hit = !CollideRect(static_cast<float>(150 + x), static_cast<float>(100 + y), 1, 1, 1, 0, Id(2)).empty();
        drawn += lit;
        mismatches += lit != hit;
      }
    EXPECT_GT(drawn, 50);
    EXPECT_LE(mismatches, c.allowedMismatches);
  }
}

TEST_F(CollisionTest, MasksChooseWhatIsTestedAndWhatIsRecorded) {
  ImagePtr block = ColumnsImage(8, 8, 0, 8);
  // Write mask 0: tests only, so the second call meets nothing.
  EXPECT_TRUE(CollideImage(*block, 10, 10, 0, 1, 0, Id(1)).empty());
  EXPECT_TRUE(CollideImage(*block, 10, 10, 0, 1, 0, Id(2)).empty());
  // Collide mask 0: records only, even over an overlapping entry.
  CollideImage(*block, 10, 10, 0, 0, 1, Id(3));
  EXPECT_TRUE(CollideImage(*block, 12, 12, 0, 0, 1, Id(4)).empty());
  EXPECT_EQ(CollideImage(*block, 10, 10, 0, 1, 0, Id(5)), (std::vector<TCollisionId>{Id(4), Id(3)}));
  // Another layer is not looked at.
  EXPECT_TRUE(CollideImage(*block, 10, 10, 0, 2, 0, Id(5)).empty());
}

TEST_F(CollisionTest, HitsComeLayerByLayerNewestFirstEachIdOnce) {
  CollideRect(0, 0, 10, 10, 0, 1u << 3, Id(1));
  CollideRect(0, 0, 10, 10, 0, 1u << 0, Id(2));
  CollideRect(0, 0, 10, 10, 0, 1u << 0, Id(3));
  CollideRect(0, 0, 10, 10, 0, (1u << 0) | (1u << 31), Id(4));
  CollideRect(50, 50, 10, 10, 0, 1u << 0, Id(5));  // elsewhere
  std::vector<TCollisionId> expected{Id(4), Id(3), Id(2), Id(1)};
  EXPECT_EQ(CollideRect(5, 5, 1, 1, 0xFFFFFFFFu, 0, nullptr), expected);

  ResetCollisions(1u << 0);
  EXPECT_EQ(CollideRect(5, 5, 1, 1, 0xFFFFFFFFu, 0, nullptr), (std::vector<TCollisionId>{Id(1), Id(4)}));
  ResetCollisions(0);
  EXPECT_TRUE(CollideRect(5, 5, 1, 1, 0xFFFFFFFFu, 0, nullptr).empty());
}

TEST_F(CollisionTest, RectanglesAreSolidAndFollowTheHandleAndOrigin) {
  ImagePtr right = ColumnsImage(10, 10, 5, 10);
  CollideImage(*right, 0, 0, 0, 0, 1, Id(1));
  EXPECT_TRUE(CollideRect(0, 0, 5, 10, 1, 0, nullptr).empty());
  EXPECT_FALSE(CollideRect(0, 0, 6, 10, 1, 0, nullptr).empty());
  SetHandle(3, 0);
  EXPECT_TRUE(CollideRect(3, 0, 5, 10, 1, 0, nullptr).empty());
  SetOrigin(1, 0);
  EXPECT_FALSE(CollideRect(3, 0, 5, 10, 1, 0, nullptr).empty());
  SetScale(0, 1);  // squashed to nothing: meets nothing, is not recorded
  EXPECT_TRUE(CollideRect(3, 0, 5, 10, 1, 2, nullptr).empty());
  ResetRenderState();
  EXPECT_TRUE(CollideRect(0, 0, 100, 100, 2, 0, nullptr).empty());
}

TEST_F(CollisionTest, EntriesOutliveTheirImage) {
  ImagePtr block = ColumnsImage(4, 4, 0, 4);
  CollideImage(*block, 20, 20, 0, 0, 1, Id(1));
  block.reset();
  EXPECT_FALSE(CollideRect(21, 21, 1, 1, 1, 0, nullptr).empty());
}

TEST_F(CollisionTest, ImagesCollideUsesItsOwnTransformAndRestoresTheState) {
  ImagePtr bar = ColumnsImage(20, 2, 10, 20);  // opaque right half
  SetImageHandle(*bar, 0, 1);
  ImagePtr dot = ColumnsImage(2, 2, 0, 2);
  SetRotation(12);
  SetScale(3, 4);
  EXPECT_TRUE(ImagesCollide(*bar, 300, 300, 0, 90, 1, 1, *dot, 300, 314, 0, 0, 1, 1));
  EXPECT_FALSE(ImagesCollide(*bar, 300, 300, 0, 0, 1, 1, *dot, 300, 314, 0, 0, 1, 1));
  EXPECT_TRUE(ImagesCollide(*bar, 300, 300, 0, 0, -1, 1, *dot, 284, 300, 0, 0, 1, 1));
  EXPECT_FALSE(ImagesCollide(*bar, 300, 300, 0, 0, -1, 1, *dot, 314, 300, 0, 0, 1, 1));
  EXPECT_FLOAT_EQ(RenderState().rotation, 12);
  EXPECT_FLOAT_EQ(RenderState().scaleX, 3);
  EXPECT_FLOAT_EQ(RenderState().scaleY, 4);
}

}  // namespace
