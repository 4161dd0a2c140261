// Removes the temporary files still being written when a signal that ends
// the program arrives (INT, TERM, HUP, QUIT, USR1, USR2, ALRM), then lets
// the signal end it as it would have. Writes into a closed pipe or past
// the file size limit fail with their reason rather than ending it.
#pragma once

#include "output/file_write.h"

namespace pertrak::cli {

// Ignores SIGPIPE and SIGXFSZ, blocks the ending signals in this thread and every thread started after
// it, and starts the one thread that waits for them. Call it first thing
// in main, before any other thread starts. The watch it returns tracks
// the temporary files; it lives as long as the program.
const TemporaryFileWatch* CleanUpOnInterrupt();

}  // namespace pertrak::cli
