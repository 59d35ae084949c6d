#include "screens/victory.h"

#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"
#include "screens/about.h"
#include "ui/markup.h"
#include "ui/page.h"
#include "ui/required.h"

void VictoryScreen() {
  TSoundFx::StopAll();
  FlushKeys();
  const std::string textPath = ResourcePrefix + "ui\\end\\victory.txt";
  const std::string text = ResourceExists(textPath) ? JoinLines(LoadTextLines(textPath)) : "";
  ImagePtr background = RequireImage(ResourcePrefix + "ui\\end\\Victory.png");
  SetColor(255, 255, 255);
  RunPage(background, [&] { DrawMarkup(text, 460, 158, 0, kAlignWrap, 484); });
}
