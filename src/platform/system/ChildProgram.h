// One helper program run beside the game (the stage solver) while the frames go on: started, looked at once a frame
// without waiting, and stopped. A browser page runs the helper's own WebAssembly build in a Web Worker instead.
#pragma once

#include <string>
#include <vector>

// The path of a program in the game's own folder ("" when there is no such program there).
std::string ProgramBesideGame(const std::string& name);
// Starts args[0] with the rest as its arguments, its output and error read into a pipe; a helper still running is
// stopped first. The helper ends with the game however the game ends. False with the reason when it cannot start.
bool StartChildProgram(const std::vector<std::string>& args, std::string& error);
// Whether the helper runs; once it has ended, its exit status (-1 when it was stopped or killed by a signal).
bool ChildProgramRunning();
int ChildProgramExitStatus();
// The output and error text that arrived since the last call (never waits).
std::string TakeChildProgramOutput();
// Seconds of real time since the helper started (the headless clock is virtual; a helper's pace is not).
double ChildProgramSeconds();
// Stops a running helper (it is killed and reaped). StopKit does it too.
void StopChildProgram();
