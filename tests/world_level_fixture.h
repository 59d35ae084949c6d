#pragma once
// A throw-away data folder for level and unit definition tests: definitions,
// picture strips and level files are written there and read back through the
// game's resource lookup (the loose data folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/backbuffer.h"
#include "gfx/render.h"
#include "res/pak.h"
#include "world/level.h"
#include "world/level_writer.h"
#include "world/unit_def.h"
#include "world/unit_def_writer.h"

namespace level_test {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A strip of `frames` frames side by side, each filled with `argb`.
inline TPixmap Strip(int w, int h, int frames, uint32_t argb) {
  TPixmap p(w * frames, h);
  std::fill(p.pixels.begin(), p.pixels.end(), argb);
  return p;
}

// A plain definition of the given kind with a one-frame opaque picture.
inline TUnitDefFile Def(uint8_t kind, const std::string& picture, int w = 20, int h = 10) {
  TUnitDefFile d;
  d.kind = kind;
  d.caption = picture;
  d.side = 1;
  d.frameWidth = w;
  d.frameHeight = h;
  d.summerPicture = picture;
  d.winterPicture = "w_" + picture;
  d.maxHealth = 100;
  d.sequences = {{"STAND_BY", 0, 0}, {"DAMAGED", 0, 0}};
  return d;
}

inline TLevelUnitRecord Unit(const std::string& defName, int32_t x, int32_t id = 0) {
  TLevelUnitRecord u;
  u.defName = defName;
  u.x = x;
  u.y = 600;
  u.id = id;
  return u;
}

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vx4_level_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    savedLoose_ = LooseDataFolder();
    UnmountAll();
    RegisterPakStreams();
    SetLooseDataFolder(dir_.string());
    ClearUnitDefCache();
    editorMode = false;
    ResetRenderState();
  }
  void TearDown() override {
    CloseLog();
    ClearUnitDefCache();
    editorMode = false;
    SetLooseDataFolder(savedLoose_);
    fs::remove_all(dir_);
  }

  fs::path Path(const std::string& relative) const { return dir_ / relative; }

  void WritePicture(const std::string& relative, const TPixmap& pixels) {
    fs::create_directories(Path(relative).parent_path());
    ASSERT_TRUE(SavePixmapPng(pixels, Path(relative).string(), 1));
  }

  // units/<name> with its summer picture (and the winter one when given).
  void WriteDef(const std::string& name, const TUnitDefFile& def, const TPixmap& summer,
                const TPixmap* winter = nullptr) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeUnitDef(def, bytes, error)) << error;
    WriteBytes(Path("units/" + name), bytes);
    WritePicture("units/" + def.summerPicture, summer);
    if (winter) WritePicture("units/" + def.winterPicture, *winter);
  }

  // A one-frame definition filled with one opaque colour.
  void WriteSimpleDef(const std::string& name, uint8_t kind, int32_t flags = 0, uint8_t subKind = 0) {
    TUnitDefFile d = Def(kind, name + ".png");
    d.flags = flags;
    d.subKind = subKind;
    WriteDef(name, d, Strip(d.frameWidth, d.frameHeight, 1, 0xFF808080u));
  }

  void WriteLevelFile(const std::string& name, const TLevelFile& level) {
    WriteBytes(Path("level/" + name), EncodeLevel(level));
  }

  TLevelPtr Load(const std::string& name) { return LoadLevel(ResourcePrefix + "level\\" + name); }

  // Starts a log in the test folder; LogText() reads it back.
  void StartLog() { ASSERT_TRUE(OpenLog(Path("test.log").string())); }
  std::string LogText() const { return ReadText(dir_ / "test.log"); }

  fs::path dir_;
  std::string savedLoose_;
};

}  // namespace level_test
