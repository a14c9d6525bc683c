#pragma once

#include <string_view>

namespace vorn::platform {

// Why a device operation failed, kept so that callers can tell the operator more than "failed".
enum class IoError {
  None,
  NotFound,     // no such device or file
  Busy,         // in use by another program
  Refused,      // permission denied or the device refused the request
  Gone,         // the device or its reader went away
  Stalled,      // the device stopped taking data and the write was given up
  CtsLow,       // a serial printer did not raise CTS and the operator gave up waiting
  NoSpace,      // the file or disk behind the port is full
  TimedOut,     // a serial write ended at its time-out with only part of the bytes sent
  Interrupted,  // the program was asked to stop (a signal) while the write was outstanding
  IsFolder,     // the path names a folder, not a device or file
  NameTooLong,  // the path is longer than the system takes
  NoReader,     // a FIFO that nobody reads
  Other,
};

std::string_view describe(IoError error);

}  // namespace vorn::platform
