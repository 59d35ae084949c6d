#pragma once
// What the editor asks of the desktop: a file dialog, the question before
// unsaved work is lost, and a message box. The window layer answers with
// FLTK's dialogs; tests answer with a double.
#include <string>

enum class TSaveAnswer { kSave, kDiscard, kCancel };

class TEditorHost {
 public:
  virtual ~TEditorHost() = default;
  // A path, or "" when the dialog was cancelled. `filter` names the
  // extension ("lvl", "PNG Files:png").
  virtual std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                                  const std::string& initialPath) = 0;
  // "Save changes?" with Save, Discard and Cancel.
  virtual TSaveAnswer AskSaveChanges() = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};
