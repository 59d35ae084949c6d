/*
 * Draws a pilot's profile card at a given screen origin: name, face, mode line, campaign counters,
 * badge counts with small badge icons, and a ribbon for each held award bit. The badge and ribbon
 * strips are loaded on first use and kept in function statics; while a file is missing they stay
 * null, the load is retried, and their drawing is skipped. Holding the mouse on a ribbon opens a
 * box with that award's picture and text once the card is drawn and the origin reset.
 */
#include "screens/profile_card.h"

#include <string>

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "profile/user.h"
#include "res/pak.h"
#include "res/texts.h"
#include "screens/awards.h"
#include "screens/campaign.h"
#include "screens/postflight_rating.h"
#include "ui/markup.h"
#include "ui/message_box.h"

namespace {

constexpr int kRibbonBits = 37, kRibbonFrame = 40, kRibbonHitW = 16, kRibbonHitH = 32;
constexpr int kBadgeW = 46, kBadgeH = 40;
constexpr float kBadgeIconScale = 0.4f;

ImagePtr LoadOptionalStrip(const std::string& path, int w, int h, int frames) {
  const std::string full = ResourcePrefix + path;
  return ResourceExists(full) ? LoadAnimImage(full, w, h, 0, frames) : nullptr;
}

ImagePtr& BadgeIcons() {
  static ImagePtr icons;
  if (!icons) icons = LoadOptionalStrip("ui/postfly/badges.png", kBadgeW, kBadgeH, 22);
  return icons;
}

// Zero and negative counts show as "-".
std::string Count(int value) { return value < 1 ? "-" : std::to_string(value); }

void Centred(const std::string& text, int x, int y) { DrawMarkup(text, x, y, 1, kAlignCenter, 0); }

}  // namespace

// For example, 5,430,000 ms is 90 minutes, giving 1 for %1 and 30 for %2; only the first
// occurrence of each tag is replaced.
std::string FlightTime(int32_t ms) {
  std::string text = texts[83];
  const int minutes = ms / 60000;
  const auto replace = [&text](const std::string& tag, const std::string& value) {
    const size_t at = text.find(tag);
    if (at != std::string::npos) text.replace(at, tag.size(), value);
  };
  replace("%1", std::to_string(minutes / 60));
  replace("%2", std::to_string(minutes % 60));
  return text;
}

ImagePtr& MedalRibbonsImage() {
  static ImagePtr ribbons;
  if (!ribbons) ribbons = LoadOptionalStrip("ui/main/medals_mini.png", kRibbonFrame, kRibbonFrame, kRibbonBits);
  return ribbons;
}

// Ribbons 0..14 form one row 16.4 apart from x 21 (ribbon 2 at 53); 15..28 share four positions
// under award ids 15, 20, 24 and 26; 29..33 step 17; 34 and above sit on a row at y 39, 24 apart,
// under award id 34.
TRibbonPlace RibbonPlace(int i) {
  if (i <= 14) return {static_cast<int>(21 + 16.4 * i), 159, i};
  if (i <= 19) return {43, 191, 15};
  if (i <= 23) return {83, 191, 20};
  if (i <= 25) return {118, 191, 24};
  if (i <= 28) return {136, 191, 26};
  if (i <= 33) return {160 + 17 * (i - 29), 191, i};
  return {106 + 24 * (i - 34), 39, 34};
}

// A pilot who has not started a campaign has no date yet.
static std::string CardDate(int mission) { return mission < 1 ? "-" : CampaignDate(mission); }

void ProfileCard(const TUser& user, int x, int y) {
  SetOrigin(static_cast<float>(x), static_cast<float>(y));
  SetColor(255, 255, 255);
  Centred(user.name, 187, 11);
  if (user.faceImage) DrawImage(*user.faceImage, 15, 15);
  // Hardcore adds 2 and non-arcade adds 1 to text 78, so a hardcore, non-arcade pilot gets text
  // 81.
  Centred(texts[78 + (user.hardcore ? 2 : 0) + (user.arcade ? 0 : 1)], 225, 58);
  const TCampaignCounters& c = user.counters;
  Centred(FlightTime(c.flightTimeMs), 206, 89);
  Centred(Count(c.sorties), 206, 106);
  Centred(Count(c.missionsFlown), 206, 123);
  Centred(CardDate(user.mission), 206, 140);
  Centred(Count(c.aircraftDestroyed), 356, 36);
  Centred(Count(c.vehiclesDestroyed), 356, 88);
  Centred(Count(c.buildingsDestroyed), 356, 141);
  Centred(Count(c.soldiersKilled), 356, 190);

  // The badge counts, in the badges' memory order, each beside its badge.
  const std::vector<TBadgePlace>& badges = BadgePlaces();
  for (size_t i = 0; i < badges.size(); ++i) {
    // The first 11 counts go down the left column 19 apart and the next 10 down the right; the
    // 22nd sits at y 201.
    const int bx = i < 11 ? 532 : 602;
    const int by = i < 11 ? 11 + 19 * static_cast<int>(i) : i < 21 ? 11 + 19 * static_cast<int>(i - 11) : 201;
    if (BadgeIcons()) {  // frame 0 is the major-target-only badge, shown on the card alone
      SetScale(kBadgeIconScale, kBadgeIconScale);
      DrawImage(*BadgeIcons(), static_cast<float>(bx - 28), static_cast<float>(by - 1), badges[i].frame);
      SetScale(1, 1);
    }
    Centred(Count(user.stats.*badges[i].field), bx, by);
  }

  // The ribbons; a hovered one lights up, a held one is shown in a box.
  int shownAward = -1;
  const ImagePtr& ribbons = MedalRibbonsImage();
  // Without the ribbon strip no ribbons are drawn and none can be opened.
  for (int bit = 0; bit < kRibbonBits && ribbons; ++bit) {
    if (((user.awardBits >> bit) & 1) == 0) continue;
    const TRibbonPlace at = RibbonPlace(bit);
    DrawImage(*ribbons, static_cast<float>(at.x), static_cast<float>(at.y), bit);
    // The hit test adds the card origin to the ribbon position, while the drawing relies on
    // SetOrigin.
    if (!MouseInRect(x + at.x, y + at.y, kRibbonHitW, kRibbonHitH)) continue;
    SetBlend(kBlendLight);
    SetAlpha(0.4f);
    DrawImage(*ribbons, static_cast<float>(at.x), static_cast<float>(at.y), bit);
    SetAlpha(1);
    SetBlend(kBlendAlpha);
    // If held ribbons overlap, the highest bit wins.
    if (clickState == 1) shownAward = at.awardId;
  }
  SetOrigin(0, 0);
  if (shownAward < 0) return;
  const std::vector<TAward> awards = LoadAwards();
  const TAward* award = FindAward(awards, shownAward);
  if (!award) return;
  MessageBox(0, 0, 550, 450, award->info, kBoxOneButton | kBoxCentreX | kBoxCentreY,
             "ui\\postfly\\medals\\" + award->file, award->name);
  // Resets clickState after the box, so the same press does not open it again on the next frame.
  clickState = 0;
}
