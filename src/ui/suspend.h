#pragma once
// While the window has lost the focus the menu screens stand still: sounds
// and music pause, and the screen only polls events every 500 ms until the
// game is active again.
void WaitWhileSuspended();
