// The frame's drawing calls wait in a queue until the frame is shown. A frame that asks for exactly the drawing of the
// frame before (a menu, a conversation waiting for a key, the pause menu, the heroine standing still) finds its picture
// already in the canvas: neither the drawing nor the window's upload is done again.
#pragma once

#include <SDL_render.h>

void QueueClear();
// A texture copied into target, turned by degrees clockwise about its centre; its channels multiplied by bright / 255,
// laid over the canvas at alpha / 255 when the texture blends.
void QueueCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double degrees,
               SDL_RendererFlip flip, const Uint8* bright, Uint8 alpha = 255);
void QueueBox(const SDL_Rect& box, unsigned int colour, bool filled);

// Draws what waits, for a reader of the canvas.
void RunQueuedDraws();
// Before a texture is destroyed: what waits is drawn while the texture lives, and the next frame draws whole (a new
// texture may come to the same address).
void ForgetDrawnTextures();
// The end of the frame's drawing: false when the canvas holds the same picture as at the end of the last frame.
bool FinishFrameDrawing();
void StopDrawQueue();
