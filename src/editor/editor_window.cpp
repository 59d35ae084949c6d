/*
 * Connects FLTK to TEditor. The canvas widget turns mouse events into canvas-relative coordinates
 * and editor button codes, and the main window routes arrow keys, menu items, the scroll bar and
 * the close box to the editor. After each event handled here, Sync runs the editor's event tail
 * and then copies its title, status text, scroll position, view toggles and edit panel state into
 * the widgets before asking the canvas to redraw. The canvas draws by having the editor redraw its
 * back buffer, grabbing that as 32-bit pixels and repacking them as RGB bytes for fl_draw_image.
 * While the editor's scrollSpeed is nonzero, a one-shot timer keeps calling Sync, so held arrow
 * keys keep scrolling between events.
 */
#include "editor/editor_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "editor/edit_panel.h"
#include "gfx/input.h"
#include "gfx/render.h"

namespace {

constexpr int kScrollBarY = kMenuBarHeight + 651;
// The timer period for held-key scrolling: 1/75 of a second, about 13 ms.
constexpr double kScrollTick = 1.0 / 75;

// FLTK numbers the right button 3; the editor's canvas calls it 2.
int CanvasButton(int fltkButton) {
  if (fltkButton == FL_RIGHT_MOUSE) return kButtonRight;
  if (fltkButton == FL_MIDDLE_MOUSE) return kButtonMiddle;
  return kButtonLeft;
}

int VirtualKey(int fltkKey) {
  if (fltkKey == FL_Left) return vk::kLeft;
  if (fltkKey == FL_Right) return vk::kRight;
  if (fltkKey == FL_Delete) return vk::kDelete;
  // Any other key passes on its low byte, so 'a' (0x61) stays 0x61.
  return fltkKey & 0xFF;
}

}  // namespace

// --- canvas -----------------------------------------------------------------

TCanvasWidget::TCanvasWidget(int x, int y, TEditor& editor, TEditorWindow& owner)
    : Fl_Widget(x, y, kCanvasWidth, kCanvasHeight), editor_(editor), owner_(owner) {}

void TCanvasWidget::draw() {
  editor_.RedrawCanvas();
  PixmapPtr frame = GrabPixmap(0, 0, kCanvasWidth, kCanvasHeight);
  // The RGB buffer is sized for the whole canvas, three bytes a pixel, on every draw.
  rgb_.resize(static_cast<size_t>(kCanvasWidth) * kCanvasHeight * 3);
  for (size_t k = 0; k < frame->pixels.size(); ++k) {
    const uint32_t p = frame->pixels[k];
    // Each 32-bit pixel is split into red from bits 16–23, green from bits 8–15 and blue from bits
    // 0–7; the top byte is dropped, so 0xFF336699 becomes 33 66 99.
    rgb_[k * 3] = static_cast<unsigned char>(p >> 16);
    rgb_[k * 3 + 1] = static_cast<unsigned char>(p >> 8);
    rgb_[k * 3 + 2] = static_cast<unsigned char>(p);
  }
  fl_draw_image(rgb_.data(), x(), y(), kCanvasWidth, kCanvasHeight, 3);
}

int TCanvasWidget::handle(int event) {
  switch (event) {
    case FL_ENTER:
      // FLTK sends FL_MOVE to a widget only if it accepted FL_ENTER, so returning 1 here is what
      // makes hover tracking work.
      return 1;
    case FL_MOVE:
    case FL_DRAG:
      editor_.MouseMove(Fl::event_x() - x(), Fl::event_y() - y());
      owner_.Sync();
      return 1;
    case FL_PUSH:
      // The position is sent before the press, so MouseDown acts at the click point even if no
      // move event came before it.
      editor_.MouseMove(Fl::event_x() - x(), Fl::event_y() - y());
      editor_.MouseDown(CanvasButton(Fl::event_button()));
      owner_.Sync();
      return 1;
    case FL_RELEASE:
      editor_.MouseUp(CanvasButton(Fl::event_button()));
      owner_.Sync();
      return 1;
    case FL_MOUSEWHEEL:
      // The sign of FLTK's vertical wheel delta is flipped before it reaches the editor.
      editor_.MouseWheel(-Fl::event_dy());
      owner_.Sync();
      return 1;
    default:
      return Fl_Widget::handle(event);
  }
}

