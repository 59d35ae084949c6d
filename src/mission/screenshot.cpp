/*
 * Finds the first unused numbered screenshot name by probing the file system, then grabs the whole
 * screen into a pixmap and writes it as a PNG under that name, logging the result either way.
 */
#include "mission/screenshot.h"

#include <filesystem>

#include "base/log.h"
#include "gfx/graphics.h"
#include "gfx/render.h"

namespace {
std::string NameFor(int n) { return "scrn" + std::to_string(n); }
}  // namespace

std::string NextScreenshotName(const std::string& folder) {
  namespace fs = std::filesystem;
  // An empty folder probes the working folder.
  const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
  std::error_code error;
  for (int n = 1;; ++n) {
    const std::string name = NameFor(n) + ".png";
    // A failed check counts as a free name. With scrn1.png and scrn2.png present, the result is
    // scrn3.png.
    if (!fs::exists(base / name, error)) return name;
  }
}

bool Screenshot() {
  const std::string name = NextScreenshotName();
  PixmapPtr screen = GrabPixmap(0, 0, kScreenWidth, kScreenHeight);
  if (!screen || !SavePixmapPng(*screen, name, 2)) {
    WriteLog("Screenshot could not be saved to: " + name);
    return false;
  }
  // Drops the four characters of ".png" from the logged name.
  WriteLog("Screenshot saved to: " + name.substr(0, name.size() - 4));
  return true;
}
