#pragma once
// The developer console: a dark band over the top of the screen with the
// last ten messages above an input line. It exists only when the marker
// file "console.ini" is present (consoleEnabled). Each screen that offers it
// calls ConsoleFrame with its context name once per frame after its own
// drawing; the commands check that context.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Context names of the screens that offer the console.
constexpr const char* kConsoleMainMenu = "main_menu";
constexpr const char* kConsoleCampaign = "campaign";
constexpr const char* kConsoleGame = "game";
constexpr const char* kConsoleHangar = "";

class TConsole {
 public:
  // Stores the context; when the console is enabled and shown, draws it and
  // takes one typed character (Enter runs the line).
  void Update(const std::string& context);

  // Runs one command line and prints its answers into the history.
  void Execute(const std::string& line);

  bool visible = false;
  std::string context;
  std::string input;
  std::vector<std::string> history;  // newest first; never cleared

  // Starts a level from the main menu; the program's default runs it as a
  // mission that is neither a campaign nor a quick mission.
  std::function<void(const std::string& levelFile)> runLevel;
  // Opens page n of the mission notes.
  std::function<void(int page)> showPostInfo;

 private:
  void Print(const std::string& text) { history.insert(history.begin(), text); }
};

extern TConsole console;

// Key 192 shows or hides the console (whether or not it is enabled); then
// the console's Update with the screen's context.
void ConsoleFrame(const std::string& context);

// The integer of the text's leading digits, with an optional sign first;
// 0 when it has none.
int32_t LeadingInteger(const std::string& text);
