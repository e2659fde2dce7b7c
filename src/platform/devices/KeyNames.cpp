// The key names of input scripts and their scan codes.
#include <cctype>
#include <string>

#include "platform/devices/Devices.h"

namespace {

struct KeyName {
  const char* name;
  int code;
};

// Names must be in capitals, since the lookup capitalises only the text it is given, and codes
// must stay within 0-255 because AddInput sets them in a 256-bit set. AddInput tests its own words
// first, so an entry named TAP would never be reached from a script.
constexpr KeyName kKeyNames[] = {
    {"ESCAPE", 1},  {"RETURN", 28}, {"SPACE", 57},  {"UP", 200}, {"DOWN", 208}, {"LEFT", 203}, {"RIGHT", 205},
    {"1", 2},       {"2", 3},       {"3", 4},       {"4", 5},    {"5", 6},      {"6", 7},      {"7", 8},
    {"8", 9},       {"9", 10},      {"0", 11},      {"Q", 16},   {"W", 17},     {"E", 18},     {"R", 19},
    {"T", 20},      {"Y", 21},      {"U", 22},      {"I", 23},   {"O", 24},     {"P", 25},     {"A", 30},
    {"S", 31},      {"D", 32},      {"F", 33},      {"G", 34},   {"H", 35},     {"J", 36},     {"K", 37},
    {"L", 38},      {"Z", 44},      {"X", 45},      {"C", 46},   {"V", 47},     {"B", 48},     {"N", 49},
    {"M", 50},      {"F1", 59},     {"F2", 60},     {"F3", 61},  {"F4", 62},    {"F5", 63},    {"F6", 64},
    {"F7", 65},     {"F8", 66},     {"F9", 67},     {"F10", 68}, {"F11", 87},   {"F12", 88},   {"LCTRL", 29},
    {"RCTRL", 157}, {"LSHIFT", 42}, {"RSHIFT", 54},
};

}  // namespace

// Lower-case names are accepted too.
int ScanCodeForName(const std::string& name) {
  std::string upper = name;
  // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
  // the unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const KeyName& key : kKeyNames) {
    // The whole name must match: "f1" gives 59, "F" gives 33.
    if (upper == key.name) return key.code;
  }
  // AddInput refuses the word on -1, which fails the whole script; a key with no name here can be
  // written DIK:code.
  return -1;
}
