// The mouse in the editor's scenes 52-54: it does what the keys do. The pointer moves the cell cursor and the palette
// cursor to what lies under it; a left click on the palette chooses an entry, on a cell places the chosen entry there
// (the unique entries are moved, as with the keys) and dragging paints every cell it crosses; a right click (or drag)
// clears; the wheel raises and lowers what the cell under the pointer holds. A click keeps the editor in placement,
// so the lift is the wheel's work, not the lift screen's. On a small page's enlarged view a finger has rules of its
// own (EditorZoom.h).
#pragma once

// Each frame of scenes 52-54, after the keys moved the cursors and before the drawing.
void RunEditorMouse();
// A drag goes on: its cells become one step of the history when the button is let go.
bool EditorDragging();
// The cell under the pointer, for its outline; false when the pointer is not over the cells.
bool CellUnderPointer(int* column, int* row);
// Forgets the pointer and any drag (tests).
void ResetEditorMouse();
