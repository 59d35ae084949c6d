/*
 * Runs the upgrade shop over a fixed catalogue that gives each entry's panel position, purchase
 * sound, log line and the format of its info value. An entry's index is also its bit in the
 * aircraft's upgradeBits, its slot in the price table and the base of its info text. UpgradeShop
 * loads the prices and refuses to open without them, grabs the current screen as a backdrop, and
 * calls TUpgradeShop::Frame once per frame until OK, Escape or a close request. Frame draws the
 * balances and values, the hover text and the entries, then handles a click, so a purchase shows
 * from the next frame on. When the shop closes, the global texts and the main-menu sounds are
 * loaded again.
 */
#include "screens/upgrade_shop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/clamped_int.h"
#include "base/log.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "profile/user.h"
#include "res/music.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "ui/markup.h"
#include "ui/message_box.h"
#include "ui/required.h"
#include "ui/suspend.h"

using enum TInfoValue;

// Each row gives the log line, the purchase sound, the 45 x 45 icon's corner, the price badge's
// corner and how the info text shows the value. The order must match the bit, price and text
// indices, including anti-spin at 8 and engine shield 4 at 23 below.
const TUpgradeCatalogueEntry kUpgradeCatalogue[kUpgradeEntries] = {
    {"Made upgrade 23mm 3LV", "GUN_23_FIRE", 200, 68, 229, 61, kDeltaX15},
    {"Made upgrade 7.62mm 1LV", "GUN_762_FIRE", 200, 140, 229, 132, kDeltaX30},
    {"Made upgrade 7.62mm 2LV", "GUN_762_FIRE", 268, 140, 297, 132, kDeltaX30},
    {"Made upgrade 7.62mm 3LV", "GUN_762_FIRE", 336, 140, 365, 132, kDeltaX30},
    {"Made upgrade Engine 1LV", "RECON_START", 200, 210, 229, 203, kDelta},
    {"Made upgrade Engine 2LV", "RECON_START", 268, 210, 297, 203, kDelta},
    {"Made upgrade Engine 3LV", "RECON_START", 404, 210, 433, 203, kDelta},
    {"Made upgrade Engine 4LV", "RECON_START", 472, 210, 501, 203, kDelta},
    {"Made upgrade Anti-Shtopor", "RECON_START", 336, 244, 365, 237, kDelta},
    {"Made upgrade Bombs 1LV", "LOAD_BOMBS", 200, 281, 229, 274, kDelta},
    {"Made upgrade Bombs 2LV", "LOAD_BOMBS", 268, 281, 297, 274, kDelta},
    {"Made upgrade Bombs 3LV", "LOAD_BOMBS", 404, 281, 433, 274, kDelta},
    {"Made upgrade Bombs 4LV", "LOAD_BOMBS", 472, 281, 501, 274, kDelta},
    {"Made upgrade Bombs 5LV", "LOAD_BOMBS", 540, 281, 569, 274, kDelta},
    {"Made upgrade Bombs 6LV", "LOAD_BOMBS", 608, 281, 637, 274, kDelta},
    {"Made upgrade Speed", "BULLET_MISS", 336, 324, 365, 317, kNone},
    {"Made upgrade Fuel 1LV", "FULL_FUEL", 200, 352, 229, 345, kDeltaPercent},
    {"Made upgrade Fuel 2LV", "FULL_FUEL", 268, 352, 297, 345, kDeltaPercent},
    {"Made upgrade Fuel 3LV", "FULL_FUEL", 404, 352, 433, 345, kDeltaPercent},
    {"Made upgrade Fuel 4LV", "FULL_FUEL", 472, 352, 501, 345, kDeltaPercent},
    {"Made upgrade Engine Shield 1LV", "BULLET_HIT", 200, 423, 229, 414, kDelta},
    {"Made upgrade Engine Shield 2LV", "BULLET_HIT", 268, 423, 297, 414, kDelta},
    {"Made upgrade Engine Shield 3LV", "BULLET_HIT", 404, 423, 433, 414, kDelta},
    {"Made upgrade Engine Shield 4LV", "BULLET_HIT", 336, 458, 365, 451, kDelta},
    {"Made upgrade Core Shield 1LV", "BULLET_HIT", 472, 460, 501, 453, kDeltaAndSecond},
    {"Made upgrade Core Shield 2LV", "BOMB_TANK_HIT", 200, 494, 229, 487, kDelta},
    {"Made upgrade Core Shield 3LV", "BOMB_TANK_HIT", 268, 494, 297, 487, kDelta},
    {"Made upgrade Core Shield 4LV", "BOMB_TANK_HIT", 404, 494, 433, 487, kDelta},
    {"Made upgrade Photo 1LV", "RECON_SHOOT", 200, 565, 229, 558, kDeltaPercent},
    {"Made upgrade Photo 2LV", "RECON_SHOOT", 268, 565, 297, 558, kDeltaPercent},
    {"Made upgrade Photo 3LV", "RECON_SHOOT", 336, 565, 365, 558, kDeltaPercent},
    {"Made upgrade Photo 4LV", "RECON_SHOOT", 404, 565, 433, 558, kDeltaPercent},
    {"Made upgrade Photo 5LV", "RECON_SHOOT", 472, 565, 501, 558, kDeltaPercent},
    {"Buy new Vx4. Total:", "REMOVE_23", 679, 66, 917, 63, kDelta},
};

