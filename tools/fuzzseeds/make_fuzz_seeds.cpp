// Writes a seed corpus for each fuzz target from the built data set, and a
// dictionary for each text format, so that a short fuzz run starts from
// inputs that already pass the first checks of every reader.
//
//   vx4fuzzseeds <resource folder> <output folder>
//
// <output>/<target>/ holds the seeds of fuzz_<target>; <output>/<target>.dict
// its dictionary. The seeds are the smallest files of each kind that reach
// the reader's branches, kept to a few dozen per target.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "gfx/render.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "res/pak.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const fs::path& path) {
  const Bytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void Write(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    std::exit(1);
  }
}

void Write(const fs::path& path, const std::string& text) { Write(path, Bytes(text.begin(), text.end())); }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Files under `root` with one of the extensions, smallest first.
std::vector<fs::path> FilesBySize(const fs::path& root, const std::set<std::string>& extensions) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && extensions.count(Lower(entry.path().extension().string())))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const auto sa = fs::file_size(a), sb = fs::file_size(b);
    return sa != sb ? sa < sb : a < b;
  });
  return files;
}

// The smallest `small` files and the largest `large` (the richest in records).
std::vector<fs::path> Pick(std::vector<fs::path> files, size_t small, size_t large) {
  if (files.size() <= small + large) return files;
  std::vector<fs::path> picked(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(small));
  picked.insert(picked.end(), files.end() - static_cast<std::ptrdiff_t>(large), files.end());
  return picked;
}

void CopySeeds(const std::vector<fs::path>& files, const fs::path& folder) {
  for (const fs::path& file : files) Write(folder / file.filename(), ReadBytes(file));
}

// libFuzzer's dictionary: one quoted token a line, bytes outside plain
// printable ASCII escaped.
void WriteDictionary(const fs::path& path, const std::set<std::string>& tokens) {
  std::string out;
  for (const std::string& token : tokens) {
    if (token.empty()) continue;
    out += '"';
    for (unsigned char c : token) {
      if (c == '"' || c == '\\' || c < 0x20 || c > 0x7E) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
      } else {
        out += static_cast<char>(c);
      }
    }
    out += "\"\n";
  }
  Write(path, out);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void ConfigSeeds(const fs::path& res, const fs::path& out) {
  const fs::path folder = out / "config";
  const std::vector<fs::path> inis = FilesBySize(res, {".ini"});
  CopySeeds(inis, folder);
  if (!WriteConfig((folder / "config.ini").string())) std::exit(1);
  std::set<std::string> keys = {"=", "'", "\r\n"};
  for (const fs::path& file : inis) {
    for (const std::string& line : Lines(ReadText(file))) {
      const size_t end = line.find_first_of("=\t ");
      if (end != std::string::npos && end > 0) keys.insert(line.substr(0, end));
    }
  }
  for (const std::string& line : Lines(ReadText(folder / "config.ini")))
    if (line.find('=') != std::string::npos) keys.insert(line.substr(0, line.find('=') + 1));
  WriteDictionary(out / "config.dict", keys);
}

void FontSeeds(const fs::path& res, const fs::path& out) {
  for (const fs::path& font : FilesBySize(res, {".fon"})) {
    fs::path picture = font;
    picture.replace_extension(".png");
    PixmapPtr pixmap = LoadPixmap(picture.string());
    if (!pixmap) continue;
    // The target reads the picture's width from the first two bytes.
    Bytes seed = {static_cast<uint8_t>(pixmap->width & 0xFF), static_cast<uint8_t>((pixmap->width >> 8) & 0x0F)};
    const Bytes bytes = ReadBytes(font);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    Write(out / "font" / font.filename(), seed);
  }
}

