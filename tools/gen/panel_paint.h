#pragma once
// The console look the screen generators share: bold labels, sunken wells,
// riveted olive panels, the 200 x 32 brass button and outlined fills.
#include <cairo.h>

#include <initializer_list>
#include <string>

#include "paint.h"

// A sunken well: dark inside, shaded top-left edge, lit bottom-right edge.
struct TWellLook {
  TRgb inside = Rgb(30, 33, 24);
  double insideAlpha = 1;
  TRgb shade = Rgb(14, 15, 10);
  TRgb light = palette::kOlive;
};
void PaintWell(cairo_t* cr, double x, double y, double w, double h, const TWellLook& look = {});

// Rivets from x = `first` every `step` while x < `end`, on each of the rows.
void PaintRivets(cairo_t* cr, double first, double end, double step, std::initializer_list<double> rows);

// An olive panel filling a w x h canvas: a rounded body with a dark edge
// and a brass line inside it.
void PaintOlivePanel(cairo_t* cr, double w, double h, double bodyRadius, double lineRadius);

// A 200 x 32 brass button with its label; pressed it sits darker and lower.
void PaintBrassButton(cairo_t* cr, double x, double y, const std::string& label, bool pressed);

// Fills the current path with `fill` and strokes it in the outline colour.
void FillAndOutline(cairo_t* cr, const TRgb& fill, double width);

// The captions of the pilot's card, whose values the game writes in at its
// origin (ox, oy): the flight record beside the face, the kills in the
// middle column, the badge counts in the two right columns and the award
// ribbons along the bottom.
// `badgesCaption` adds the badges' caption below the card, where a screen has room for it.
void PaintCardLabels(cairo_t* cr, double ox, double oy, bool badgesCaption);
