// The data tool, run as a separate program: pack, list, cat, dump, random.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "vx4_version.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole file as bytes. A missing file gives an empty string, because the failed stream
// ends at once.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates any missing parent folders and writes in binary, so bytes such as \r and \0 reach the
// file unchanged.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Each test gets a temporary folder named after the process id and the test, so parallel test
// processes and different tests never share files.
class DataToolTest : public ::testing::Test {
 protected:
  // The exit status and the two output streams, each captured on its own.
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vx4_tool_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers from an earlier run with the same process id and test name are cleared before the
    // folder is created.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Arguments are single-quoted for the shell; none of ours holds a quote.
  Result Run(const std::vector<std::string>& args, const std::string& environment = "") const {
    // An `environment` such as "VAR=value" placed before the command sets that variable for this
    // one command only.
    std::string command = environment + " '" VX4_BINARY_DIR "/vx4data'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    const fs::path out = dir_ / "stdout";
    const fs::path err = dir_ / "stderr";
    // Each run overwrites the same two capture files in the test folder.
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    int raw = std::system(command.c_str());
    // The status is -1 when the tool was killed by a signal instead of exiting.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(out), ReadText(err)};
  }

  fs::path dir_;
};

// Packs five files of random bytes, in both scrambled and plain mode. Each file is read back by
// its forward-slash path and its backslash path, and the listing is checked.
TEST_F(DataToolTest, PackThenCatGivesEveryFileBack) {
  // A fixed seed makes the contents the same on every run. The set includes an empty file and
  // deeply nested folders.
  std::mt19937 noise(7);
  const std::vector<std::pair<std::string, size_t>> files = {
      {"UI/Main/Main.png", 300}, {"a/b/c/d.bin", 70}, {"data/global.td", 3}, {"empty.bin", 0}, {"z.bin", 256},
  };
  for (const auto& [name, size] : files) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(noise());
    WriteText(dir_ / "src" / name, bytes);
  }
  for (bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain" : "scrambled");
    const fs::path run = dir_ / (plain ? "plain" : "scrambled");
    fs::create_directories(run);
    std::vector<std::string> pack = {"pack", (dir_ / "src").string(), (run / "data.pak").string()};
    // The --plain option must come directly after "pack".
    if (plain) pack.insert(pack.begin() + 1, "--plain");
    ASSERT_EQ(Run(pack).status, 0);

    for (const auto& [name, size] : files) {
      std::string backslashed = name;
      std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
      // Both separators must find the same stored file with the same bytes.
      for (const std::string& query : {name, backslashed}) {
        Result cat = Run({"cat", "--in", run.string(), query});
        EXPECT_EQ(cat.status, 0) << query << cat.err;
        EXPECT_EQ(cat.out, ReadText(dir_ / "src" / name)) << query;
      }
    }

    // One record per file, sorted by path, laid out back to back after the header.
    Result list = Run({"list", (run / "data.pak").string()});
    ASSERT_EQ(list.status, 0) << list.err;
    std::istringstream lines(list.out);
    std::string line;
    // The first file's data starts at byte 5, just past the archive header.
    int64_t nextOffset = 5;
    // Stored names use backslashes and are sorted bytewise, so "UI" comes first because uppercase
    // letters sort before lowercase ones.
    const char* order[] = {"UI\\Main\\Main.png", "a\\b\\c\\d.bin", "data\\global.td", "empty.bin", "z.bin"};
    for (const char* name : order) {
      ASSERT_TRUE(std::getline(lines, line));
      std::string stored;
      int64_t offset = 0, size = 0, whole = -1;
      std::istringstream fields(line);
      std::getline(fields, stored, '\t');
      // Each listing line holds the stored name, a tab, then offset, size and a third field that
      // must be 0.
      fields >> offset >> size >> whole;
      EXPECT_EQ(stored, name);
      EXPECT_EQ(offset, nextOffset) << name;
      EXPECT_EQ(whole, 0) << name;
      // Each record must start where the previous one ends. empty.bin has size 0, so z.bin shares
      // its offset.
      nextOffset = offset + size;
    }
    // Exactly five lines: no extra record.
    EXPECT_FALSE(std::getline(lines, line)) << line;
  }
  // Scrambling must change the archive's bytes; otherwise both modes would produce identical
  // files.
  EXPECT_NE(ReadText(dir_ / "plain" / "data.pak"), ReadText(dir_ / "scrambled" / "data.pak"));
}

