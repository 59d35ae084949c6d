// Draws every unit picture strip (summer and winter) and writes the unit
// definition files: vx4gen_units RESOURCE_FOLDER
// The names must match the list the build reads (VX4_UNIT_LIST), so the
// build knows every file this program writes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "paint.h"

namespace {

// Returns one name per line. A trailing '\r' is stripped, so a list saved with CRLF endings gives
// the same names. Empty lines and lines starting with '#' are skipped. If the file cannot be
// opened, the first getline fails and the result is empty.
std::vector<std::string> ReadUnitList(const std::string& path) {
  std::vector<std::string> names;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    names.push_back(line);
  }
  return names;
}

// Creates the parent folders before opening. The stream state after the write is the result, so a
// failed open or a failed write both return false.
bool WriteFile(const std::string& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Both seasons are drawn first. A single definition describes both pictures, so the winter strip
// must match the summer frame size and count. Only the summer strip's points are appended to the
// def's existing points; the winter points are dropped.
bool BuildUnit(const std::string& root, TUnitEntry& entry) {
  const std::string summer = entry.name + ".png";
  const std::string winter = entry.name + "_w.png";
  TDrawnStrip a = entry.draw(root, "units\\" + summer, false);
  TDrawnStrip b = entry.draw(root, "units\\" + winter, true);
  if (a.frameWidth != b.frameWidth || a.frameHeight != b.frameHeight || a.frameCount != b.frameCount) {
    std::fprintf(stderr, "%s: the winter strip has another layout\n", entry.name.c_str());
    return false;
  }
  TUnitDefFile& def = entry.def;
  def.frameCount = a.frameCount;
  def.frameWidth = a.frameWidth;
  def.frameHeight = a.frameHeight;
  def.summerPicture = summer;
  def.winterPicture = winter;
  def.points.insert(def.points.end(), a.points.begin(), a.points.end());
  std::vector<uint8_t> bytes;
  std::string error;
  if (!EncodeUnitDef(def, bytes, error)) {
    std::fprintf(stderr, "%s: %s\n", entry.name.c_str(), error.c_str());
    return false;
  }
  return WriteFile(ResourceFile(root, "units\\" + entry.name + ".obj"), bytes);
}

}  // namespace

// With only RESOURCE_FOLDER given, every entry is built after checking it against the list. Extra
// arguments restrict the build to those names and skip the list check.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vx4gen_units RESOURCE_FOLDER [NAME...]\n");
    return 2;
  }
  const std::string root = argv[1];
  std::vector<TUnitEntry> entries;
  AddAircraft(entries);
  AddVehicles(entries);
  AddGuns(entries);
  AddShips(entries);
  AddSoldiers(entries);
  AddStructures(entries);
  AddScenery(entries);

  // Only the named units (for looking at one picture while drawing it).
  std::set<std::string> only(argv + 2, argv + argc);
  // The size test catches duplicates that set equality alone would accept. For example, a list
  // naming "gtank" twice plus every other unit gives an equal set but one name too many.
  if (only.empty()) {
    std::vector<std::string> listed = ReadUnitList(VX4_UNIT_LIST);
    std::set<std::string> drawn;
    for (const TUnitEntry& e : entries) drawn.insert(e.name);
    if (std::set<std::string>(listed.begin(), listed.end()) != drawn || listed.size() != entries.size()) {
      std::fprintf(stderr, "the unit list %s does not name exactly the units drawn here\n", VX4_UNIT_LIST);
      return 1;
    }
  }
  // Entries are built in catalogue order. The first failure exits with 1, leaving files already
  // written in place. A requested name that matches no entry is silently ignored.
  for (TUnitEntry& e : entries) {
    if (!only.empty() && !only.count(e.name)) continue;
    if (!BuildUnit(root, e)) return 1;
  }
  return 0;
}