namespace {

// These entries are looped over as icons with an installed picture and a frame each. The extra
// aircraft is handled on its own.
constexpr int kInstalledEntries = 33;  // entries with an installed mark
constexpr int kIconSize = 45;
// The extra aircraft's clickable area is larger than an upgrade icon.
constexpr int kExtraW = 265, kExtraH = 105;
constexpr int kPanelX = 27, kPanelY = 38;
constexpr int kOkX = 719, kOkY = 560, kOkW = 200, kOkH = 32;
constexpr int kBalanceX = 614;
constexpr int kHoverX = 52, kHoverY = 636, kHoverW = 894;
constexpr int kValueX = 862, kReserveX = 900, kReserveY = 176;
constexpr int kNoteX = 811;
constexpr int kAntiSpinEntry = 8, kEngineShield4Entry = 23;

struct TColour {
  int r, g, b;
};
// Indexed by an entry's point kind. Kinds past kPointsUP fall back to the WP colour, so the index
// stays inside these three.
constexpr TColour kPointColours[3] = {{255, 116, 79}, {88, 197, 76}, {255, 255, 255}};
constexpr TColour kNoteColour = {247, 228, 137};

void SetColour(const TColour& c) { SetColor(c.r, c.g, c.b); }

// When no user options exist, sounds play at volume 100.
int Volume() {
  const TUserOptions* options = CurrentUserOptions();
  return options ? options->soundVolume : 100;
}

void Play(const std::string& sound) { TSoundFx::Play(sound, Volume(), 512); }

// The unsigned shift gives a plain bit test for every index 0..63, bit 63 included.
bool Installed(int64_t bits, int index) { return ((static_cast<uint64_t>(bits) >> index) & 1) != 0; }

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so each tag is replaced in turn: "%1 of %1" with
  // "5" gives "5 of 5".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// A shown percentage or speed: the value times the factor, truncated. A
// damaged price list or profile shows its value held to nine digits.
std::string Scaled(double value, double factor) {
  constexpr double kShownLimit = 999999999;
  // The value is truncated, not rounded: 0.125 with factor 100 gives 12.5 and then "12".
  return std::to_string(ClampedInt<int>(std::clamp(std::trunc(value * factor), -kShownLimit, kShownLimit)));
}

void DrawNumber(const std::string& text, int x, int y, int align) { DrawMarkup(text, x, y, 0, align, 0); }

}  // namespace

