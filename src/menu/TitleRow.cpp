// The title scene row (built with the title screen).
#include "app/SceneRows.h"

void RunTitleRow() {}
