#pragma once
// Inside the platform layer only: keeps the renderer's clip rectangle equal
// to the viewport. The back buffer calls it once its renderer exists.
void ApplyViewportClip();
