#include "app/autopilot_campaign.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/mission_clock.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/system.h"
#include "mission/autopilot.h"
#include "mission/mission_run.h"
#include "mission/mission_screens.h"
#include "profile/user.h"
#include "screens/autopilot_hangar.h"
#include "screens/main_menu.h"
#include "screens/prices.h"
#include "screens/upgrade_shop.h"

namespace {

constexpr int kLastStage = 48;
// A stage whose mission ends without a result this often (aborted: the
// autopilot could not bring the aircraft home) stops the run.
constexpr int kStartsPerStage = 3;
// Turns (shown frames) between two actions, and the quiet turns after which
// the robot tries the current screen's action again.
constexpr int kPause = 3;
constexpr int kRetryAfter = 90;

struct TPoint2 {
  int x, y;
};
// Where the robot clicks: the middle of each button.
constexpr TPoint2 kLoginFace{356, 286}, kLoginCreate{297, 349}, kLoginSelect{528, 349}, kLoginFirst{470, 287};
constexpr TPoint2 kMenuNewCampaign{859, 247}, kMenuContinue{859, 301}, kMenuExit{859, 663};
constexpr TPoint2 kArcadeOn{449, 232}, kHardcoreOff{449, 316}, kHardcoreOn{577, 316};
constexpr TPoint2 kMapStart{907, 739}, kMapExit{985, 327}, kMapUpgrade{985, 205};
constexpr TPoint2 kShopOk{819, 576}, kShopExtraAircraft{811, 118};
constexpr TPoint2 kResultsOk{821, 557}, kPageOk{514, 735};

// One robot action: a click at a point or a tapped key.
struct TAction {
  bool click = true;
  int x = 0, y = 0, key = 0;
};
TAction Click(TPoint2 at) { return {true, at.x, at.y, 0}; }
TAction Tap(int key) { return {false, 0, 0, key}; }

enum class TScreen { kNone, kLogin, kMenu, kDifficulty, kMap, kShop, kMission, kResults, kPage };

// The shop's rule: another aircraft while the reserve is below two, else
// the cheapest upgrade on offer (the lowest entry among equals); -1 when
// nothing can be bought. Entries already tried in this visit are passed by.
int NextPurchase(const TUpgradeTable& table, const TAircraftSpec& plane, const std::set<int>& tried) {
  if (plane.SVX4 < 2 && !tried.count(kExtraAircraftEntry) &&
      PurchaseBlock(kExtraAircraftEntry, table, plane) == TPurchaseBlock::kNone)
    return kExtraAircraftEntry;
  int best = -1;
  for (int i = 0; i < kExtraAircraftEntry; ++i) {
    if (tried.count(i) || PurchaseBlock(i, table, plane) != TPurchaseBlock::kNone) continue;
    if (best < 0 || table[static_cast<size_t>(i)].price < table[static_cast<size_t>(best)].price) best = i;
  }
  return best;
}

std::string TargetsJson(const std::array<TTarget, 3>& targets) {
  std::string json;
  for (const TTarget& t : targets) {
    if (!json.empty()) json += ",";
    json += "{\"kind\":" + std::to_string(t.kind) + ",\"state\":" + std::to_string(t.state) + "}";
  }
  return "[" + json + "]";
}

std::string CountersJson(const TCampaignCounters& c) {
  return "{\"vehiclesDestroyed\":" + std::to_string(c.vehiclesDestroyed) +
         ",\"soldiersKilled\":" + std::to_string(c.soldiersKilled) +
         ",\"buildingsDestroyed\":" + std::to_string(c.buildingsDestroyed) +
         ",\"aircraftDestroyed\":" + std::to_string(c.aircraftDestroyed) +
         ",\"missionsFlown\":" + std::to_string(c.missionsFlown) +
         ",\"targetsAchieved\":" + std::to_string(c.targetsAchieved) +
         ",\"targetsFailed\":" + std::to_string(c.targetsFailed) +
         ",\"flightTimeMs\":" + std::to_string(c.flightTimeMs) + ",\"sorties\":" + std::to_string(c.sorties) + "}";
}

void PrintLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

class TCampaignRobot {
 public:
  TCampaignRobot(bool hardcore, bool continuing) : hardcore_(hardcore), continuing_(continuing) {}

