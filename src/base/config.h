#pragma once
// The video configuration "config.ini" and the display probe.
#include <string>

// Reads the file, or probes the display when no entry of that name exists.
void ReadConfig(const std::string& path);
// Writes the four lines of the file, replacing it.
bool WriteConfig(const std::string& path);
