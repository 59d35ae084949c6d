/*
 * Draws the victory page: the optional victory text file, then the current pilot's plate and
 * campaign figures. RunPage is handed the background and a drawing callback. The callback draws
 * the page text first and uses where that text ends to decide how low the figures must start. The
 * plate picks one ribbon per award with RibbonBits and draws it from the shared ribbon strip.
 * Without a current user, only the text is drawn.
 */
#include "screens/victory.h"

#include <algorithm>
#include <string>

#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "profile/user.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/about.h"
#include "screens/campaign.h"
#include "screens/profile_card.h"
#include "ui/font.h"
#include "ui/markup.h"
#include "ui/page.h"
#include "ui/required.h"

// Missions before the first count as zero months, and the count never goes past the number of
// campaign stages: mission 1 gives 0 and mission 5 gives 4.
int FrontMonths(int32_t mission) { return std::clamp(mission - 1, 0, kCampaignStages); }

std::vector<int> RibbonBits(const std::vector<TAward>& awards, int64_t awardBits) {
  std::vector<int> bits;
  for (const TAward& award : awards) {
    // Grades are tried from the highest down, so each award gives at most one ribbon, its highest
    // earned grade. For id 5 with max 3, bits 7, 6 and 5 are checked, and if 6 and 5 are set, 6 is
    // kept.
    for (int grade = award.max - 1; grade >= 0; --grade) {
      const int bit = award.id + grade;
      // Bits from 64 up are skipped because they lie outside the 64-bit mask. An award with max 0
      // gives no ribbon.
      if (bit < 64 && ((awardBits >> bit) & 1)) {
        bits.push_back(bit);
        break;
      }
    }
  }
  return bits;
}

