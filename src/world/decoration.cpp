#include "world/decoration.h"

#include "base/mission_clock.h"

void TDecoration::Update() {
  screenX = x + ScrollX();
  if (!def) return;
  const int32_t now = static_cast<int32_t>(missionTime);
  // The frame rate is unknown during the first second of a mission; the
  // animation waits for it.
  if (def->animDelay < now - phase && framesPerSecond > 0) {
    frame += static_cast<float>(def->animSpeed) / static_cast<float>(framesPerSecond);
    if (frame >= static_cast<float>(def->frameCount)) {
      frame = 0;
      phase = now;
    }
  }
  if (frame < 0) frame = 0;
}
