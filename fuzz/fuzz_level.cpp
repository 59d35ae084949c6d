// Any bytes must load as a level or fail cleanly. A small data folder with
// one unit definition and a ground pattern lets the fuzzer reach the unit
// records and the terrain generation.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "res/pak.h"
#include "world/level.h"
#include "world/unit_def_writer.h"

namespace {

// Parent folders are created first, so a path such as units/a.obj can be written into the fresh
// temporary folder.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds a loose data folder named after the process id. It holds one unit definition, an 8 by 4
// grey picture that serves as both its summer and winter picture, with two PHISIC points on the
// frame's bottom edge, and a 200 by 200 ground pattern. It then becomes the data source.
void MakeDataFolder() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vx4_fuzz_level_" + std::to_string(getpid()));
  TUnitDefFile def;
  def.kind = 2;
  def.flags = kDefSilhouette;
  def.frameWidth = 8;
  def.frameHeight = 4;
  def.summerPicture = def.winterPicture = "a.png";
  def.points = {{"PHISIC", 1, 4}, {"PHISIC", 7, 4}};
  std::vector<uint8_t> bytes;
  std::string error;
  EncodeUnitDef(def, bytes, error);
  WriteFile(dir / "units" / "a.obj", bytes);
  std::filesystem::create_directories(dir / "level" / "patterns");
  TPixmap picture(8, 4);
  picture.pixels.assign(picture.pixels.size(), 0xFF808080u);
  SavePixmapPng(picture, (dir / "units" / "a.png").string());
  TPixmap pattern(200, 200);
  pattern.pixels.assign(pattern.pixels.size(), 0xFF406020u);
  SavePixmapPng(pattern, (dir / "level" / "patterns" / "p.png").string());
  RegisterPakStreams();
  SetLooseDataFolder(dir.string());
}

}  // namespace

// The dummy video driver lets InitPlatform run without a display, and the data folder is built
// once, before any input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  InitPlatform(true);
  MakeDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A level that loads runs one frame update and is encoded back, so both paths run on the fuzzed
  // data.
  TLevelPtr level = LoadLevelFromBytes(std::vector<uint8_t>(data, data + size), "fuzz.lvl");
  if (level) {
    UpdateLevelFrame(*level);
    EncodeLevelBytes(*level);
  }
  return 0;
}
