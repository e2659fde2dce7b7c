// Stage codes to and from the player's files.
#include "share/SharedStageFiles.h"

#include <fstream>
#include <sstream>

#include "platform/files/Files.h"
#include "platform/files/Sha256.h"
#include "replay/Recorder.h"
#include "stages/StageFiles.h"

bool EditSlotCode(int slot, std::string& code) {
  StageRecord record{};
  if (!ReadEditSlotRecord(slot, record)) return false;
  code = EncodeStageCode(record, StoredMakersClear(record));
  return true;
}

bool ReadSharedStage(const std::string& codeOrFile, SharedStage& stage, std::string& error) {
  std::string text = codeOrFile;
  // A code never holds a '/' and never names a file, so a file of that name is what was meant.
  std::ifstream file(codeOrFile, std::ios::binary);
  if (file) {
    std::ostringstream bytes;
    // One character past the most a code may be: enough to know it is too long.
    char buffer[4096];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
      bytes.write(buffer, file.gcount());
      if (static_cast<size_t>(bytes.tellp()) > kMostCodeChars + 4096) break;
    }
    text = bytes.str();
  }
  return DecodeStageCode(text, stage, error) == CodeFault::kNone;
}

bool ImportIntoSlot(int slot, const SharedStage& stage, const MakersClear& clear) {
  if (!WriteEditSlotRecord(slot, stage.record)) return false;
  if (clear.verified) {
    const std::string path = MakersClearPath(Sha256Hex(&stage.record, sizeof stage.record));
    SaveFileAtomically(path.c_str(), stage.replay.data(), stage.replay.size());
  }
  return true;
}
