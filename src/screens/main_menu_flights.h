#pragma once
// The flight list, a modders' and testers' screen reached from the main menu
// with F: the data set's levels in a list, the selected one flown as a quick
// mission (Start or M), H chooses arcade and hardcore, L opens the level
// viewer, U the upgrade shop of a hardcore pilot, V the victory page and the
// high-score offer of a finished campaign, Escape or Back returns.
void FlightList();
