// The kit's pictures: loading BMP images (whole or cut into cells) and drawing them, boxes, brightness.
#pragma once

// Pixels of exactly this colour are left out of images drawn with transparency on.
void SetTransparentColour(int r, int g, int b);

// An image handle (> 0), or -1 when the file cannot be read.
int LoadImageFile(const char* path);
// Cuts an image into count cells of width x height, across x down, numbered left to right then top to
// bottom, and writes one handle per cell into handles. Returns 0, or -1 (all handles -1) on failure.
int LoadImageCells(const char* path, int count, int across, int down, int width, int height, int* handles);

// A colour value for boxes and texts.
unsigned int ColourFromRgb(int r, int g, int b);

// Draws an image with its top-left corner at (x, y), unscaled. Handles 0 and -1 draw nothing.
void DrawImageAt(int x, int y, int handle, int transparent);
// Draws an image centred on (x, y), scaled, turned by angle radians clockwise, mirrored left-right
// when mirrored is 1. Handles 0 and -1 draw nothing.
void DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int mirrored);
void DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int mirrored);
// The game's one door for pictures placed by their centre: x and y become single-precision floats.
void DrawRotatedF(double x, double y, double scale, double angle, int image, int transparent, int mirrored);

// Every image drawn afterwards has its channels multiplied by value / 255.
void SetDrawBrightness(int r, int g, int b);
// Every image drawn afterwards with transparency on is laid over what lies beneath at alpha / 255 (255: opaque, as
// images start out).
void SetDrawAlpha(int alpha);

// A box between the corners (x1, y1) and (x2, y2), x2 and y2 excluded.
void DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int filled);

// Reads back one pixel of the back buffer as 0xRRGGBB (tests and tools use it).
unsigned int ReadPixel(int x, int y);
// Writes the back buffer as a PNG file; true on success.
bool SaveScreenshot(const char* path);
