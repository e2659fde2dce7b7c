// Loading the asset tables (built with the stage drawing).
#include "assets/Assets.h"

void LoadAssets() {}
