#pragma once
// Numbered text tables (.td files) and whole-resource line lists.
#include <array>
#include <string>
#include <vector>

constexpr int kTextCount = 210;
constexpr int kKeyNameCount = 256;

// The process-wide table; every player-visible text is referred to by number.
extern std::array<std::string, kTextCount> texts;

// Overlays the entries of one .td file; false, changing nothing, when the
// resource does not exist.
bool LoadTexts(const std::string& path);
// Overlays entries onto any table of the given size (backslash-n turned into
// LF CR only when expandNewlines). Used by LoadTexts and the key names.
void ParseTextTable(const std::string& content, std::string* table, int tableSize, bool expandNewlines);
// All lines of a resource; empty when it does not exist.
std::vector<std::string> LoadTextLines(const std::string& path);
// The 256 key names from "data/keynames.td" (no backslash-n replacement).
bool LoadKeyNames(const std::string& path, std::array<std::string, kKeyNameCount>& out);
