#pragma once
// Plain records shared by the unit definition reader and writer.
#include <cstdint>
#include <string>

// A named frame range of a picture strip.
struct TAnimItem {
  std::string name;
  int32_t firstFrame = 0;
  int32_t lastFrame = 0;
};

// A named point of a definition. In a file: pixels in the frame. In a loaded
// definition: relative to the image handle.
struct TUnitPoint {
  std::string name;
  int32_t x = 0;
  int32_t y = 0;
  int32_t arcFrom = 0;  // degrees; stored from file version 7 on
  int32_t arcTo = 0;
};