std::string UpgradeInfoText(int index, const TUpgradeEntry& entry) {
  // mods[1] is the value that goes into %1. Only kDeltaAndSecond also uses mods[3], for %2.
  const std::string& delta1 = entry.mods[1];
  std::string value;
  switch (kUpgradeCatalogue[index].info) {
    case kDelta:
    case kDeltaAndSecond:
      value = delta1;
      break;
    case kDeltaX15:
      // The gun entries add their shot counts in the same form as the value column, so mods[1] of
      // "2" shows as "2x15".
      value = delta1 + "x15";
      break;
    case kDeltaX30:
      value = delta1 + "x30";
      break;
    // A kNone entry gets an empty value, so its %1 tags are removed.
    case kNone:
      break;
    case kDeltaPercent:
      // A fraction becomes a percentage: "0.25" shows as "25".
      value = Scaled(std::strtod(delta1.c_str(), nullptr), 100);
      break;
  }
  // The text at 1 + index comes from the shop's info text file, which UpgradeShop loads before any
  // frame.
  std::string text = ReplaceAll(texts[1 + index], "%1", value);
  if (kUpgradeCatalogue[index].info == kDeltaAndSecond) text = ReplaceAll(text, "%2", entry.mods[3]);
  return text;
}

std::string UpgradeLogLine(int index, const TAircraftSpec& plane) {
  std::string line = kUpgradeCatalogue[index].logLine;
  // This is called after the purchase, so the count includes the new aircraft: a reserve of 3 logs
  // "Buy new Vx4. Total:3 vx4".
  if (index == kExtraAircraftEntry) line += std::to_string(plane.SVX4) + " vx4";
  return line;
}

TUpgradeImages LoadUpgradeImages() {
  TUpgradeImages images;
  images.panel = RequireImage(ResourcePrefix + "ui/upgrade/upgrade.png");
  images.ok = RequireImage(ResourcePrefix + "ui/options/ok.png");
  images.badge = RequireImage(ResourcePrefix + "ui/upgrade/priceSimple.png");
  // One 45 x 45 frame per installed-mark entry. Frame i is drawn for entry i.
  images.installed =
      RequireAnimImage(ResourcePrefix + "ui/upgrade/installed.png", kIconSize, kIconSize, 0, kInstalledEntries);
  images.extraPressed = RequireImage(ResourcePrefix + "ui/upgrade/up34.png");
  return images;
}

bool BuyUpgrade(int index, const TUpgradeTable& table, TUser& user) {
  // The price-list overload is given a question callback. For the entry number it is handed, it
  // shows text 38 followed by text 39 + that number, and it answers yes only when the box returns
  // 2.
  return BuyUpgrade(index, table, user.plane, [](int entry) {
    return MessageBox(0, 0, 460, 200, texts[38] + texts[39 + entry], kBoxTwoButtons | kBoxCentreX | kBoxCentreY) == 2;
  });
}

// The table is moved in. The images, the backdrop and the user are borrowed pointers and must
// outlive the shop, as UpgradeShop's locals do.
TUpgradeShop::TUpgradeShop(const TUpgradeImages* images, const TImage* backdrop, TUpgradeTable table, TUser* user,
                           uint32_t openedMs)
    : images_(images), backdrop_(backdrop), table_(std::move(table)), user_(user), openedMs_(openedMs) {}

bool TUpgradeShop::Frame(uint32_t now) {
  UpdateMouseState();
  ClearScreen();
  if (backdrop_) {
    // The grabbed screen is tinted by a grey that MessageBoxGrey derives from the milliseconds
    // since opening. The unsigned subtraction keeps the elapsed time right even when the timer
    // wraps.
    const int grey = MessageBoxGrey(now - openedMs_);
    SetColor(grey, grey, grey);
    DrawImage(*backdrop_, 0, 0);
  }
  SetColor(255, 255, 255);
  if (images_ && images_->panel) DrawImage(*images_->panel, kPanelX, kPanelY);

  // While the pointer is on OK and the button is held, its pressed picture shows. On click state 2
  // the frame ends there, without the rest being drawn.
  if (MouseInRect(kOkX, kOkY, kOkW, kOkH) && clickState != 0) {
    if (images_ && images_->ok) DrawImage(*images_->ok, kOkX, kOkY);
    if (clickState == 2) {
      Play("BUTTON_CLICK");
      return false;
    }
  }
  DrawValues();
  // Drawn before this frame's hover test: it shows last frame's choice.
  DrawMarkup(hoverText_, kHoverX, kHoverY, 0, kAlignWrap, kHoverW);
  // DrawEntries must run before HandleClicks. Entries hovered this frame set the text that is
  // shown next frame, and a purchase changes the bits that are drawn only on the following pass.
  DrawEntries();
  HandleClicks();
  return true;
}

