#pragma once
// Hands the running mission the screens it opens from this layer (the hangar
// and the post-flight sheet). Called once at start-up, before any mission.
void InstallMissionScreens();
