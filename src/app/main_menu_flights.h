#pragma once
// The flight list reached from the main menu's quick-mission button until
// the quick-mission screen exists: the data set's levels in a list, the
// selected one flown as a quick mission (Start or M), H switches arcade and
// hardcore, L opens the level viewer, Escape or Back returns.
void FlightList();

// Shortcuts the main menu offers too (testers and modders fly the first
// level at once): the first level with the pilot's difficulty, the
// difficulty screen (the choice is kept in the profile), and the upgrade
// shop in hardcore mode, until the campaign map carries its button.
void FlyFirstLevel();
void ChooseDifficulty();
void UpgradeShopAndSave();
