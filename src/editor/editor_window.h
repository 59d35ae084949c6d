#pragma once
// The editor's desktop windows on FLTK: the main window (menu bar, canvas,
// scroll bar, status bar) and the "Edit panel" tool window. A thin layer:
// every event goes to TEditor, and after it the windows show TEditor's state
// again (Sync).
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Widget.H>

#include <memory>
#include <string>
#include <vector>

#include "editor/editor.h"

class TEditPanel;

// Menu action ids.
enum TMenuAction {
  kMenuNew = 101,
  kMenuOpen = 102,
  kMenuSave = 103,
  kMenuSaveAs = 104,
  kMenuExit = 110,
  kMenuFlip = 201,
  kMenuDelete = 202,
  kMenuHighlight = 301,
  kMenuCollisionLine = 302,
  kMenuHealthBars = 303,
  kMenuHelp = 501,
};

// Shows the back buffer's canvas rows, redrawn by TEditor::RedrawCanvas.
class TCanvasWidget : public Fl_Widget {
 public:
  TCanvasWidget(int x, int y, TEditor& editor, class TEditorWindow& owner);
  void draw() override;
  int handle(int event) override;

 private:
  TEditor& editor_;
  TEditorWindow& owner_;
  std::vector<unsigned char> rgb_;
};

class TEditorWindow : public Fl_Double_Window {
 public:
  TEditorWindow(TEditor& editor);
  ~TEditorWindow() override;

  int handle(int event) override;
  // Runs the editor's per-event tail and shows its state in every gadget.
  void Sync();
  // Does what the menu item with that action id does.
  void MenuAction(int action);
  // True once Exit or the close box ended the editor.
  bool Finished() const { return finished_; }

  Fl_Menu_Bar* menuBar() { return menuBar_; }
  Fl_Scrollbar* scrollBar() { return scrollBar_; }
  TCanvasWidget* canvas() { return canvas_; }
  Fl_Box* statusBar() { return statusBar_; }
  TEditPanel& panel() { return *panel_; }
  TEditor& editor() { return editor_; }

 private:
  static void OnMenu(Fl_Widget* widget, void* data);
  static void OnScroll(Fl_Widget* widget, void* data);
  static void OnClose(Fl_Widget* widget, void* data);
  static void OnScrollTimer(void* data);
  void Quit();
  void SetCheck(int action, bool on);

  TEditor& editor_;
  Fl_Menu_Bar* menuBar_ = nullptr;
  TCanvasWidget* canvas_ = nullptr;
  Fl_Scrollbar* scrollBar_ = nullptr;
  Fl_Box* statusBar_ = nullptr;
  std::unique_ptr<TEditPanel> panel_;
  std::string title_;
  std::string status_;
  bool finished_ = false;
  bool timerRunning_ = false;
  bool closing_ = false;
};

// Menu bar height: the canvas sits right below it.
constexpr int kMenuBarHeight = 25;