// The key in VX4_PAK_KEY is used both to pack and to read, so cat recovers the file only with that
// key.
TEST_F(DataToolTest, ArchiveKeyComesFromTheEnvironment) {
  WriteText(dir_ / "src" / "data" / "x.txt", "keyed");
  fs::create_directories(dir_ / "run");
  const std::string key = "VX4_PAK_KEY=0x12345678";
  ASSERT_EQ(Run({"pack", (dir_ / "src").string(), (dir_ / "run" / "data.pak").string()}, key).status, 0);
  Result keyed = Run({"cat", "--in", (dir_ / "run").string(), "data/x.txt"}, key);
  EXPECT_EQ(keyed.status, 0) << keyed.err;
  EXPECT_EQ(keyed.out, "keyed");
  // The same number written in hex and in decimal must read the archive the same way.
  EXPECT_EQ(Run({"list", (dir_ / "run" / "data.pak").string()}, "VX4_PAK_KEY=305419896").out,
            Run({"list", (dir_ / "run" / "data.pak").string()}, key).out);
  // Listed without the variable, the keyed archive does not show the stored name.
  Result defaultKey = Run({"list", (dir_ / "run" / "data.pak").string()});
  EXPECT_EQ(defaultKey.out.find("x.txt"), std::string::npos) << defaultKey.out;
}

