// Making a save last: nothing to do on a desktop, a sync of the player's folder in a browser page.
#include "platform/Files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

void KeepSavedFiles() {
  EM_ASM({ if (Module.syncPlayerFiles) Module.syncPlayerFiles(); });
}
#else
void KeepSavedFiles() {}
#endif
