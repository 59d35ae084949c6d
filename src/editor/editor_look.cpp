#include "editor/editor_look.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_ask.H>

void ApplyEditorLook() {
  // A current desktop look: the gtk+ scheme's rounded, shaded widgets.
  Fl::scheme("gtk+");
  FL_NORMAL_SIZE = kEditorTextSize;
  fl_message_font(FL_HELVETICA, kEditorTextSize);
  Fl_Tooltip::size(kEditorTextSize);
}
