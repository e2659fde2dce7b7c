// A record of every drawing call, for the runner's --draw-log and for tests that check what was drawn.
#pragma once

#include <string>
#include <vector>

struct DrawCall {
  int frame = 0;
  std::string op;     // "image", "rotated", "rotatedF", "box", "text", "bright"
  std::string image;  // the file the image came from ("" for none), with cell
  int cell = 0;       // cell of a cut image, 0 for a whole image
  double x = 0, y = 0, scale = 1, angle = 0;
  int transparent = 0, mirrored = 0;
  int bright[3] = {255, 255, 255};  // draw brightness in force
  int alpha = 255;                  // images: the draw alpha in force (255 opaque)
  std::string text;                 // UTF-8
  int fontSize = 0;
  int w = 0, h = 0;                // texts: the size of the drawn text, 0 when no font could draw it
  unsigned int colour = 0;         // 0xRRGGBB
  int x2 = 0, y2 = 0, filled = 0;  // boxes: (x, y)-(x2, y2)
};

// While capturing, every drawing call (also of empty handles, marked image "") is kept in memory.
void CaptureDrawCalls(bool on);
const std::vector<DrawCall>& CapturedDrawCalls();
void ClearCapturedDrawCalls();

// The JSON line the runner's draw log writes for one call.
std::string DrawCallJson(const DrawCall& call);
