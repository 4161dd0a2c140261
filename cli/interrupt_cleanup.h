// Removes the temporary files still being written when SIGINT or SIGTERM
// arrives, then lets the signal end the program as it would have.
#pragma once

#include "output/file_write.h"

namespace pertrak::cli {

// Blocks SIGINT and SIGTERM in this thread and every thread started after
// it, and starts the one thread that waits for them. Call it first thing
// in main, before any other thread starts. The watch it returns tracks
// the temporary files; it lives as long as the program.
const TemporaryFileWatch* CleanUpOnInterrupt();

}  // namespace pertrak::cli
