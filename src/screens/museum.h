#pragma once
// The museum: a picture book of the game's units. Each line of the list
// file is one line of the list; unit lines carry a two-digit unit number in
// brackets that names the unit's photograph, side view and description.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMuseumLines = 50;

struct TMuseumList {
  std::vector<int32_t> unitIds;         // per line; -1 for headings and empty lines
  std::vector<std::string> unitTitles;  // per line
  std::string listText;                 // the list box's text
};

// At most the first 50 lines.
TMuseumList MakeMuseumList(const std::vector<std::string>& lines);

// The unit number as the file names carry it: "07" for 7.
std::string MuseumNumber(int32_t unitId);

// The museum screen; returns when OK is clicked.
void MuseumScreen();
