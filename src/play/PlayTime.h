// Play time as players read it: minutes, seconds and hundredths.
#pragma once

#include <string>

// m:ss.cc of a frame count at 60 frames per second.
std::string FormatTime(int frames);
