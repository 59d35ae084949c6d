// Text tables: the overlay rules of ".td" lines, and loading them (and
// plain line lists) through the archives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "res/pak.h"
#include "res/texts.h"

namespace fs = std::filesystem;

namespace {

// Each case starts from a table filled with "old" and checks that only the entries it names were
// changed.
TEST(TextTable, LinesOverlayOnlyTheNumbersTheyName) {
  struct Case {
    const char* label;
    std::string content;
    std::map<int, std::string> changed;  // every other entry keeps "old"
  };
  // 209 is the last entry of the table and 210 is already outside it; numbers outside the table,
  // negative ones and those too long to fit change nothing.
  const Case cases[] = {
      {"backslash-n becomes LF CR", "[7]first\\nsecond", {{7, "first\n\rsecond"}}},
      {"last line for a number wins", "[5]one\n[5]two\n", {{5, "two"}}},
      {"apostrophe line is a comment", "'[3]x", {}},
      {"no closing bracket", "[4 never closed", {}},
      {"not starting with a bracket", "x[2]y\n [2]z", {}},
      {"non-numeric number goes to 0", "[abc]zero", {{0, "zero"}}},
      {"digits then junk are not a number", "[12abc]junk", {{0, "junk"}}},
      {"blanks around the number are skipped",
       "[ 4]four\n[\t12 ]twelve\n[ - 3]x",
       {{4, "four"}, {12, "twelve"}, {0, "x"}}},
      {"outside the table", "[210]x\n[-1]y\n[99999999999999999999]z", {}},
      {"blanks kept, first bracket ends the number", "[8]  lead ]x\r\n[209]end", {{8, "  lead ]x"}, {209, "end"}}},
      {"empty text", "[1]", {{1, ""}}},
  };
  for (const Case& c : cases) {
    std::array<std::string, kTextCount> table;
    table.fill("old");
    // True turns each backslash-n into LF CR; the key-name table below passes false and keeps it
    // as written.
    ParseTextTable(c.content, table.data(), kTextCount, true);
    for (int i = 0; i < kTextCount; ++i) {
      auto it = c.changed.find(i);
      EXPECT_EQ(table[i], it == c.changed.end() ? "old" : it->second) << c.label << ", entry " << i;
    }
  }
}

TEST(TextTable, KeyNamesKeepBackslashN) {
  std::array<std::string, kKeyNameCount> names;
  // 256 is outside the key-name table and is ignored.
  ParseTextTable("[255]Num\\n\n[256]x\n[13]Enter", names.data(), kKeyNameCount, false);
  EXPECT_EQ(names[255], "Num\\n");
  EXPECT_EQ(names[13], "Enter");
}

class TextFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saves the global text table, which the tests below overwrite.
    saved_ = texts;
    home_ = fs::current_path();
    // WritePak writes into the current folder, so each process works in its own temporary folder,
    // removed in TearDown.
    dir_ = fs::temp_directory_path() / ("vx4_texts_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    UnmountAll();
    SetLooseDataFolder("");
    auto source = [](const char* name, const std::string& text) {
      return TPakSource{name, std::vector<uint8_t>(text.begin(), text.end()), false};
    };
    std::string error;
    // The archive holds a comment line, a CR LF table, an overlay that names only entry 2, key
    // names with one number outside the table, and a line list mixing CR LF, LF and an empty line.
    ASSERT_TRUE(WritePak("data.pak",
                         {source("data\\global.td", "'global\r\n[1]one\r\n[2]two\\nlines\r\n"),
                          source("ui\\postfly\\help.td", "[2]help\n"),
                          source("data\\keynames.td", "[65]A\n[300]ignored\n"), source("ui\\lines.txt", "a\r\nb\n\nc")},
                         true, kDefaultPakKey, error))
        << error;
    ASSERT_TRUE(MountPak("data.pak", kDefaultPakKey));
    RegisterPakStreams();
  }
  void TearDown() override {
    texts = saved_;
    UnmountAll();
    SetLooseDataFolder("resources");
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  std::array<std::string, kTextCount> saved_;
  fs::path home_;
  fs::path dir_;
};

TEST_F(TextFilesTest, OverlaysAndRestoresTheGlobalTable) {
  texts.fill({});
  ASSERT_TRUE(LoadTexts("progress::pak::data\\global.td"));
  EXPECT_EQ(texts[1], "one");
  EXPECT_EQ(texts[2], "two\n\rlines");
  // Archive names match with forward slashes; the overlay changes entry 2 and leaves entry 1.
  ASSERT_TRUE(LoadTexts("progress::pak::ui/postfly/help.td"));
  EXPECT_EQ(texts[1], "one");
  EXPECT_EQ(texts[2], "help");
  // A missing file returns false and leaves the table as it was.
  EXPECT_FALSE(LoadTexts("progress::pak::ui/missing.td"));
  EXPECT_EQ(texts[2], "help");
  ASSERT_TRUE(LoadTexts("progress::pak::data\\global.td"));
  EXPECT_EQ(texts[2], "two\n\rlines");
}

TEST_F(TextFilesTest, ReadsLineListsAndKeyNames) {
  // Names match in any case; lines split on either ending and an empty line is kept.
  EXPECT_EQ(LoadTextLines("progress::pak::UI\\lines.txt"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_TRUE(LoadTextLines("progress::pak::ui\\none.txt").empty());

  std::array<std::string, kKeyNameCount> names;
  names.fill("stale");
  ASSERT_TRUE(LoadKeyNames("progress::pak::data/keynames.td", names));
  EXPECT_EQ(names[65], "A");
  // Key names replace the whole table, so an entry the file leaves out becomes empty rather than
  // keeping "stale".
  EXPECT_EQ(names[66], "");
  // A missing file returns false and leaves the earlier names.
  EXPECT_FALSE(LoadKeyNames("progress::pak::data/none.td", names));
  EXPECT_EQ(names[65], "A");
}

}  // namespace
