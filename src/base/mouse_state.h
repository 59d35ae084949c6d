#pragma once
// Once-per-frame mouse sampling shared by every screen, with the one-frame
// click: a click is seen in exactly one frame, the frame after the release.

// Advances clickState (0 idle, 1 held, 2 clicked) and samples mouseX, mouseY
// and wheelDelta.
void UpdateMouseState();
// True when x < mouseX < x + w and y < mouseY < y + h.
bool MouseInRect(int x, int y, int w, int h);
// Forgets a press in progress and the wheel baseline (after a screen change).
void ResetMouseState();
