// The asset tables: images, cut sprite sheets, the beam, sounds, colours and speaker names.
#pragma once

// Called once, first in the boot row.
void LoadAssets();

// The picture of a block code, blockImages[blockTypes[code].image], for play and the editor alike; -1
// (draws nothing) when the code or its slot lies outside the tables.
int BlockTypeImage(int code);
// Cell 0 of a row of spriteCells; -1 for a row outside the table.
int SpriteImage(int row);
