#pragma once
// A look at the levels of the data set: the first level of the level folder
// opens; the arrow keys scroll (Shift faster), Home and End jump to the ends,
// Page Up and Page Down switch to the previous and next level, Escape
// returns.
void LevelViewer();
