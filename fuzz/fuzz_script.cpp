// Input-script parser on arbitrary bytes: every line it keeps must be one
// the runner can apply safely.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gfx/platform_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TScriptLine> lines = ParseInputScript(text, &errors);
  uint64_t lastFrame = 0;
  for (const TScriptLine& line : lines) {
    // A wait line stays where it was written and the lines after it count
    // their frames anew from it; between waits they come out in frame order.
    if (line.op == TScriptOp::kWait) {
      lastFrame = 0;
      continue;
    }
    if (line.frame < lastFrame) std::abort();
    lastFrame = line.frame;
    if ((line.op == TScriptOp::kKey || line.op == TScriptOp::kTap) && (line.a < 1 || line.a > 255)) std::abort();
    if (line.op == TScriptOp::kButton && (line.a < 1 || line.a > 3)) std::abort();
    if (line.op == TScriptOp::kShot && line.text.empty()) std::abort();
  }
  return 0;
}
