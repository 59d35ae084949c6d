/*
 * Holds the three shared scroll-box pictures; LoadWidgetImages fills them through RequireImage, so
 * a damaged file stops the program instead of leaving one null.
 */
#include "ui/widgets.h"

#include "base/process_state.h"
#include "ui/required.h"

ImagePtr scrollUpImage;
ImagePtr scrollDownImage;
ImagePtr sliderImage;

void LoadWidgetImages() {
  scrollUpImage = RequireImage(ResourcePrefix + "ui/museum/ScrollUp.png");
  scrollDownImage = RequireImage(ResourcePrefix + "ui/museum/ScrollDown.png");
  sliderImage = RequireImage(ResourcePrefix + "ui/museum/SliderScroll.png");
}
