#pragma once
// The editor's look: one desktop scheme and one text size for every window,
// panel, menu, dialog and tooltip. Set before the first widget is made:
// widgets take the size when they are built.

// Small enough for the longest captions of the panels' fixed boxes
// ("Don't open hangar on start" in its 160-pixel check box).
constexpr int kEditorTextSize = 10;

void ApplyEditorLook();
