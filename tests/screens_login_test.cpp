// The login screen driven frame by frame with injected input: typing the
// name, scrolling the profile row, creating, selecting and deleting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/input.h"
#include "profile/users_file.h"
#include "res/texts.h"
#include "screens/login_screen.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh temporary folder named after the process id, so the users.sav that the
// screen writes stays out of the real working folder. The global user list, the current user and
// the input state outlive the fixture, so they are reset on both sides of every test.
class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vx4_login_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    oldDir_ = fs::current_path();
    fs::current_path(dir_);  // the screen saves "users.sav" in the working folder
    ResetInput();
    ResetMouseState();
    users.clear();
    SetCurrentUser(nullptr);
    // Text 43 has to be set before the screen is rebuilt on the next line. TypingRules and the
    // backspace test count characters from these five letters.
    texts[43] = "Pilot";
    screen_ = TLoginScreen();  // takes the default name from the texts
  }
  void TearDown() override {
    SetCurrentUser(nullptr);
    users.clear();
    ResetInput();
    ResetMouseState();
    // The old working folder is restored before the scratch folder is removed, so the process is
    // not left standing in a deleted folder.
    fs::current_path(oldDir_);
    fs::remove_all(dir_);
  }

  // Each frame moves the time on by 16 ms from 5000, so time always rises across frames. The
  // backspace test calls screen_.Frame directly so that it can pick exact times.
  bool Frame() { return screen_.Frame(now_ += 16); }

  // Press and release over (x, y): the click is seen in the frame after the
  // release. True when that frame logged a profile in.
  bool Click(int x, int y) {
    Frame();  // the frame after a click ends it
    InputMouseMoveEvent(x, y);
    InputMouseButtonEvent(1, true);
    Frame();
    InputMouseButtonEvent(1, false);
    // The third frame is the one that sees the finished click, so its result is the one returned.
    return Frame();
  }
  void Type(const std::string& text) {
    for (char c : text) {
      // The cast to unsigned char lets bytes above 127, such as \xC9, reach the screen as 201
      // instead of a negative value.
      InputTextEvent(static_cast<unsigned char>(c));
      Frame();
    }
  }
  void AddProfiles(int count) {
    for (int i = 0; i < count; ++i) {
      // Profiles go straight into the global list without being saved. Naming them P1, P2 and so
      // on lets the tests check slots by name.
      UserPtr u = CreateUser();
      u->name = "P" + std::to_string(i + 1);
      users.push_back(u);
    }
  }

  fs::path dir_, oldDir_;
  TLoginScreen screen_;
  uint32_t now_ = 5000;
};

// Centres of the screen's controls.
constexpr int kFaceLeft[2] = {238, 286}, kRowLeft[2] = {412, 286}, kRowRight[2] = {823, 286};
constexpr int kCreate[2] = {297, 349}, kSelect[2] = {528, 349}, kDelete[2] = {706, 349};
// Slots start at x 432, sit 98 pixels apart, and their centre is 38 pixels in; for example, slot 3
// is at 432 + 294 + 38 = 764.
int SlotX(int i) { return 432 + 98 * i + 38; }
constexpr int kSlotY = 287;

}  // namespace

TEST_F(LoginTest, TypingRules) {
  EXPECT_EQ(screen_.name(), "Pilot") << "the default name";
  Type("|");
  Type("\x1F");
  EXPECT_EQ(screen_.name(), "Pilot") << "\"|\" and control characters are refused";
  Type(" Ivanov \xC9");
  EXPECT_EQ(screen_.name(), "Pilot Ivanov \xC9");
  // "Pilot Ivanov \xC9" is already 14 characters, so only "ab" of these six fit under the limit.
  Type("abcdef");
  EXPECT_EQ(screen_.name(),
            "Pilot Ivanov \xC9"
            "ab")
      << "sixteen characters at most";
}

// The first frame at 1000 erases one character, and each later erase needs more than 80 ms to have
// passed since the last one.
TEST_F(LoginTest, HeldBackspaceRepeatsEvery80Ms) {
  InputKeyEvent(vk::kBackspace, true);
  // Many frames within the same moment erase one character only.
  for (int i = 0; i < 5; ++i) screen_.Frame(1000);
  EXPECT_EQ(screen_.name(), "Pilo");
  screen_.Frame(1080);
  EXPECT_EQ(screen_.name(), "Pilo") << "80 ms is not yet more than 80 ms";
  screen_.Frame(1081);
  EXPECT_EQ(screen_.name(), "Pil");
  // These frames run from 1090 to 1154, all within 80 ms of 1081. 1162 is 81 ms later and erases,
  // leaving "Pi"; 1300 and 1400 then empty the name.
  for (uint32_t t = 1090; t < 1162; t += 8) screen_.Frame(t);
  EXPECT_EQ(screen_.name(), "Pil");
  screen_.Frame(1162);
  screen_.Frame(1300);
  screen_.Frame(1400);
  screen_.Frame(1500);
  EXPECT_EQ(screen_.name(), "") << "an empty name stays empty";
  InputKeyEvent(vk::kBackspace, false);
}