// --- main window ------------------------------------------------------------

TEditorWindow::TEditorWindow(TEditor& editor) : Fl_Double_Window(0, 0, 1024, 768, kEditorTitle), editor_(editor) {
  menuBar_ = new Fl_Menu_Bar(0, 0, 1024, kMenuBarHeight);
  // Each item's action id is packed into its user-data pointer; OnMenu and SetCheck read it back
  // out.
  auto add = [&](const char* path, int shortcut, long action, int flags = 0) {
    menuBar_->add(path, shortcut, OnMenu, reinterpret_cast<void*>(action), flags);
  };
  add("&File/&New...", FL_CTRL + 'n', kMenuNew);
  add("&File/&Open...", FL_CTRL + 'o', kMenuOpen);
  add("&File/&Save", FL_CTRL + 's', kMenuSave);
  add("&File/Save As...", 0, kMenuSaveAs, FL_MENU_DIVIDER);
  add("&File/&Exit", FL_ALT + FL_F + 4, kMenuExit);
  add("&Edit/&Flip", FL_CTRL + 'f', kMenuFlip);
  add("&Edit/&Delete", FL_Delete, kMenuDelete);
  // These three toggles start checked, but Sync overwrites them from the editor's flags after
  // every event.
  add("&View/&Highlight units", 0, kMenuHighlight, FL_MENU_TOGGLE | FL_MENU_VALUE);
  add("&View/&Show Collision Line", 0, kMenuCollisionLine, FL_MENU_TOGGLE | FL_MENU_VALUE);
  add("&View/&Show Health bars", 0, kMenuHealthBars, FL_MENU_TOGGLE | FL_MENU_VALUE);
  add("&Help/Help page...", 0, kMenuHelp);

  canvas_ = new TCanvasWidget(0, kMenuBarHeight, editor_, *this);
  scrollBar_ = new Fl_Scrollbar(0, kScrollBarY, 1016, 20);
  scrollBar_->type(FL_HORIZONTAL);
  // The scroll bar runs from 0 to kScrollMax in steps of 1; OnScroll hands its value straight to
  // the editor.
  scrollBar_->bounds(0, kScrollMax);
  scrollBar_->step(1);
  scrollBar_->slider_size(0.05);
  scrollBar_->linesize(5);
  scrollBar_->callback(OnScroll, this);
  statusBar_ = new Fl_Box(0, 768 - 22, 1024, 22);
  statusBar_->box(FL_THIN_DOWN_BOX);
  statusBar_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  // end() closes this window's child list, so widgets made after it, such as the edit panel's, are
  // not added to the main window.
  end();
  callback(OnClose, this);

  panel_ = std::make_unique<TEditPanel>(editor_, *this);
  // The first Sync fills the title, status, scroll position, toggles and panel from the editor
  // before the window is shown.
  Sync();
}

// FLTK still sends pointer events while the windows come down; they must not
// reach the half-destroyed panel.
TEditorWindow::~TEditorWindow() {
  // Setting closing_ makes every later Sync return at once, and removing the timeout stops
  // OnScrollTimer from being called with a pointer to this destroyed window.
  closing_ = true;
  Fl::remove_timeout(OnScrollTimer, this);
}

void TEditorWindow::SetCheck(int action, bool on) {
  // Walks the flat item array, including submenu ends, and changes only labelled toggle items
  // whose stored action id matches. menu() hands out const items, so the flag is changed through a
  // const_cast.
  for (int k = 0; k < menuBar_->size(); ++k) {
    const Fl_Menu_Item& item = menuBar_->menu()[k];
    if (item.label() && reinterpret_cast<long>(item.user_data()) == action && (item.flags & FL_MENU_TOGGLE)) {
      Fl_Menu_Item* editable = const_cast<Fl_Menu_Item*>(&item);
      if (on) {
        editable->set();
      } else {
        editable->clear();
      }
    }
  }
}

