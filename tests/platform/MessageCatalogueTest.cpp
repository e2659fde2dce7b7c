// Our own reader of compiled catalogues: the game's English catalogue reads as gettext reads it, and damaged
// files give no texts at all rather than wrong ones or a read outside the file.
#include "platform/internal/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/Language.h"
#include "support/TestSupport.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Entries = std::vector<std::pair<std::string, std::string>>;

constexpr size_t kHeaderBytes = 28;

// Overwrites four bytes in place and never grows the vector, so at + 3 must already lie inside it.
void Put32(Bytes& bytes, size_t at, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    // 0x950412de is stored as de 12 04 95 in little endian and as 95 04 12 de in big endian.
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    bytes[at + i] = static_cast<unsigned char>(value >> shift);
  }
}

// A catalogue as msgfmt lays it out: header, originals' table, translations' table, then the texts.
Bytes MakeCatalogue(const Entries& entries, bool bigEndian = false) {
  const size_t n = entries.size();
  // Both tables take eight bytes an entry, so with three entries the first text starts at byte 28
  // + 48 = 76. Header fields not written below stay zero: revision 0, no hash table.
  Bytes bytes(kHeaderBytes + 16 * n, 0);
  Put32(bytes, 0, 0x950412de, bigEndian);
  Put32(bytes, 8, static_cast<std::uint32_t>(n), bigEndian);
  Put32(bytes, 12, kHeaderBytes, bigEndian);
  Put32(bytes, 16, static_cast<std::uint32_t>(kHeaderBytes + 8 * n), bigEndian);
  auto addText = [&](size_t entryAt, const std::string& text) {
    Put32(bytes, entryAt, static_cast<std::uint32_t>(text.size()), bigEndian);
    // The offset is the size of the file so far, so it must be taken before the text is appended.
    Put32(bytes, entryAt + 4, static_cast<std::uint32_t>(bytes.size()), bigEndian);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  };
  for (size_t i = 0; i < n; ++i) addText(kHeaderBytes + 8 * i, entries[i].first);
  // Translations go last, so the file's final byte is the last one's NUL, which the damage to
  // b.back() relies on.
  for (size_t i = 0; i < n; ++i) addText(kHeaderBytes + 8 * (n + i), entries[i].second);
  return bytes;
}

using namespace std::string_literals;

// The plural texts need the s suffix: a std::string built from a plain literal would stop at the
// first NUL.
const Entries kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"続ける", "Continue"},
    {"りんご\0りんごたち"s, "apple\0apples"s},  // a plural entry: both forms, NUL between
};

TEST(MessageCatalogue, ReadsWellFormedCatalogues) {
  for (const bool bigEndian : {false, true}) {
    TempDir dir;
    WriteBytes(dir / "t.mo", MakeCatalogue(kEntries, bigEndian));
    MessageCatalogue catalogue;
    ASSERT_TRUE(LoadMessageCatalogue(dir / "t.mo", catalogue)) << "big endian " << bigEndian;
    EXPECT_STREQ(LookUpMessage(catalogue, "続ける"), "Continue");
    EXPECT_STREQ(LookUpMessage(catalogue, "りんご"), "apple");  // a plural entry by its first form
    const char* missing = "まだ訳のない文";
    // Compares pointers, not characters: a missing text must come back as the very pointer passed
    // in.
    EXPECT_EQ(LookUpMessage(catalogue, missing), missing);
    EXPECT_STREQ(LookUpMessage(catalogue, ""), "");  // not the catalogue's header
    // Three entries went in, but the header is not kept and the plural pair counts once.
    EXPECT_EQ(catalogue.translations.size(), 2u);
  }
}

TEST(MessageCatalogue, DamagedCataloguesGiveNoTexts) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  };
  const size_t firstTranslation = kHeaderBytes + 8 * kEntries.size();
  // The large values would wrap to harmless ones in 32-bit sums: 0x20000000 entries of 8 bytes
  // give 0, a table at 0xfffffff8 with 24 bytes ends at 16, and "Continue" at 0xfffffffc ends at
  // 4. firstTranslation is 52, so + 8 and + 12 hit the length and offset of the second
  // translation, past the header's.
  const Case cases[] = {
      {"not a catalogue", [](Bytes& b) { b[0] = 'x'; }},
      {"cut inside the header", [](Bytes& b) { b.resize(12); }},
      {"cut inside the texts", [](Bytes& b) { b.resize(b.size() - 3); }},
      {"a later major revision", [](Bytes& b) { Put32(b, 4, 0x10000, false); }},
      {"more entries than the file holds", [](Bytes& b) { Put32(b, 8, 0x20000000, false); }},
      {"a table past the end", [](Bytes& b) { Put32(b, 12, 0xfffffff8, false); }},
      {"a text past the end", [&](Bytes& b) { Put32(b, firstTranslation + 12, 0xfffffffc, false); }},
      {"a text longer than the file", [&](Bytes& b) { Put32(b, firstTranslation + 8, 0xffffffff, false); }},
      {"a text without its NUL", [](Bytes& b) { b.back() = 'x'; }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Bytes bytes = MakeCatalogue(kEntries);
    c.damage(bytes);
    WriteBytes(dir / "t.mo", bytes);
    MessageCatalogue catalogue;
    EXPECT_FALSE(LoadMessageCatalogue(dir / "t.mo", catalogue)) << c.name;
    // Entries that were sound before the damaged one must not stay behind either.
    EXPECT_TRUE(catalogue.translations.empty()) << c.name;
    EXPECT_STREQ(LookUpMessage(catalogue, "続ける"), "続ける") << c.name;
  }
  MessageCatalogue catalogue;
  EXPECT_FALSE(LoadMessageCatalogue("/nonexistent/kaede.mo", catalogue));
}

// The browser build reads the catalogue itself: every text must come out as gettext gives it natively.
TEST(MessageCatalogue, TheGamesCatalogueReadsAsGettextReadsIt) {
  const std::string localeDir = BuiltGameDir() + "/locale";
  MessageCatalogue catalogue;
  ASSERT_TRUE(LoadMessageCatalogue(localeDir + "/en/LC_MESSAGES/kaede.mo", catalogue));
  // With an empty catalogue the loop below would pass without comparing anything.
  ASSERT_FALSE(catalogue.translations.empty());
  ASSERT_TRUE(UseLanguage(Language::kEnglish, localeDir.c_str()));
  for (const auto& [original, translation] : catalogue.translations) {
    const std::string key(original);
    EXPECT_STREQ(translation, Translate(key.c_str())) << key;
  }
  // EXPECT does not leave the test, so a mismatch above still gets here and later tests do not
  // start in English.
  UseLanguage(Language::kJapanese, nullptr);
}

}  // namespace
