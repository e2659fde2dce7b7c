// The real window's picture: the screen renderer, presenting the canvas, the window's size and fullscreen, screenshots.
#pragma once

#include <SDL_rect.h>

bool OpenScreen();
void CloseScreen();
// The graphics card lost the screen texture's pixels (a renderer reset): the next frame uploads.
void ForgetScreenTexture();
// Where the picture lies on a window's drawable area of that size: scaled by the largest whole factor that fits (at
// least 1), centred, black around it.
SDL_Rect PictureArea(int outputWidth, int outputHeight);
// The point of the picture under a point of a window of that size whose drawable area is outputWidth x outputHeight
// pixels; false over the black bars.
bool WindowPointToPicture(int windowX, int windowY, int windowWidth, int windowHeight, int outputWidth,
                          int outputHeight, int* pictureX, int* pictureY);
void ToggleFullscreen();
// False on an X server that no window manager looks after (WindowManager.cpp).
bool WindowManagerRunning();
void NoteWindowSize(int width, int height);
// F12: the canvas is saved into the screenshots folder when the frame is presented.
void AskForScreenshot();
