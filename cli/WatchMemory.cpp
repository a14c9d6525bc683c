/*
 * Keeps the serial numbers a watch has already sent to, so that each listing of attached printers
 * yields only the ones not taken yet. A failed printer's serial is freed once that printer is
 * missing from a listing.
 */
#include "cli/WatchMemory.h"

#include <algorithm>

namespace vorn::cli {

void WatchMemory::forgetUnplugged(const std::vector<platform::UsbPrinter>& attached) {
  for (auto serial = retryOnceUnplugged_.begin(); serial != retryOnceUnplugged_.end();) {
    const bool stillThere = std::any_of(attached.begin(), attached.end(), [&](const auto& printer) {
      return printer.instance == *serial;
    });
    if (stillThere) {
      ++serial;
      continue;
    }
    // Erasing the serial from taken_ makes the printer count as new when it next shows up in a
    // listing.
    taken_.erase(*serial);
    serial = retryOnceUnplugged_.erase(serial);
  }
}

std::vector<platform::UsbPrinter> WatchMemory::newlyAttached(
    const std::vector<platform::UsbPrinter>& attached) {
  forgetUnplugged(attached);
  std::vector<platform::UsbPrinter> fresh;
  for (const auto& printer : attached)
    if (taken_.insert(printer.instance).second) fresh.push_back(printer);
  return fresh;
}

}  // namespace vorn::cli
