// The conversation scene row: its music, then the current line drawn and the script stepped.
#include "assets/Music.h"
#include "story/ConversationRow.h"
#include "state/GameState.h"
#include "story/Conversation.h"

void RunConversationRow() {
  StartMusic(kSoundConversation);
  StopMusic(kSoundTitle);
  StopMusic(kSoundStage);
  if (!SettleConversationLine()) return;
  DrawConversation();
  StepConversation();
}
