/*
 * Draws one pilot portrait with cairo into a 76 x 64 cell by picking traits from small colour
 * tables and boolean tests on the index, then painting back to front: backdrop, jacket and scarf,
 * neck, head, headgear, eyes or goggles, nose and mouth, facial hair, a light overlay and the
 * border. DrawFace saves the cairo state, translates and clips to the cell, and restores it at the
 * end, so the caller can draw many portraits side by side on one surface. Ellipse is the shared
 * helper that builds each oval path for the following fill or stroke.
 */
#include "faces.h"

#include <cmath>

#include "panel_paint.h"

namespace {

// Each portrait mixes a few independent traits, chosen from the index with
// different strides so that neighbours differ in several ways at once.
constexpr TRgb kSkins[] = {Rgb(238, 200, 170), Rgb(224, 178, 140), Rgb(201, 150, 110), Rgb(168, 118, 82),
                           Rgb(246, 214, 190)};
constexpr TRgb kHelmets[] = {Rgb(92, 60, 36), Rgb(60, 44, 30), Rgb(120, 84, 48), Rgb(70, 74, 50)};
constexpr TRgb kBacks[] = {Rgb(92, 122, 146),  Rgb(120, 140, 110), Rgb(150, 128, 96),
                           Rgb(110, 106, 130), Rgb(80, 100, 90),   Rgb(140, 110, 90)};
constexpr TRgb kScarves[] = {Rgb(236, 232, 220), Rgb(178, 44, 30), Rgb(60, 70, 110), Rgb(200, 180, 120)};
constexpr TRgb kHair[] = {Rgb(40, 30, 22), Rgb(110, 72, 40), Rgb(190, 150, 90), Rgb(70, 60, 56)};

// Builds a unit circle under a scaled matrix, then restores; the path stays current after
// cairo_restore, so the caller fills or strokes a true ellipse without the scale distorting line
// widths.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

constexpr double kFaceLine = 1.2;  // every outline of a portrait

}  // namespace

