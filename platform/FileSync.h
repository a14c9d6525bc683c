#pragma once

#include <cstdio>

namespace vorn::platform {

// Has the system put what was written to `file` (flushed already) on the disk, so that a power
// cut keeps it; false when it could not.
bool syncToDisk(std::FILE* file);

}  // namespace vorn::platform
