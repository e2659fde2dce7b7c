// What a browser page and the game tell each other beyond keys and pictures: the page's touch controls hold logical
// buttons, and the game tells the page what its help line and its touch controls should show. Outside a page the
// touch controls hold nothing and the messages go nowhere.
#pragma once

#include <string>

// The logical buttons the page's touch controls hold: bit f for the configuration's field f (left, up, right, down,
// buttons 1 to 5), and from bit kFirstTouchActionBit the page's own buttons that no key configuration holds. 0 outside
// a page and while an input script stands in for the devices.
int ReadTouchButtons();
constexpr int kFirstTouchActionBit = 9;
// What the touch controls hold from now on (the page calls it, tests stand in for the page).
void HoldTouchButtons(int buttons);
// Tells the page something of the game's: Module.onGameMessage(what, text).
void TellPage(const char* what, const char* text);
// A shared stage's code or link the page handed over (another tab's link, sent here); "" when none waits. Taking it
// empties the wait.
std::string TakePageStageCode();
// What the page hands over (the page calls it, tests stand in for the page).
void HandPageStageCode(const std::string& code);
// Whether the page is in full screen (its own button, F11 or Alt+Enter put it there); false outside a page.
bool PageIsFullscreen();
// How many CSS pixels of the page a pixel of the picture takes (the page's fit of the canvas); 0 outside a page.
double PagePictureScale();
// The fit the page reports from now on (tests stand in for the page).
void SetPagePictureScale(double cssPixelsPerPixel);
// The page was started by a finger on its start button, so the player holds a touch screen from the first frame;
// false outside a page.
bool PageStartedByTouch();
