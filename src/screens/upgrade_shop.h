#pragma once
// The upgrade shop of a hardcore campaign: 33 one-time upgrades of the
// player's aircraft in their lines and an extra aircraft for the reserve,
// paid with the WP, MP and UP points of the current user's `plane`.
#include <optional>
#include <string>

#include "gfx/render.h"
#include "screens/prices.h"

class TUser;

// Where each entry sits on the shop panel and what a purchase plays and
// logs; fixed by the program, unlike the prices.
enum class TInfoValue { kDelta, kDeltaX15, kDeltaX30, kNone, kDeltaPercent, kDeltaAndSecond };
struct TUpgradeCatalogueEntry {
  const char* logLine;
  const char* sound;
  int iconX, iconY;
  int badgeX, badgeY;
  TInfoValue info;
};
extern const TUpgradeCatalogueEntry kUpgradeCatalogue[kUpgradeEntries];

// The info text of an entry (text 1 + index of the shop's table) with its
// values filled in from the entry's modifications.
std::string UpgradeInfoText(int index, const TUpgradeEntry& entry);
// What the campaign log says after a purchase of the entry.
std::string UpgradeLogLine(int index, const TAircraftSpec& plane);

struct TUpgradeImages {
  ImagePtr panel;
  ImagePtr ok;
  ImagePtr badge;
  ImagePtr installed;  // 33 frames of 45 x 45
  ImagePtr extraPressed;
};
TUpgradeImages LoadUpgradeImages();

// One purchase attempt with its question box; the sound and log line are
// the shop's business.
bool BuyUpgrade(int index, const TUpgradeTable& table, TUser& user);

// One opening of the shop, advanced and drawn frame by frame.
class TUpgradeShop {
 public:
  TUpgradeShop(const TUpgradeImages* images, const TImage* backdrop, TUpgradeTable table, TUser* user,
               uint32_t openedMs);
  // Samples the mouse, draws the frame and handles the clicks; false once
  // the player has left with OK.
  bool Frame(uint32_t now);
  const std::string& hoverText() const { return hoverText_; }

 private:
  void DrawValues() const;
  void DrawEntries();
  void HandleClicks();

  const TUpgradeImages* images_;
  const TImage* backdrop_;
  TUpgradeTable table_;
  TUser* user_;
  uint32_t openedMs_;
  std::string hoverText_;
};

// Runs the shop until OK. Without a readable price list the player is told
// so and the shop does not open. The profile is not saved here.
void UpgradeShop();
