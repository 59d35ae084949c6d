// Aircraft tables: key matching, comments, conversions and value updates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/log.h"
#include "profile/aircraft_spec.h"
#include "res/pak.h"
#include "scratch_folder.h"

namespace {

// Lines are key=value; a line starting with ' is a comment, so the HPE=5 inside it never reaches
// HPE, and both CRLF and LF line endings are accepted.
TEST(AircraftSpecTest, TableLinesSetFieldsByCaseInsensitiveKey) {
  const TAircraftSpec spec = ParseAircraftSpec(
      "' comment with HPE=5\r\n"
      "fq=1.25\r\n"
      "VH =9\r\n"  // the key ends with a space: ignored
      "WB=260\n"
      "HPP=100\n"
      "HPP=250\n"
      "\n"
      "no equals sign\n"
      "SVX4=12\n"
      "MVX4=3\n"
      "SF=0.5\n"
      "VL=abc\n"
      "HPE=-40");
  EXPECT_FLOAT_EQ(spec.FQ, 1.25f);
  EXPECT_EQ(spec.VH, 0);
  // 260 does not fit in a byte, so 260 - 256 = 4 is kept.
  EXPECT_EQ(spec.WB, 4);  // low 8 bits
  // A repeated key keeps its last value: 250 replaces 100.
  EXPECT_EQ(spec.HPP, 250);
  EXPECT_EQ(spec.HPE, -40);
  EXPECT_EQ(spec.SVX4, 12);
  EXPECT_EQ(spec.MVX4, 3);
  EXPECT_FLOAT_EQ(spec.SF, 0.5f);
  // VL=abc holds no number, so VL stays at its default 0.
  EXPECT_EQ(spec.VL, 0);
}

// Values are read from their leading number; one with no number leaves the
// field as it was and is logged.
TEST(AircraftSpecTest, ValuesAreReadFromTheirLeadingNumber) {
  TScratchFolder scratch("spec_lenient");
  ASSERT_TRUE(OpenLog((scratch / "test.log").string()));
  const TAircraftSpec spec = ParseAircraftSpec(
      "HPE=200 ' two hundred\n"
      "HPP=150.5\n"
      "WB= 7 bombs\n"
      "FQ=1.5x\n"
      "VM=-2.25e0 note\n"
      "SF=0.5\n"
      "SF=half\n"
      "WLD=none\n");
  EXPECT_EQ(spec.HPE, 200);
  // The integer field keeps only 150 of 150.5. Text after a leading number is ignored, as in "WB=
  // 7 bombs" and "FQ=1.5x".
  EXPECT_EQ(spec.HPP, 150);
  EXPECT_EQ(spec.WB, 7);
  EXPECT_FLOAT_EQ(spec.FQ, 1.5f);
  EXPECT_FLOAT_EQ(spec.VM, -2.25f);
  EXPECT_FLOAT_EQ(spec.SF, 0.5f);
  // WLD=none changes nothing, so WLD must equal the value in a default-constructed spec.
  EXPECT_EQ(spec.WLD, TAircraftSpec{}.WLD);
  CloseLog();
  std::ifstream in(scratch / "test.log");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("SF=half holds no number"), std::string::npos) << log;
  EXPECT_NE(log.find("WLD=none holds no number"), std::string::npos) << log;
  // A line that starts with a number is not logged even when a remark follows it, so no message
  // names HPE=.
  EXPECT_EQ(log.find("HPE="), std::string::npos) << log;
}

// Keys match regardless of case, and AddSpecValue adds to the stored value. 250 + 10 = 260 wraps
// to 4 in the byte field WLD, and 0.75 + 0.25 prints as 1.
TEST(AircraftSpecTest, GetAndAddGoThroughTheStoredValue) {
  TAircraftSpec spec;
  SetSpecValue(spec, "wld", "250");
  AddSpecValue(spec, "WLD", 10);  // wraps like any byte value
  EXPECT_EQ(GetSpecValue(spec, "WLD"), "4");
  SetSpecValue(spec, "FQ", "0.75");
  AddSpecValue(spec, "fq", 0.25);
  EXPECT_EQ(GetSpecValue(spec, "FQ"), "1");
  AddSpecValue(spec, "HPP", -3);
  EXPECT_EQ(spec.HPP, -3);
  // An unknown key reads as an empty string, while every key in kAircraftSpecKeys gives some text.
  EXPECT_EQ(GetSpecValue(spec, "NOPE"), "");
  for (const char* key : kAircraftSpecKeys) EXPECT_FALSE(GetSpecValue(spec, key).empty()) << key;
}

TEST(AircraftSpecTest, LoadsTheTableOfTheDifficultyAndNothingWithoutIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vx4_spec_test_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "HardcoreTTH.ini") << "HPE=30\nFQ=2\n";
  const std::string saved = LooseDataFolder();
  UnmountAll();
  RegisterPakStreams();
  SetLooseDataFolder(dir.string());
  std::optional<TAircraftSpec> hard = LoadAircraftSpec(true);
  std::optional<TAircraftSpec> casual = LoadAircraftSpec(false);
  // The loose folder is restored before any ASSERT, so a failed check cannot leave it pointing at
  // the removed folder.
  SetLooseDataFolder(saved);
  fs::remove_all(dir);
  ASSERT_TRUE(hard);
  EXPECT_EQ(hard->HPE, 30);
  EXPECT_FLOAT_EQ(hard->FQ, 2);
  EXPECT_FALSE(casual);
}

}  // namespace
