#pragma once

#include <memory>
#include <string>

#include "platform/PrinterArrivals.h"

namespace vorn::posix {

// A sysfs tree of files (VORN_SYSFS_ROOT): inotify tells of entries made in or removed from its
// printer class folder. Nothing when that folder cannot be watched.
std::unique_ptr<platform::PrinterArrivals> watchPrinterFolder(const std::string& sysfsRoot);

}  // namespace vorn::posix
