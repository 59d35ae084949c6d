// The pictures of weapons and their effects: vx4gen_effects RESOURCE_FOLDER
#include <cstdio>
#include <string>

#include "effects.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx4gen_effects RESOURCE_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  bool ok = DrawOrdnance(root);
  ok = DrawBlasts(root) && ok;
  return ok ? 0 : 1;
}
