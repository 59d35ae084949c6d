/*
 * Runs the post-flight results screen and the mission notes page, each as its own loop that
 * redraws every frame until a button is clicked. PostFlightScreen rates the flight once before its
 * loop. It then draws the sheet, the medal, the point totals and every item in the rating,
 * together with the help text of the last hovered block. The rating is kept in the profile only on
 * OK or on application close, and never for a quick mission; Replay returns without it. Buttons
 * show their pressed image while clickState is 1 and act when it is 2.
 */
#include "screens/postflight_screen.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/postflight_rating.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "ui/scroll_text.h"

namespace {

constexpr int kBadgeW = 46, kBadgeH = 40, kBadgeFrames = 22;
constexpr int kExitW = 183, kExitH = 22, kReplayFrame = 7;
constexpr int kInfoX = 33, kInfoY = 616, kInfoWidth = 937;

struct TRect {
  int x, y, w, h;
};
constexpr TRect kOk{721, 541, 200, 32};
constexpr TRect kReplay{729, 580, kExitW, kExitH};
constexpr TRect kMedalArea{663, 83, 316, 322};

struct THelpArea {
  TRect rect;
  int text;
};
// Sheet blocks that pick the help text when hovered; the chosen text stays after the mouse leaves,
// and a later area wins where rectangles overlap.
constexpr THelpArea kHelpAreas[] = {
    {{25, 83, 634, 118}, 201}, {{25, 203, 634, 82}, 202},  {{25, 287, 634, 118}, 203},
    {{25, 407, 634, 82}, 204}, {{25, 491, 634, 118}, 205}, {{663, 407, 316, 125}, 206},
};

bool Over(const TRect& r) { return MouseInRect(r.x, r.y, r.w, r.h); }
bool Pressed(const TRect& r) { return clickState == 1 && Over(r); }
bool Clicked(const TRect& r) { return clickState == 2 && Over(r); }

void PlayClick() {
  const TUserOptions* options = CurrentUserOptions();
  // Falls back to volume 100 when no user options are loaded.
  TSoundFx::Play("BUTTON_CLICK", options ? options->soundVolume : 100, 512);
}

// Returns null when the resource is missing, so every use must check before drawing.
ImagePtr OptionalImage(const std::string& path) {
  return ResourceExists(ResourcePrefix + path) ? LoadImage(ResourcePrefix + path) : nullptr;
}

struct TPostFlightImages {
  ImagePtr background, badges, ok, exits, medal;
};

TPostFlightImages LoadPostFlightImages(const TAward* award) {
  TPostFlightImages im;
  im.background = RequireImage(ResourcePrefix + "ui/postfly/postfly.png");
  im.badges = RequireAnimImage(ResourcePrefix + "ui/postfly/badges.png", kBadgeW, kBadgeH, 0, kBadgeFrames);
  // Centring the handle lets badge items be positioned by their centre coordinates.
  SetImageHandle(*im.badges, kBadgeW / 2.0f, kBadgeH / 2.0f);
  im.exits = RequireAnimImage(ResourcePrefix + "ui/weapon/exits.png", kExitW, kExitH, 0, 8);
  im.ok = OptionalImage("ui/options/ok.png");
  // A medal whose picture is missing shows the empty place.
  if (award && !award->file.empty()) im.medal = OptionalImage("ui/Postfly/medals/" + award->file);
  // The empty place is also used when there is no award or the award names no file.
  if (!im.medal) im.medal = RequireImage(ResourcePrefix + "ui/Postfly/empty.png");
  return im;
}

void DrawText(const std::string& text, int x, int y, const TPointColour& c, int align = kAlignCenter) {
  SetColor(c.r, c.g, c.b);
  DrawMarkup(text, x, y, 1, align, 0);
}

}  // namespace

