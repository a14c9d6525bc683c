/*
 * Checks how Win32 error codes become the platform's IoError causes, one table for opening and one
 * for writing. For opens the cause also depends on whether a device or a file was opened:
 * ERROR_ACCESS_DENIED means Busy for a device and Refused otherwise, while missing files, paths
 * and unconnected devices all read as NotFound.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/Win32Errors.h"

namespace vorn::win32 {
namespace {

using platform::IoError;

TEST(Win32Errors, OpenFailuresTellTheSameCausesAsOnLinux) {
  struct Case {
    DWORD code;
    bool device;
    IoError cause;
  };
  for (const Case& c : {Case{ERROR_FILE_NOT_FOUND, true, IoError::NotFound},
                        Case{ERROR_PATH_NOT_FOUND, false, IoError::NotFound},
                        Case{ERROR_DEVICE_NOT_CONNECTED, true, IoError::NotFound},
                        Case{ERROR_SHARING_VIOLATION, false, IoError::Busy},
                        Case{ERROR_ACCESS_DENIED, true, IoError::Busy},  // a COM port in use
                        Case{ERROR_ACCESS_DENIED, false, IoError::Refused},
                        Case{ERROR_INVALID_PARAMETER, true, IoError::Other}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(openErrorFrom(c.code, c.device), c.cause);
  }
}

TEST(Win32Errors, WriteFailuresTellTheSameCausesAsOnLinux) {
  struct Case {
    DWORD code;
    IoError cause;
  };
  // Lost devices and broken pipes all read as Gone, full disks as NoSpace, and an aborted
  // operation falls to Other rather than a specific cause.
  for (const Case& c :
       {Case{ERROR_GEN_FAILURE, IoError::Gone}, Case{ERROR_DEVICE_NOT_CONNECTED, IoError::Gone},
        Case{ERROR_NO_DATA, IoError::Gone}, Case{ERROR_BROKEN_PIPE, IoError::Gone},
        Case{ERROR_DISK_FULL, IoError::NoSpace}, Case{ERROR_HANDLE_DISK_FULL, IoError::NoSpace},
        Case{ERROR_SEM_TIMEOUT, IoError::TimedOut}, Case{ERROR_ACCESS_DENIED, IoError::Refused},
        Case{ERROR_OPERATION_ABORTED, IoError::Other}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(writeErrorFrom(c.code), c.cause);
  }
}

}  // namespace
}  // namespace vorn::win32
