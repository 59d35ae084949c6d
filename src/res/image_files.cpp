/*
 * Finds and sizes picture files in resource folders. Paths containing "::" go to the archive
 * lookup, and others go to the disk. Folder listings come from ListPakDir, filtered by lower-cased
 * extension, so counting and picking the n-th entry walk the same order. The PNG size is read
 * straight from fixed header offsets.
 */
#include "res/image_files.h"

#include <algorithm>

#include "base/process_state.h"
#include "gfx/system.h"
#include "res/pak.h"

namespace {

// Only ASCII A–Z are lowered, and the last dot decides, so "a.b.PNG" gives "png". A name without a
// dot gives "".
std::string LowerExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return ext;
}

int Matches(const std::string& name, const std::vector<std::string>& extensions) {
  const std::string ext = LowerExtension(name);
  return static_cast<int>(std::count(extensions.begin(), extensions.end(), ext));
}

}  // namespace

bool CanOpenFile(const std::string& path) {
  if (path.find("::") != std::string::npos) return ResourceExists(path);
  return PathExists(path) && !IsFolder(path);
}

TPoint ReadPngSize(TStream& stream) {
  uint8_t header[24] = {};
  // The stream is rewound both before and after reading, so it ends at offset 0 whether or not the
  // read succeeds.
  stream.Seek(0);
  const int64_t got = stream.ReadBytes(header, sizeof header);
  stream.Seek(0);
  // A short read yields (0, 0).
  if (got < static_cast<int64_t>(sizeof header)) return {};
  auto be = [&](int at) {
    return static_cast<int32_t>(static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
                                static_cast<uint32_t>(header[at + 2]) << 8 | header[at + 3]);
  };
  return {be(16), be(20)};
}

TPoint ReadPngSize(const std::string& path) {
  if (!CanOpenFile(path)) return {};
  StreamPtr stream = OpenStream(path);
  if (!stream) return {};
  TPoint size = ReadPngSize(*stream);
  stream->Close();
  return size;
}

int CountImageFiles(const std::string& folder, const std::vector<std::string>& extensions) {
  int total = 0;
  for (const std::string& name : ListPakDir(folder)) total += Matches(name, extensions);
  return total;
}

std::string NthImageFile(const std::string& folder, int index, const std::vector<std::string>& extensions,
                         TPixmap* preview, int previewWidth) {
  int n = 0;
  for (const std::string& name : ListPakDir(folder)) {
    if (!Matches(name, extensions)) continue;
    // The index is zero-based and counts matching entries only.
    if (n++ != index) continue;
    if (preview) {
      std::string path = ResourcePrefix + folder;
      // A backslash separator is added only when the path lacks one.
      if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
      PixmapPtr pixels = CanOpenFile(path + name) ? LoadPixmap(path + name) : nullptr;
      // Cropping happens only when previewWidth is narrower than the picture. A failed load leaves
      // an empty pixmap in preview.
      if (pixels && previewWidth > 0 && previewWidth < pixels->width)
        pixels = CopyPixmapRect(*pixels, 0, 0, previewWidth, pixels->height);
      *preview = pixels ? *pixels : TPixmap{};
    }
    return name;
  }
  return {};
}
