#pragma once
// The instrument panel's pictures.
#include <string>

// The four panel sections, the low-fuel overlay, the top bar and the map.
bool DrawPanelSections(const std::string& root);
// Lamps, digits, marks, switches, throttle, fuel pointer, map marker.
bool DrawPanelParts(const std::string& root);
