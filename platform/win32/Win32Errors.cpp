#include "platform/win32/Win32Errors.h"

#include <windows.h>

namespace vorn::win32 {

using platform::IoError;

IoError openErrorFrom(std::uint32_t code, bool device) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NOT_READY:
    case ERROR_DEVICE_NOT_CONNECTED:
      return IoError::NotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
      return IoError::Busy;
    // A COM port that another program has open answers with access denied.
    case ERROR_ACCESS_DENIED:
      return device ? IoError::Busy : IoError::Refused;
    case ERROR_WRITE_PROTECT:
      return IoError::Refused;
    default:
      return IoError::Other;
  }
}

IoError writeErrorFrom(std::uint32_t code) {
  switch (code) {
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
    case ERROR_GEN_FAILURE:  // what a USB printer that was pulled out answers
    case ERROR_BAD_COMMAND:
    case ERROR_NOT_READY:
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // the reader of a pipe went away
    case ERROR_INVALID_HANDLE:
    case ERROR_FILE_NOT_FOUND:
      return IoError::Gone;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return IoError::Refused;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return IoError::NoSpace;
    case ERROR_SEM_TIMEOUT:
    case ERROR_TIMEOUT:
    case WAIT_TIMEOUT:
      return IoError::TimedOut;
    default:
      return IoError::Other;
  }
}

}  // namespace vorn::win32
