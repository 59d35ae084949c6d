#pragma once
// Plain records of a level file shared by the reader, the writer and the
// in-memory level.
#include <cstdint>
#include <string>

#include "base/point.h"

constexpr int kLevelWidth = 6144;  // world columns
constexpr int kLevelVersion = 12;  // the version written
constexpr int kBandTop = 450;      // the terrain band spans y 450..650
constexpr int kBandHeight = 200;
constexpr int kPlayfieldBottom = 650;
constexpr int kNoGroundY = 800;  // collision line value of a gap
constexpr uint8_t kDefaultWaterLevel = 20;

// The level's hangar stock.
struct THangarSettings {
  uint8_t noHangarOnStart = 0;
  uint8_t noHangarOnLand = 0;
  int32_t woodCrates = 0;
  int32_t reconDevices = 0;
  int32_t fuelCells = 0;
  int32_t bombs = 0;
  int32_t boxes23mm = 0;
  int32_t boxes762mm = 0;
  friend bool operator==(const THangarSettings&, const THangarSettings&) = default;
};

// A mission target as stored in the level file.
struct TTarget {
  uint8_t kind = 0;  // 0 n/a, 1 destroy, 2 defence, 3 recon, 4 supply, 5 without loss, 6 second airfield
  std::string description;
  int32_t startTime = 0;  // seconds
  int32_t endTime = 0;
  uint8_t group = 0;    // 0 none, 1..26 = A..Z
  uint8_t orGroup = 0;  // defence: alternative group
  int32_t count = 0;
  int32_t radius = 0;
  int32_t pointX = 0;
  int32_t pointY = 0;
  uint8_t outcome = 0;  // 0 fail, 1 success
  // Runtime fields: never stored, 0 after loading.
  uint8_t active = 0;     // the start time has passed
  int32_t state = 0;      // 0 open, 1 achieved, 2 failed; final once non-zero
  int32_t counter = 0;    // units destroyed or photographed, loads delivered
  int32_t orCounter = 0;  // defence: units of orGroup destroyed or departed
};

// Target kinds.
constexpr uint8_t kTargetNone = 0;  // never decided
constexpr uint8_t kTargetDestroy = 1;
constexpr uint8_t kTargetDefence = 2;
constexpr uint8_t kTargetRecon = 3;
constexpr uint8_t kTargetSupply = 4;
constexpr uint8_t kTargetWithoutLoss = 5;
constexpr uint8_t kTargetSecondAirfield = 6;
