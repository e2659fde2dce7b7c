// The mouse (and a touch screen, whose taps SDL turns into clicks) over the game's picture, in the picture's own
// 640 x 480 coordinates whatever the window's size, scale or black bars.
#pragma once

struct MouseState {
  bool inPicture = false;            // the pointer is over the picture: not over the black bars, not outside the window
  int x = -1, y = -1;                // the point of the picture under the pointer while inPicture
  bool left = false, right = false;  // held down
  bool leftWentDown = false, rightWentDown = false;  // went down in this frame (a click shorter than a frame counts)
  int wheel = 0;                                     // notches turned in this frame: + away from the player
  bool byFinger = false;  // the buttons' last press came from a finger on a touch screen, not from a mouse
};

// The mouse as it stands in this frame; an input script that names the mouse stands in for it.
MouseState ReadMouse();
