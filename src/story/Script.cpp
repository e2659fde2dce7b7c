// Reading the conversation script (built with the conversation scene).
#include "story/Script.h"

void LoadConversationScript() {}
