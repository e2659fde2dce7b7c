// The asset tables: images, cut sprite sheets, the beam, sounds, colours and speaker names.
#pragma once

// Called once, first in the boot row.
void LoadAssets();
