/*
 * Flushes the file's data to disk; false when fsync fails.
 */
#include "platform/FileSync.h"

#include <unistd.h>

namespace vorn::platform {

bool syncToDisk(std::FILE* file) {
  return ::fsync(::fileno(file)) == 0;
}

}  // namespace vorn::platform
