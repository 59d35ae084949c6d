// Reading and writing pictures: round trips, and bad files that must be
// refused without a crash.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include <unistd.h>

#include "gfx/render.h"

namespace {

// A name used twice in one process gives the same path, so each test removes its files.
std::string ScratchPath(const std::string& name) {
  // Per process: ctest runs tests of this file side by side.
  return (std::filesystem::temp_directory_path() / ("vx4_picture_test_" + std::to_string(getpid()) + "_" + name))
      .string();
}

// A missing or unreadable file gives an empty vector.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every alpha and colour channel takes several values.
TPixmap Pattern(int w, int h) {
  // Example: pixel (1, 2) gets alpha 39, red 11, green 46 and blue 3.
  TPixmap pixmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      WritePixel(pixmap, x, y,
                 static_cast<uint32_t>((x * 37 + y) & 0xFF) << 24 | static_cast<uint32_t>(x * 11 & 0xFF) << 16 |
                     static_cast<uint32_t>(y * 23 & 0xFF) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF));
  return pixmap;
}

// Round trips through a file so the tests get the encoder's exact bytes. A failed save is reported
// but does not stop the test.
std::vector<uint8_t> PngBytes(const TPixmap& pixmap) {
  std::string path = ScratchPath("encode.png");
  EXPECT_TRUE(SavePixmapPng(pixmap, path));
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  std::filesystem::remove(path);
  return bytes;
}

// A small baseline JPEG made with libjpeg itself.
std::vector<uint8_t> JpegBytes(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  // jpeg_mem_dest allocates the output buffer itself, so it is copied out and freed only after
  // jpeg_destroy_compress. Every row is the same colour.
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row;
  for (int x = 0; x < w; ++x) row.insert(row.end(), {r, g, b});
  while (info.next_scanline < info.image_height) {
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&info, &rowPointer, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

// Rewrites the IHDR width and its CRC, so only the size is wrong.
std::vector<uint8_t> WithPngSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  // The values are written big-endian. The width sits at 16, after the 8-byte signature, the
  // length and "IHDR", and the height at 20. The CRC at 29 = 12 + 4 + 13 covers the type and the
  // data.
  auto put = [&png](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
  };
  put(16, width);
  put(20, height);
  put(29, static_cast<uint32_t>(crc32(0, &png[12], 17)));  // over "IHDR" and its 13 bytes
  return png;
}

// Both compression levels must come back pixel for pixel, alpha included, through LoadPixmap and
// through LoadImage.
TEST(PictureTest, PngRoundTripsPixelForPixel) {
  TPixmap original = Pattern(37, 23);
  for (int compression : {0, 9}) {
    std::string path = ScratchPath("round.png");
    ASSERT_TRUE(SavePixmapPng(original, path, compression));
    PixmapPtr loaded = LoadPixmap(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 37);
    EXPECT_EQ(loaded->height, 23);
    EXPECT_EQ(loaded->pixels, original.pixels);
    ImagePtr image = LoadImage(path, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(LockImage(*image)->pixels, original.pixels);
    std::filesystem::remove(path);
  }
}

// JPEG has no alpha, so every pixel decodes opaque. The colours may drift by up to 4 because the
// format is lossy.
TEST(PictureTest, JpegDecodesOpaque) {
  std::vector<uint8_t> jpeg = JpegBytes(24, 16, 200, 100, 50);
  PixmapPtr pixmap = DecodePicture(jpeg.data(), jpeg.size());
  ASSERT_TRUE(pixmap);
  EXPECT_EQ(pixmap->width, 24);
  EXPECT_EQ(pixmap->height, 16);
  uint32_t pixel = ReadPixel(*pixmap, 12, 8);
  EXPECT_EQ(pixel >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), 200, 4);
  EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), 100, 4);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 50, 4);
}

// Every prefix shorter than the whole file is refused, down to zero bytes.
TEST(PictureTest, CutFilesAreRefused) {
  std::vector<uint8_t> png = PngBytes(Pattern(16, 16));
  std::vector<uint8_t> jpeg = JpegBytes(32, 32, 10, 200, 30);
  for (const std::vector<uint8_t>* file : {&png, &jpeg}) {
    for (size_t length = 0; length < file->size(); ++length)
      EXPECT_FALSE(DecodePicture(file->data(), length)) << "cut at " << length << " of " << file->size();
  }
}

TEST(PictureTest, OtherBytesAreRefused) {
  const std::string text = "This is a text file, not a picture.\n";
  EXPECT_FALSE(DecodePicture(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_FALSE(DecodePicture(nullptr, 0));

  std::vector<uint8_t> png = PngBytes(Pattern(8, 8));
  // 20000 on either side is refused as too large.
  EXPECT_FALSE(DecodePicture(WithPngSize(png, 20000, 8).data(), png.size()));
  EXPECT_FALSE(DecodePicture(WithPngSize(png, 8, 20000).data(), png.size()));
  // Within the limit, but far more pixels than the few bytes could hold.
  EXPECT_FALSE(DecodePicture(WithPngSize(png, kMaxImageSide, kMaxImageSide).data(), png.size()));

  std::vector<uint8_t> damaged = png;  // a flipped byte inside the pixel data
  damaged[damaged.size() - 20] ^= 0x5A;
  EXPECT_FALSE(DecodePicture(damaged.data(), damaged.size()));

  // The file is refused for its content, not its name, by both image loaders.
  std::string path = ScratchPath("text.png");
  std::ofstream(path) << text;
  EXPECT_FALSE(LoadImage(path));
  EXPECT_FALSE(LoadAnimImage(path, 2, 2, 0, 0));
  std::filesystem::remove(path);
  EXPECT_FALSE(LoadPixmap(ScratchPath("missing.png")));
}

// A folder that does not exist and a pixmap with no pixels both make the save fail.
TEST(PictureTest, SaveFailsWhereItCannotWrite) {
  TPixmap pixmap = Pattern(2, 2);
  EXPECT_FALSE(SavePixmapPng(pixmap, ScratchPath("no_such_folder/x.png")));
  EXPECT_FALSE(SavePixmapPng(TPixmap(), ScratchPath("empty.png")));
}

}  // namespace
