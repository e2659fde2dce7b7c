// The stage editor's rows of the scene table.
#pragma once

void RunEditorEntryRow();
void RunSlotListRow();
void RunEditSelectRow();
void RunEditPlaceRow();
void RunEditLiftRow();
void RunMakeOrPlayRow();
