#include "screens/about.h"

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "res/pak.h"
#include "res/texts.h"
#include "ui/page.h"
#include "ui/required.h"
#include "ui/scroll_text.h"
#include "vx4_version.h"

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

void AboutScreen() {
  FlushMouse();
  FlushKeys();
  clickState = 0;
  ResetMouseState();
  const std::string creditsPath = ResourcePrefix + "ui\\about\\credits.txt";
  const std::string credits = ResourceExists(creditsPath) ? JoinLines(LoadTextLines(creditsPath)) : "";
  TScrollText scroll = TScrollText::Create(68, 325, 895, 373, true, false);
  scroll.autoScroll = true;
  // The version closes the credits: the data set stays the same for every
  // version, so the program adds it.
  const std::string version = "\n<center><color=255,255,255>Version " VX4_VERSION "\n";
  scroll.SetText(std::string(22, '\n') + credits + version);
  // Scrolling starts at once, already 20 of the 22 blank lines in (at two
  // seconds a line), so the credits open near the top of the box instead of
  // after forty seconds of an empty panel; later rounds scroll all of them.
  scroll.textSetTime = TimeMs() - 25000 - 20 * 2000;
  scroll.noScrollBar = true;
  RunPage(RequireImage(ResourcePrefix + "ui/about/about.png"), [&] { scroll.Draw(); });
}
