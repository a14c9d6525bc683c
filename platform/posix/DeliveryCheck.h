#pragma once

#include <chrono>

#include "platform/Device.h"

namespace vorn::posix {

// What stands at the far end of an open descriptor, which decides how the end of a transfer is
// checked.
enum class FarEndKind {
  File,         // a capture file: its bytes are delivered once they are on the disk
  Fifo,         // a reader process: delivered once the pipe is read empty
  Line,         // a terminal with a driver queue: delivered once the queue has gone down the line
  LineNoQueue,  // a pseudo-terminal: its master keeps what it has not read, even after a close
  UsbPrinter,   // a USB printer node: delivered once the driver's last transfer has ended
  Character,    // another character device (a parallel port): delivered once written
};

FarEndKind farEndKindOf(int fd);

// Waits up to `timeout` (less once the program is asked to stop) for the far end to take what was
// written to `fd`, and says what it left.
platform::Delivery checkDelivery(int fd, FarEndKind farEnd, std::chrono::milliseconds timeout);

}  // namespace vorn::posix
