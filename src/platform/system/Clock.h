// The kit's clock: milliseconds since the start (virtual in headless runs), sleeping, and a thread's CPU time.
#pragma once

// Milliseconds since the kit started; in headless mode a virtual clock moved only by SleepMs.
int GetNowMs();
void SleepMs(int ms);
// The CPU time the calling thread has used, in microseconds (waiting and sleeping use none): for measuring frames.
long long ThreadCpuMicros();
