/*
 * Turns each IoError into the short phrase used in operator messages.
 */
#include "platform/IoError.h"

namespace vorn::platform {

// The switch has no default, so the compiler can warn when a new enumerator has no case here.
std::string_view describe(IoError error) {
  switch (error) {
    case IoError::None:
      return "no error";
    case IoError::NotFound:
      return "device not found";
    case IoError::Busy:
      return "device busy";
    case IoError::Refused:
      return "access refused";
    case IoError::Gone:
      return "device gone";
    case IoError::Stalled:
      return "the printer stopped taking data";
    case IoError::CtsLow:
      return "the printer did not signal ready (CTS)";
    case IoError::NoSpace:
      return "no space left on the device";
    case IoError::TimedOut:
      return "the write timed out";
    case IoError::Interrupted:
      return "interrupted";
    case IoError::IsFolder:
      return "it is a folder";
    case IoError::NameTooLong:
      return "the path is too long";
    case IoError::NoReader:
      return "no reader";
    case IoError::Other:
      // Other, and any value outside the listed enumerators, leaves the switch and gets the
      // generic text below.
      break;
  }
  return "device error";
}

}  // namespace vorn::platform
