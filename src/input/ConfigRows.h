// The key-configuration rows of the scene table.
#pragma once

void RunConfigMenuRow();
void RunConfigDeviceRow();
void RunConfigAssignRow();
