// The kit's log: Log.txt in the player's folder.
#pragma once

// Appends a line to Log.txt in the player's folder, or the working folder under --workdir (UTF-8).
void WriteLog(const char* utf8Text);