void TUpgradeShop::DrawValues() const {
  const TAircraftSpec& plane = user_->plane;
  SetColour(kPointColours[kPointsWP]);
  // Each balance is drawn in the colour of its point kind. The three rows are 17 pixels apart.
  DrawNumber(std::to_string(plane.wpBalance), kBalanceX, 102, kAlignCenter);
  SetColour(kPointColours[kPointsMP]);
  DrawNumber(std::to_string(plane.mpBalance), kBalanceX, 119, kAlignCenter);
  SetColour(kPointColours[kPointsUP]);
  DrawNumber(std::to_string(plane.upBalance), kBalanceX, 136, kAlignCenter);

  DrawNumber(std::to_string(plane.SVX4), kReserveX, kReserveY, kAlignLeft);
  const std::string values[] = {
      std::to_string(plane.WLD), std::to_string(plane.WG23) + "x15", std::to_string(plane.WG762) + "x30",
      std::to_string(plane.WB),  Scaled(plane.WPH, 100) + "%",       Scaled(plane.FQ, 100) + "%",
      Scaled(plane.VH, 50),      "2x" + std::to_string(plane.HPE),   std::to_string(plane.HPP),
  };
  // The nine values are drawn down one column at 20-pixel steps, from y 234 to 394.
  int y = 234;
  for (const std::string& value : values) {
    DrawNumber(value, kValueX, y, kAlignLeft);
    y += 20;
  }

  SetColour(kNoteColour);
  // Each of these notes shows only once its upgrade's bit is set in upgradeBits.
  if (Installed(plane.upgradeBits, kAntiSpinEntry)) DrawNumber(texts[35], kNoteX, 460, kAlignCenter);
  if (Installed(plane.upgradeBits, kEngineShield4Entry)) {
    DrawNumber(texts[36], kNoteX, 485, kAlignCenter);
    DrawNumber(texts[37], kNoteX, 502, kAlignCenter);
  }
  // White is restored so that later drawing is not tinted.
  SetColor(255, 255, 255);
}

void TUpgradeShop::DrawEntries() {
  const int64_t bits = user_->plane.upgradeBits;
  auto badge = [&](int i) {
    const TUpgradeCatalogueEntry& at = kUpgradeCatalogue[i];
    if (images_ && images_->badge) DrawImage(*images_->badge, static_cast<float>(at.badgeX), at.badgeY);
    // Kinds above kPointsUP are drawn in the WP colour.
    SetColour(kPointColours[table_[i].kind <= kPointsUP ? table_[i].kind : static_cast<uint8_t>(kPointsWP)]);
    DrawMarkup(std::to_string(table_[i].price), at.badgeX + 14, at.badgeY, 1, kAlignCenter, 0);
    SetColor(255, 255, 255);
  };
  for (int i = 0; i < kInstalledEntries; ++i) {
    const TUpgradeCatalogueEntry& at = kUpgradeCatalogue[i];
    // An installed entry shows its mark. An entry that is not installed shows its price only when
    // DependenciesMet allows it, and otherwise shows nothing.
    if (Installed(bits, i)) {
      if (images_ && images_->installed) DrawImage(*images_->installed, static_cast<float>(at.iconX), at.iconY, i);
    } else if (DependenciesMet(i, table_, bits)) {
      badge(i);
    }
    // Hovering an icon shows its info text whether the entry is installed or not. hoverText_ is
    // never cleared, so the last hovered entry stays shown.
    if (MouseInRect(at.iconX, at.iconY, kIconSize, kIconSize)) hoverText_ = UpgradeInfoText(i, table_[i]);
  }
  const TUpgradeCatalogueEntry& extra = kUpgradeCatalogue[kExtraAircraftEntry];
  if (MouseInRect(extra.iconX, extra.iconY, kExtraW, kExtraH)) {
    hoverText_ = UpgradeInfoText(kExtraAircraftEntry, table_[kExtraAircraftEntry]);
    // The pressed picture shows only while click state is 1. The extra aircraft's price badge is
    // drawn whether or not the pointer is over it.
    if (clickState == 1 && images_ && images_->extraPressed)
      DrawImage(*images_->extraPressed, static_cast<float>(extra.iconX), extra.iconY);
  }
  badge(kExtraAircraftEntry);
}

