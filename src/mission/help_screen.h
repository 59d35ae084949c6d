#pragma once
// The in-flight help: the controls picture over the frozen mission screen,
// until F1 is pressed again. Its time is not mission time. The picture
// holds the actions; the keys drawn beside them are the player's own.
#include <array>
#include <string>
#include <vector>

#include "profile/key_bindings.h"

// The player's controls for the picture's rows, top to bottom: climb /
// dive, turn about, engines, throttle, bomb, 23 mm cannon, 7.62 mm gun,
// both guns, crates / camera, landing gear.
std::vector<std::string> HelpKeyLines(const TKeyBindings& keys, int controlMode,
                                      const std::array<std::string, kKeyNameCount>& keyNames);

void ShowHelpScreen();
