/*
 * Runs the high-score offer after a finished campaign. The link file is written before the
 * question, whatever the answer. On yes, UploadScore runs on its own thread while SendWhileShowing
 * redraws a sending notice each frame. Whether sending succeeded only reaches the log, and the
 * thanks box follows either way.
 */
#include "screens/highscore_offer.h"

#include <chrono>
#include <future>

#include "base/log.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/texts.h"
#include "screens/highscore.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/suspend.h"

namespace {

constexpr int kQuestionFlags = kBoxTwoButtons | kBoxCentreX | kBoxCentreY;  // 26
constexpr int kThanksFlags = kBoxOneButton | kBoxCentreX | kBoxCentreY;     // 25

// Shows the frozen screen with a sending notice until the upload ends. The
// upload runs on a thread of its own and ends by its own time limits, so the
// window stays alive meanwhile.
std::string SendWhileShowing(const TUser& user) {
  // If the image cannot be created, only the notice is drawn.
  ImagePtr frozen = CreateImage(1024, 768);
  if (frozen) GrabImage(*frozen, 0, 0);
  // std::async copies the user, so the upload thread works on its own copy.
  std::future<std::string> sending = std::async(std::launch::async, UploadScore, user);
  while (sending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    WaitWhileSuspended();
    ClearScreen();
    UpdateMouseState();
    if (frozen) DrawImage(*frozen, 0, 0);
    SetColor(0, 0, 0);
    SetAlpha(0.7f);
    DrawRect(312, 354, 400, 60);
    SetAlpha(1);
    SetColor(247, 228, 137);
    // The dots cycle from 0 to 3, one step every 400 ms; at 1000 ms two dots show.
    const int dots = static_cast<int>(TimeMs() / 400 % 4);
    DrawMarkup("Sending the result" + std::string(static_cast<size_t>(dots), '.'), 512, 374, 0, kAlignCenter, 0);
    SetColor(255, 255, 255);
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
    // Waits up to 15 ms for the upload, so the loop neither spins nor stalls the window.
    sending.wait_for(std::chrono::milliseconds(15));
  }
  return sending.get();
}

}  // namespace

void OfferHighScore() {
  if (!currentUser) return;
  WriteScoreLink(*currentUser);
  if (MessageBox(0, 0, 460, 300, texts[68], kQuestionFlags) != 2) return;
  const std::string fault = SendWhileShowing(*currentUser);
  if (fault.empty())
    WriteLog("High score sent");
  else
    WriteLog("High score not sent: " + fault);
  // Discards input made during sending, so it cannot answer the thanks box.
  FlushKeys();
  ResetMouseState();
  MessageBox(0, 0, 460, 200, texts[35], kThanksFlags);
}
