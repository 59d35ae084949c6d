/*
 * Plays the logo pictures listed in logos.ini before anyone has logged in. Each line is parsed
 * into a picture name and a time in milliseconds. Each picture is drawn at a grey level following
 * half a sine over its time, so it fades in and then out. A click in the first half moves the
 * start so the fade continues downward from the brightness reached. Scripted runs skip the
 * sequence unless VX4_LOGOS is 1.
 */
#include "screens/logos.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"

std::optional<TLogoLine> ParseLogoLine(const std::string& line) {
  const size_t bar = line.find('|');
  if (line.empty() || bar == std::string::npos) return std::nullopt;
  // Text after the bar that is not a number reads as 0.
  const double seconds = std::strtod(line.c_str() + bar + 1, nullptr);
  const double ms = std::trunc(seconds * 1000);
  // !(ms > 0) also catches negative times and NaN. A zero duration makes the picture's loop run no
  // frames.
  if (!(ms > 0)) return TLogoLine{line.substr(0, bar), 0};  // shown for no time at all
  // Times are capped at one hour. For example, "x.png|2.5" gives 2500.
  return TLogoLine{line.substr(0, bar), ms > 3.6e6 ? 3600000u : static_cast<uint32_t>(ms)};
}

int LogoBrightness(int64_t elapsedMs, uint32_t durationMs) {
  if (durationMs == 0) return 0;
  // For a 2000 ms logo, 500 ms in gives angle pi/4 and brightness 180, and 1000 ms gives 255. Past
  // the end the value turns negative, and the caller clamps it to 0.
  const double angle = static_cast<double>(elapsedMs) / durationMs * std::numbers::pi;
  return static_cast<int>(std::trunc(std::sin(angle) * 255));
}

int64_t LogoStartAfterClick(int64_t start, int64_t now, uint32_t durationMs) {
  // The new elapsed time is now - start' = duration - (now - start). With start 0, now 300 and
  // duration 2000, start' = -1400, so the elapsed time jumps to 1700, which has the same
  // brightness as 300.
  return 2 * now - start - static_cast<int64_t>(durationMs);
}

namespace {

// Scripted test runs start at the login, as they always have; VX4_LOGOS=1
// brings the logos back for the runs that look at them.
bool LogosWanted() {
  const char* script = std::getenv("VX4_SCRIPT");
  if (!script || !*script) return true;
  const char* logos = std::getenv("VX4_LOGOS");
  return logos && std::string(logos) == "1";
}

}  // namespace

void ShowLogos() {
  if (!LogosWanted()) return;
  const std::string folder = ResourcePrefix + "ui\\logos\\";
  std::vector<std::string> lines;
  if (ResourceExists(folder + "logos.ini")) lines = LoadTextLines(folder + "logos.ini");
  PollSystem();
  PresentFrame(vsync);
  if (!currentUser) {
    TSoundFx::Play("LOGO_SOUND", 100, 512, 1.0f, 0, 1);
    for (const std::string& line : lines) {
      const std::optional<TLogoLine> logo = ParseLogoLine(line);
      if (!logo || !ResourceExists(folder + logo->name)) continue;
      ImagePtr image = LoadImage(folder + logo->name, -1);
      if (!image) continue;
      const int x = (kScreenWidth - ImageWidth(*image)) / 2, y = (kScreenHeight - ImageHeight(*image)) / 2;
      int64_t start = TimeMs();
      FlushMouse();
      // The loop ends at the logo's time or when the window is asked to close. A changed start
      // moves that end as well.
      for (int64_t now = start; now < start + logo->durationMs && !AppCloseRequested(); now = TimeMs()) {
        ClearScreen();
        const int g = std::max(0, LogoBrightness(now - start, logo->durationMs));
        SetColor(g, g, g);
        DrawImage(*image, static_cast<float>(x), static_cast<float>(y));
        PresentFrame(vsync);
        // Only the first half responds to a click; mirroring later would move the fade back toward
        // full brightness.
        if (MouseHit(1) > 0 && now - start < logo->durationMs / 2)
          start = LogoStartAfterClick(start, TimeMs(), logo->durationMs);
      }
    }
  }
  // The sound is stopped even when no logo was shown.
  TSoundFx::Stop("LOGO_SOUND");
  SetColor(255, 255, 255);
}
