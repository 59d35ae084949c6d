/*
 * Implements a scrolling markup text box that is drawn and updated once per frame. SetText stores
 * the text and scrolls back to the top; list mode lays it out into a TMarkupBox at once, while
 * plain mode leaves contentHeight 0 for the next Draw to measure. Draw renders the text clipped to
 * its column and advances automatic scrolling. It then runs HandleScrollBar for the arrows, thumb
 * dragging and the wheel, clamps the scroll, and derives the visible line range and any clicked
 * line. previousClickState_ carries the click state across frames, so a drag starts only on the
 * frame the press begins.
 */
#include "ui/scroll_text.h"

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "res/sound_fx.h"
#include "ui/font.h"
#include "ui/widgets.h"

namespace {

constexpr int kTextLeft = 10;    // text column starts this far into the box
constexpr int kTextMargin = 48;  // the column is this much narrower than the box
constexpr int kArrowW = 28, kArrowH = 32;
constexpr int kSliderW = 31, kSliderH = 16;
constexpr int kSliderInset = 30;  // thumb's left edge from the box's right edge
constexpr int kTrackMargin = 80;  // the arrows and the thumb leave this much track
constexpr uint32_t kAutoScrollDelayMs = 25000;
constexpr float kAutoScrollMsPerLine = 2000.0f;

// With no user options loaded the click plays at volume 0.
void PlayClick() {
  const TUserOptions* options = CurrentUserOptions();
  TSoundFx::Play("BUTTON_CLICK", options ? options->soundVolume : 0, 512);
}

}  // namespace

TScrollText TScrollText::Create(int x, int y, int width, int height, bool listMode, bool indentParagraphs) {
  TScrollText box;
  box.x = x;
  box.y = y;
  box.width = width;
  box.height = height;
  box.listMode = listMode;
  box.indentParagraphs = indentParagraphs;
  return box;
}

void TScrollText::SetHighlight(int r, int g, int b) {
  highlightR = static_cast<uint8_t>(r);
  highlightG = static_cast<uint8_t>(g);
  highlightB = static_cast<uint8_t>(b);
}

void TScrollText::SetText(const std::string& newText) {
  text = newText;
  if (listMode) {
    box = TMarkupBox::Create(text, width - kTextMargin, height, y, indentParagraphs ? 1 : 0);
    contentHeight = box.contentHeight;
  } else {
    contentHeight = 0;  // measured by the next Draw
  }
  scroll = 0;
  textSetTime = TimeMs();
}

// Maps scroll 0..range onto a track that starts under the up arrow. For example, height 300 and
// content 900 give range 600 and track 220, so scroll 300 puts the thumb at y + 32 + 110. With
// nothing to scroll the thumb stays at the top.
float TScrollText::SliderY() const {
  float range = static_cast<float>(contentHeight - height);
  if (range <= 0) return static_cast<float>(y + kArrowH);
  return static_cast<float>(y + kArrowH) + scroll * static_cast<float>(height - kTrackMargin) / range;
}

// Scroll is changed here without bounds; Draw clamps it afterwards. Any manual input turns
// automatic scrolling off.
void TScrollText::HandleScrollBar(int lineHeight) {
  const int arrowX = x + width - kArrowW;
  if (MouseInRect(arrowX, y, kArrowW, kArrowH)) {
    if (clickState == 1) {
      if (scrollUpImage) DrawImage(*scrollUpImage, static_cast<float>(arrowX), static_cast<float>(y));
      // Held arrows move one pixel per frame.
      scroll -= 1;
      autoScroll = false;
    } else if (clickState == 2) {
      PlayClick();
    }
  }
  const int downY = y + height - kArrowH;
  if (MouseInRect(arrowX, downY, kArrowW, kArrowH)) {
    if (clickState == 1) {
      if (scrollDownImage) DrawImage(*scrollDownImage, static_cast<float>(arrowX), static_cast<float>(downY));
      scroll += 1;
      autoScroll = false;
    } else if (clickState == 2) {
      PlayClick();
    }
  }

  const float track = static_cast<float>(height - kTrackMargin);
  const float range = static_cast<float>(contentHeight - height);
  // The press must begin over the thumb; holding the button and sliding onto the thumb starts no
  // drag.
  const bool pressedNow = clickState == 1 && previousClickState_ != 1;
  if (!dragging && pressedNow && range > 0 && track > 0 &&
      MouseInRect(x + width - kSliderInset, static_cast<int>(SliderY()), kSliderW, kSliderH)) {
    dragging = true;
    dragStartY = mouseY;
    dragStartScroll = scroll;
    autoScroll = false;
  }
  if (dragging) {
    // While held, the scroll follows the mouse scaled by range / track, so crossing the whole
    // track covers the whole content. For example, with range 600 and track 220, moving 22 pixels
    // down scrolls 60. Releasing the button, or losing the range, ends the drag.
    if (clickState == 1 && range > 0 && track > 0)
      scroll = dragStartScroll + static_cast<float>(mouseY - dragStartY) * range / track;
    else
      dragging = false;
  }

  if (wheelDelta != 0 && MouseInRect(x, y, width, height)) {
    // Each wheel step moves one line height; a positive delta scrolls back towards the top.
    scroll -= static_cast<float>(lineHeight * wheelDelta);
    autoScroll = false;
  }
}

