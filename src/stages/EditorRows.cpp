// The editor's scene rows (built with the editor).
#include "app/SceneRows.h"

void RunEditorEntryRow() {}
void RunSlotListRow() {}
void RunEditSelectRow() {}
void RunEditPlaceRow() {}
void RunEditLiftRow() {}
void RunMakeOrPlayRow() {}
