#pragma once
// The pictures of weapons and their effects.
#include <string>

// Explosions, fire, flak bursts, the shock ring and the smoke puff.
bool DrawBlasts(const std::string& root);
// Bomb, bullets, parachute, drop column and camera field.
bool DrawOrdnance(const std::string& root);
