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
// The descriptor is left non-blocking: the device's writer thread waits for room itself.
std::unique_ptr<PosixDevice> openDevice(const std::string& path, platform::IoError& error);

}  // namespace vorn::posix
