// The boot row: the first frame loads every asset, setting and table.
#pragma once

void RunBootRow();
