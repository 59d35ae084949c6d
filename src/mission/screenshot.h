#pragma once
// Screenshots: the back buffer saved as "scrn<N>.png" in the working folder,
// N the first number without a file.
#include <string>

// The first free "scrn<N>.png" in `folder` (empty for the working folder).
std::string NextScreenshotName(const std::string& folder = "");

// Saves the screen and logs the name; false when the file cannot be written.
bool Screenshot();
