#pragma once
// The sound effects, each made from a recipe named after its file.
#include <string>

#include "synth.h"

// Renders the effect whose file stem (without the variant number) is
// `name`; variant 1, 2, 3... give different takes of the same sound.
// False when there is no recipe of that name.
bool RenderEffect(const std::string& name, int variant, synth::Buffer& out);
