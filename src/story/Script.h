// Reading the conversation script dat/csv/kaiwa.csv into conversationScript.
#pragma once

// Called once by the boot row.
void LoadConversationScript();
