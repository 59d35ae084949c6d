#pragma once
// The mission editor's entry ("vx4 -ed"): builds the windows and runs the
// event loop until the user ends the program; returns the exit status.
#include <string>

#include "editor/editor_host.h"

int RunEditor();

// The desktop's answers: FLTK's native file chooser (its own dialog where no
// native one is available), filtered by extension, and FLTK's question and
// message boxes.
class TFltkHost : public TEditorHost {
 public:
  std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                          const std::string& initialPath) override;
  TSaveAnswer AskSaveChanges() override;
  void ShowMessage(const std::string& text) override;
};

// The file dialog on its own, as the game's RequestFile uses it while the
// editor runs.
std::string FltkRequestFile(const std::string& title, const std::string& filter, bool save,
                            const std::string& initialPath);
