// The in-flight help writes the player's own keys beside the actions.
#include <gtest/gtest.h>

#include "mission/help_screen.h"

namespace {

std::array<std::string, kKeyNameCount> Names() {
  std::array<std::string, kKeyNameCount> names;
  names[1] = "Left mouse";
  names[2] = "Right mouse";
  names[3] = "Mid mouse";
  names[4] = "Mouse move";
  for (char c = 'A'; c <= 'Z'; ++c) names[static_cast<size_t>(c)] = std::string(1, c);
  names[32] = "Space";
  names[37] = "Left";
  names[38] = "Up";
  names[39] = "Right";
  names[40] = "Down";
  return names;
}

TEST(HelpKeys, ShowTheBindingsOfEachControlMode) {
  const auto names = Names();
  TKeyBindings keys;  // the record's defaults
  const std::vector<std::string> defaults = {"Down / Up", "Left / Right", "E", "A  S  D", "C", "X", "Z", "N", "V", "G"};
  EXPECT_EQ(HelpKeyLines(keys, 1, names), defaults);

  // Rebound: the pitch on the mouse (one entry for both), bombs on the right
  // button, cannon on the left, both guns on the middle one, gear on B.
  keys.up = keys.down = 4;
  keys.bombs = 2;
  keys.gun23 = 1;
  keys.gunall = 3;
  keys.wheels = 'B';
  const std::vector<std::string> mouse = {"Mouse move", "Left / Right", "E", "A  S  D", "Right mouse", "Left mouse",
                                          "Z",          "Mid mouse",    "V", "B"};
  EXPECT_EQ(HelpKeyLines(keys, 0, names), mouse);

  // The pad's own names in the joystick scheme.
  TKeyBindings pad;
  pad.up = 102;
  pad.down = 102;
  pad.bombs = 1;
  const std::vector<std::string> joystick = HelpKeyLines(pad, 2, names);
  EXPECT_EQ(joystick[0], "Axis Y");
  EXPECT_EQ(joystick[4], "Button 1");
  EXPECT_EQ(joystick[2], "-") << "a key in the joystick scheme";
}

}  // namespace
