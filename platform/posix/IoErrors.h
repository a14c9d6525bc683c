#pragma once

#include "platform/IoError.h"

namespace vorn::posix {

// The cause of a failed open(2), lock or ioctl, from its errno.
platform::IoError openErrorFrom(int errorNumber);
// The cause of a failed write(2), from its errno: a device or reader that went away is Gone, a
// full disk, quota or file size limit is NoSpace.
platform::IoError writeErrorFrom(int errorNumber);

}  // namespace vorn::posix