void TScrollText::Draw() {
  const int lineHeight = LineHeight(0);
  const uint32_t now = TimeMs();

  SetViewport(x + kTextLeft, y, width - kTextMargin, height);
  float bottom = 0;
  if (listMode) {
    bottom = static_cast<float>(box.Draw(x + kTextLeft, static_cast<float>(y) - scroll, highlightSelected, selectedLine,
                                         highlightR, highlightG, highlightB));
  } else {
    bottom = static_cast<float>(DrawMarkup(text, x + kTextLeft, static_cast<int>(static_cast<float>(y) - scroll), 0,
                                           kAlignWrap, width - kTextMargin));
    // Plain mode measures the content on the first Draw after SetText: the drawn bottom minus the
    // text's top (y - scroll). For example, bottom 540 with y 100 and scroll 0 gives 440.
    if (contentHeight == 0) contentHeight = static_cast<int>(bottom - static_cast<float>(y) + scroll);
  }
  SetColor(255, 255, 255);
  SetViewport(0, 0, kScreenWidth, kScreenHeight);

  // Automatic scrolling waits 25 s after SetText, then moves one line per 2 s. For example, line
  // height 20 at 29 s gives scroll 40.
  if (autoScroll && now - textSetTime > kAutoScrollDelayMs)
    scroll = static_cast<float>(lineHeight) * static_cast<float>(now - textSetTime - kAutoScrollDelayMs) /
             kAutoScrollMsPerLine;

  if (!noScrollBar) {
    HandleScrollBar(lineHeight);
    // Keep the text within its box. A box without a scroll bar is left alone,
    // so automatic scrolling can carry the text out of it and start over.
    if (static_cast<float>(height) > static_cast<float>(contentHeight) - scroll)
      scroll = static_cast<float>(contentHeight - height);
    // This bound is applied after the upper one, so content shorter than the box (negative range)
    // ends at scroll 0.
    if (scroll < 0) scroll = 0;
    if (sliderImage) DrawImage(*sliderImage, static_cast<float>(x + width - kSliderInset), SliderY());
  }
  // Saved only after HandleScrollBar has compared it, so the next frame can tell a new press from
  // a held one.
  previousClickState_ = clickState;

  const float textTop = static_cast<float>(y) - scroll;
  if (lineHeight > 0) {
    // lastVisibleLine is the count of whole lines from the text's top to its drawn bottom;
    // firstVisibleLine rounds the scroll to the nearest line. -1 marks none.
    lastVisibleLine = static_cast<int>((bottom - textTop) / static_cast<float>(lineHeight));
    firstVisibleLine = static_cast<int>(scroll / static_cast<float>(lineHeight) + 0.5f);
    if (lastVisibleLine < firstVisibleLine) firstVisibleLine = -1;
  } else {
    firstVisibleLine = lastVisibleLine = -1;
  }

  // Once a box without a scroll bar has carried its text fully above itself, textSetTime is moved
  // back by exactly the delay. Automatic scrolling then restarts from scroll 0 on the next frame.
  if (bottom < static_cast<float>(y) && noScrollBar) textSetTime = now - kAutoScrollDelayMs;

  if (clickState == 2 && lineHeight > 0 && MouseInRect(x + kTextLeft, y, width - kTextMargin, height)) {
    // Counted from the text's top, so the index matches lastVisibleLine and box.lines.
    int line = static_cast<int>((static_cast<float>(mouseY) - textTop) / static_cast<float>(lineHeight));
    // Only lines that exist can be selected.
    bool exists = line <= lastVisibleLine && (!listMode || line < static_cast<int>(box.lines.size()));
    selectedLine = exists ? line : -1;
  }
}
