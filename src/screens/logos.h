#pragma once
// The logo sequence played before the first login: each picture of
// "ui\logos\logos.ini" fades in and out over its time; a click in the first
// half makes it fade out from the brightness it had.
#include <cstdint>
#include <optional>
#include <string>

struct TLogoLine {
  std::string name;     // picture file in ui\logos
  uint32_t durationMs;  // trunc(seconds x 1000)
};
// "name|seconds"; nothing for a line that is empty or has no "|".
std::optional<TLogoLine> ParseLogoLine(const std::string& line);
// Grey level 0..255 of a logo `elapsedMs` into its time.
int LogoBrightness(int64_t elapsedMs, uint32_t durationMs);
// The start time after a click at `now`: the elapsed time is mirrored about
// the middle, so the fade goes on downwards from where it was.
int64_t LogoStartAfterClick(int64_t start, int64_t now, uint32_t durationMs);

void ShowLogos();
