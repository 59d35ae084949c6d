#pragma once
// The pilot's card: name, face, difficulty, flight time, sorties, missions,
// campaign date, kills, how often each post-flight badge was earned, and
// the ribbons of the awards received. Shown by the login screen and the
// main menu.
#include <cstdint>
#include <string>

#include "gfx/render.h"

class TUser;

// The strip of 37 award ribbons (ui/main/medals_mini.png), loaded on first
// use; the main menu may load it earlier.
ImagePtr& MedalRibbonsImage();

// Where the ribbon of award bit `bit` (0..36) goes on the card, and the id
// of the award it belongs to (bits of one award share a place).
struct TRibbonPlace {
  int x, y, awardId;
};
TRibbonPlace RibbonPlace(int bit);

// A flight time as text 83 writes it: "%1" and "%2" become the hours and
// the minutes.
std::string FlightTime(int32_t ms);

// Draws the card of `user` with its origin at (x, y). Holding the left
// button on a ribbon shows that award in a box.
void ProfileCard(const TUser& user, int x, int y);
