// Making a save last: nothing to do on a desktop, a sync of the player's folder in a browser page.
#include "platform/files/Files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

void KeepSavedFiles() {
  // clang-format off
  EM_ASM({ if (Module.syncPlayerFiles) Module.syncPlayerFiles(); });
  // clang-format on
}
#else
void KeepSavedFiles() {}
#endif
