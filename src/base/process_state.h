#pragma once
// Process-wide state of the program body, shared by every screen.
#include <cstdint>
#include <string>

#include "gfx/render.h"

extern std::string ResourcePrefix;  // "progress::pak::"
extern std::string DataPrefix;      // "progress::pak::"

extern bool editorMode;
extern bool windowed;
// The player's choice on the options screen: play in a window (config.ini).
extern bool windowedSetting;
extern bool consoleEnabled;
extern bool unlockQuick;
extern bool musicMod;
extern bool campaignLog;
extern bool restartGraphics;
extern bool debugInfo;

extern uint8_t colorDepth;
extern uint8_t refreshRate;
extern int vsync;

extern int clickState;
extern int mouseX;
extern int mouseY;
extern int wheelDelta;

extern ImagePtr cursorImage;
extern ImagePtr targetCursorImage;
extern ImagePtr dotCursorImage;
extern ImagePtr arrowsImage;

// CRC-32 table (reflected polynomial 0xEDB88320).
extern uint32_t crcTable[256];
void BuildCrcTable();