namespace {

// The page's text keeps its place (460, 158, 484 wide); the pilot's record
// goes where the page leaves room: the plate below the print on the left,
// and the figures under the text in the right panel.
constexpr int kTextX = 460, kTextY = 158, kTextW = 484;
constexpr int kPlateX = 58, kPlateY = 472;
// The figures start at y 592 or 18 pixels below the text, whichever is lower, and rows are dropped
// rather than drawn past 686.
constexpr int kFiguresTop = 592, kFiguresBottom = 686, kFiguresGap = 18, kFiguresRow = 22;
// Ribbons are drawn at 1.5 times their size, 13 to a row, 28 pixels apart and 54 pixels between
// rows.
constexpr int kRibbonsY = 574, kRibbonStep = 28, kRibbonsPerRow = 13, kRibbonRow = 54;
constexpr float kRibbonScale = 1.5f;

const uint8_t kBrass[3] = {247, 228, 137};
const uint8_t kCaption[3] = {215, 228, 191};

std::string Fill(std::string text, const std::string& first, const std::string& second = "") {
  // Only the first occurrence of each tag is replaced, and %1 goes before %2. A first value that
  // contains "%2" would therefore have that tag taken by the second value.
  for (const auto& [tag, value] : {std::pair{std::string("%1"), first}, std::pair{std::string("%2"), second}}) {
    const size_t at = text.find(tag);
    if (at != std::string::npos) text.replace(at, tag.size(), value);
  }
  return text;
}

void Line(const std::string& text, int x, int y, const uint8_t (&colour)[3], int align = kAlignLeft) {
  // The colour is left set after the line is drawn.
  SetColor(colour[0], colour[1], colour[2]);
  DrawMarkup(text, x, y, 0, align, 0);
}

// The plate on the left: face, name, difficulty, the months at the front
// and the ribbons of the awards.
void DrawPilotPlate(const TUser& user, const std::vector<TAward>& awards) {
  SetColor(255, 255, 255);
  if (user.faceImage) DrawImage(*user.faceImage, kPlateX, kPlateY);
  const int textX = kPlateX + 88;
  Line(user.name, textX, kPlateY + 2, kBrass);
  // Four texts cover the difficulty: hardcore adds 2 and non-arcade adds 1, so hardcore non-arcade
  // gives text 81 and arcade non-hardcore gives text 78.
  Line(texts[78 + (user.hardcore ? 2 : 0) + (user.arcade ? 0 : 1)], textX, kPlateY + 22, kCaption);
  const int months = FrontMonths(user.mission);
  // With no months at the front, the date range and month count are left out.
  if (months > 0) {
    Line(Fill(texts[124], CampaignDate(1), CampaignDate(months)), textX, kPlateY + 42, kCaption);
    Line(Fill(texts[125], std::to_string(months)), textX, kPlateY + 60, kBrass);
  }
  const std::vector<int> ribbons = RibbonBits(awards, user.awardBits);
  // Shows how many awards have a ribbon out of all the awards loaded.
  Line(Fill(texts[126], std::to_string(ribbons.size()), std::to_string(awards.size())), kPlateX, kRibbonsY - 22,
       kBrass);
  const ImagePtr& strip = MedalRibbonsImage();
  SetColor(255, 255, 255);
  // The count is written even when the strip is missing. Only the ribbons are skipped.
  if (!strip) return;
  SetScale(kRibbonScale, kRibbonScale);
  for (size_t i = 0; i < ribbons.size(); ++i) {
    // Ribbons go row by row: ribbon 14 (i 14) falls in column 1 of row 1.
    const int column = static_cast<int>(i) % kRibbonsPerRow, row = static_cast<int>(i) / kRibbonsPerRow;
    DrawImage(*strip, static_cast<float>(kPlateX + column * kRibbonStep),
              static_cast<float>(kRibbonsY + row * kRibbonRow), ribbons[i]);
  }
  // The scale is reset so that later drawing is at normal size.
  SetScale(1, 1);
}

// The campaign in figures, two columns at the foot of the right panel (lower
// when a long page text needs the room).
void DrawFigures(const TUser& user, int textBottom) {
  const TCampaignCounters& c = user.counters;
  // Rows alternate between columns: even positions go left and odd go right, so flight time sits
  // next to aircraft destroyed.
  const std::pair<int, std::string> rows[] = {
      {127, FlightTime(c.flightTimeMs)},        {131, std::to_string(c.aircraftDestroyed)},
      {128, std::to_string(c.sorties)},         {132, std::to_string(c.vehiclesDestroyed)},
      {129, std::to_string(c.missionsFlown)},   {133, std::to_string(c.buildingsDestroyed)},
      {130, std::to_string(c.targetsAchieved)}, {134, std::to_string(c.soldiersKilled)},
  };
  // A page text ending at 600 moves the figures down to 618. A shorter text leaves them at 592.
  const int top = std::max(kFiguresTop, textBottom + kFiguresGap);
  constexpr int kColumnW = kTextW / 2;
  SetColor(kBrass[0], kBrass[1], kBrass[2]);
  DrawRect(kTextX, static_cast<float>(top), kTextW, 1);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const int x = kTextX + static_cast<int>(i % 2) * kColumnW;
    const int y = top + 10 + static_cast<int>(i / 2) * kFiguresRow;
    // The break stops both columns. Every figure after the first one that would cross the bottom
    // is dropped.
    if (y + LineHeight(0) > kFiguresBottom) break;  // a long page text leaves less room
    Line(texts[static_cast<size_t>(rows[i].first)], x, y, kCaption);
    // Values are right-aligned 16 pixels short of their column's right edge, under the caption on
    // the left.
    Line(rows[i].second, x + kColumnW - 16, y, {255, 255, 255}, kAlignRight);
  }
  SetColor(255, 255, 255);
}

}  // namespace

void VictoryScreen() {
  TSoundFx::StopAll();
  FlushKeys();
  const std::string textPath = ResourcePrefix + "ui\\end\\victory.txt";
  // A missing victory text file leaves the page text empty. The pilot's record is still drawn.
  const std::string text = ResourceExists(textPath) ? JoinLines(LoadTextLines(textPath)) : "";
  ImagePtr background = RequireImage(ResourcePrefix + "ui\\end\\Victory.png");
  const std::vector<TAward> awards = LoadAwards();
  SetColor(255, 255, 255);
  RunPage(background, [&] {
    const int textBottom = DrawMarkup(text, kTextX, kTextY, 0, kAlignWrap, kTextW);
    // Without a current user the page shows only the text.
    if (!currentUser) return;
    DrawPilotPlate(*currentUser, awards);
    DrawFigures(*currentUser, textBottom);
  });
}
