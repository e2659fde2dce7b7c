// The clipboard: stage codes are copied to it and pasted from it.
#pragma once

#include <string>

// Puts the UTF-8 text on the system's clipboard; false when there is no clipboard to put it on. A headless
// run keeps a clipboard of its own, so runs and tests never touch the desktop's.
bool CopyToClipboard(const std::string& text);
// The clipboard's text, or "" when it holds none.
std::string ClipboardText();
