// The language the game speaks, and its texts in that language through the system's message catalogues.
#pragma once

enum class Language { kJapanese, kEnglish };

// Called once before the kit starts (tests call it again to switch). English texts come from
// localeDir/en/LC_MESSAGES/kaede.mo; false when that catalogue cannot be read, and the game stays Japanese.
bool UseLanguage(Language language, const char* localeDir);
// Called by the settings screen while the game runs: the same as UseLanguage with the catalogues found last time.
bool SwitchLanguage(Language language);
Language CurrentLanguage();

// The text to draw for one of the game's Japanese texts: the text itself in Japanese, its translation in
// English (the Japanese text again where the catalogue has none).
const char* Translate(const char* japanese);
