#pragma once
// The flight list reached from the main menu's quick-mission button until
// the quick-mission screen exists: the data set's levels in a list, the
// selected one flown as a quick mission (Start or M), H switches arcade and
// hardcore, L opens the level viewer, Escape or Back returns.
void FlightList();
