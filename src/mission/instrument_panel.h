#pragma once
// The instrument panel below the playfield and the top bar above it: the
// aircraft's condition, throttle, switches, fuel, load and ammunition, the
// mission's counters and date, and its targets with their marks.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/render.h"
#include "mission/panel_readouts.h"

struct TLevel;

struct TPanelImages {
  ImagePtr damageImage, weaponImage, objectivesImage, instrumentsImage, mapImage, topBarImage;
  ImagePtr mapMarkerImage, fuelImage, lowFuelImage;
  ImagePtr throttleLowImage, throttleNormalImage, throttleHighImage;
  ImagePtr switchDownImage, switchUpImage;
  ImagePtr bombImage, shell23Image, shell762Image;
  ImagePtr hullRedImage, hullYellowImage, engine1RedImage, engine1YellowImage, engine2RedImage, engine2YellowImage;
  ImagePtr failedImage, doneImage;
  ImagePtr digitImages, percentImage;
};
// Loads every panel picture; a missing one stops the program.
TPanelImages LoadPanelImages();
// The resource paths LoadPanelImages reads: single pictures, and the strip
// of ten 8 x 12 digits.
std::vector<std::string> PanelImageFiles();
std::string PanelDigitsFile();

// What the panel shows of the player's aircraft.
struct TPanelAircraft {
  float x = 0, y = 0;  // screen position
  float vx = 0, vy = 0;
  float hull = 0, engine1 = 0, engine2 = 0;
  float hullFull = 1, engineFull = 1;  // HPP and HPE of the aircraft table
  float fuel = 0, fuelPerStep = 0;
  int throttle = 0;  // 0 low, 1 normal, 2 high
  bool engineRunning = false, gearDown = false;
  int bombs = 0, rounds23 = 0, rounds762 = 0;
  float homeAirfieldX = 0;  // world x of the home airfield
};

// Draws the panel and the top bar; `aircraft` null leaves out everything
// that shows the aircraft. Returns true while the low-fuel warning shows.
bool DrawInstrumentPanel(const TPanelImages& images, const TPanelAircraft* aircraft, const TLevel& level,
                         const std::string& dateText, TLowFuelWarning& lowFuel);

// The aiming line and cursor for the aircraft at (ax, ay).
void DrawAimMarker(float ax, float ay, bool hasAircraft);
