// Reading the conversation script dat/csv/kaiwa.csv, a byte at a time, into conversationScript.
#include "story/Script.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/files/Files.h"
#include "platform/system/Log.h"
#include "platform/text/Language.h"
#include "state/GameState.h"

namespace {

// The English story is a second script of the same layout, in ASCII.
constexpr const char* kScriptPath = "dat/csv/kaiwa.csv";
constexpr const char* kEnglishScriptPath = "dat/csv/kaiwa-en.csv";
constexpr int kColumns = 17;
constexpr int kFieldBytes = 64;  // 63 bytes and the NUL
constexpr int kLineFeed = 0x0A;
constexpr int kComma = 0x2C;
constexpr int kSlash = 0x2F;
constexpr int kEnd = -1;  // the end of the file and the byte 0xFF read the same

// The next byte sign-extended, as the scanner compares it: 0xFF, and the end of the file, are -1.
int NextByte(int handle) { return static_cast<signed char>(static_cast<unsigned char>(ReadByteFrom(handle))); }

// Reads up to and including the next line feed; false when the file ends first.
bool SkipLine(int handle) {
  for (;;) {
    const int b = NextByte(handle);
    if (b == kLineFeed) return true;
    if (b == kEnd) return false;
  }
}

// Reads one field into field (NUL-terminated); false when the file ends inside it. A slash drops
// what was read of the field and the rest of its line, and the field starts again on the next line.
// Bytes beyond 63 are dropped; the separator still ends the field.
bool ReadField(int handle, char (&field)[kFieldBytes]) {
  int i = 0;
  for (;;) {
    const int b = NextByte(handle);
    if (b == kSlash) {
      if (!SkipLine(handle)) return false;
      i = 0;
    } else if (b == kComma || b == kLineFeed) {
      field[i] = '\0';
      return true;
    } else if (b == kEnd) {
      return false;
    } else if (i < kFieldBytes - 1) {
      field[i++] = static_cast<char>(b);
    }
  }
}

int ClampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);  // truncation toward zero
}

// atoi: leading white space, a sign, digits; anything else ends the number.
int IntegerColumn(const char* field) {
  const long v = std::strtol(field, nullptr, 10);
  return ClampToInt(static_cast<double>(v));
}

// atof, then truncated toward zero: "1.9" is 1, "-1.5" is -1, "1e2" is 100.
int DecimalColumn(const char* field) { return ClampToInt(std::strtod(field, nullptr)); }

void StoreColumn(ConversationLine& line, int column, const char* field) {
  int32_t* const decimalColumns[] = {&line.leftId,      &line.leftCell,     &line.leftMirror, &line.middleId,
                                     &line.middleCell,  &line.middleMirror, &line.rightId,    &line.rightCell,
                                     &line.rightMirror, &line.wait};
  char* const texts[] = {line.text1, line.text2, line.text3};
  if (column == 1) {
    line.reserved = IntegerColumn(field);
  } else if (column == 2) {
    line.speakingSlot = IntegerColumn(field);
  } else if (column <= 12) {
    *decimalColumns[column - 3] = DecimalColumn(field);
  } else if (column == 13) {
    line.advance = IntegerColumn(field);
  } else {
    std::strncpy(texts[column - 14], field, kScriptTextBytes - 1);
    texts[column - 14][kScriptTextBytes - 1] = '\0';
  }
}

}  // namespace

// Fields are counted across the whole file, seventeen to a record, so a record with a missing
// field shifts every later one. Scene numbers outside 0-99 and lines past a scene's fiftieth are
// read but not stored.
void LoadConversationScript() {
  const int handle = OpenByteFile(CurrentLanguage() == Language::kEnglish ? kEnglishScriptPath : kScriptPath);
  if (handle == 0) {
    WriteLog("read error\n");
    return;
  }
  if (SkipLine(handle) && SkipLine(handle)) {
    char field[kFieldBytes];
    int column = 0;
    int line = 0;
    int previousScene = 0;
    int demoCnt = 0;
    while (ReadField(handle, field)) {
      if (column == 0) {
        demoCnt = IntegerColumn(field);
        if (demoCnt != previousScene) line = 0;
      } else if (demoCnt >= 0 && demoCnt < kScriptScenes && line < kScriptLines) {
        StoreColumn(game.conversationScript[demoCnt][line], column, field);
      }
      if (++column == kColumns) {
        previousScene = demoCnt;
        column = 0;
        if (line < kScriptLines) ++line;
      }
    }
  }
  CloseByteFile(handle);
}
