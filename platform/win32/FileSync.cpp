/*
 * Commits the stream's descriptor to disk with _commit; true when it succeeds.
 */
#include "platform/FileSync.h"

#include <io.h>

namespace vorn::platform {

bool syncToDisk(std::FILE* file) {
  return ::_commit(::_fileno(file)) == 0;
}

}  // namespace vorn::platform