void DrawFace(cairo_t* cr, int index, double x, double y) {
  // Index must be 0 or more, or the remainders go negative and index before the tables. Worked
  // example, index 7: skin 2, helmet (7/5)%4 = 1, back 49%6 = 1, scarf (7/3)%4 = 2, hair 21%4 = 1;
  // 7%10 == 7 so bare-headed, 7%2 == 1 so no smile, faceWide 14.5, jaw 16.
  const TRgb& skin = kSkins[index % 5];
  const TRgb& helmet = kHelmets[(index / 5) % 4];
  const TRgb& back = kBacks[(index * 7) % 6];
  const TRgb& scarf = kScarves[(index / 3) % 4];
  const TRgb& hair = kHair[(index * 3) % 4];
  const bool goggles = index % 3 != 2;  // goggles pushed up on the helmet
  const bool gogglesOnEyes = index % 11 == 4;
  const bool moustache = index % 4 == 1 || index % 7 == 3;
  const bool beard = index % 13 == 6;
  const bool helmetOn = index % 10 != 7;  // a few bare-headed pilots in a side cap
  const bool smile = index % 2 == 0;
  const double faceWide = 13.5 + (index % 3);
  // Over 0..59 the jaw grows from 16 to 18 in steps of one per 20 portraits.
  const double jaw = 16 + (index / 20);

  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The clip keeps the shoulders, which reach y 64, inside this cell so nothing spills into the
  // neighbouring portrait in a strip.
  cairo_rectangle(cr, 0, 0, kFaceWidth, kFaceHeight);
  cairo_clip(cr);

  // Backdrop: sky tint, darker at the bottom.
  SetVerticalGradient(cr, 0, back, kFaceHeight, Rgb(40, 44, 36));
  cairo_paint(cr);

  // Horizontal centre of the 76-pixel cell.
  const double cx = 38;
  // Shoulders: flying jacket with a fur collar and the scarf.
  cairo_move_to(cr, 4, 64);
  cairo_curve_to(cr, 6, 50, 18, 47, 38, 47);
  cairo_curve_to(cr, 58, 47, 70, 50, 72, 64);
  cairo_close_path(cr);
  // Odd indices get a brown jacket, even ones an olive one.
  FillAndOutline(cr, index % 2 ? Rgb(84, 60, 40) : Rgb(72, 78, 52), kFaceLine);
  Ellipse(cr, cx, 51, 17, 5);
  FillAndOutline(cr, scarf, kFaceLine);
  // Neck.
  cairo_rectangle(cr, cx - 6, 40, 12, 9);
  SetColor(cr, skin);
  cairo_fill(cr);

  // Head.
  Ellipse(cr, cx, 30, faceWide, jaw);
  FillAndOutline(cr, skin, kFaceLine);

  // Hair showing at the sides, or the bare-headed pilot's side cap.
  if (helmetOn) {
    // Leather helmet: a cap over the crown with ear flaps and a chin strap.
    cairo_move_to(cr, cx - faceWide - 2, 34);
    cairo_curve_to(cr, cx - faceWide - 4, 8, cx + faceWide + 4, 8, cx + faceWide + 2, 34);
    cairo_line_to(cr, cx + faceWide - 2, 36);
    cairo_curve_to(cr, cx + faceWide - 3, 24, cx - faceWide + 3, 24, cx - faceWide + 2, 36);
    cairo_close_path(cr);
    FillAndOutline(cr, helmet, kFaceLine);
    // Two separate chin-strap segments, each from an ear flap towards the chin, stroked in one
    // call.
    cairo_move_to(cr, cx - faceWide + 1, 34);
    cairo_line_to(cr, cx - 5, 44);
    cairo_move_to(cr, cx + faceWide - 1, 34);
    cairo_line_to(cr, cx + 5, 44);
    SetColor(cr, palette::kOutline);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Stitched seam over the crown.
    cairo_move_to(cr, cx, 13);
    cairo_line_to(cr, cx, 24);
    SetColor(cr, palette::kOutline, 0.5);
    cairo_stroke(cr);
  } else {
    Ellipse(cr, cx, 19, faceWide, 7);
    FillAndOutline(cr, hair, kFaceLine);
    cairo_move_to(cr, cx - 12, 16);
    cairo_line_to(cr, cx + 13, 11);
    cairo_line_to(cr, cx + 11, 18);
    cairo_line_to(cr, cx - 12, 20);
    cairo_close_path(cr);
    FillAndOutline(cr, Rgb(98, 108, 64), kFaceLine);
    Ellipse(cr, cx + 2, 16, 1.6, 1.6);  // the red star
    SetColor(cr, palette::kSignalRed);
    cairo_fill(cr);
  }

  // Eyes (or goggles over them).
  const double eyeY = 30;
  // True for indices 4, 15, 26, 37, 48 and 59; the lenses replace the drawn eyes.
  if (gogglesOnEyes) {
    for (int side : {-1, 1}) {
      Ellipse(cr, cx + side * 6.5, eyeY, 5, 4);
      FillAndOutline(cr, Rgb(150, 190, 200), kFaceLine);
    }
    cairo_move_to(cr, cx - 1.5, eyeY);
    cairo_line_to(cr, cx + 1.5, eyeY);
    cairo_stroke(cr);
  } else {
    for (int side : {-1, 1}) {
      Ellipse(cr, cx + side * 6, eyeY, 2.2, 1.5);
      SetColor(cr, Rgb(250, 248, 240));
      cairo_fill(cr);
      Ellipse(cr, cx + side * 6, eyeY, 1.1, 1.3);
      SetColor(cr, palette::kOutline);
      cairo_fill(cr);
      // Brows, some stern, some raised.
      double tilt = (index % 5 == 3 ? 1.5 : -0.5) * side;
      cairo_move_to(cr, cx + side * 3, eyeY - 4 + tilt);
      cairo_line_to(cr, cx + side * 9, eyeY - 4 - tilt);
      SetColor(cr, hair);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
  }
  // Pushed-up goggles need the helmet and must not already sit on the eyes, so index%3 != 2 alone
  // does not show them.
  if (goggles && !gogglesOnEyes && helmetOn) {
    for (int side : {-1, 1}) {
      Ellipse(cr, cx + side * 6.5, 18, 4.6, 3.6);
      FillAndOutline(cr, Rgb(170, 205, 215), kFaceLine);
    }
    cairo_move_to(cr, cx - faceWide, 18);
    cairo_line_to(cr, cx + faceWide, 18);
    SetColor(cr, palette::kOutline, 0.6);
    cairo_stroke(cr);
  }

  // Nose and mouth.
  cairo_move_to(cr, cx, eyeY + 1);
  cairo_line_to(cr, cx - 2, eyeY + 7);
  cairo_line_to(cr, cx + 1, eyeY + 7.5);
  SetColor(cr, palette::kOutline, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (smile) {
    // With y pointing down, 0.35π to 0.65π is the lower part of the circle: an upturned arc
    // bottoming at y 42.5.
    cairo_arc(cr, cx, eyeY + 8, 4.5, 0.35 * M_PI, 0.65 * M_PI);
  } else {
    cairo_move_to(cr, cx - 4, eyeY + 11.5);
    cairo_line_to(cr, cx + 4, eyeY + 11.5);
  }
  SetColor(cr, Rgb(120, 50, 40));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  if (moustache) {
    cairo_move_to(cr, cx - 6, eyeY + 10);
    cairo_curve_to(cr, cx - 3, eyeY + 7, cx + 3, eyeY + 7, cx + 6, eyeY + 10);
    SetColor(cr, hair);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  if (beard) {
    // Outer arc along the jaw, then back along a smaller, lower circle, closing a crescent around
    // the chin; used for indices 6, 19, 32, 45 and 58.
    cairo_arc(cr, cx, 32, faceWide - 1, 0.15 * M_PI, 0.85 * M_PI);
    cairo_arc_negative(cr, cx, 38, faceWide - 5, 0.8 * M_PI, 0.2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, hair, 0.9);
    cairo_fill(cr);
  }

  // Soft light from the upper left.
  cairo_pattern_t* light = cairo_pattern_create_radial(22, 14, 2, 30, 24, 48);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 0.9, 0.18);
  cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.12);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);

  // The one-pixel border.
  cairo_rectangle(cr, 0.5, 0.5, kFaceWidth - 1, kFaceHeight - 1);
  SetColor(cr, palette::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Drops the translate and clip so the next portrait starts from the caller's state.
  cairo_restore(cr);
}
