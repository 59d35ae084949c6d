#pragma once
// The autopilot's turn in the hangar: it loads the aircraft for what the
// open targets need, from the mission's stock and by the hangar's own load
// rules, and takes off; or it closes the mission the way the hangar's exit
// buttons do when every target that can change is decided, or nothing is
// left to fly on.
class TPlayerPlane;
struct TLevel;

void AutopilotHangar(TPlayerPlane& plane, TLevel& level);