void TEditorWindow::Sync() {
  if (closing_) return;
  editor_.EventTail();
  // The title and status are cached, so labels are copied only when the editor's text really
  // changed; copy_label keeps a private copy of each.
  if (title_ != editor_.Title()) {
    title_ = editor_.Title();
    copy_label(title_.c_str());
  }
  if (status_ != editor_.StatusText()) {
    status_ = editor_.StatusText();
    statusBar_->copy_label(status_.c_str());
  }
  // The scroll bar is moved only when it differs from the editor, which stops it jumping while the
  // user drags it.
  if (static_cast<int>(scrollBar_->value()) != editor_.ScrollBarValue()) scrollBar_->value(editor_.ScrollBarValue());
  SetCheck(kMenuHighlight, editor_.HighlightUnits());
  SetCheck(kMenuCollisionLine, editor_.CollisionLineShown());
  SetCheck(kMenuHealthBars, editor_.HealthBarsShown());
  panel_->Sync();
  canvas_->redraw();
  // Held arrow keys keep scrolling between events.
  if (editor_.scrollSpeed != 0 && !timerRunning_) {
    timerRunning_ = true;
    Fl::add_timeout(kScrollTick, OnScrollTimer, this);
  }
}

void TEditorWindow::OnScrollTimer(void* data) {
  auto* self = static_cast<TEditorWindow*>(data);
  // The flag is cleared first so the Sync below can arm the next tick; once scrollSpeed is 0 no
  // new tick is armed and the chain stops.
  self->timerRunning_ = false;
  if (self->editor_.scrollSpeed == 0) return;
  self->Sync();
}

int TEditorWindow::handle(int event) {
  // Only Left and Right are taken here and sent as key down or key up; every other key goes on to
  // the normal FLTK handling, including menu shortcuts.
  if (event == FL_KEYDOWN || event == FL_KEYUP) {
    const int key = Fl::event_key();
    if (key == FL_Left || key == FL_Right) {
      if (event == FL_KEYDOWN) {
        editor_.KeyDown(VirtualKey(key));
      } else {
        editor_.KeyUp(VirtualKey(key));
      }
      editor_.SetStatus(std::string(event == FL_KEYDOWN ? "Key down: " : "Key up: ") + std::to_string(VirtualKey(key)));
      Sync();
      return 1;
    }
  }
  return Fl_Double_Window::handle(event);
}

// Each item carries its action id as its user data.
void TEditorWindow::OnMenu(Fl_Widget* widget, void* data) {
  // The widget is the menu bar, so its parent is this window; this works only while the menu bar
  // stays a direct child of the window.
  static_cast<TEditorWindow*>(widget->parent())->MenuAction(static_cast<int>(reinterpret_cast<long>(data)));
}

void TEditorWindow::MenuAction(int action) {
  switch (action) {
    case kMenuNew:
      editor_.New();
      break;
    case kMenuOpen:
      editor_.Open();
      break;
    case kMenuSave:
      editor_.Save();
      break;
    case kMenuSaveAs:
      editor_.SaveAs();
      break;
    case kMenuExit:
      // Exit returns without the Sync below, because after Quit the windows are hidden and nothing
      // needs refreshing.
      if (editor_.MayQuit()) Quit();
      return;
    case kMenuFlip:
      editor_.Flip();
      break;
    case kMenuDelete:
      editor_.Delete();
      break;
    case kMenuHighlight:
      editor_.ToggleHighlightUnits();
      break;
    case kMenuCollisionLine:
      editor_.ToggleCollisionLine();
      break;
    case kMenuHealthBars:
      editor_.ToggleHealthBars();
      break;
    case kMenuHelp:
      editor_.OpenHelpPage();
      break;
    default:
      break;
  }
  Sync();
}

void TEditorWindow::OnScroll(Fl_Widget*, void* data) {
  auto* self = static_cast<TEditorWindow*>(data);
  // The editor gets the raw bar position; the Sync that follows writes back whatever value the
  // editor kept.
  self->editor_.SetScrollBar(static_cast<int>(self->scrollBar_->value()));
  self->Sync();
}

void TEditorWindow::OnClose(Fl_Widget*, void* data) {
  auto* self = static_cast<TEditorWindow*>(data);
  // Escape also "closes" an FLTK window; only the close box ends the editor.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  // Quit runs only if the editor agrees through MayQuit; otherwise the window stays open.
  if (self->editor_.MayQuit()) self->Quit();
}

void TEditorWindow::Quit() {
  // finished_ is what Finished reports; the panel is hidden before the main window.
  finished_ = true;
  panel_->hide();
  hide();
}
