#pragma once
// The video configuration "config.ini" and the display probe.
#include <string>

// Reads the file, or probes the display when no entry of that name exists.
// An entry that cannot be read (a folder, say) is logged and treated as
// missing; the result is then false.
bool ReadConfig(const std::string& path);
// Writes the file anew: the three video settings and the window choice.
bool WriteConfig(const std::string& path);
