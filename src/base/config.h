#pragma once
// The video configuration "config.ini" and the display probe.
#include <string>

// Reads the file, or probes the display when no entry of that name exists.
// An entry that cannot be read (a folder, say) is logged and treated as
// missing; the result is then false.
bool ReadConfig(const std::string& path);
// Writes the four lines of the file, replacing it.
bool WriteConfig(const std::string& path);
