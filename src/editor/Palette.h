// The editor's palette: its 22 entries in 7 rows, where they stand on screen, and the cursor over them.
#pragma once

#include "state/GameState.h"

// What placing an entry writes (PaletteEntry::placeKind).
constexpr int kPlaceBlock = 0;          // a block code
constexpr int kPlaceHosei = 1;          // a marker-layer code (the ladder)
constexpr int kPlaceChara = 2;          // a character code and its param
constexpr int kPlaceBigEnemy = 3;       // the big enemy's block code, drawn with its own offsets
constexpr int kPlaceBlockAndHosei = 4;  // a block code and a marker-layer code (block with a ladder)

// Start-up, after the assets are loaded and blockTypes is filled: palette and paletteLayout.
void FillPaletteTables();

// How many entries palette row `row` uses (0 for a row outside the palette).
int PaletteRowWidth(int row);

// Scene 52, before the drawing: moves paletteCursor with player 1's directions, wrapping both ways.
void MovePaletteCursor();

// The entry under paletteCursor (entry 0 of row 0 while the cursor stands outside the palette).
const PaletteEntry& ChosenPaletteEntry();