void TUpgradeShop::HandleClicks() {
  // A purchase is attempted only on click state 2.
  if (clickState != 2) return;
  for (int i = 0; i < kUpgradeEntries; ++i) {
    const TUpgradeCatalogueEntry& at = kUpgradeCatalogue[i];
    const bool extra = i == kExtraAircraftEntry;
    // Each entry whose area holds the pointer is tried. The extra aircraft uses its larger area.
    if (!MouseInRect(at.iconX, at.iconY, extra ? kExtraW : kIconSize, extra ? kExtraH : kIconSize)) continue;
    // BuyUpgrade's answer alone decides the sound, including for an entry that is already
    // installed. The log line is written only after a successful purchase.
    if (BuyUpgrade(i, table_, *user_)) {
      Play(at.sound);
      WriteCampaignLog(UpgradeLogLine(i, user_->plane));
    } else {
      Play("ERROR_LOAD");
    }
  }
}

void UpgradeShop() {
  if (!currentUser) return;
  std::optional<TUpgradeTable> table = LoadPrices();
  if (!table) {
    // Without prices every upgrade would be free: better not to open.
    WriteLog("Upgrade shop not opened: the price list data/prices.ini is missing, unreadable or names no price");
    MessageBox(0, 0, 520, 200,
               "The upgrade shop is closed: its price list (data/prices.ini) is missing or damaged. "
               "Your points are kept.",
               kBoxOneButton | kBoxCentreX | kBoxCentreY);
    return;
  }
  const TUpgradeImages images = LoadUpgradeImages();
  // While the shop is open, the text indices refer to this file. The global texts are loaded again
  // on leaving.
  LoadTexts(DataPrefix + "ui/upgrade/infoUp.td");
  TSoundFx::LoadConfig(DataPrefix + "data/upgrade.cfg", true);
  // The screen shown at this moment is grabbed before anything new is drawn, so the shop opens
  // over it, greyed by Frame.
  ImagePtr backdrop = CreateImage(kScreenWidth, kScreenHeight, 1, 0);
  GrabImage(*backdrop, 0, 0);
  FlushKeys();
  ResetMouseState();
  ReportScriptEvent("shop");
  TUpgradeShop shop(&images, backdrop.get(), std::move(*table), currentUser.get(), TimeMs());
  for (;;) {
    WaitWhileSuspended();
    // The order matters: the close request is checked before drawing, a false Frame skips
    // presenting, and Escape is read after the frame.
    if (AppCloseRequested() || !shop.Frame(TimeMs()) || KeyHit(vk::kEscape) > 0) break;
    musicPlayer.Update();
    // The cursor is drawn only when it exists, after the frame and on top of it.
    if (cursorImage) DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
  // On every way out the global texts and the main-menu sounds are loaded again.
  LoadTexts(DataPrefix + "data\\global.td");
  TSoundFx::LoadConfig(DataPrefix + "data/snd_mainmenu.cfg", true);
}
