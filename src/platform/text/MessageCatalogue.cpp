// Reading a compiled message catalogue (.mo): a header, a table of originals and a table of translations,
// each entry a length and an offset of a NUL-terminated text in the same file.
#include "platform/internal/MessageCatalogue.h"

#include <cstdint>
#include <cstring>

#include "platform/files/Files.h"

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr size_t kHeaderBytes = 20;  // magic, revision, count, originals' table, translations' table
constexpr size_t kEntryBytes = 8;    // length, offset

std::uint32_t Swap(std::uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24); }

struct Reader {
  const std::string& bytes;
  bool swapped = false;

  // Positions are 64-bit so that offsets near 4 GiB cannot wrap around in a 32-bit build.
  bool Word(std::uint64_t at, std::uint32_t& out) const {
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    std::memcpy(&out, bytes.data() + at, 4);
    if (swapped) out = Swap(out);
    return true;
  }

  // Entry i of the table at tableAt: its text, which must end with a NUL inside the file.
  const char* Text(std::uint32_t tableAt, std::uint32_t i) const {
    std::uint32_t length = 0, offset = 0;
    const std::uint64_t entryAt = std::uint64_t{tableAt} + std::uint64_t{i} * kEntryBytes;
    if (!Word(entryAt, length) || !Word(entryAt + 4, offset)) return nullptr;
    if (offset > bytes.size() || bytes.size() - offset <= length) return nullptr;
    if (bytes[offset + length] != '\0') return nullptr;
    return bytes.data() + offset;
  }
};

bool ReadTables(MessageCatalogue& catalogue) {
  Reader reader{catalogue.bytes};
  std::uint32_t magic = 0, revision = 0, count = 0, originals = 0, translations = 0;
  if (catalogue.bytes.size() < kHeaderBytes || !reader.Word(0, magic)) return false;
  if (magic == kMagicSwapped) {
    reader.swapped = true;
  } else if (magic != kMagic) {
    return false;
  }
  reader.Word(4, revision);
  reader.Word(8, count);
  reader.Word(12, originals);
  reader.Word(16, translations);
  // Only the major revision 0 has the layout read here.
  if ((revision >> 16) != 0) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* original = reader.Text(originals, i);
    const char* translation = reader.Text(translations, i);
    if (!original || !translation) return false;
    // The empty original carries the catalogue's own header, not a text of the game.
    if (original[0] == '\0') continue;
    // A plural entry holds its forms one after another; the first of each stands for the text.
    catalogue.translations.emplace(std::string_view(original), translation);
  }
  return true;
}

}  // namespace

bool LoadMessageCatalogue(const std::string& path, MessageCatalogue& catalogue) {
  catalogue.translations.clear();
  catalogue.bytes.clear();
  if (ReadWholeFile(path, catalogue.bytes) && ReadTables(catalogue)) return true;
  catalogue.translations.clear();
  catalogue.bytes.clear();
  return false;
}

const char* LookUpMessage(const MessageCatalogue& catalogue, const char* original) {
  if (!original || original[0] == '\0') return original;
  const auto found = catalogue.translations.find(std::string_view(original));
  return found == catalogue.translations.end() ? original : found->second;
}
