// Compiles level sources (data/levels/*.txt) into level files:
// vx4gen_levels RESOURCE_FOLDER SOURCE...
// Each source becomes level\<source name>.lvl. The unit definitions and
// pictures must already be in RESOURCE_FOLDER: the collision line takes the
// silhouettes of bridges and bunkers from their pictures, units placed on
// "ground" stand on that line, and units are stored in drawing-layer order.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "level_source.h"
#include "paint.h"
#include "world/unit_def_writer.h"

namespace {

// The parts of a unit definition the compiler needs.
struct TDefInfo {
  // kind, subKind and side select the layer and the home-airfield check, and flags carry the
  // silhouette and top-layer bits. The frame size bounds the area a silhouette covers.
  int kind = 0, subKind = 0, side = 0, flags = 0;
  int frameWidth = 0, frameHeight = 0;
  std::string summerPicture, winterPicture;
};

// Reads a byte buffer in sequence. It holds a reference to the buffer, so the bytes must outlive
// the reader. Each read returns false on a short buffer, so the reads can be chained with &&.
class TReader {
 public:
  explicit TReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool Byte(int& v) {
    if (pos_ >= bytes_.size()) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool Int(int& v) {
    if (pos_ + 4 > bytes_.size()) return false;
    uint32_t u = 0;
    // Little-endian: the bytes 01 00 00 00 give 1, and FF FF FF FF gives -1 through the int32_t
    // cast.
    for (int i = 0; i < 4; ++i) u |= uint32_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool Text(std::string& s) {
    s.clear();
    while (pos_ < bytes_.size() && bytes_[pos_] != 0) s += static_cast<char>(bytes_[pos_++]);
    // A string must end in a NUL byte; one that runs to the end of the buffer fails.
    if (pos_ >= bytes_.size()) return false;
    ++pos_;
    return true;
  }
  bool Skip(size_t n) {
    if (pos_ + n > bytes_.size()) return false;
    pos_ += n;
    return true;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};

// The game looks names up without regard to case; so does this.
std::string FindFile(const std::string& path) {
  namespace fs = std::filesystem;
  // The error_code overloads keep exists and directory_iterator from throwing. A missing directory
  // gives an empty iteration.
  std::error_code error;
  if (fs::exists(path, error)) return path;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const fs::path wanted(path);
  for (const auto& entry : fs::directory_iterator(wanted.parent_path(), error))
    if (lower(entry.path().filename().string()) == lower(wanted.filename().string())) return entry.path().string();
  // When no name matches, the path is returned unchanged, so the caller's open fails and reports
  // the name it asked for.
  return path;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(FindFile(path), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ReadDef(const std::string& path, TDefInfo& def) {
  std::vector<uint8_t> bytes;
  // At least 4 bytes are required, beginning with the magic 'V','O','F'.
  if (!ReadFile(path, bytes) || bytes.size() < 4 || bytes[0] != 'V' || bytes[1] != 'O' || bytes[2] != 'F') return false;
  TReader r(bytes);
  int version = 0, frameCount = 0, animSpeed = 0;
  std::string caption, sound;
  // The fields come in definition-file order. Values not needed here are read into locals and
  // dropped, and the chain stops at the first short read.
  return r.Skip(3) && r.Byte(version) && r.Byte(def.kind) && r.Byte(def.subKind) && r.Text(caption) &&
         r.Byte(def.side) && r.Int(frameCount) && r.Int(def.frameWidth) && r.Int(def.frameHeight) && r.Int(animSpeed) &&
         r.Text(def.summerPicture) && r.Text(def.winterPicture) && r.Text(sound) && r.Skip(1) && r.Int(def.flags);
}

// Drawing layer of SortUnits: kinds 0, 2, 1, then the rest; top-layer last.
int Layer(const TDefInfo& def) {
  // The top-layer flag is checked before kind, so any top-layer definition goes last whatever its
  // kind.
  if (def.flags & kDefTopLayer) return 4;
  if (def.kind == 0) return 0;
  if (def.kind == 2) return 1;
  if (def.kind == 1) return 2;
  return 3;
}

bool Compile(const std::string& root, const std::string& sourcePath, std::string& error) {
  std::ifstream in(sourcePath);
  if (!in) {
    error = "cannot read " + sourcePath;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  TLevelSource source;
  if (!ParseLevelSource(text.str(), source, error)) return false;
  TLevelFile& level = source.level;
  // groundY must be filled from the land line before silhouettes raise it and before any unit is
  // placed on "ground".
  BuildLandLine(source.landPoints, level.landLine);
  FillGroundY(level);

  // Each definition is read once per distinct name. Names were lowercased by the parser, so
  // different spellings share an entry.
  std::map<std::string, TDefInfo> defs;
  for (TSourceUnit& u : source.units) {
    const std::string& name = u.record.defName;
    if (defs.count(name)) continue;
    TDefInfo def;
    if (!ReadDef(ResourceFile(root, "units\\" + name), def)) {
      error = "line " + std::to_string(u.line) + ": no unit definition units\\" + name;
      return false;
    }
    defs[name] = def;
  }

  // Drawing-layer order, as the game stores it.
  std::stable_sort(source.units.begin(), source.units.end(), [&](const TSourceUnit& a, const TSourceUnit& b) {
    // The sort is stable, so units in one layer keep their file order. Every name was loaded
    // above, so defs[] never inserts a default here.
    return Layer(defs[a.record.defName]) < Layer(defs[b.record.defName]);
  });

  auto place = [&](TSourceUnit& u) {
    // The clamp only guards the groundY index; the unit keeps its own x.
    const int x = std::clamp(u.record.x, 0, kLevelWidth - 1);
    if (u.yText == "ground") u.record.y = level.groundY[static_cast<size_t>(x)];
    // Water units are placed waterLevel above kPlayfieldBottom.
    if (u.yText == "water") u.record.y = kPlayfieldBottom - level.waterLevel;
  };
  // Silhouettes stand on the land line and then raise the collision line
  // for everything else.
  for (TSourceUnit& u : source.units) {
    // Silhouettes are placed in layer order, so a silhouette on "ground" stands on the line as
    // raised by the silhouettes before it. All other units are placed afterwards, on the finished
    // line.
    const TDefInfo& def = defs[u.record.defName];
    if (!(def.flags & kDefSilhouette)) continue;
    place(u);
    const std::string picture = u.record.winter ? def.winterPicture : def.summerPicture;
    cairo_surface_t* image =
        cairo_image_surface_create_from_png(FindFile(ResourceFile(root, "units\\" + picture)).c_str());
    // The pixels are read as 32-bit words, so only ARGB32 images are accepted. stride/4 gives the
    // row length in pixels.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
      cairo_surface_destroy(image);
      error = "cannot read the picture units\\" + picture;
      return false;
    }
    ApplySilhouette(level.groundY, u.record.x, u.record.y, def.frameWidth, def.frameHeight,
                    reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image)),
                    cairo_image_surface_get_stride(image) / 4);
    cairo_surface_destroy(image);
  }
  for (TSourceUnit& u : source.units)
    if (!(defs[u.record.defName].flags & kDefSilhouette)) place(u);

  // Ids: the given ones, then the smallest free ones in file order.
  std::set<int> used;
  for (const TSourceUnit& u : source.units) {
    if (!u.idGiven) continue;
    // Given ids must be positive and unique.
    if (u.record.id <= 0 || !used.insert(u.record.id).second) {
      error = "line " + std::to_string(u.line) + ": unit id missing or used twice";
      return false;
    }
  }
  int next = 1;
  for (TSourceUnit& u : source.units) {
    if (u.idGiven) continue;
    while (used.count(next)) ++next;
    u.record.id = next;
    used.insert(next);
  }

  bool homeChecked = false;
  level.units.clear();
  for (TSourceUnit& u : source.units) {
    const TDefInfo& def = defs[u.record.defName];
    // An aircraft-kind unit without a height gets its distance above kPlayfieldBottom.
    if (def.kind == 4 && !u.heightGiven) u.record.flightHeight = kPlayfieldBottom - u.record.y;
    // The home airfield is the first kind-2, subKind-1 unit in the layer-sorted order, not
    // necessarily the first in the source.
    if (def.kind == 2 && def.subKind == 1 && !homeChecked) {
      homeChecked = true;
      if (def.side == 1) {
        error = "the first airfield (the home airfield) belongs to the enemy";
        return false;
      }
    }
    level.units.push_back(u.record);
  }
  if (!homeChecked) {
    error = "the level has no airfield";
    return false;
  }

  // The output is named after the source's stem, so "data/levels/ridge.txt" becomes
  // level\ridge.lvl.
  const std::string stem = std::filesystem::path(sourcePath).stem().string();
  const std::string file = ResourceFile(root, "level\\" + stem + ".lvl");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::vector<uint8_t> bytes = EncodeLevel(level);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write both leave the stream failed, and both are caught by this single check.
  if (!out) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vx4gen_levels RESOURCE_FOLDER SOURCE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    std::string error;
    // The run stops at the first source that fails, with exit code 1. Levels compiled before it
    // stay written.
    if (!Compile(argv[1], argv[i], error)) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      return 1;
    }
  }
  return 0;
}
