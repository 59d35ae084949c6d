#pragma once
// The main menu's demo flight: after a minute without input the autopilot
// flies a random open quick mission over the whole screen, with the
// flight's sounds at the player's sound volume, until the player touches a
// key, a button, the wheel or the pointer (or two minutes of mission time
// have passed). A stand-in pilot with the player's options flies it, so
// nothing of the player's profile changes.
#include <cstdint>
#include <string>
#include <vector>

class TUser;

constexpr uint32_t kDemoIdleMs = 60000;
constexpr uint32_t kDemoLengthMs = 120000;

// The level files of the quick missions open to the player.
std::vector<std::string> DemoLevels(const TUser& player);

// Flies one demo and returns to the caller.
void DemoFlight();
