#pragma once
// Drawing pieces shared by the menu-screen generators: the riveted steel
// panel the screens are laid on, brass plates for buttons and the small
// sockets that pressed-state pictures light up. Their captions are engraved
// text (PaintText in paint.h).
#include <cairo.h>

#include <string>

#include "paint.h"

namespace menu_paint {

// Dark olive-steel wall with a faint vertical grain, filling the canvas.
void PaintWall(cairo_t* cr, int width, int height);
// A recessed panel with a bevelled edge and rivets at the corners.
void PaintPanel(cairo_t* cr, double x, double y, double w, double h);
// A brass plate with a caption: lit when `pressed` is false, sunk and
// darker when true.
void PaintPlate(cairo_t* cr, double x, double y, double w, double h, const std::string& caption, bool pressed,
                double textSize = 20);
// A dark socket of a control (its resting look on a background).
void PaintSocket(cairo_t* cr, double x, double y, double w, double h);
// The same socket lit (its pressed or chosen look), with an optional caption.
void PaintLitSocket(cairo_t* cr, double x, double y, double w, double h, const std::string& caption,
                    const TRgb& light = palette::kBrassLight);
// An arrow in a socket pointing left (-1) or right (+1).
void PaintArrow(cairo_t* cr, double x, double y, double w, double h, int direction, const TRgb& colour);
// A plus or minus sign centred in the box.
void PaintSign(cairo_t* cr, double x, double y, double w, double h, bool plus, const TRgb& colour);
// A check mark centred in the box.
void PaintCheck(cairo_t* cr, double x, double y, double w, double h, const TRgb& colour);

}  // namespace menu_paint
