// The key-configuration scene rows (built with the configuration screens).
#include "app/SceneRows.h"

void RunConfigMenuRow() {}
void RunConfigDeviceRow() {}
void RunConfigAssignRow() {}
