#pragma once
// The victory page, shown once when the player has finished the campaign.
void VictoryScreen();
