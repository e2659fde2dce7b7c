// The conversation scene row (built with the conversation scene).
#include "app/SceneRows.h"

void RunConversationRow() {}
