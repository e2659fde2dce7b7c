// The title's way into the stage editor: Button5 opens it, and a hint line at the bottom says so.
#pragma once

// Title row, after its decide handling: Button5 newly pressed goes to the editor's entry scene.
void OpenEditorOnButton5();
// Title drawing, last: "３：ステージエディット" with the key of player 1's keyboard Button5.
void DrawEditorHint();