TEST_F(DataToolTest, VersionIsTheBuildsVersion) {
  Result r = Run({"--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The version line must match the build's version string exactly.
  EXPECT_EQ(r.out, "vx4data " VX4_VERSION "\n");
}

TEST_F(DataToolTest, FailuresAreReportedWithTheirStatus) {
  // A three-byte archive is shorter than the header, so reading it must fail with "too short".
  WriteText(dir_ / "bad" / "data.pak", "PAK");
  WriteText(dir_ / "src" / "x.txt", "x");
  // The tool does not create the archive's folder. Packing into a missing folder fails with 1, and
  // after the folder is made the same call succeeds.
  ASSERT_EQ(Run({"pack", (dir_ / "src").string(), (dir_ / "good" / "data.pak").string()}).status, 1)
      << "the archive's folder does not exist";
  fs::create_directories(dir_ / "good");
  ASSERT_EQ(Run({"pack", (dir_ / "src").string(), (dir_ / "good" / "data.pak").string()}).status, 0);

  Result corrupt = Run({"list", (dir_ / "bad" / "data.pak").string()});
  EXPECT_EQ(corrupt.status, 1);
  EXPECT_NE(corrupt.err.find("data.pak"), std::string::npos) << corrupt.err;
  EXPECT_NE(corrupt.err.find("too short"), std::string::npos) << corrupt.err;
  // cat over a folder holding the damaged archive also fails with status 1.
  EXPECT_EQ(Run({"cat", "--in", (dir_ / "bad").string(), "x.txt"}).status, 1);

  // The lookup is reported in lowercase with backslashes, so "No/Such.png" appears as
  // "no\such.png". Nothing goes to standard output.
  Result missing = Run({"cat", "--in", (dir_ / "good").string(), "No/Such.png"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Requsted file not found \"no\\such.png\""), std::string::npos) << missing.err;
  EXPECT_TRUE(missing.out.empty());

  // Each call is malformed: no command, an unknown command, too few arguments, a missing --in
  // value, a non-numeric or negative count for random. Each must exit 2 and print usage.
  const std::vector<std::vector<std::string>> usage = {
      {},
      {"frobnicate"},
      {"pack", "onlyone"},
      {"list"},
      {"cat", "--in"},
      {"dump", "texts"},
      {"dump", "pictures", "x"},
      {"random", "1"},
      {"random", "x", "3"},
      {"random", "1", "-3"},
  };
  // The trace names the command word, or "(none)" for the empty call.
  for (const auto& args : usage) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
  }
}

TEST_F(DataToolTest, DumpsWhatTheReadersMakeOfTheData) {
  // Indices 0, 7 and 9 are set, with a CRLF ending, escapes, a Latin-1 byte, a quote, a trailing
  // backslash and a line starting with a quote mark.
  WriteText(dir_ / "src" / "data" / "global.td", "[0]zero\r\n[7]a\\nb\n[9]\xe9\"q\\\n'[3]comment\n");
  WriteText(dir_ / "src" / "data" / "keynames.td", "[65]A\n[255]Last\\n\n");
  fs::create_directories(dir_ / "run");
  ASSERT_EQ(Run({"pack", (dir_ / "src").string(), (dir_ / "run" / "data.pak").string()}).status, 0);

  Result texts = Run({"dump", "--in", (dir_ / "run").string(), "texts", "data\\global.td"});
  ASSERT_EQ(texts.status, 0) << texts.err;
  // The dump starts with entry 0 and then an empty entry 1, because unset indices come out as "".
  EXPECT_EQ(texts.out.rfind("[\"zero\",\n\"\",\n", 0), 0u) << texts.out.substr(0, 40);
  // Entry 7's `\n` escape becomes a line feed followed by a carriage return. In entry 9 the byte
  // 0xE9 comes out as its two-byte UTF-8 form, and the quote and trailing backslash are escaped
  // for JSON.
  EXPECT_NE(texts.out.find("\n\"a\\n\\rb\",\n\"\",\n\"\xc3\xa9\\\"q\\\\\",\n"), std::string::npos);
  // There is one line per entry, so the texts table always dumps 210 entries, whichever indices
  // the file sets.
  EXPECT_EQ(std::count(texts.out.begin(), texts.out.end(), '\n'), 210);

  Result keys = Run({"dump", "--in", (dir_ / "run").string(), "keynames", "data/keynames.td"});
  ASSERT_EQ(keys.status, 0) << keys.err;
  // The key names table dumps 256 entries, one per line.
  EXPECT_EQ(std::count(keys.out.begin(), keys.out.end(), '\n'), 256);
  EXPECT_NE(keys.out.find("\n\"A\",\n"), std::string::npos);
  // Entry 255 is the last one and closes the array. Its `\n` stays a literal backslash and n,
  // unlike the texts reader's escape.
  EXPECT_NE(keys.out.find("\n\"Last\\\\n\"]\n"), std::string::npos);

  // A table missing from the archive is a run failure.
  EXPECT_EQ(Run({"dump", "--in", (dir_ / "run").string(), "texts", "data\\none.td"}).status, 1);

  // config.ini is read loose from the --in folder. Its first line starts with a quote mark.
  WriteText(dir_ / "run" / "config.ini", "'c\r\nrefresh_rate=300\r\nvsink_on=0\r\n");
  Result config = Run({"dump", "--in", (dir_ / "run").string(), "config", "config.ini"});
  ASSERT_EQ(config.status, 0) << config.err;
  // colorDepth is absent from the file and comes out as 32. refresh_rate=300 comes back as 44,
  // which is 300 minus 256.
  EXPECT_EQ(config.out, "{\"colorDepth\":32,\"refreshRate\":44,\"vsync\":0}\n");
}

// A folder where a configuration or profile file should be is named and
// refused, never read as a file of absurd size.
TEST_F(DataToolTest, DumpRefusesAFolderInPlaceOfAFile) {
  // Folders are created under the very names the files would have.
  fs::create_directories(dir_ / "run" / "config.ini");
  fs::create_directories(dir_ / "run" / "users.sav");
  for (const char* kind : {"config", "users"}) {
    // Each kind is paired with the file name it reads.
    const std::string name = std::string(kind) == "config" ? "config.ini" : "users.sav";
    Result r = Run({"dump", "--in", (dir_ / "run").string(), kind, name});
    EXPECT_EQ(r.status, 1) << kind << r.err;
    EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    // The error must name the path and say it is a folder.
    EXPECT_NE(r.err.find("folder"), std::string::npos) << r.err;
  }
}

// Checks the random command's series against the standard generator, the ranges of the derived
// values, and that the same arguments repeat the same output.
TEST_F(DataToolTest, RandomSeriesFollowTheGenerator) {
  Result r = Run({"random", "1", "5"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Returns the numbers of the flat array after "key":[. A missing key fails the test and yields
  // an empty series.
  auto series = [&](const std::string& key) {
    std::vector<double> values;
    size_t at = r.out.find("\"" + key + "\":[");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return values;
    // The +4 skips the two quotes, the colon and the bracket around the key. The text runs up to
    // the first ']' after the key.
    std::istringstream items(r.out.substr(at + key.size() + 4, r.out.find(']', at) - at - key.size() - 4));
    std::string item;
    while (std::getline(items, item, ',')) values.push_back(std::stod(item));
    return values;
  };
  // The minimal standard generator with multiplier 48271 from seed 1.
  std::minstd_rand reference(1);
  // Each printed state must equal the next output of std::minstd_rand seeded with 1, in order.
  for (double state : series("states")) EXPECT_EQ(state, static_cast<double>(reference()));
  EXPECT_EQ(series("states").size(), 5u);
  // randomFloat must stay in the half-open range [0, 1).
  for (double v : series("randomFloat")) EXPECT_TRUE(v >= 0 && v < 1) << v;
  // Reversed bounds give the same interval, so randomInt(5,1) must also stay within 1..5.
  const std::tuple<const char*, double, double> ranges[] = {
      {"randomInt(1,5)", 1, 5},
      {"randomInt(5,1)", 1, 5},
      {"randomInt(0,100)", 0, 100},
      {"randomInt(-5,5)", -5, 5},
      {"randomRange(-0.2,0.2)", -0.2, 0.2},
      {"randomRange(10,2)", 2, 10},
  };
  for (const auto& [key, low, high] : ranges) {
    std::vector<double> values = series(key);
    EXPECT_EQ(values.size(), 5u) << key;
    for (double v : values) EXPECT_TRUE(v >= low && v <= high) << key << " " << v;
  }
  // The same seed and count must print byte-identical output.
  EXPECT_EQ(Run({"random", "1", "5"}).out, r.out);
}

}  // namespace
