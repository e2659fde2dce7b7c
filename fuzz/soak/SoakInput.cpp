// The soak's input: a seeded random script of keys and pad buttons that never presses Escape.
#include "SoakInput.h"

#include <fstream>
#include <iterator>

namespace {

// The keys the game's scenes and default configurations read, listed more than once where a scene
// needs them often: decide and the arrows move play and the menus on; 3 opens the editor from the title.
const char* const kKeys[] = {"C",     "C",     "C",    "X",      "1",     "2", "3", "3", "4", "5", "UP", "DOWN", "LEFT",
                             "RIGHT", "RIGHT", "LEFT", "RETURN", "SPACE", "Z", "A", "S", "D", "W", "Q",  "F1"};
constexpr int kEscapeCode = 1;

std::string RandomInput(std::mt19937& random) {
  const uint32_t pick = random() % 10;
  if (pick < 7) return kKeys[random() % std::size(kKeys)];
  if (pick < 9) return std::string(random() % 2 ? "P1:" : "P2:") + std::to_string(random() % 16);
  // Any other key a rebinding might have chosen, but never Escape.
  int code = kEscapeCode;
  while (code == kEscapeCode) code = static_cast<int>(random() % 256);
  return "DIK:" + std::to_string(code);
}

}  // namespace

void WriteSoakScript(const std::string& path, long long frames, std::mt19937& random) {
  std::ofstream out(path, std::ios::trunc);
  long long written = 0;
  while (written < frames) {
    // Short taps and longer holds: rising needs a held button, menus need presses.
    const int count = random() % 4 == 0 ? 1 + static_cast<int>(random() % 90) : 1 + static_cast<int>(random() % 8);
    out << count;
    const int inputs = static_cast<int>(random() % 4);
    for (int i = 0; i < inputs; ++i) out << ' ' << RandomInput(random);
    out << '\n';
    written += count;
  }
}
