#include "platform/posix/IoErrors.h"

#include <cerrno>

namespace vorn::posix {

using platform::IoError;

IoError openErrorFrom(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENODEV:
    case ENXIO:  // no device behind the file (a FIFO without reader is told apart by the open)
    case ENOTDIR:
      return IoError::NotFound;
    case EBUSY:
    case EWOULDBLOCK:
      return IoError::Busy;
    case EACCES:
    case EPERM:
    case EROFS:
      return IoError::Refused;
    case EISDIR:
      return IoError::IsFolder;
    case ENAMETOOLONG:
      return IoError::NameTooLong;
    default:
      return IoError::Other;
  }
}

IoError writeErrorFrom(int errorNumber) {
  switch (errorNumber) {
    case EPIPE:
    case EIO:
    case ENODEV:
    case ENXIO:
    case EBADF:
      return IoError::Gone;
    case EACCES:
    case EPERM:
      return IoError::Refused;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past the largest file the system or this process may write
      return IoError::NoSpace;
    default:
      return IoError::Other;
  }
}

}  // namespace vorn::posix
