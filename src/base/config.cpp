// The video configuration file and the display probe used without it.
#include "base/config.h"

#include <cctype>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/stream.h"
#include "gfx/system.h"

namespace {

// Leading blanks, an optional sign and the digits that follow; anything
// else ends the number, and no digits at all read as 0. Wraps modulo 2^32.
int32_t LenientInt(const std::string& text) {
  // " -12x" gives -12, "+" or "abc" gives 0, and "4294967297" wraps to 1.
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + (text[i] - '0');
  // Negating in unsigned arithmetic avoids signed overflow, so "-2147483648" yields the smallest
  // int32_t.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void ProbeDisplay() {
  // Takes the first of 32, 24 and 16 bits that has a mode at the game's size. When none does,
  // colorDepth keeps its earlier value.
  for (int depth : {32, 24, 16}) {
    if (GraphicsModeExists(kScreenWidth, kScreenHeight, depth, 0)) {
      colorDepth = static_cast<uint8_t>(depth);
      break;
    }
  }
  // The highest rate among modes of that size and depth; with no such mode refreshRate becomes 0.
  int best = 0;
  for (int i = 0, n = CountGraphicsModes(); i < n; ++i) {
    TGraphicsMode mode = GetGraphicsMode(i);
    if (mode.width == kScreenWidth && mode.height == kScreenHeight && mode.depth == colorDepth && mode.hertz > best) {
      best = mode.hertz;
    }
  }
  refreshRate = static_cast<uint8_t>(best);
}

}  // namespace

bool ReadConfig(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string fault;
  // A missing file probes the display and returns true. An unreadable one is logged, probes the
  // display and returns false.
  switch (ReadWholeFile(path, bytes, fault)) {
    case TFileRead::Missing:
      ProbeDisplay();
      return true;
    case TFileRead::Unreadable:
      WriteLog("Configuration " + path + " cannot be read (" + fault + "); using the display's settings");
      ProbeDisplay();
      return false;
    case TFileRead::Ok:
      break;
  }
  TMemoryStream content(std::move(bytes));
  while (!content.Eof()) {
    std::string line = content.ReadLine();
    // Lines starting with an apostrophe are comments, like the header line WriteConfig writes.
    if (line.empty() || line[0] == '\'') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Keys are lowercased but not trimmed: "Color_Depth=32" matches, "color_depth =32" does not.
    // Unknown keys are ignored.
    std::string key = Lower(line.substr(0, eq));
    int32_t value = LenientInt(line.substr(eq + 1));
    if (key == "color_depth") {
      // Narrowed to 8 bits, so 288 would be stored as 32.
      colorDepth = static_cast<uint8_t>(value);
    } else if (key == "refresh_rate") {
      refreshRate = static_cast<uint8_t>(value);
    } else if (key == "vsink_on") {
      vsync = value;
    } else if (key == "windowed") {
      windowedSetting = value != 0;
    }
  }
  return true;
}

// Writes the same keys ReadConfig reads, so a written file reads back to the same settings. It
// returns false only when the file cannot be opened.
bool WriteConfig(const std::string& path) {
  auto file = TFileStream::Open(path, TFileStream::Mode::Write);
  if (!file) return false;
  file->WriteLine("'video config");
  file->WriteLine("color_depth=" + std::to_string(colorDepth));
  file->WriteLine("refresh_rate=" + std::to_string(refreshRate));
  file->WriteLine("vsink_on=" + std::to_string(vsync));
  file->WriteLine("windowed=" + std::to_string(windowedSetting ? 1 : 0));
  file->Close();
  return true;
}
