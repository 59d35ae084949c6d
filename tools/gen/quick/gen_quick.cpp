// The quick missions from their readable table (data/quick/missions.txt):
//   vx4gen_quick QUICK_TABLE STAGES COMPOSED_FOLDER LEVEL_SOURCE_FOLDER RESOURCE_FOLDER
// writes the list "ui\quick\quick.txt" into the resource folder and, for
// every entry bound to a composed campaign level, the level source <kk>.txt
// into the level source folder (compiled afterwards by vx4gen_levels): the
// campaign level's source from COMPOSED_FOLDER under the entry's title and
// briefing. Entry k flies level <kk>.lvl, so a hand-made level must carry
// its entry's number; a campaign level must come from stage k or earlier,
// or the entry would open before the campaign reaches it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_table.h"

namespace {

constexpr int kEntries = 48;

struct TQuickEntry {
  int number = 0;
  std::string level;  // level name without ".lvl"
  std::string title;
  std::string description, recon;
  int line = 0;
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::string NumberedLevel(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

bool ReadQuickTable(const std::string& path, std::vector<TQuickEntry>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = Trim(raw);
    auto fail = [&](const std::string& why) {
      error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    const std::string key = colon == std::string::npos ? "" : line.substr(0, colon);
    if (key == "description" || key == "recon") {
      if (out.empty()) return fail(key + " before the first entry");
      std::string& field = key == "description" ? out.back().description : out.back().recon;
      if (!field.empty()) return fail("a second " + key);
      field = Trim(line.substr(colon + 1));
      if (field.empty()) return fail("an empty " + key);
      continue;
    }

    TQuickEntry e;
    e.line = number;
    std::istringstream cells(line);
    std::string cell[3];
    for (std::string& c : cell) {
      std::getline(cells, c, '|');
      c = Trim(c);
    }
    if (std::getline(cells, raw) || cell[2].empty()) return fail("expected NUMBER | LEVEL | TITLE");
    try {
      e.number = std::stoi(cell[0]);
    } catch (...) {
      return fail("bad entry number");
    }
    if (e.number != static_cast<int>(out.size()) + 1) return fail("entries must be numbered 1, 2, 3... in order");
    if (e.number > kEntries) return fail("more than " + std::to_string(kEntries) + " entries");
    e.level = cell[1];
    e.title = cell[2];
    out.push_back(e);
  }
  return true;
}

// The composed source with the entry's texts in place of the campaign's. The
// composed reconnaissance facts stay, after the entry's own note.
bool Rewrite(const TQuickEntry& e, const std::string& composed, std::string& source, std::string& error) {
  std::istringstream in(composed);
  std::ostringstream out;
  out << "# Quick mission " << e.number << ": the campaign level " << e.level
      << " under its own briefing, written by vx4gen_quick from data/quick/missions.txt.\n";
  std::string line;
  int replaced = 0;
  while (std::getline(in, line)) {
    if (line.rfind("# Stage ", 0) == 0) continue;  // the composer's header
    if (line.rfind("title:", 0) == 0) {
      out << "title: " << e.title << "\n";
      ++replaced;
    } else if (line.rfind("description:", 0) == 0) {
      out << "description: " << e.description << "\n";
      ++replaced;
    } else if (line.rfind("recon:", 0) == 0) {
      const std::string facts = Trim(line.substr(6));
      out << "recon: " << e.recon << (facts.empty() ? "" : "\\n" + facts) << "\n";
      ++replaced;
    } else {
      out << line << "\n";
    }
  }
  if (replaced != 3) {
    error = "the composed level " + e.level + " lacks its title, description or recon line";
    return false;
  }
  source = out.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: vx4gen_quick QUICK_TABLE STAGES COMPOSED_FOLDER LEVEL_SOURCE_FOLDER RESOURCE_FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  std::vector<TQuickEntry> entries;
  std::vector<TStageMission> missions;
  std::string error;
  if (!ReadQuickTable(argv[1], entries, error) || !ReadStageTable(argv[2], missions, error)) {
    std::fprintf(stderr, "vx4gen_quick: %s\n", error.c_str());
    return 1;
  }
  std::map<std::string, const TStageMission*> composed;
  for (const TStageMission& m : missions)
    if (m.terrain != "-") composed[m.level] = &m;

  fs::create_directories(argv[4]);
  std::string list;
  for (const TQuickEntry& e : entries) {
    auto fail = [&](const std::string& why) {
      std::fprintf(stderr, "vx4gen_quick: %s:%d: %s\n", argv[1], e.line, why.c_str());
      return 1;
    };
    list += e.title + "\n";
    if (e.level == NumberedLevel(e.number)) {
      if (!e.description.empty() || !e.recon.empty()) return fail("a hand-made level keeps its own texts");
      continue;
    }
    auto m = composed.find(e.level);
    if (m == composed.end())
      return fail("level " + e.level + " is neither " + NumberedLevel(e.number) +
                  " nor a composed level of the campaign");
    if (m->second->stage > e.number)
      return fail("level " + e.level + " belongs to stage " + std::to_string(m->second->stage) +
                  ": the entry would open before the campaign reaches it");
    if (e.description.empty() || e.recon.empty()) return fail("a campaign level needs a description and a recon");
    std::ifstream in(fs::path(argv[3]) / (e.level + ".txt"), std::ios::binary);
    if (!in) return fail("no composed source for " + e.level + " in " + argv[3]);
    std::string source;
    if (!Rewrite(e, std::string(std::istreambuf_iterator<char>(in), {}), source, error)) return fail(error);
    std::ofstream(fs::path(argv[4]) / (NumberedLevel(e.number) + ".txt"), std::ios::binary) << source;
  }
  const fs::path listFile = fs::path(argv[5]) / "ui" / "quick" / "quick.txt";
  fs::create_directories(listFile.parent_path());
  std::ofstream(listFile, std::ios::binary) << list;
  return 0;
}
