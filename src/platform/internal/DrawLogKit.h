// The draw log's side inside the kit: drawing code records each call it makes.
#pragma once

#include "platform/video/DrawLog.h"

void StartDrawLog();
void StopDrawLog();
// Drawing calls are recorded only while this is true (capture on, or a draw log open).
bool DrawLogActive();
// A drawing call of that operation at (x, y), for the drawing code to fill in further.
DrawCall DrawCallAt(const char* op, double x, double y);
// Stamps the call with the current frame, captures it and writes it to the draw log.
void RecordDrawCall(DrawCall& call);
// The draw brightness in force, for the record of a drawing call.
void CopyDrawBrightness(int* bright);