  // One turn, after each shown frame.
  void Turn(const std::vector<std::string>& events) {
    for (const std::string& event : events) Seen(event);
    if (release_) {
      if (release_->click)
        InputMouseButtonEvent(1, false);
      else
        InputKeyEvent(release_->key, false);
      release_.reset();
      wait_ = kPause;
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (answers_.empty() && queue_.empty()) {
      if (screen_ == TScreen::kShop) PlanShop();
      if (queue_.empty() && ++quiet_ >= kRetryAfter && Retried(screen_)) Plan();
      if (queue_.empty()) return;
    }
    quiet_ = 0;
    std::deque<TAction>& from = answers_.empty() ? queue_ : answers_;
    const TAction action = from.front();
    from.pop_front();
    if (action.click) {
      InputMouseMoveEvent(action.x, action.y);
      InputMouseButtonEvent(1, true);
    } else {
      InputKeyEvent(action.key, true);
    }
    release_ = action;
  }

  bool victory() const { return victory_; }
  bool stopped() const { return stopped_; }
  long maxRssKb() const { return maxRssKb_; }

 private:
  void Seen(const std::string& event) {
    if (event == "box") {
      // Every question is answered yes and every notice closed, except the
      // offer to send the score after the victory page.
      answers_.push_back(Tap(declineNextBox_ ? vk::kEscape : vk::kEnter));
      declineNextBox_ = false;
      return;
    }
    const TScreen before = screen_;
    if (event == "login") screen_ = TScreen::kLogin;
    if (event == "menu") screen_ = TScreen::kMenu;
    if (event == "difficulty") {
      screen_ = TScreen::kDifficulty;
      started_ = true;
    }
    if (event == "map") {
      screen_ = TScreen::kMap;
      started_ = true;
    }
    if (event == "shop") {
      screen_ = TScreen::kShop;
      prices_ = LoadPrices();
      tried_.clear();
    }
    if (event == "mission") screen_ = TScreen::kMission;
    if (event == "results") {
      screen_ = TScreen::kResults;
      NoteMission();
    }
    if (event == "page") screen_ = TScreen::kPage;
    if (screen_ != before || event == "map" || event == "menu") Plan();
  }

  // What to do on the current screen, from its start.
  void Plan() {
    queue_.clear();
    quiet_ = 0;
    TUser* user = currentUser.get();
    switch (screen_) {
      case TScreen::kLogin:
        if (users.empty()) {
          queue_ = {Click(kLoginFace), Click(kLoginCreate), Click(kLoginSelect)};
        } else {
          queue_ = {Click(kLoginFirst), Click(kLoginSelect)};
        }
        break;
      case TScreen::kMenu:
        if (!started_) {
          queue_ = {Click(continuing_ && CampaignToContinue(user) ? kMenuContinue : kMenuNewCampaign)};
        } else if (!user || user->mission <= kLastStage || victory_) {
          queue_ = {Click(kMenuExit)};  // after the victory page, or a campaign lost or given up
        }
        break;
      case TScreen::kDifficulty:
        queue_ = {Click(kArcadeOn), Click(hardcore_ ? kHardcoreOn : kHardcoreOff), Tap(vk::kEnter)};
        break;
      case TScreen::kMap:
        PlanMap(user);
        break;
      case TScreen::kResults:
        queue_ = {Click(kResultsOk)};
        break;
      case TScreen::kPage:
        queue_ = {Click(kPageOk)};
        if (user && user->mission > kLastStage) {
          victory_ = true;
          declineNextBox_ = true;
        }
        break;
      default:
        break;
    }
  }

  void PlanMap(const TUser* user) {
    if (!user) return;
    if (user->mission != stage_) {
      stage_ = user->mission;
      starts_ = 0;
      shopped_ = false;
    }
    if (hardcore_ && !shopped_) {
      shopped_ = true;
      queue_ = {Click(kMapUpgrade)};
      return;
    }
    if (starts_ >= kStartsPerStage) {
      stopped_ = true;
      queue_ = {Click(kMapExit)};
      return;
    }
    ++starts_;
    // A fresh autopilot for each mission: its tally counts that mission.
    autopilot_ = std::make_unique<TAutopilot>(user->keys);
    FlyWithAutopilot(autopilot_.get());
    queue_ = {Click(kMapStart)};
  }

  void PlanShop() {
    TUser* user = currentUser.get();
    const int index = prices_ && user ? NextPurchase(*prices_, user->plane, tried_) : -1;
    if (index < 0) {
      // The shop closes over the map, which goes on where it was: then its
      // start button.
      screen_ = TScreen::kMap;
      PlanMap(user);
      queue_.push_front(Click(kShopOk));
      return;
    }
    tried_.insert(index);
    if (index == kExtraAircraftEntry) {
      queue_ = {Click(kShopExtraAircraft)};
    } else {
      const TUpgradeCatalogueEntry& entry = kUpgradeCatalogue[index];
      queue_ = {Click({entry.iconX + 22, entry.iconY + 22})};
    }
  }

  // The mission just ended: one line for it.
  void NoteMission() {
    const TUser* user = currentUser.get();
    if (!user || !currentMission || !currentMission->level) return;
    const TAutopilotTally tally = autopilot_ ? autopilot_->Tally() : TAutopilotTally{};
    const long rss = ResidentMemoryKb();
    if (rss > maxRssKb_) maxRssKb_ = rss;
    PrintLine("{\"stage\":" + std::to_string(user->mission) + ",\"level\":\"" + currentMission->level->fileName +
              "\",\"missionResult\":" + std::to_string(MissionResult()) + ",\"targets\":" +
              TargetsJson(currentMission->level->targets) + ",\"sorties\":" + std::to_string(tally.sorties) +
              ",\"aircraftLost\":" + std::to_string(tally.aircraftLost) +
              ",\"hull\":" + std::to_string(tally.hullPercent) +
              ",\"reserve\":" + std::to_string(user->plane.SVX4 + user->planesInMission) +
              ",\"rssKb\":" + std::to_string(rss) + ",\"simulatedMs\":" + std::to_string(missionTime) + "}");
  }

  // Screens whose action is tried again when nothing has happened for a
  // while (a click that came while the screen was still opening). The map
  // is not among them: its start button begins a mission.
  static bool Retried(TScreen screen) {
    return screen == TScreen::kLogin || screen == TScreen::kMenu || screen == TScreen::kDifficulty ||
           screen == TScreen::kResults || screen == TScreen::kPage;
  }

  bool hardcore_;
  bool continuing_;
  TScreen screen_ = TScreen::kNone;
  std::deque<TAction> queue_;    // the current screen's actions
  std::deque<TAction> answers_;  // message boxes' answers, which come first
  std::optional<TAction> release_;
  int wait_ = 0;
  int quiet_ = 0;
  bool started_ = false;
  bool victory_ = false;
  bool declineNextBox_ = false;
  bool stopped_ = false;
  int stage_ = 0;
  int starts_ = 0;
  bool shopped_ = false;
  std::optional<TUpgradeTable> prices_;
  std::set<int> tried_;
  std::unique_ptr<TAutopilot> autopilot_;
  long maxRssKb_ = 0;
};

}  // namespace

int RunAutopilotCampaign(TCampaignStart start) {
  const auto startTime = std::chrono::steady_clock::now();
  const bool continuing = start == TCampaignStart::kContinue;
  TCampaignRobot robot(start == TCampaignStart::kHardcore, continuing);
  const TMissionScreens keptScreens = missionScreens;
  missionScreens.hangar = AutopilotHangar;
  SetInputRobot([&robot](const std::vector<std::string>& events) { robot.Turn(events); });
  MainMenu();
  SetInputRobot(nullptr);
  FlyWithAutopilot(nullptr);
  missionScreens = keptScreens;

  const TUser* user = currentUser.get();
  const bool lost = user && user->plane.SVX4 <= 0 && user->mission <= kLastStage;
  const char* outcome = robot.victory() ? "victory" : lost ? "lost" : "stopped";
  const long long wallMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startTime).count();
  PrintLine(std::string("{\"campaign\":\"") + outcome + "\",\"hardcore\":" +
            (user && user->hardcore ? "true" : "false") + ",\"stage\":" + std::to_string(user ? user->mission : 0) +
            ",\"counters\":" + CountersJson(user ? user->counters : TCampaignCounters{}) +
            ",\"reserve\":" + std::to_string(user ? user->plane.SVX4 : 0) +
            ",\"maxRssKb\":" + std::to_string(robot.maxRssKb()) + ",\"wallMs\":" + std::to_string(wallMs) + "}");
  return robot.victory() || lost ? 0 : 3;
}
