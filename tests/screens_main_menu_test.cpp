// The main menu driven frame by frame with its screens replaced by
// recorders: the continue button, the arrow keys, the victory page, log-out,
// exit and the graphics restart; the logo fade and the page texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "profile/user.h"
#include "res/texts.h"
#include "screens/about.h"
#include "screens/demo_flight.h"
#include "screens/logos.h"
#include "screens/main_menu.h"

namespace {

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInput();
    ResetMouseState();
    user_ = CreateUser();
    user_->name = "Tester";
    users = {user_};
    SetCurrentUser(user_);
    restartGraphics = false;
    actions_.quickMissions = [this] { calls_.push_back("quick"); };
    actions_.museum = [this] { calls_.push_back("museum"); };
    actions_.about = [this] { calls_.push_back("about"); };
    actions_.options = [this] { calls_.push_back("options"); };
    actions_.victory = [this] { calls_.push_back("victory"); };
    actions_.levelViewer = [this] { calls_.push_back("viewer"); };
    actions_.demoFlight = [this] { calls_.push_back("demo"); };
    actions_.newCampaign = [this] {
      calls_.push_back("new");
      return mapShown_;
    };
    actions_.continueCampaign = [this] {
      calls_.push_back("continue");
      user_->mission = missionAfterMap_;
      return mapShown_;
    };
    actions_.messageBox = [this](int, int, int, int, const std::string& text, int) {
      calls_.push_back("box:" + text);
      return answer_;
    };
    actions_.openUrl = [this](const std::string& url) { calls_.push_back("url:" + url); };
    texts[16] = "web?";
    texts[40] = "http://example.invalid/";
    texts[82] = "log out?";
  }
  void TearDown() override {
    SetCurrentUser(nullptr);
    users.clear();
    restartGraphics = false;
    ResetInput();
    ResetMouseState();
  }
  TMenuResult ClickButton(TMainMenu& menu, int k) { return Click(menu, kMenuKeyTargetX, MenuButtonY(k) + 25); }
  TMenuResult Click(TMainMenu& menu, int x, int y) {
    menu.Frame();
    InputMouseMoveEvent(x, y);
    InputMouseButtonEvent(1, true);
    menu.Frame();
    InputMouseButtonEvent(1, false);
    return menu.Frame();
  }

  UserPtr user_;
  TMenuActions actions_;
  std::vector<std::string> calls_;
  bool mapShown_ = true;
  int32_t missionAfterMap_ = 5;
  int answer_ = 2;
};

TEST_F(MainMenuTest, ContinueOnlyWithACampaignRunning) {
  struct Case {
    int32_t mission;
    bool continues;
  };
  for (const Case c : {Case{0, false}, Case{-1, false}, Case{1, true}, Case{48, true}, Case{49, false}}) {
    calls_.clear();
    user_->mission = c.mission;
    missionAfterMap_ = c.mission;
    TMainMenu menu(actions_);
    EXPECT_EQ(ClickButton(menu, 3), TMenuResult::Stay);
    EXPECT_EQ(calls_ == std::vector<std::string>{"continue"}, c.continues) << "mission " << c.mission;
    EXPECT_EQ(CampaignToContinue(user_.get()), c.continues) << "drawn enabled, mission " << c.mission;
  }
}

