/*
 * Runs the developer console's commands and draws the console each frame. ConsoleFrame toggles it
 * on the backtick key, then Update stores the calling screen's context. When the console is shown
 * and enabled, Update draws the band and history and takes one typed character; Enter echoes the
 * line into the history and hands it to Execute, which checks the stored context before acting.
 * One global console is shared by every screen.
 */
#include "mission/console.h"

#include <algorithm>
#include <cctype>

#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "mission/mission_run.h"
#include "profile/user.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "ui/markup.h"
#include "world/controls.h"
#include "world/level.h"

TConsole console;

namespace {

constexpr int kShownLines = 10;

// Strips spaces and tabs from both ends; an all-blank line gives an empty string, so Execute then
// sees an empty command.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A mission from the console, then the menu's sounds again (a mission
// empties the sound list).
void RunLevelFromMenu(const std::string& levelFile) {
  RunMission(levelFile, "", false);
  TSoundFx::LoadConfig(DataPrefix + "data\\snd_mainmenu.cfg", true);
  FlushKeys();
}

}  // namespace

// Digits accumulate in 64 bits and the value is capped at INT32_MAX after each digit, so
// "99999999999" gives 2147483647 and "-99999999999" gives -2147483647; "12ab" gives 12.
int32_t LeadingInteger(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

void TConsole::Execute(const std::string& line) {
  std::string text = Trimmed(line);
  // Lowercasing makes commands match in any case, and it also lowercases the level file name that
  // loadlevel looks up.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t space = text.find(' ');
  const std::string command = text.substr(0, space);
  std::string argument;
  // Only the first word after the command is kept: "loadlevel a b" gives "a", and two spaces after
  // the command give an empty argument.
  if (space != std::string::npos) argument = text.substr(space + 1, text.find(' ', space + 1) - space - 1);

  if (command == "addlife") {
    const int32_t n = LeadingInteger(argument);
    if (context == kConsoleGame && currentUser) {
      currentUser->planesInMission += n;
    } else if (context == kConsoleCampaign && currentUser) {
      // SVX4 is kept as a byte, so the sum wraps modulo 256: 250 plus 10 stores 4.
      currentUser->plane.SVX4 = static_cast<uint8_t>(currentUser->plane.SVX4 + n);
    } else if (context != kConsoleGame && context != kConsoleCampaign) {
      Print("*This command using in game and campaign only*");
    }
  } else if (command == "landline") {
    if (context == kConsoleGame)
      showCollisionLine = argument == "1";
    else
      Print("*This command using in game only*");
  } else if (command == "postinfo") {
    if (context != kConsoleMainMenu)
      Print("*This command using in main_menu only*");
    else if (showPostInfo)
      showPostInfo(LeadingInteger(argument));
  } else if (command == "loadlevel") {
    if (context != kConsoleMainMenu) {
      Print("*This command using in main menu only*");
      return;
    }
    std::string file = argument;
    // The extension is appended only when ".lvl" appears nowhere in the name.
    if (file.find(".lvl") == std::string::npos) file += ".lvl";
    if (!PakFileExists("level\\" + file)) {
      Print("*File not found*");
      return;
    }
    (runLevel ? runLevel : RunLevelFromMenu)(file);
    visible = false;
  } else if (command == "help") {
    Print("help - show command list");
    Print("landline 1(0) - on/off drawing line of land collision level.");
  } else {
    Print("Invalid command, type 'help' to get full list of commands.");
  }
}

void TConsole::Update(const std::string& newContext) {
  context = newContext;
  if (!visible || !consoleEnabled) return;
  SetColor(0, 0, 0);
  SetAlpha(0.6f);
  DrawRect(0, 0, 1024, 200);
  DrawRect(0, 178, 1024, 20);  // the input band, covered twice
  SetColor(255, 255, 255);
  SetAlpha(1);
  for (int i = 0; i < kShownLines && i < static_cast<int>(history.size()); ++i)
    DrawMarkup(history[static_cast<size_t>(i)], 10, 164 - 16 * i, 0, kAlignLeft, 0);
  const std::string cursor = TimeMs() % 500 > 250 ? "|" : "";
  const int c = GetChar();
  // One character per frame: codes above 31 are appended, 8 deletes the last, 13 runs the line,
  // and all others are ignored.
  if (c > 31) {
    input += static_cast<char>(c);
  } else if (c == 8) {
    if (!input.empty()) input.pop_back();
  } else if (c == 13) {
    const std::string line = input;
    // The line is echoed before Execute runs, so its answers land above it in the newest-first
    // history.
    Print(line);
    input.clear();
    Execute(line);
  }
  DrawMarkup(input + cursor, 10, 180, 0, kAlignLeft, 0);
}

void ConsoleFrame(const std::string& context) {
  if (KeyHit(vk::kBacktick) > 0) {
    console.visible = !console.visible;
    // The key's own character must not land in the input line, and the keys
    // typed into the console must not act once it closes.
    if (console.visible) {
      while (GetChar() != 0) {
      }
    } else {
      FlushKeys();
    }
  }
  console.Update(context);
  // The flight code leaves the keys to the console while it takes them.
  consoleVisible = console.visible && consoleEnabled;
}
