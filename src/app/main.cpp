/*
 * Registers the editor before the program runs, so "-ed" reaches it instead of the notice that the
 * editor is absent.
 */
#include "app/program.h"
#include "editor/run_editor.h"

int main(int argc, char** argv) {
  SetEditorEntry(RunEditor);
  return RunProgram(argc, argv);
}
