/*
 * Connects the mission editor to FLTK. FltkRequestFile turns the game's filter string and starting
 * path into a native file chooser. TFltkHost answers the editor's file, save and message requests
 * through that chooser and FLTK's dialog boxes. RunEditor checks for a display, then installs the
 * fatal handler, look, dialog title and file requester. It starts the editor with its catalogue
 * and font, shows the main window with the edit panel beside it, and runs FLTK events until the
 * window reports it is finished. The file requester is set before the editor starts and cleared
 * after the event loop ends.
 */
#include "editor/run_editor.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>

#include "base/log.h"
#include "base/process_state.h"
#include "editor/edit_panel.h"
#include "editor/editor.h"
#include "editor/editor_look.h"
#include "editor/editor_window.h"
#include "gfx/render.h"
#include "gfx/system.h"
#include "ui/font.h"

namespace fs = std::filesystem;

namespace {

// "lvl" -> "*.lvl"; "PNG Files:png" -> "PNG Files\t*.png".
std::string ChooserFilter(const std::string& filter) {
  // Text without a colon is taken as a bare extension and labelled as level files. Otherwise the
  // text before the first colon is the label and the rest is the extension.
  const size_t colon = filter.find(':');
  if (colon == std::string::npos) return "Level files (*." + filter + ")\t*." + filter;
  return filter.substr(0, colon) + "\t*." + filter.substr(colon + 1);
}

// Installed as Fl::fatal, so any fatal FLTK error ends the program with this one message; FLTK's
// format arguments are ignored.
[[noreturn]] void CannotOpenWindow(const char*, ...) { StopProgram("Couldn't open window!"); }

}  // namespace

std::string FltkRequestFile(const std::string& title, const std::string& filter, bool save,
                            const std::string& initialPath) {
  Fl_Native_File_Chooser chooser;
  chooser.title(title.c_str());
  chooser.type(save ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE : Fl_Native_File_Chooser::BROWSE_FILE);
  if (save) chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM);
  const std::string filters = ChooserFilter(filter);
  chooser.filter(filters.c_str());
  // Backslashes become forward slashes so std::filesystem can test and split paths written with
  // either separator.
  std::string start = initialPath;
  for (char& c : start)
    if (c == '\\') c = '/';
  std::error_code error;
  // A folder opens the chooser there; any other path opens its parent with the file name filled
  // in, so "levels/one.lvl" opens "levels" with "one.lvl" preset. A failed check sets the error
  // code instead of throwing and counts as not a folder.
  if (!start.empty() && fs::is_directory(start, error)) {
    chooser.directory(start.c_str());
  } else if (!start.empty()) {
    const fs::path path(start);
    if (path.has_parent_path()) chooser.directory(path.parent_path().string().c_str());
    chooser.preset_file(path.filename().string().c_str());
  }
  // show() returns nonzero both for a cancelled dialog and for an error; either way the caller
  // gets an empty string.
  if (chooser.show() != 0) return "";
  const char* chosen = chooser.filename();
  return chosen ? std::string(chosen) : std::string();
}

std::string TFltkHost::RequestFile(const std::string& title, const std::string& filter, bool save,
                                   const std::string& initialPath) {
  return FltkRequestFile(title, filter, save, initialPath);
}

TSaveAnswer TFltkHost::AskSaveChanges() {
  // Buttons right to left; Escape and the close box answer Cancel.
  switch (fl_choice("Save changes?", "Cancel", "Save", "Discard")) {
    case 1:
      return TSaveAnswer::kSave;
    case 2:
      return TSaveAnswer::kDiscard;
    default:
      return TSaveAnswer::kCancel;
  }
}

// Passing the text through "%s" keeps a percent sign in it from being read as a format directive.
void TFltkHost::ShowMessage(const std::string& text) { fl_alert("%s", text.c_str()); }

int RunEditor() {
  // With no DISPLAY set, the failure is reported and 1 is returned before FLTK tries to open a
  // window.
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    Notify("Couldn't open window!", true);
    return 1;
  }
  Fl::fatal = CannotOpenWindow;
  ApplyEditorLook();
  fl_message_title_default("VX-4: Mission editor");
  SetFileRequester(FltkRequestFile);

  TFltkHost host;
  TEditor editor(host);
  editor.Start();
  editor.BuildCatalogue();
  LoadFont(ResourcePrefix + "fonts\\arial16b.fon", 0);

  TEditorWindow window(editor);
  window.show();
  // The edit panel stands beside the main window where the screen has room,
  // otherwise at the screen's right edge; never off the screen.
  Fl_Window& panel = window.panel();
  // With the screen at x 0 and 1920 wide, a window at x 100 and 1024 wide, and a panel 300 wide:
  // 100+1024+8 = 1132, under the limit 1920-300 = 1620, so the panel goes to x 1132.
  const int panelX = std::min(window.x() + window.w() + 8, Fl::x() + Fl::w() - panel.w());
  panel.position(std::max(Fl::x(), panelX), window.y());
  panel.show();
  window.Sync();
  // The loop ends when the window reports it is finished, or when Fl::wait returns a negative
  // value.
  while (!window.Finished() && Fl::wait() >= 0) {
  }
  // Once the editor has closed, the game's file requests no longer go to FLTK.
  SetFileRequester(nullptr);
  WriteLog("Editor closed");
  return 0;
}