void MarkupSeeds(const fs::path& res, const fs::path& out) {
  // Every text line that uses tags, and a few that do not; the target takes
  // a mode byte and a width byte first.
  int plain = 0, number = 0;
  for (const fs::path& table : FilesBySize(res, {".td"})) {
    for (const std::string& line : Lines(ReadText(table))) {
      const size_t close = line.find(']');
      if (close == std::string::npos) continue;
      const std::string text = line.substr(close + 1);
      const bool tagged = text.find('<') != std::string::npos;
      if (!tagged && (text.size() < 12 || ++plain > 6)) continue;
      std::string seed;
      seed += static_cast<char>(number % 8);
      seed += static_cast<char>(60 + 7 * (number % 20));
      seed += text;
      Write(out / "markup" / ("line" + std::to_string(number++)), seed);
    }
  }
  WriteDictionary(out / "markup.dict",
                  {"<color=", "<color=255,255,255>", "<img=", "<reset>", "<left>", "<center>", ">", "\n", " "});
}

// A whole level takes a full terrain build per run, so a 20 s run gets only
// a few hundred through. The two smallest go in whole, and cuts of them at
// growing lengths: those fail fast, each deeper in the file than the last.
void LevelSeeds(const fs::path& res, const fs::path& out) {
  const std::vector<fs::path> levels = Pick(FilesBySize(res, {".lvl"}), 2, 0);
  CopySeeds(levels, out / "level");
  for (const fs::path& level : levels) {
    const Bytes bytes = ReadBytes(level);
    for (size_t cut = 64; cut < bytes.size(); cut *= 2) {
      Write(out / "level" / (level.stem().string() + "_cut" + std::to_string(cut)),
            Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    }
  }
}

// A mission flies a few hundred steps per input, so only a few whole levels
// seed it; the dictionary holds the unit names a record refers to and the
// 32-bit extremes a damaged value takes.
void MissionSeeds(const fs::path& res, const fs::path& out) {
  CopySeeds(Pick(FilesBySize(res, {".lvl"}), 3, 1), out / "mission");
  std::set<std::string> tokens = {std::string("\xFF\xFF\xFF\x7F", 4), std::string("\x00\x00\x00\x80", 4),
                                  std::string("\xFF\xFF\xFF\xFF", 4), std::string("\x00\x18\x00\x00", 4)};
  for (const fs::path& def : FilesBySize(res / "units", {".obj"}))
    tokens.insert(def.filename().string() + std::string(1, '\0'));
  WriteDictionary(out / "mission.dict", tokens);
}

void PakSeeds(const fs::path& res, const fs::path& out) {
  std::vector<TPakSource> small;
  for (const fs::path& file : FilesBySize(res, {".td", ".cfg", ".ini", ".pls", ".wav"})) {
    if (small.size() == 4) break;
    std::string name = fs::relative(file, res).string();
    std::replace(name.begin(), name.end(), '/', '\\');
    small.push_back({name, ReadBytes(file), false});
  }
  std::vector<TPakSource> whole = small;
  for (TPakSource& source : whole) source.wholeFile = true;
  // The same name twice: the later record wins.
  std::vector<TPakSource> repeated = small;
  if (!repeated.empty()) repeated.push_back({repeated.front().name, {'x'}, false});
  std::string error;
  fs::create_directories(out / "pak");
  const struct {
    const char* name;
    const std::vector<TPakSource>& files;
    bool scrambled;
  } archives[] = {{"scrambled.pak", small, true},
                  {"plain.pak", small, false},
                  {"whole.pak", whole, true},
                  {"repeated.pak", repeated, true},
                  {"empty.pak", {}, true}};
  for (const auto& archive : archives) {
    if (!WritePak((out / "pak" / archive.name).string(), archive.files, archive.scrambled, kDefaultPakKey, error)) {
      std::fprintf(stderr, "cannot write seed archive: %s\n", error.c_str());
      std::exit(1);
    }
  }
}

void ScriptSeeds(const fs::path& out) {
  // Every command the harness knows, as the end-to-end tests write them.
  const std::map<std::string, std::string> scripts = {
      {"login", "5 click 356 286\n10 click 297 349\n15 click 528 349\n25 mouse 500 400\n30 shot before.png\n"},
      {"keys", "1 key 32 down\n2 key 32 up\n3 tap 27\n4 tap 13\n"},
      {"mouse", "1 button 1 down\n2 button 1 up\n3 button 3 down\n4 wheel -120\n5 mouse -5 9000\n"},
      {"text", "1 text Pilot #1\r\n2 text \n9 quit\n"},
      {"faults", "x tap 1\n2 nothing\n3 tap 300\n# a comment\n\n"},
  };
  for (const auto& [name, text] : scripts) Write(out / "script" / name, text);
  WriteDictionary(out / "script.dict", {"key ", "tap ", "mouse ", "click ", "button ", "wheel ", "shot ", "quit",
                                        "text ", " up", " down", "#", "\n"});
}

void SoundSeeds(const fs::path& res, const fs::path& out) {
  CopySeeds(Pick(FilesBySize(res, {".wav"}), 6, 0), out / "sound");
  for (const fs::path& ogg : FilesBySize(res, {".ogg"}))
    if (fs::file_size(ogg) < 256 * 1024) CopySeeds({ogg}, out / "sound");
}

void SoundConfigSeeds(const fs::path& res, const fs::path& out) {
  const std::vector<fs::path> configs = FilesBySize(res, {".cfg"});
  CopySeeds(configs, out / "sound_config");
  std::set<std::string> tokens = {"|", "#", ".wav", ".ogg", "sounds/", "sounds\\", "|1|1|0", "|1|1|1", "\r\n"};
  for (const fs::path& config : configs)
    for (const std::string& line : Lines(ReadText(config)))
      if (line.find('|') != std::string::npos) tokens.insert(line.substr(0, line.find('|') + 1));
  WriteDictionary(out / "sound_config.dict", tokens);
}

void TextSeeds(const fs::path& res, const fs::path& out) {
  CopySeeds(FilesBySize(res, {".td"}), out / "texts");
  WriteDictionary(out / "texts.dict", {"[", "]", "[0]", "[ 4]", "\r\n", "\n"});
}

void PriceSeeds(const fs::path& res, const fs::path& out) {
  CopySeeds({res / "data" / "prices.ini"}, out / "prices");
  // Finds kept: values far beyond any integer a price or a raise becomes.
  Write(out / "prices" / "mods_beyond_integers", std::string("section=mods\r\n17=,3e18\r\n"));
  Write(out / "prices" / "mods_scaled_beyond_integers", std::string("section=mods\r\n17=FQ,3.3e18\r\n"));
  WriteDictionary(out / "prices.dict", {"section=price", "section=dependences", "section=mods", "wp", "mp", "up", ",",
                                        "=", "SVX4", "WB", "WLD", "FQ", "HPE", "\r\n", "'"});
}

void UserSeeds(const fs::path& out) {
  std::vector<UserPtr> users;
  Write(out / "users" / "none", EncodeUsers(users));
  users.push_back(CreateUser());
  Write(out / "users" / "new", EncodeUsers(users));
  UserPtr pilot = CreateUser();
  pilot->name = "Pilot <color=255,0,0>Two";
  users.push_back(pilot);
  Write(out / "users" / "two", EncodeUsers(users));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vx4fuzzseeds <resource folder> <output folder>\n");
    return 2;
  }
  const fs::path res = argv[1];
  const fs::path out = argv[2];
  fs::remove_all(out);
  ConfigSeeds(res, out);
  FontSeeds(res, out);
  LevelSeeds(res, out);
  MarkupSeeds(res, out);
  MissionSeeds(res, out);
  PakSeeds(res, out);
  PriceSeeds(res, out);
  CopySeeds(Pick(FilesBySize(res, {".png", ".jpg"}), 10, 0), out / "picture");
  ScriptSeeds(out);
  SoundSeeds(res, out);
  SoundConfigSeeds(res, out);
  TextSeeds(res, out);
  CopySeeds(Pick(FilesBySize(res, {".obj"}), 14, 4), out / "unitdef");
  UserSeeds(out);
  return 0;
}
