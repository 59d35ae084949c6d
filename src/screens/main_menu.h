#pragma once
// The main menu: the player's picture and profile card, eight buttons to
// every other screen, log-out, the victory page after the last stage, the
// music banner. Keys for modders and testers, only with the console's
// marker file: L opens the level viewer, F the flight list (any level of the
// data set flown at once). Other keys only move the pointer. After a
// minute without input the autopilot flies a demo until the player is back.
#include <functional>
#include <string>

#include "gfx/render.h"

// The screens and questions the menu leads to. The defaults call the real
// screens; tests replace them.
struct TMenuActions {
  std::function<void()> quickMissions, museum, about, options, victory, levelViewer, flightList, demoFlight;
  // True when a campaign map was shown.
  std::function<bool()> newCampaign, continueCampaign;
  // The high-score link file, the question whether to send the score and
  // the sending; true when the menu is to thank for the upload next frame.
  std::function<bool()> highScoreSteps;
  std::function<int(int x, int y, int w, int h, const std::string& text, int flags)> messageBox;
  std::function<void(const std::string& url)> openUrl;
};
TMenuActions DefaultMenuActions();

struct TMenuImages {
  ImagePtr background, buttons, disabled, picture, logout;
};
// The menu pictures for the logged-in player.
TMenuImages LoadMenuImages();

class TUser;
// Continue is offered (and drawn enabled) while a campaign is under way and
// not yet won.
bool CampaignToContinue(const TUser* user);

// Button k (1..8): its y and the point the keyboard moves the pointer to.
int MenuButtonY(int k);
constexpr int kMenuButtonX = 750, kMenuButtonW = 219, kMenuButtonH = 49, kMenuKeyTargetX = 859;

enum class TMenuResult { Stay, Exit, LoggedOut, RestartGraphics };

// One logged-in stretch of the menu, frame by frame. Without images it only
// handles input, which is how the tests drive it.
class TMainMenu {
 public:
  TMainMenu(TMenuActions actions, const TMenuImages* images = nullptr);
  TMenuResult Frame();

  int keyboardIndex() const { return keyboardIndex_; }
  bool victoryHandled() const { return victoryHandled_; }
  // Set by a new or continued campaign that returned with a campaign map
  // shown: the images must be loaded again.
  bool imagesStale = false;

 private:
  void Keyboard();
  TMenuResult Buttons(int& pending);
  void Victory();
  bool LogOut();
  TMenuResult Act(int pending);
  void Draw(const ImagePtr& image, int x, int y, int frame = 0) const;
  void DemoWhenIdle();

  TMenuActions actions_;
  const TMenuImages* images_;
  int keyboardIndex_ = 0;
  bool skipPresent_ = false;
  bool afterUpload_ = false;
  bool victoryHandled_ = true;
  bool announce_ = true;  // tell a script or robot that the menu is up again
  uint64_t lastActivity_ = 0;
  uint32_t idleSince_ = 0;
  bool idleKnown_ = false;
};

// Returns when the player leaves the game or when the graphics must be
// reopened (restartGraphics is set).
void MainMenu();
