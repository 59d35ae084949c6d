// The data tool's dump of levels, unit definitions and aircraft tables, run
// as a separate program on a small archive.
#include <sys/wait.h>

#include "world_level_fixture.h"

namespace level_test {
namespace {

// SetUp packs a small archive into run/data.pak for the vx4data tool. It holds a flak-gun
// definition with black summer and white winter pictures, a good level, a level cut to half its
// bytes, and an aircraft table.
class LevelDumpTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    TUnitDefFile gun = Def(kKindVehicle, "flak.png", 12, 6);
    gun.subKind = 2;
    // FIRE at 6,0 is dumped relative to the ANCHOR at 6,5: 6 - 6 = 0 and 0 - 5 = -5.
    gun.points = {{"ANCHOR", 6, 5}, {"FIRE", 6, 0, 10, 80}};
    std::vector<uint8_t> obj;
    std::string error;
    ASSERT_TRUE(EncodeUnitDef(gun, obj, error));
    TLevelFile level;
    // The quotes in the title check that the JSON output escapes them.
    level.title = "Dump \"me\"";
    TLevelUnitRecord unit = Unit("flak.obj", 321, 5);
    // Group 4 matches the recon target below, so the unit is dumped with reconMarked 1.
    unit.group = 4;
    level.units = {unit};
    level.targets[0].kind = kTargetRecon;
    level.targets[0].group = 4;
    FillGroundY(level);
    std::vector<uint8_t> bad = EncodeLevel(level);
    // Halving the encoded bytes cuts the height data short, which gives the "height count ...
    // beyond the data" failure.
    bad.resize(bad.size() / 2);
    // Writes a one-frame 12x6 picture in the given colour and returns the bytes of its file.
    auto png = [&](uint32_t argb) {
      WritePicture("tmp.png", Strip(12, 6, 1, argb));
      const std::string text = ReadText(Path("tmp.png"));
      return std::vector<uint8_t>(text.begin(), text.end());
    };
    // One comment line starting with a quote, then three key=value lines with CRLF endings.
    const std::string table = "' casual\r\nHPE=120\r\nFQ=1.5\r\nWB=6\r\n";
    const std::vector<TPakSource> files = {
        {"units\\flak.obj", obj},
        {"units\\flak.png", png(0xFF000000u)},
        {"units\\w_flak.png", png(0xFFFFFFFFu)},
        {"level\\a.lvl", EncodeLevel(level)},
        {"level\\bad.lvl", bad},
        {"data\\CasualTTH.ini", std::vector<uint8_t>(table.begin(), table.end())},
    };
    fs::create_directories(Path("run"));
    ASSERT_TRUE(WritePak(Path("run/data.pak").string(), files, true, PakKey(), error)) << error;
  }

  int Dump(const std::vector<std::string>& args, std::string& out) {
    // Every path and argument is wrapped in single quotes for the shell. Standard output goes to
    // out.json and standard error is discarded.
    std::string command = "'" VX4_BINARY_DIR "/vx4data' dump --in '" + Path("run").string() + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >'" + Path("out.json").string() + "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    out = ReadText(Path("out.json"));
    // Returns the tool's exit status, or -1 when the tool did not exit normally, for example when
    // a signal killed it.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(LevelDumpTest, LevelDefinitionAndTableComeOutAsJson) {
  std::string out;
  ASSERT_EQ(Dump({"level", "level\\a.lvl"}, out), 0) << out;
  EXPECT_TRUE(Has(out, "\"loaded\":true,\"fileName\":\"a.lvl\",\"fileVersion\":12,\"title\":\"Dump \\\"me\\\"\""))
      << out.substr(0, 300);
  // A vehicle with subKind 2 is loaded as a TFlakGun, and the record's x of 321 and id of 5 come
  // through unchanged.
  EXPECT_TRUE(Has(out, "{\"class\":\"TFlakGun\",\"def\":{\"key\":\"flak.obj\",\"winter\":0},\"id\":5,\"x\":321"));
  EXPECT_TRUE(Has(out, "\"targetable\":1,\"reconMarked\":1"));
  EXPECT_TRUE(Has(out, "\"groundY\":[450,"));

  // With --winter the dump reports winter 1 and names the w_flak.png pictures.
  ASSERT_EQ(Dump({"obj", "--winter", "units\\flak.obj"}, out), 0) << out;
  EXPECT_TRUE(Has(out, "\"key\":\"flak.obj\",\"winter\":1"));
  EXPECT_TRUE(Has(out, "{\"name\":\"FIRE\",\"x\":0,\"y\":-5,\"arcFrom\":10,\"arcTo\":80}"));
  EXPECT_TRUE(Has(out, "\"pictures\":{\"name\":\"w_flak.png\",\"image\":{\"width\":12,\"height\":6,\"handleX\":6,"));

  ASSERT_EQ(Dump({"aircraft", "0"}, out), 0) << out;
  // The table values come out as JSON numbers, and 1.5 keeps its fraction.
  EXPECT_TRUE(Has(out, "\"WB\":6,") && Has(out, "\"FQ\":1.5,") && Has(out, "\"HPE\":120,")) << out;
}

TEST_F(LevelDumpTest, LoaderFailuresGiveLoadedFalseAndStatusOne) {
  std::string out;
  // A loader failure prints loaded false with the loader's message and ends with status 1.
  EXPECT_EQ(Dump({"level", "level\\bad.lvl"}, out), 1);
  EXPECT_TRUE(Has(out, "{\"loaded\":false,\"message\":\"Level ")) << out;
  EXPECT_TRUE(Has(out, "bad.lvl: height count 6144 beyond the data")) << out;
  EXPECT_EQ(Dump({"obj", "units\\none.obj"}, out), 1);
  EXPECT_TRUE(Has(out, "none.obj: file not found")) << out;
  // Aircraft 1 does not load from this archive and also gives status 1.
  EXPECT_EQ(Dump({"aircraft", "1"}, out), 1);
  EXPECT_TRUE(Has(out, "\"loaded\":false")) << out;
}

}  // namespace
}  // namespace level_test
