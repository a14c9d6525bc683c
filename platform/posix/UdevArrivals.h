#pragma once

#include <memory>

#include "platform/PrinterArrivals.h"

namespace vorn::posix {

// The real machine: libudev's monitor tells of printer nodes (the usbmisc subsystem) that come
// and go, as udev announces them or, where no udev runs, as the kernel does. Nothing when no
// monitor can be made.
std::unique_ptr<platform::PrinterArrivals> watchUdevPrinters();

}  // namespace vorn::posix
