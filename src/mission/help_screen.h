#pragma once
// The in-flight help: the controls picture over the frozen mission screen,
// until F1 is pressed again. Its time is not mission time.
void ShowHelpScreen();
