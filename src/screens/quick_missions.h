#pragma once
// Quick missions: single missions flown outside the campaign, one per line
// of the list file, each bound to the numbered level of its entry. The first
// ten are always open; the others open as the campaign passes their number.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "profile/user.h"
#include "screens/difficulty_screen.h"

constexpr int kQuickMissionCount = 48;
constexpr int kAlwaysOpenQuickMissions = 10;

struct TCFItem {
  std::string title;
  uint8_t locked = 0;
  std::string levelFile;
};

// "01.lvl" for entry 1: the number in two or more digits.
std::string QuickLevelFile(int number);

// Entry `number` (from 1) is locked when the campaign has not passed it,
// it is not one of the first ten, and the unlock marker is absent.
bool QuickMissionLocked(int number, int32_t campaignStage, bool unlockAll);

// One entry per non-empty line, at most 48, in file order.
std::vector<TCFItem> MakeQuickMissions(const std::vector<std::string>& lines, int32_t campaignStage, bool unlockAll);

// The list box's text: one markup line per entry, open or locked.
std::string QuickMissionListText(const std::vector<TCFItem>& items);

// Flies entry `number` with a fresh aircraft table of the chosen difficulty
// (`fly` runs the mission once; it is repeated while the result asks for a
// replay), then puts the campaign's aircraft, stage and flags back.
void FlyQuickMission(TUser& user, int number, const TDifficultyChoice& choice, const std::function<void()>& fly);

// The quick-mission screen; returns when Cancel is clicked.
void QuickMissionScreen();
