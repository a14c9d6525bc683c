#pragma once

#include <memory>
#include <string>

#include "platform/IoError.h"
#include "platform/Platform.h"
#include "platform/posix/PosixDevice.h"

namespace vorn::posix {

// A missing file fails the open (a port's device), or is made empty first (a target named by its
// path); an existing one is never truncated.
enum class IfMissing { Fail, Create };

// Opens a device file for writing and locks it against every other writer (DeviceLock.h; Busy
// when another holds it):
//   character device  read and write; a terminal is put into raw mode
//   FIFO              write only; with no reader the open fails with NoReader
//   regular file      write only, appending, so that several downloads land one after another
// The descriptor is left non-blocking: the device's writer thread waits for room itself.
std::unique_ptr<PosixDevice> openDevice(const std::string& path, platform::IoError& error,
                                        IfMissing ifMissing = IfMissing::Fail);

}  // namespace vorn::posix
