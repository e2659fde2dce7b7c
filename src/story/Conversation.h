// The conversation scene: drawing the current line of the script and stepping through it.
#pragma once

// Row 80 calls these each frame, in this order, after its music. SettleConversationLine makes the
// current line one that can be shown: a self-advancing line with nothing to wait for (wait 0 or
// less, e.g. the all-zero lines of a missing script) is passed over, and a scene that runs out of
// its 50 lines ends (func_state = conversationReturn). False when the scene ended.
bool SettleConversationLine();
// Draws the current line: background, portraits, balloon, name and the first two texts.
void DrawConversation();
// One frame of the conversation: the wait countdown, the decide button gated by released, and the
// end of the scene on its last line.
void StepConversation();
