// The scene table: runs the row that func_state names.
#pragma once

// Runs one frame of the current scene; an invalid func_state writes a log line and does nothing else.
void RunScene();