bool PostFlightScreen(bool quickMission, const std::array<TTarget, 3>& targets) {
  // Without a logged-in user nothing is shown and no replay is requested.
  if (!currentUser) return false;
  TUser& user = *currentUser;
  LoadTexts(ResourcePrefix + "ui/postfly/help.td");
  TBonusTable bonus;
  bonus.Load();
  const std::vector<TAward> awards = LoadAwards();
  // Rated once, before the loop, so the award bit and lost aircraft are already in the profile
  // even if the player then chooses Replay.
  const TPostFlightRating rating = RateFlight(user, targets, bonus, awards, quickMission);
  // The pointer refers into the local awards vector, which lives as long as the loop.
  const TAward* award = rating.award >= 0 ? &awards[static_cast<size_t>(rating.award)] : nullptr;
  const TPostFlightImages im = LoadPostFlightImages(award);
  const bool hardcore = user.hardcore != 0;

  // Drops pending key and mouse input and resets clickState before the first frame, so earlier
  // input cannot trigger a button.
  FlushKeys();
  FlushMouse();
  clickState = 0;
  ReportScriptEvent("results");
  int helpText = 0;
  bool lostShown = false;
  for (;;) {
    UpdateMouseState();
    ClearScreen();
    SetColor(255, 255, 255);
    DrawImage(*im.background, 0, 0);
    DrawImage(*im.medal, 726, 93);
    std::string info;
    if (award) {
      if (Over(kMedalArea)) info = award->info;
      DrawText(award->name, 821, 366, PointColour(kPointsWP));
    }
    // Outside hardcore the totals display as 0, whatever the rating holds.
    DrawText(hardcore ? std::to_string(rating.wp) : "0", 893, 448, PointColour(kPointsWP));
    DrawText(hardcore ? std::to_string(rating.mp) : "0", 893, 472, PointColour(kPointsMP));
    DrawText(hardcore ? std::to_string(rating.up) : "0", 893, 496, PointColour(kPointsUP));
    for (const THelpArea& area : kHelpAreas)
      if (Over(area.rect)) helpText = area.text;
    SetColor(255, 255, 255);
    // Hovering the medal replaces the help text with the award's info.
    if (!info.empty())
      DrawMarkup(info, kInfoX, kInfoY, 1, kAlignWrap, kInfoWidth);
    else  // until a block is hovered, text 0: the general help line
      DrawMarkup(texts[helpText], kInfoX, kInfoY, 1, kAlignWrap, kInfoWidth);
    for (const TPostFlightItem& item : rating.items) {
      if (item.badge) {
        SetColor(255, 255, 255);
        DrawImage(*im.badges, static_cast<float>(item.x), static_cast<float>(item.y), item.frame);
      } else {
        DrawText(item.text, item.x, item.y, item.colour);
      }
    }
    SetColor(255, 255, 255);
    if (Pressed(kOk) && im.ok) DrawImage(*im.ok, kOk.x, kOk.y);
    if (Pressed(kReplay)) DrawImage(*im.exits, kReplay.x, kReplay.y, kReplayFrame);
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);

    // The campaign-lost box appears once, after the first frame is presented; the loop then
    // continues, so OK still keeps the rating.
    if (rating.campaignLost && !lostShown) {
      lostShown = true;
      MessageBox(0, 0, 300, 200, texts[99], kBoxOneButton | kBoxCentreX | kBoxCentreY);
    }
    // Closing the application counts as OK, so the rating is still kept.
    if (Clicked(kOk) || AppCloseRequested()) {
      PlayClick();
      if (!quickMission) AcceptRating(user, rating);
      return false;
    }
    if (Clicked(kReplay)) {
      PlayClick();
      WriteCampaignLog("Replay mission");
      return true;
    }
  }
}

void ShowPostInfo(int mission) {
  if (mission == 0) return;
  const std::string base = "level\\postinfo\\" + std::to_string(mission);
  // Both the notes text and the picture must exist, or nothing is shown.
  if (!ResourceExists(DataPrefix + base + ".txt") || !ResourceExists(DataPrefix + base + ".png")) return;
  std::string text;
  for (const std::string& line : LoadTextLines(DataPrefix + base + ".txt")) {
    if (!text.empty()) text += "\n";
    text += line;
  }
  // The picture goes where its marker line stands.
  const size_t marker = text.find("\n[img]");
  if (marker != std::string::npos) {
    // The marker plus one more character, the line break after it, is cut: "a\n[img]\nb" for
    // mission 5 becomes "a", the image tag for 5.png, then "b"; min keeps a marker at the very end
    // in range.
    const size_t rest = std::min(text.size(), marker + 7);  // the marker line with its line breaks
    text =
        text.substr(0, marker) + "\n<img=level\\\\postinfo\\\\" + std::to_string(mission) + ".png>" + text.substr(rest);
  }
  ImagePtr background = RequireImage(DataPrefix + "level\\postinfo\\results.png");
  ImagePtr ok = OptionalImage("ui\\Options\\ok.png");
  // A scroll box over the page's text area; its text is set once, before the loop.
  TScrollText box = TScrollText::Create(72, 140, 874, 459, false, false);
  box.SetText(text);
  FlushKeys();
  FlushMouse();
  clickState = 0;
  const TRect okRect{413, 716, 200, 32};
  for (;;) {
    UpdateMouseState();
    ClearScreen();
    SetColor(255, 255, 255);
    DrawImage(*background, 0, 0);
    box.Draw();
    SetColor(255, 255, 255);
    if (Pressed(okRect) && ok) DrawImage(*ok, okRect.x, okRect.y);
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
    // As on the results screen, closing the application leaves the page just as OK does.
    if (Clicked(okRect) || AppCloseRequested()) {
      PlayClick();
      return;
    }
  }
}
