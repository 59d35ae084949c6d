// Archives: format, scrambling, lookup precedence, the loose data folder,
// the shared buffer and the refusal of damaged archives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/log.h"
#include "res/pak.h"
#include "res/progress.h"

namespace fs = std::filesystem;

namespace {

// The default key as little-endian bytes, written out so a byte-order slip
// in the scrambler cannot cancel itself out.
constexpr uint8_t kKeyBytes[4] = {0xA5, 0x29, 0x6E, 0x3C};

using Bytes = std::vector<uint8_t>;

// The bytes of s, including embedded nulls when s was built with an explicit length.
Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

void PutLE32(Bytes& out, int32_t v) {
  // The cast to unsigned keeps the bit pattern of negative values, such as the size -1 in the
  // damaged-archive cases.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void XorKey(Bytes& bytes, size_t begin, size_t count) {
  // XORs in place, restarting the key from its first byte at begin, so a directory starting
  // mid-word is still keyed from its own start; running it twice restores the bytes.
  for (size_t i = 0; i < count; ++i) bytes[begin + i] ^= kKeyBytes[i % 4];
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  // A bare file name has an empty parent path, so the current folder stands in for it.
  fs::create_directories(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class PakTest : public ::testing::Test {
 protected:
  // Each test runs in its own temp folder named after the process and the test, so archives are
  // written and mounted by relative name; UnmountAll on both sides keeps mounts from leaking
  // between tests, and the loose folder is reset because some tests change it.
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("vx4_pak_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    UnmountAll();
    SetLooseDataFolder("resources");
  }
  void TearDown() override {
    UnmountAll();
    fs::current_path(home_);
    fs::remove_all(dir_);
  }

  // No entry asks for whole-file scrambling; an ASSERT inside this helper only returns from Pack,
  // so the failure is reported but the calling test carries on.
  static void Pack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                   bool scrambled = true) {
    std::vector<TPakSource> sources;
    for (const auto& [name, text] : files) sources.push_back({name, B(text), false});
    std::string error;
    ASSERT_TRUE(WritePak(path, sources, scrambled, kDefaultPakKey, error)) << error;
  }

  // The stream is used without a null check, so only names expected to exist are passed.
  static std::string Read(const std::string& name) { return OpenPakFile(name)->ReadAll(); }

  fs::path home_;
  fs::path dir_;
};

TEST_F(PakTest, HandBuiltArchivesAreRead) {
  // Plain: a carriage return inside a name is skipped.
  Bytes plain = {'x', 'y', 'z', 0};
  for (char c : std::string("hello")) plain.push_back(static_cast<uint8_t>(c));
  // plainDir is the zero-based start of the directory; the pointer written last stores it plus
  // one.
  const int32_t plainDir = static_cast<int32_t>(plain.size());
  // A name runs to its newline, and the carriage return inside it is dropped, giving Dir\Hi.txt.
  for (char c : std::string("Dir\\Hi.\rtxt\n")) plain.push_back(static_cast<uint8_t>(c));
  // Offset 5 is one-based and points at the first body byte after the four-byte header; the next
  // word is the size, 5.
  PutLE32(plain, 5);
  PutLE32(plain, 5);
  // Each record ends with its whole-file flag byte, here 0.
  plain.push_back(0);
  PutLE32(plain, plainDir + 1);
  WriteFile("plain.pak", plain);

  // Scrambled: a 10-byte file with its first two words scrambled, and a
  // directory padded to whole words with a carriage return.
  Bytes scrambled = {'P', 'A', 'K', 7};
  for (char c : std::string("abcdefghij")) scrambled.push_back(static_cast<uint8_t>(c));
  // A file that is not whole-file has only its first two words scrambled, so 8 of the 10 bytes are
  // XORed and "ij" stays plain.
  XorKey(scrambled, 4, 8);
  const size_t dirStart = scrambled.size();
  // Name, two words and the flag come to 12 bytes, a whole number of words, and the whole
  // directory is scrambled from its own start.
  for (char c : std::string("a\r\n")) scrambled.push_back(static_cast<uint8_t>(c));
  PutLE32(scrambled, 5);
  PutLE32(scrambled, 10);
  scrambled.push_back(0);
  XorKey(scrambled, dirStart, scrambled.size() - dirStart);
  // The pointer after the directory stays plain.
  PutLE32(scrambled, static_cast<int32_t>(dirStart) + 1);
  WriteFile("scrambled.pak", scrambled);

  ASSERT_TRUE(MountPak("plain.pak", kDefaultPakKey));
  ASSERT_TRUE(MountPak("scrambled.pak", kDefaultPakKey));
  EXPECT_EQ(Read("dir/hi.txt"), "hello");
  EXPECT_EQ(Read("A"), "abcdefghij");
  // Each archive keeps its own scramble flag.
  std::vector<TPakEntry> entries = PakEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a");
  EXPECT_TRUE(entries[0].scrambled);
  EXPECT_EQ(entries[1].name, "Dir\\Hi.txt");
  EXPECT_FALSE(entries[1].scrambled);
}

TEST_F(PakTest, NamesIgnoreCaseAndSeparator) {
  Pack("data.pak", {{"UI\\Main\\Main.png", "picture"}});
  ASSERT_TRUE(MountPak("data.pak", kDefaultPakKey));
  EXPECT_EQ(NormalizePakName("UI/Main/Main.png"), "ui\\main\\main.png");
  for (const char* name : {"UI/Main/Main.png", "ui\\main\\main.png", "ui/main/main.png"}) {
    EXPECT_EQ(Read(name), "picture") << name;
  }
  // The progress::pak:: prefix is stripped and the rest is normalized the same way.
  EXPECT_TRUE(ResourceExists("progress::pak::ui/MAIN/main.png"));
  EXPECT_FALSE(PakFileExists(""));
  // A folder prefix of a stored name is not itself a file.
  EXPECT_FALSE(PakFileExists("ui\\main"));
}

TEST_F(PakTest, ScramblingCoversTheFirstWordsOrTheWholeFile) {
  struct Case {
    std::string name;
    size_t size;
    bool wholeFile;
    size_t scrambledBytes;  // as the format defines it, not as the writer does
  };
  // For these cases the format scrambles: 10 bytes gives 8, 3 bytes (no whole word) gives 0, 100
  // bytes stops at 64, and the whole-file 102 bytes gives its 100 bytes of whole words, leaving
  // the last 2 plain.
  const Case cases[] = {
      {"ten.bin", 10, false, 8},     {"three.bin", 3, false, 0}, {"long.bin", 100, false, 64},
      {"whole.bin", 102, true, 100}, {"empty.bin", 0, false, 0},
  };
  std::vector<TPakSource> sources;
  for (const Case& c : cases) {
    Bytes bytes(c.size);
    // The pattern varies with index and size, so a misplaced or wrongly scrambled byte shows up.
    for (size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + c.size);
    sources.push_back({c.name, bytes, c.wholeFile});
  }
  std::string error;
  ASSERT_TRUE(WritePak("data.pak", sources, true, kDefaultPakKey, error)) << error;
  ASSERT_TRUE(MountPak("data.pak", kDefaultPakKey));

  const Bytes raw = ReadFile("data.pak");
  // The fourth header byte is the archive's scramble flag.
  EXPECT_NE(raw[3], 0);
  std::vector<TPakEntry> records;
  ASSERT_TRUE(ReadPakDirectory("data.pak", kDefaultPakKey, records, error)) << error;
  ASSERT_EQ(records.size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const Bytes& plain = sources[k].bytes;
    EXPECT_EQ(records[k].name, c.name);
    EXPECT_EQ(records[k].wholeFile, c.wholeFile ? 1 : 0);
    // Offsets are one-based, so one is subtracted to index the raw file.
    Bytes stored(raw.begin() + records[k].offset - 1, raw.begin() + records[k].offset - 1 + c.size);
    Bytes expected = plain;
    // The expected stored bytes come from the test's own key bytes, not from the writer.
    XorKey(expected, 0, c.scrambledBytes);
    EXPECT_EQ(stored, expected) << c.name;
    std::string opened = Read(c.name);
    EXPECT_EQ(Bytes(opened.begin(), opened.end()), plain) << c.name;
  }
  // The directory is scrambled too: no name appears in the clear.
  EXPECT_EQ(std::search(raw.begin(), raw.end(), cases[0].name.begin(), cases[0].name.end()), raw.end());
}

TEST_F(PakTest, LaterArchivesAndLaterRecordsWin) {
  // Within one archive, the later of the two twice.txt records wins.
  Pack("data.pak", {{"only_data.txt", "data"}, {"dl.txt", "data"}, {"twice.txt", "first"}, {"twice.txt", "second"}});
  Pack("local.pak", {{"dl.txt", "local"}, {"lp.txt", "local"}});
  Pack("patch01.pak", {{"lp.txt", "patch01"}, {"p17.txt", "patch01"}});
  Pack("patch07.pak", {{"P17.TXT", "patch07"}});
  Pack("patchx.pak", {{"x.txt", "never mounted"}});
  Pack("patch7.pak", {{"y.txt", "never mounted"}});
  // Start-up must mount data.pak, then local.pak, then the patch archives, each later one winning
  // (patch07 over patch01); patchx.pak and patch7.pak must not be mounted at all.
  ASSERT_TRUE(MountGameArchives());
  const std::map<std::string, std::string> expected = {
      {"only_data.txt", "data"}, {"dl.txt", "local"},     {"lp.txt", "patch01"},
      {"p17.txt", "patch07"},    {"twice.txt", "second"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(Read(name), text) << name;
  EXPECT_FALSE(PakFileExists("x.txt"));
  EXPECT_FALSE(PakFileExists("y.txt"));
  // PakEntries starts with the archive mounted last.
  EXPECT_EQ(PakEntries().front().pakPath, "patch07.pak");
}

// Every archive the start-up mounts is found in any letter case.
TEST_F(PakTest, StartUpArchivesMatchAnyCase) {
  Pack("DATA.Pak", {{"a.txt", "data"}, {"b.txt", "data"}, {"c.txt", "data"}});
  Pack("Local.PAK", {{"b.txt", "local"}, {"c.txt", "local"}});
  Pack("Mod01.PAK", {{"c.txt", "mod"}});
  // FindArchive returns the name as it is spelled on disk.
  ASSERT_EQ(FindArchive("data.pak"), "DATA.Pak");
  ASSERT_TRUE(MountGameArchives());
  EXPECT_EQ(Read("a.txt"), "data");
  EXPECT_EQ(Read("b.txt"), "local");
  EXPECT_EQ(Read("c.txt"), "mod");
}

TEST_F(PakTest, MissingDataPakFailsStartUp) {
  // A folder called data.pak is not an archive, so it is not found and start-up fails.
  fs::create_directory("data.pak");
  EXPECT_EQ(FindArchive("data.pak"), "");
  EXPECT_FALSE(MountGameArchives());
}

// A directory padded after its last record (ragged or to a whole word) keeps
// every whole record; the padding costs one log line, not the archive.
TEST_F(PakTest, PaddedDirectoryKeepsItsWholeRecords) {
  ASSERT_TRUE(OpenLog("vx4.log"));
  for (bool scrambled : {true, false}) {
    for (size_t pad = 1; pad <= 3; ++pad) {
      const std::string name = "mod0" + std::to_string(pad) + (scrambled ? "s" : "p") + ".pak";
      SCOPED_TRACE(name);
      Pack(name, {{"first.txt", "one"}, {"second.txt", "two"}}, scrambled);
      // Move the pointer behind the padding bytes, then scramble the
      // padding the way a packer scrambles the whole directory.
      Bytes raw = ReadFile(name);
      // Reads back the little-endian pointer and makes it zero-based.
      const int32_t dirStart = static_cast<int32_t>(raw[raw.size() - 4] | raw[raw.size() - 3] << 8 |
                                                    raw[raw.size() - 2] << 16 | raw[raw.size() - 1] << 24) -
                               1;
      // Drops the pointer so the padding goes between the directory and the new pointer.
      raw.resize(raw.size() - 4);
      const size_t padAt = raw.size();
      for (size_t i = 0; i < pad; ++i) raw.push_back(0);
      if (scrambled) {
        // Whole words of the padding are scrambled, counted from the directory's start.
        for (size_t i = padAt; i < raw.size(); ++i) {
          const size_t inDir = i - static_cast<size_t>(dirStart);
          // A padding byte is scrambled only when its whole four-byte word, counted from the
          // directory start, fits inside the padded directory: in a 41-byte directory, byte 39
          // ends the word 36..39 and is scrambled, while byte 40 is not.
          if (inDir / 4 * 4 + 4 <= raw.size() - static_cast<size_t>(dirStart)) raw[i] ^= kKeyBytes[inDir % 4];
        }
      }
      PutLE32(raw, dirStart + 1);
      WriteFile(name, raw);

      // Each archive is mounted alone, so the count of two entries belongs to it only.
      UnmountAll();
      ASSERT_TRUE(MountPak(name, kDefaultPakKey));
      EXPECT_EQ(Read("first.txt"), "one");
      EXPECT_EQ(Read("second.txt"), "two");
      EXPECT_EQ(PakEntries().size(), 2u);
    }
  }
  CloseLog();
  const Bytes log = ReadFile("vx4.log");
  const std::string logText(log.begin(), log.end());
  // For two bytes of padding in the scrambled archive, the reader must report exactly those 2
  // bytes; the count below expects the version line plus one line for each of the six archives.
  EXPECT_NE(logText.find("Archive mod02s.pak: the last 2 byte(s) of its directory hold no whole record"),
            std::string::npos)
      << logText;
  // The version line, then one line for each padded archive.
  EXPECT_EQ(std::count(logText.begin(), logText.end(), '\n'), 7);
}

TEST_F(PakTest, OpensShareOneBuffer) {
  Pack("data.pak", {{"a.txt", "first file"}, {"b.txt", "second"}});
  ASSERT_TRUE(MountPak("data.pak", kDefaultPakKey));
  // OpenPakFile returns the same stream object every time, rewound onto the newly opened file, so
  // an earlier handle now reads the second file: one file has to be finished before the next is
  // opened.
  StreamPtr first = OpenPakFile("a.txt");
  EXPECT_EQ(first->ReadByte(), 'f');
  StreamPtr second = OpenPakFile("b.txt");
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->Pos(), 0);
  EXPECT_EQ(first->ReadAll(), "second");
}

TEST_F(PakTest, ListsAFolderOnceNewestFirst) {
  // The loose folder is switched off so only the archives are listed.
  SetLooseDataFolder("");
  Pack("one.pak", {{"ui\\a.png", "1"}, {"UI\\b.png", "1"}, {"ui\\sub\\c.png", "1"}, {"top.txt", "1"}});
  Pack("two.pak", {{"ui\\A.PNG", "2"}, {"Ui/d.png", "2"}});
  ASSERT_TRUE(MountPak("one.pak", kDefaultPakKey));
  ASSERT_TRUE(MountPak("two.pak", kDefaultPakKey));
  const std::vector<std::string> ui = {"d.png", "A.PNG", "b.png"};
  // Only direct children are listed, once per name ignoring case, with later archives and later
  // records first; two.pak's A.PNG hides one.pak's a.png and keeps its stored spelling.
  EXPECT_EQ(ListPakDir("UI"), ui);
  EXPECT_EQ(ListPakDir("ui\\"), ui);
  EXPECT_EQ(ListPakDir("ui/SUB"), std::vector<std::string>{"c.png"});
  // An empty folder name lists the names at the top level.
  EXPECT_EQ(ListPakDir(""), std::vector<std::string>{"top.txt"});
  EXPECT_TRUE(ListPakDir("nothing").empty());
}

TEST_F(PakTest, LooseFolderBacksTheArchives) {
  Pack("data.pak", {{"ui\\shared.txt", "archive"}, {"ui\\packed.txt", "archive"}});
  WriteFile("resources/UI/Extra/Pic.PNG", B("loose picture"));
  WriteFile("resources/UI/Shared.txt", B("loose"));
  WriteFile("resources/UI/Only.txt", B("loose only"));
  WriteFile("outside.txt", B("not a resource"));
  ASSERT_TRUE(MountGameArchives());

  EXPECT_EQ(Read("ui/extra/pic.png"), "loose picture");
  // When the same name is in an archive and in the loose folder, the archive wins.
  EXPECT_EQ(Read("UI\\SHARED.TXT"), "archive");
  EXPECT_TRUE(PakFileExists("ui\\only.txt"));
  EXPECT_TRUE(ResourceExists("progress::pak::UI/Extra/pic.png"));
  EXPECT_FALSE(PakFileExists("ui\\extra"));  // a folder is not a file
  // A .. path must not reach outside the loose folder.
  EXPECT_FALSE(PakFileExists("..\\outside.txt"));
  EXPECT_FALSE(PakFileExists("ui\\missing.txt"));
  // Archive names come first, then loose names not already listed, in their on-disk spelling;
  // Shared.txt appears only once.
  const std::vector<std::string> listed = {"packed.txt", "shared.txt", "Only.txt"};
  EXPECT_EQ(ListPakDir("ui"), listed);

  SetLooseDataFolder("");
  // Clearing the loose folder takes loose-only files out of lookup.
  EXPECT_FALSE(PakFileExists("ui\\only.txt"));
  SetLooseDataFolder("resources");
}

TEST_F(PakTest, DamagedArchivesAreRefused) {
  // Builds the header with the given scramble flag, then body, directory and a one-based pointer;
  // pointerDelta pushes the pointer out of range.
  auto archive = [](bool scrambled, const Bytes& body, const Bytes& dir, int32_t pointerDelta = 0) {
    Bytes out = {'P', 'A', 'K', static_cast<uint8_t>(scrambled)};
    out.insert(out.end(), body.begin(), body.end());
    const int32_t start = static_cast<int32_t>(out.size());
    out.insert(out.end(), dir.begin(), dir.end());
    PutLE32(out, start + 1 + pointerDelta);
    return out;
  };
  auto record = [](const std::string& name, int32_t offset, int32_t size) {
    Bytes out = B(name + "\n");
    PutLE32(out, offset);
    PutLE32(out, size);
    out.push_back(0);
    return out;
  };
  // A record cut off after its offset word, with no size word or flag.
  Bytes truncatedRecord = B("a\n");
  PutLE32(truncatedRecord, 5);
  // Seven bytes cannot hold the four-byte header plus the four-byte pointer.
  Bytes sevenBytes = B(std::string("PAK\0abc", 7));

  // Each case breaks one rule: the pointer past the end or at zero (7 + 1 - 8), a scrambled
  // directory of 5 bytes holding no whole record, a cut record, a name with no newline, a size
  // past the file or negative, and offset 0 where offsets are one-based.
  const std::pair<const char*, Bytes> cases[] = {
      {"short.pak", sevenBytes},
      {"pointer_past_end.pak", archive(false, B("abc"), record("a", 5, 3), 1000)},
      {"pointer_zero.pak", archive(false, B("abc"), {}, -8)},
      {"ragged.pak", archive(true, B("abc"), B("12345"))},
      {"record_cut.pak", archive(false, B("abc"), truncatedRecord)},
      {"name_unended.pak", archive(false, B("abc"), B("abc"))},
      {"past_file.pak", archive(false, B("abc"), record("a", 5, 1000))},
      {"negative_size.pak", archive(false, B("abc"), record("a", 5, -1))},
      {"offset_zero.pak", archive(false, B("abc"), record("a", 0, 2))},
      {"one_bad_of_two.pak",
       [&] {
         // One bad record must refuse the whole archive, so the good one is not found afterwards.
         Bytes dir = record("good", 5, 3);
         Bytes bad = record("bad", 2, 100);
         dir.insert(dir.end(), bad.begin(), bad.end());
         return archive(false, B("abc"), dir);
       }()},
  };
  ASSERT_TRUE(OpenLog("vx4.log"));
  for (const auto& [name, bytes] : cases) {
    WriteFile(name, bytes);
    EXPECT_FALSE(MountPak(name, kDefaultPakKey)) << name;
    std::vector<TPakEntry> records;
    std::string error;
    // The directory reader must fail too, and give a reason for every case.
    EXPECT_FALSE(ReadPakDirectory(name, kDefaultPakKey, records, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_FALSE(MountPak("missing.pak", kDefaultPakKey));
  fs::create_directory("folder.pak");
  EXPECT_FALSE(MountPak("folder.pak", kDefaultPakKey));
  CloseLog();
  EXPECT_TRUE(PakEntries().empty());
  EXPECT_FALSE(PakFileExists("good"));

  const Bytes log = ReadFile("vx4.log");
  const std::string logText(log.begin(), log.end());
  // Every refused archive must be named in the log.
  for (const auto& [name, bytes] : cases) EXPECT_NE(logText.find(name), std::string::npos) << name;
  EXPECT_NE(logText.find("missing.pak"), std::string::npos);
}

TEST_F(PakTest, StreamProtocolsReachTheArchives) {
  Pack("data.pak", {{"data\\x.txt", "inside"}});
  WriteFile("plain.txt", B("on disk"));
  ASSERT_TRUE(MountPak("data.pak", kDefaultPakKey));
  // The prefixes match in any letter case: progress, Progress and PAKfile are all accepted below.
  RegisterPakStreams();

  // progress::pak:: reads from the archives through a TProgressStream.
  StreamPtr counted = OpenStream("progress::pak::data/x.txt");
  ASSERT_NE(counted, nullptr);
  EXPECT_NE(dynamic_cast<TProgressStream*>(counted.get()), nullptr);
  EXPECT_EQ(counted->ReadAll(), "inside");
  StreamPtr direct = OpenStream("PAKfile::data\\x.txt");
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->ReadAll(), "inside");
  // progress:: without pak:: reads the file from disk.
  StreamPtr disk = OpenStream("Progress::plain.txt");
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->ReadAll(), "on disk");
  EXPECT_EQ(OpenStream("progress::no_such_file.txt"), nullptr);
  // An unknown prefix gives null rather than falling back to a disk read.
  EXPECT_EQ(OpenStream("pa::data\\x.txt"), nullptr);
}

}  // namespace
