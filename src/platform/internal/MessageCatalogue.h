// A compiled message catalogue (.mo) read by the game itself, where the C library has no gettext to do it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct MessageCatalogue {
  std::string bytes;  // the whole file; every text below points into it
  std::unordered_map<std::string_view, const char*> translations;
};

// Reads the catalogue at path into catalogue (emptied first). False, with catalogue empty, when the file
// cannot be read or is not a well-formed catalogue: a damaged file gives no half of its texts.
bool LoadMessageCatalogue(const std::string& path, MessageCatalogue& catalogue);

// The translation of original, or original itself where the catalogue has none. Allocates nothing.
const char* LookUpMessage(const MessageCatalogue& catalogue, const char* original);
