#pragma once
// The numbers behind the player's guns and camera, apart from the aircraft
// that uses them.

// Spread in degrees (either side of the aim) of a gun whose heat is `heat`:
// grows with sustained fire up to `cap`.
float GunSpread(float heat, float cap);

// Direction of the camera's axis in degrees (0..360, y down): 22.5 degrees
// below the nose, for an aircraft facing right (dir 0) or left (dir 1).
float CameraAxis(int dir, float angle);

// Photo progress a unit at (dx, dy) from the aircraft gains (dy positive
// above the aircraft): none beyond 480 pixels or outside the 45-degree cone,
// up to 1.33 for a close shot on the axis. The cone may straddle the 0/360
// line (nose up): the angle to the axis is taken the short way round.
float PhotoGain(int dx, int dy, float axis);
