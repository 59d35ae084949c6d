/*
 * Shows the victory page. It stops all sounds and discards pending keys so nothing carries over.
 * The text, wrapped to 484 pixels over the background, is optional: without the file it is empty.
 * RunPage shows the page and decides when it ends.
 */
#include "app/victory.h"

#include "app/about.h"
#include "app/markup.h"
#include "app/page.h"
#include "app/required.h"
#include "base/process_state.h"
#include "gfx/input.h"
#include "gfx/render.h"
#include "res/pak.h"
#include "res/sound_fx.h"
#include "res/texts.h"

void VictoryScreen() {
  TSoundFx::StopAll();
  FlushKeys();
  const std::string textPath = ResourcePrefix + "ui\\end\\victory.txt";
  const std::string text = ResourceExists(textPath) ? JoinLines(LoadTextLines(textPath)) : "";
  ImagePtr background = RequireImage(ResourcePrefix + "ui\\end\\Victory.png");
  SetColor(255, 255, 255);
  RunPage(background, [&] { DrawMarkup(text, 460, 158, 0, kAlignWrap, 484); });
}
