/*
 * Shows a browsable list of units, each line of the list file becoming one list line, and for the
 * selected unit its photograph, side view, title and description. MakeMuseumList turns the file's
 * lines into three parallel per-line records: an id, a title and the list box text. MuseumNumber
 * turns an id into the two-digit form used in the unit's file names. MuseumScreen then runs a
 * frame loop in which a change of selection to a unit line loads that unit's files, until OK is
 * clicked or the application is asked to close.
 */
#include "screens/museum.h"

#include <cctype>

#include "base/mouse_state.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "ui/markup.h"
#include "ui/required.h"
#include "ui/scroll_text.h"
#include "ui/suspend.h"

// Every accepted line adds exactly one entry to unitIds and unitTitles, so index i of both matches
// line i of the list box. Only the text before "[" is shown. At most two digits after "[" are
// read, so "[123]" gives 12, "[5]" gives 5, and "[x]" gives 0. For "A - Name [12]", shown is "A -
// Name ", the id is 12 and the title is "Name ".
TMuseumList MakeMuseumList(const std::vector<std::string>& lines) {
  TMuseumList list;
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kMuseumLines); ++i) {
    const std::string& line = lines[i];
    int32_t id = -1;
    std::string title;
    if (line.empty()) {
      // An empty line becomes a blank list line with id -1. Headings without a bracket also keep
      // -1, so selecting them loads nothing.
      list.listText += " \n";
    } else if (const size_t bracket = line.find('['); bracket != std::string::npos) {
      const std::string shown = line.substr(0, bracket);
      id = 0;
      for (size_t d = bracket + 1;
           d < bracket + 3 && d < line.size() && std::isdigit(static_cast<unsigned char>(line[d])); ++d)
        id = id * 10 + (line[d] - '0');
      const size_t dash = shown.find("- ");
      // Without "- " the title drops the first character; a line that starts
      // with "[" shows nothing and has no title.
      title = dash != std::string::npos ? shown.substr(dash + 2) : (shown.empty() ? "" : shown.substr(1));
      list.listText += shown + " \n";
    } else {
      title = line;
      list.listText += line + " \n";
    }
    list.unitIds.push_back(id);
    list.unitTitles.push_back(title);
  }
  return list;
}

// Negative ids get no padding, so -1 gives "-1", 7 gives "07" and 12 gives "12".
std::string MuseumNumber(int32_t unitId) { return (unitId >= 0 && unitId < 10 ? "0" : "") + std::to_string(unitId); }

namespace {

// A missing file yields a null image, which the screen then simply does not draw.
ImagePtr OptionalImage(const std::string& name) {
  return PakFileExists(name) ? LoadImage(ResourcePrefix + name) : nullptr;
}

// Joins the file's lines with "\n" so the scroll text can re-wrap them.
std::string Description(const std::string& name) {
  std::string text;
  for (const std::string& line : LoadTextLines(ResourcePrefix + name)) text += line + "\n";
  return text;
}

}  // namespace

// Input is flushed and clickState cleared so that a click left over from the previous screen
// cannot press OK on the first frame.
void MuseumScreen() {
  FlushKeys();
  FlushMouse();
  clickState = 0;
  ImagePtr background = RequireImage(ResourcePrefix + "ui/museum/museum.png");
  ImagePtr ok = RequireImage(ResourcePrefix + "ui/options/ok.png");
  const TMuseumList units = MakeMuseumList(LoadTextLines(ResourcePrefix + "ui/museum/Units.txt"));
  TScrollText description = TScrollText::Create(519, 106, 451, 565, true, true);
  TScrollText list = TScrollText::Create(37, 553, 417, 183, true, false);
  list.highlightSelected = true;
  list.SetHighlight(220, 227, 193);
  list.SetText(units.listText);
  // Starts on the second line, and previous = -1 makes the first frame that sees a unit line load
  // it.
  list.selectedLine = 1;
  int previous = -1;
  ImagePtr photo, sideView;
  std::string title;
  for (;;) {
    ClearScreen();
    UpdateMouseState();
    SetColor(255, 255, 255);
    DrawImage(*background, 0, 0);
    list.Draw();
    description.Draw();
    const bool overOk = MouseInRect(635, 702, 200, 32);
    if (overOk && clickState == 1) DrawImage(*ok, 635, 702);
    // OK returns before the selection is checked, so nothing is loaded on the closing frame.
    if (overOk && clickState == 2) {
      DrawImage(*ok, 635, 702);
      TSoundFx::Play("BUTTON_CLICK", CurrentUserOptions() ? CurrentUserOptions()->soundVolume : 100, 512);
      return;
    }
    const int s = list.selectedLine;
    // Choosing a heading or a blank line (id -1) leaves the last unit's pictures and text on
    // screen, and re-selecting the same line does not reload its files.
    if (s > -1 && s < static_cast<int>(units.unitIds.size()) && units.unitIds[static_cast<size_t>(s)] > -1 &&
        s != previous) {
      previous = s;
      const std::string n = MuseumNumber(units.unitIds[static_cast<size_t>(s)]);
      title = units.unitTitles[static_cast<size_t>(s)];
      photo = OptionalImage("ui\\Museum\\p" + n + ".png");
      sideView = OptionalImage("ui\\Museum\\s" + n + ".png");
      description.SetText(Description("ui\\Museum\\D" + n + ".txt"));
      description.autoScroll = true;
    }
    if (photo) DrawImage(*photo, 48, 112);
    if (sideView) DrawImage(*sideView, 48, 319);
    DrawMarkup(title, 625, 53, 0, kAlignCenter, 0);
    SetColor(255, 255, 255);
    WaitWhileSuspended();
    if (AppCloseRequested()) return;
    DrawImage(*cursorImage, static_cast<float>(mouseX), static_cast<float>(mouseY));
    PresentFrame(vsync);
  }
}
