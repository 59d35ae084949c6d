/*
 * Defines the process-wide globals declared in the header with their start values, and fills the
 * CRC-32 lookup table when asked.
 */
#include "base/process_state.h"

std::string ResourcePrefix = "progress::pak::";
std::string DataPrefix = "progress::pak::";

bool editorMode = false;
bool windowed = false;
bool windowedSetting = false;
bool consoleEnabled = false;
bool unlockQuick = false;
bool musicMod = false;
bool campaignLog = true;
bool restartGraphics = true;
bool debugInfo = false;

uint8_t colorDepth = 32;
uint8_t refreshRate = 60;
int vsync = 1;

int clickState = 0;
int mouseX = 0;
int mouseY = 0;
int wheelDelta = 0;

ImagePtr cursorImage;
ImagePtr targetCursorImage;
ImagePtr dotCursorImage;
ImagePtr arrowsImage;

uint32_t crcTable[256];

// crcTable holds zeros until this has run; each entry is byte i after eight shift-and-xor rounds.
void BuildCrcTable() {
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    crcTable[i] = c;
  }
}
