// Reading PNG and JPEG pictures into pixmaps, and writing PNG.
//
// libpng and libjpeg report errors by longjmp. The functions that call them
// under setjmp hold no C++ objects with destructors, so the jump skips
// nothing that needs cleaning; buffers live in their callers.
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

// clang-format off
// jpeglib.h needs FILE and size_t declared before it, jerror.h needs jpeglib.h.
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include "gfx/picture_error.h"
#include "gfx/render.h"
#include "gfx/stream.h"

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Why the last picture of this thread was refused, for the messages that
// name a damaged resource.
thread_local std::string lastPictureError;

bool Refuse(const std::string& why) {
  lastPictureError = why;
  return false;
}

bool SizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// --- PNG reading ------------------------------------------------------------

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Deflate never expands data more than 1032 times; a picture that would need
// more than that cannot be complete, and is refused before its pixels are
// allocated.
constexpr uint64_t kMaxInflateRatio = 1100;

struct TPngInput {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void PngReadData(png_structp png, png_bytep out, size_t count) {
  auto* input = static_cast<TPngInput*>(png_get_io_ptr(png));
  if (count > input->size - input->pos) png_error(png, "truncated");
  std::memcpy(out, input->data + input->pos, count);
  input->pos += count;
}

void PngFail(png_structp png, png_const_charp message) {
  lastPictureError = std::string("PNG: ") + (message ? message : "error");
  png_longjmp(png, 1);
}
void PngIgnoreWarning(png_structp, png_const_charp) {}

// Reads the header and asks libpng for 8-bit ARGB pixels in native order.
bool PngReadHeader(png_structp png, png_infop info, size_t inputSize, png_uint_32* width, png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  if (!SizeAllowed(w, h)) return Refuse("PNG: size " + std::to_string(w) + " x " + std::to_string(h) + " not allowed");
  uint64_t rawBytes = uint64_t{h} * (1 + (uint64_t{w} * png_get_channels(png, info) * bitDepth + 7) / 8);
  if (rawBytes > kMaxInflateRatio * inputSize) return Refuse("PNG: far too short for its size");

  bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTransparency) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // RGBA bytes become 0xAARRGGBB words: B G R A in little-endian memory.
  if (kLittleEndian) {
    png_set_bgr(png);
  } else {
    png_set_swap_alpha(png);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{w} * 4) return Refuse("PNG: unsupported pixel layout");
  *width = w;
  *height = h;
  return true;
}

bool PngReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);  // a file cut short anywhere is refused
  return true;
}

PixmapPtr DecodePng(const uint8_t* data, size_t size) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngIgnoreWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  PixmapPtr result;
  if (info) {
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    TPngInput input{data, size, 0};
    png_set_read_fn(png, &input, PngReadData);
    png_uint_32 width = 0, height = 0;
    if (PngReadHeader(png, info, size, &width, &height)) {
      auto pixmap = std::make_shared<TPixmap>(static_cast<int>(width), static_cast<int>(height));
      std::vector<png_bytep> rows(height);
      for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&pixmap->pixels[size_t{y} * width]);
      if (PngReadRows(png, rows.data())) result = std::move(pixmap);
    }
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return result;
}

// --- JPEG reading -----------------------------------------------------------

// Progressive pictures keep all coefficients in memory; this bounds them.
constexpr long kJpegMemoryLimit = 512L * 1024 * 1024;

struct TJpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX] = {};
  info->err->format_message(info, message);
  lastPictureError = std::string("JPEG: ") + message;
  std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->jump, 1);
}

// libjpeg only warns about missing data and fills the rest with grey; a cut
// file is refused instead.
void JpegMessage(j_common_ptr info, int level) {
  int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) JpegFail(info);
}

bool JpegReadPixels(jpeg_decompress_struct* info, TJpegErrors* errors, const uint8_t* data, size_t size, TPixmap* out) {
  if (setjmp(errors->jump)) return false;
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  jpeg_read_header(info, TRUE);
  if (!SizeAllowed(info->image_width, info->image_height)) return Refuse("JPEG: size not allowed");
  info->out_color_space = kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(info);
  if (info->output_components != 4) return Refuse("JPEG: unsupported colour layout");
  out->width = static_cast<int>(info->output_width);
  out->height = static_cast<int>(info->output_height);
  // Rows are added as they decode, so a cut file never touches the memory
  // its header promised.
  size_t width = info->output_width;
  out->pixels.reserve(width * info->output_height);
  while (info->output_scanline < info->output_height) {
    size_t rowStart = out->pixels.size();
    out->pixels.resize(rowStart + width);
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&out->pixels[rowStart]);
    if (jpeg_read_scanlines(info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(info);
  return true;
}

PixmapPtr DecodeJpeg(const uint8_t* data, size_t size) {
  auto pixmap = std::make_shared<TPixmap>();
  jpeg_decompress_struct info;
  TJpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegFail;
  errors.manager.emit_message = JpegMessage;
  if (setjmp(errors.jump)) return nullptr;  // jpeg_create_decompress fails only when out of memory
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kJpegMemoryLimit;
  bool ok = JpegReadPixels(&info, &errors, data, size, pixmap.get());
  jpeg_destroy_decompress(&info);
  return ok ? pixmap : nullptr;
}

// --- PNG writing ------------------------------------------------------------

void PngWriteData(png_structp png, png_bytep data, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void PngFlush(png_structp) {}

bool PngWriteRows(png_structp png, png_infop info, int width, int height, int compression, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, compression);
  png_write_info(png, info);
  if (kLittleEndian) {
    png_set_bgr(png);
  } else {
    png_set_swap_alpha(png);
  }
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

PixmapPtr DecodePicture(const uint8_t* data, size_t size) {
  lastPictureError = "refused";
  if (!data || size == 0) {
    Refuse("empty");
    return nullptr;
  }
  if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
    return DecodePng(data, size);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, size);
  Refuse("neither PNG nor JPEG");
  return nullptr;
}

PixmapPtr LoadPixmap(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeStream(path, bytes)) {
    Refuse("cannot be read");
    return nullptr;
  }
  return DecodePicture(bytes.data(), bytes.size());
}

const std::string& LastPictureError() { return lastPictureError; }

bool SavePixmapPng(const TPixmap& pixmap, const std::string& path, int compression) {
  if (!SizeAllowed(static_cast<uint64_t>(std::max(pixmap.width, 0)),
                   static_cast<uint64_t>(std::max(pixmap.height, 0))) ||
      pixmap.pixels.size() < static_cast<size_t>(pixmap.width) * static_cast<size_t>(pixmap.height))
    return false;
  std::vector<uint8_t> encoded;
  std::vector<png_bytep> rows(static_cast<size_t>(pixmap.height));
  for (size_t y = 0; y < rows.size(); ++y)  // libpng copies each row before changing its byte order
    rows[y] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(&pixmap.pixels[y * static_cast<size_t>(pixmap.width)]));

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngIgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (info) {
    png_set_write_fn(png, &encoded, PngWriteData, PngFlush);
    ok = PngWriteRows(png, info, pixmap.width, pixmap.height, std::clamp(compression, 0, 9), rows.data());
  }
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) return false;

  auto file = TFileStream::Open(path, TFileStream::Mode::Write);
  if (!file) return false;
  bool written =
      file->WriteBytes(encoded.data(), static_cast<int64_t>(encoded.size())) == static_cast<int64_t>(encoded.size());
  file->Close();
  return written;
}
