#pragma once
// The unit set: one entry per unit definition file, with its values and the
// function that draws its picture strip (summer or winter).
#include <functional>
#include <string>
#include <vector>

#include "world/unit_def_writer.h"

// What drawing a strip produced: its frame layout and the points that
// depend on the drawing (muzzles, contact points, anchor).
struct TDrawnStrip {
  int frameWidth = 0;
  int frameHeight = 0;
  int frameCount = 0;
  std::vector<TUnitPoint> points;
};

using TDrawUnit = std::function<TDrawnStrip(const std::string& root, const std::string& resourcePath, bool winter)>;

struct TUnitEntry {
  std::string name;  // file stem: units\<name>.obj, <name>.png and <name>_w.png
  TUnitDefFile def;  // frame layout, pictures and points are filled in from the drawing
  TDrawUnit draw;
};

// Entries by group, in catalogue order.
void AddAircraft(std::vector<TUnitEntry>& out);
void AddVehicles(std::vector<TUnitEntry>& out);
void AddGuns(std::vector<TUnitEntry>& out);
void AddShips(std::vector<TUnitEntry>& out);
void AddSoldiers(std::vector<TUnitEntry>& out);
void AddStructures(std::vector<TUnitEntry>& out);
void AddScenery(std::vector<TUnitEntry>& out);
