#pragma once

#include <memory>
#include <string>

#include "platform/IoError.h"
#include "platform/Platform.h"
#include "platform/posix/PosixDevice.h"

namespace vorn::posix {

// Opens an existing device file for writing, never creating one, and locks it against every other
// writer (DeviceLock.h; Busy when another holds it):
//   character device  read and write; a terminal is put into raw mode
//   FIFO              write only; with no reader the open fails with NotFound
//   regular file      write only, appending, so that several downloads land one after another
// Overlapped mode leaves the descriptor non-blocking; synchronous mode makes writes block.
std::unique_ptr<PosixDevice> openDevice(const std::string& path, platform::OpenMode mode,
                                        platform::IoError& error);

}  // namespace vorn::posix
