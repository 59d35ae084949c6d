// The instrument panel's pictures: vx4gen_panel RESOURCE_FOLDER
#include <cstdio>
#include <string>

#include "panel.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_panel RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  bool ok = DrawPanelSections(root);
  // The parts are still drawn when a section fails; ok keeps any failure, and then the program
  // exits with 1.
  ok = DrawPanelParts(root) && ok;
  return ok ? 0 : 1;
}
