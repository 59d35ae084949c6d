#pragma once
// Inside the platform layer only: the back buffer surface and the software
// renderer that draws into it. Created on first use, kept for the process.
#include <SDL.h>

SDL_Surface* BackBufferSurface();    // 1024 x 768, SDL_PIXELFORMAT_ARGB8888
SDL_Renderer* BackBufferRenderer();  // software renderer over that surface
