#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/UsbPrinterList.h"

namespace vorn::cli {

// Which attached printers a watch sends to, by serial number: each once for the run, so that a
// printer that restarts after its download (and shows up again) is left alone. A printer whose
// transfer did not complete is tried again once it was unplugged and plugged in again.
class WatchMemory {
 public:
  // The printers of `attached` to send to now; from now on they count as taken.
  std::vector<platform::UsbPrinter> newlyAttached(
      const std::vector<platform::UsbPrinter>& attached);
  // The transfer to the printer with this serial number did not complete.
  void failed(const std::string& serial) { retryOnceUnplugged_.insert(serial); }

 private:
  void forgetUnplugged(const std::vector<platform::UsbPrinter>& attached);

  std::set<std::string> taken_;
  std::set<std::string> retryOnceUnplugged_;
};

}  // namespace vorn::cli
