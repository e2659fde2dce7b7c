// The conversation's row of the scene table.
#pragma once

void RunConversationRow();
