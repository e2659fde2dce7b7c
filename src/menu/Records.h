// The records screen: each stage's best time on NORMAL and HARD, and its best replay to watch.
#pragma once

// Title row: Button2 newly pressed opens the records screen (the stored bests are read once, here).
void OpenRecordsOnButton2();
// Scene 60: cursor over stages and difficulties, decide watches the best replay, Button2 or Button3 goes back.
void RunRecordsRow();
// Title drawing: "Ｘ：きろく" with the key of player 1's keyboard Button2.
void DrawRecordsHint();