// Four slots are visible and firstVisible counts from 1. With five profiles, one step right shows
// profiles 2 to 5, so slot 3 holds profile 5.
TEST_F(LoginTest, ScrollArrowsWithFiveProfiles) {
  AddProfiles(5);
  EXPECT_TRUE(screen_.ScrollArrowsShown());
  Click(kRowRight[0], kRowRight[1]);
  EXPECT_EQ(screen_.firstVisible(), 2);
  Click(kRowRight[0], kRowRight[1]);
  EXPECT_EQ(screen_.firstVisible(), 2) << "the last profile is already in view";
  Click(SlotX(3), kSlotY);
  EXPECT_EQ(screen_.selected(), 5);
  Click(kRowLeft[0], kRowLeft[1]);
  // Two left clicks from 2 end at 1; firstVisible does not go below 1.
  Click(kRowLeft[0], kRowLeft[1]);
  EXPECT_EQ(screen_.firstVisible(), 1);
}

TEST_F(LoginTest, NoScrollingWithFourProfiles) {
  AddProfiles(4);
  EXPECT_FALSE(screen_.ScrollArrowsShown());
  Click(kRowRight[0], kRowRight[1]);
  EXPECT_EQ(screen_.firstVisible(), 1);
}

TEST_F(LoginTest, CreateNeedsAFaceAndAllowsTheSameNameTwice) {
  Click(kCreate[0], kCreate[1]);
  EXPECT_TRUE(users.empty()) << "no face chosen yet";
  Click(kFaceLeft[0], kFaceLeft[1]);
  // Starting from no face, the left arrow lands on face 59.
  EXPECT_EQ(screen_.face(), 59) << "left of no face wraps to the last one";
  Click(kCreate[0], kCreate[1]);
  // This second click creates a second profile with the same name as the first.
  Click(kCreate[0], kCreate[1]);
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1]->name, "Pilot");
  EXPECT_EQ(users[1]->face, 59);
  EXPECT_EQ(users[1]->mission, -1);
  EXPECT_EQ(screen_.selected(), 2);

  // LoadUsers replaces the global list from users.sav. The in-memory list is put back afterwards
  // so that the test ends holding its own objects.
  std::vector<UserPtr> created = users;
  ASSERT_EQ(LoadUsers(), TUsersLoad::Ok);
  EXPECT_EQ(users.size(), 2u) << "every creation is saved";
  users = created;
}

TEST_F(LoginTest, SelectLogsInAndDeleteRemoves) {
  AddProfiles(3);
  Click(SlotX(1), kSlotY);
  ASSERT_EQ(screen_.selected(), 2);
  // Deleting profile 2 leaves P1 and P3 and resets the selection to 0, so Select then logs nobody
  // in.
  Click(kDelete[0], kDelete[1]);
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1]->name, "P3");
  EXPECT_EQ(screen_.selected(), 0);
  EXPECT_FALSE(Click(kSelect[0], kSelect[1])) << "nothing selected";

  users[0]->menuPicture = 7;
  Click(SlotX(0), kSlotY);
  EXPECT_TRUE(Click(kSelect[0], kSelect[1]));
  ASSERT_EQ(currentUser, users[0]);
  EXPECT_EQ(currentUser->menuPicture, 1) << "7 wraps to 1";
  EXPECT_EQ(CurrentUserOptions(), &currentUser->options);
  ASSERT_EQ(LoadUsers(), TUsersLoad::Ok);
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0]->menuPicture, 1) << "the login is saved";
}

// A damaged users.sav with difficulty bytes far beyond 0/1 (they pick the
// card's difficulty text) reads as "on" and the roster shows every card.
TEST_F(LoginTest, DamagedDifficultyBytesReadAsOnAndTheCardsShow) {
  const uint8_t bytes[][2] = {{66, 0}, {200, 1}, {255, 0}, {1, 77}};  // hardcore, arcade
  std::vector<UserPtr> written;
  for (const auto& b : bytes) {
    UserPtr u = CreateUser();
    u->name = "H" + std::to_string(b[0]);
    // The raw bytes go into both the profile fields and its options copy, and both are checked
    // after reading back.
    u->hardcore = b[0];
    u->arcade = b[1];
    u->options.hardcore = b[0];
    u->options.arcade = b[1];
    written.push_back(u);
  }
  users = written;
  ASSERT_TRUE(SaveUsers());  // the bytes as they are
  users.clear();
  ASSERT_EQ(LoadUsers(), TUsersLoad::Ok);
  ASSERT_EQ(users.size(), 4u);
  for (size_t i = 0; i < users.size(); ++i) {
    SCOPED_TRACE(users[i]->name);
    EXPECT_EQ(users[i]->hardcore, 1);
    // Every hardcore byte here is non-zero and reads back as 1. The arcade bytes 0, 1, 0 and 77
    // read back as 0, 1, 0 and 1.
    EXPECT_EQ(users[i]->arcade, bytes[i][1] ? 1 : 0);
    EXPECT_EQ(users[i]->options.hardcore, 1);
    EXPECT_EQ(users[i]->options.arcade, bytes[i][1] ? 1 : 0);
    // All four profiles fit in the four visible slots, so slot i selects profile i + 1.
    Click(SlotX(static_cast<int>(i)), kSlotY);  // draws the pilot's card
    EXPECT_EQ(screen_.selected(), static_cast<int>(i) + 1);
  }
}
