#pragma once
// A full-screen page the player leaves with its OK button: the about and
// victory pages.
#include <functional>

#include "gfx/render.h"

// The pages' OK button: its area and pressed look.
constexpr int kPageOkX = 414, kPageOkY = 719, kPageOkW = 200, kPageOkH = 32;

// Shows `background` with `drawBody` over it, frame after frame, until OK is
// clicked or the program is asked to close; then leaves the pressed button
// drawn and plays the click.
void RunPage(const ImagePtr& background, const std::function<void()>& drawBody);
