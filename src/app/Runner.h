// The command line: options for headless runs, replays, traces, screenshots and starting points.
#pragma once

// Parses the options, runs the game and returns the process exit status:
// 0 after Escape, a closed window or --frames; 2 for bad options or input scripts; -1 when the kit cannot start.
int RunFromCommandLine(int argc, char** argv);
