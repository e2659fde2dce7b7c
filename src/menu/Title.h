// The title screen: its cursor, the stage and difficulty choice, and its drawing.
#pragma once

// The title's lines, values of titleCursor.
constexpr int kStartLine = 0;
constexpr int kStageLine = 1;
constexpr int kConfigLine = 2;

// Called every title frame by the title row, after the decide button was judged: moves the cursor
// and changes stageNumber and difficulty with player 1's directions.
void UpdateTitle();
// Called every title frame after UpdateTitle; draws the whole screen and changes nothing.
void DrawTitle();