TEST_F(MainMenuTest, EveryButtonReachesItsScreen) {
  user_->mission = 3;
  missionAfterMap_ = 3;
  TMainMenu menu(actions_);
  for (int k : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(ClickButton(menu, k), TMenuResult::Stay) << k;
  EXPECT_EQ(calls_, (std::vector<std::string>{"quick", "new", "continue", "museum", "about", "options"}));
  calls_.clear();
  answer_ = 3;  // declined: nothing opens
  ClickButton(menu, 4);
  answer_ = 2;
  ClickButton(menu, 4);
  EXPECT_EQ(calls_, (std::vector<std::string>{"box:web?", "box:web?", "url:http://example.invalid/"}));
  EXPECT_EQ(ClickButton(menu, 8), TMenuResult::Exit);
}

// L and F open the level viewer and the flight list only with the console's
// marker file; Escape never leaves (the keyboard only moves the pointer).
TEST_F(MainMenuTest, TesterKeysNeedTheConsoleMarkerAndEscapeStays) {
  actions_.flightList = [this] { calls_.push_back("flights"); };
  const bool saved = consoleEnabled;
  for (bool marker : {false, true}) {
    SCOPED_TRACE(marker);
    consoleEnabled = marker;
    calls_.clear();
    TMainMenu menu(actions_);
    for (int key : {int{'L'}, int{'F'}, int{vk::kEscape}}) {
      InputKeyEvent(key, true);
      InputKeyEvent(key, false);
      EXPECT_EQ(menu.Frame(), TMenuResult::Stay) << key;
    }
    EXPECT_EQ(calls_, marker ? (std::vector<std::string>{"viewer", "flights"}) : std::vector<std::string>{});
  }
  consoleEnabled = saved;
}

TEST_F(MainMenuTest, OptionsThatChangeTheVideoModeEndTheMenu) {
  actions_.options = [] { restartGraphics = true; };
  TMainMenu menu(actions_);
  EXPECT_EQ(ClickButton(menu, 7), TMenuResult::RestartGraphics);
  EXPECT_EQ(currentUser, user_) << "the player stays logged in";
}

TEST_F(MainMenuTest, ArrowKeysMoveThePointerAndWrap) {
  struct Case {
    std::vector<int> keys;
    int y;
  };
  const Case cases[] = {
      {{vk::kUp}, 663}, {{vk::kDown}, 145}, {{vk::kDown, vk::kDown, vk::kDown}, 301}, {{vk::kUp, vk::kDown}, 145}};
  for (const Case& c : cases) {
    ResetInput();
    TMainMenu menu(actions_);
    for (int key : c.keys) {
      InputKeyEvent(key, true);
      InputKeyEvent(key, false);
      menu.Frame();
    }
    EXPECT_EQ(MouseX(), 859);
    EXPECT_EQ(MouseY(), c.y) << c.keys.size() << " keys";
    EXPECT_TRUE(calls_.empty()) << "the keys only move the pointer";
  }
}

TEST_F(MainMenuTest, VictoryOncePerReturnFromTheMap) {
  user_->mission = 48;
  missionAfterMap_ = 49;
  {
    TMainMenu menu(actions_);
    ClickButton(menu, 3);  // the last stage is won on the map
    menu.Frame();
    menu.Frame();
    EXPECT_EQ(calls_, (std::vector<std::string>{"continue", "victory"}));
    calls_.clear();
    ClickButton(menu, 3);  // continue does nothing past the last stage
    ClickButton(menu, 2);  // a new campaign whose map returns with the campaign finished
    mapShown_ = false;     // then one declined on its question: no map shown
    ClickButton(menu, 2);
    menu.Frame();
    EXPECT_EQ(calls_, (std::vector<std::string>{"new", "victory", "new"}))
        << "a map shown with the campaign finished shows the page again; none shown does not";
  }
  calls_.clear();
  TMainMenu afterLogin(actions_);  // log-out and login of the same profile
  afterLogin.Frame();
  afterLogin.Frame();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(MainMenuTest, LogOutAsksFirst) {
  TMainMenu menu(actions_);
  answer_ = 3;
  EXPECT_EQ(Click(menu, 110, 530), TMenuResult::Stay);
  EXPECT_EQ(currentUser, user_);
  answer_ = 2;
  EXPECT_EQ(Click(menu, 110, 530), TMenuResult::LoggedOut);
  EXPECT_EQ(currentUser, nullptr);
  EXPECT_EQ(calls_, (std::vector<std::string>{"box:log out?", "box:log out?"}));
}

TEST(LogoTest, LinesFadeAndClicks) {
  EXPECT_FALSE(ParseLogoLine(""));
  EXPECT_FALSE(ParseLogoLine("logo.png"));
  const std::optional<TLogoLine> line = ParseLogoLine("team.png|2.5");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->name, "team.png");
  EXPECT_EQ(line->durationMs, 2500u);

  EXPECT_EQ(LogoBrightness(0, 4000), 0);
  EXPECT_EQ(LogoBrightness(2000, 4000), 255);
  EXPECT_EQ(LogoBrightness(1000, 4000), 180);  // trunc(sin 45 deg x 255)
  // A logo of 4 s clicked after 1 s: the elapsed time becomes 3 s, so the
  // fade goes on from the same brightness over the remaining second.
  const int64_t start = LogoStartAfterClick(10000, 11000, 4000);
  EXPECT_EQ(11000 - start, 3000);
  EXPECT_EQ(LogoBrightness(11000 - start, 4000), LogoBrightness(1000, 4000));
}

TEST(AboutTest, JoinLinesEndsEveryLine) {
  EXPECT_EQ(JoinLines({"a", "b"}), "a\nb\n");
  EXPECT_EQ(JoinLines({}), "");
}

// The demo starts after a full minute without input; a key, a click or a
// pointer move starts the minute again, and so does the demo's own end.
TEST_F(MainMenuTest, DemoFlightAfterAMinuteWithoutInput) {
  UseFakeClock(true);
  TMainMenu menu(actions_);
  menu.Frame();
  const std::vector<std::pair<std::string, std::function<void()>>> inputs = {
      {"key", [] { InputKeyEvent('A', true), InputKeyEvent('A', false); }},
      {"click", [] { InputMouseButtonEvent(1, true), InputMouseButtonEvent(1, false); }},
      {"move", [] { InputMouseMoveEvent(300, 301); }},
  };
  AdvanceClock(kDemoIdleMs / 2);
  for (const auto& [name, touch] : inputs) {
    touch();
    menu.Frame();
    AdvanceClock(kDemoIdleMs - 1);
    menu.Frame();
    EXPECT_TRUE(calls_.empty()) << name << " did not count as input";
  }
  AdvanceClock(1);
  menu.Frame();
  EXPECT_EQ(calls_, std::vector<std::string>{"demo"});
  AdvanceClock(kDemoIdleMs - 1);
  menu.Frame();
  EXPECT_EQ(calls_.size(), 1u) << "the minute counts again from the demo's end";
  AdvanceClock(1);
  menu.Frame();
  EXPECT_EQ(calls_.size(), 2u);
  UseFakeClock(false);
}

}  // namespace
