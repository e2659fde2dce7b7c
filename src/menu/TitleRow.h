// The title's row of the scene table.
#pragma once

void RunTitleRow();
