#pragma once
// The flight trace: with VX4_TRACE=FILE the mission loop writes one JSON
// object per simulation step (the aircraft, the player's counters, the
// targets and the units alive per side), and one more when a mission ends
// with a result, for tests and bug reports.
#include <cstdint>
#include <string>

struct TLevel;
class TPlayerPlane;
class TUser;

// One step as a JSON object on one line (no newline).
std::string TraceLine(uint64_t step, uint32_t missionTime, const TPlayerPlane& plane, const TUser* user,
                      const TLevel& level);

// Opens the file VX4_TRACE names, if any, for the mission starting now; the
// trace of the previous mission in the same run is kept (appended).
void OpenFlightTrace();
// Writes the step when a trace is open; nothing else happens without one.
void TraceStep(const TPlayerPlane& plane, const TLevel& level);
void CloseFlightTrace();
