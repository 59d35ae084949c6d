#pragma once
// The music tracks and the logo fanfare, as interleaved stereo at 44.1 kHz.
#include <string>
#include <vector>

// `name` is the file stem ("parade_march", "logo", ...). False when there
// is no such piece.
bool RenderMusic(const std::string& name, std::vector<float>& stereo);
