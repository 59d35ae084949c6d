#pragma once
// What the main menu does after the victory page of a finished campaign:
// writes the high-score link file, asks whether to send the result and, on
// yes, sends it while the screen shows that it is sending, then thanks the
// player (text 35) whether or not the site was reached.
void OfferHighScore();
