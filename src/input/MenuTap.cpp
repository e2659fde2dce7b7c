// Clicks and taps on menu lines, turned into the cursor moves and the button presses the menus already know.
#include "input/MenuTap.h"

#include "platform/devices/Mouse.h"

int TappedLine(const TapLine* lines, int count) {
  const MouseState mouse = ReadMouse();
  if (!mouse.inPicture || !mouse.leftWentDown) return -1;
  for (int i = 0; i < count; ++i) {
    const TapLine& l = lines[i];
    if (mouse.x >= l.left && mouse.x < l.right && mouse.y >= l.top && mouse.y < l.bottom) return i;
  }
  return -1;
}

bool TapMenu(const TapLine* lines, int count, int& chosen) {
  const int line = TappedLine(lines, count);
  if (line < 0) return false;
  if (line == chosen) {
    PressForThisFrame(Button1);
  } else {
    chosen = line;
  }
  return true;
}

bool TapPresses(const TapLine& line, ButtonId button) {
  if (TappedLine(&line, 1) < 0) return false;
  PressForThisFrame(button);
  return true;
}

void PressForThisFrame(ButtonId button) {
  int32_t& count = game.buttons[0][button];
  if (count == 0) count = 1;
}
