#pragma once
// The main menu. Returns when the player leaves the game or when the
// graphics must be reopened (restartGraphics is set).
void MainMenu();
