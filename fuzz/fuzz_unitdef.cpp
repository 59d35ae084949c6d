// Any bytes must parse as a unit definition or fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/unit_def.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool winter : {false, true}) {
    TGObject def;
    std::string fault;
    if (ParseUnitDef(data, size, winter, def, fault)) {
      FrameOf(def, "STAND_BY");
      AnimFrame(def, "DAMAGED", 0.5f);
      def.points.Find("FIRE", 2);
    }
  }
  return 0;
}
