#include "platform/posix/PosixPlatform.h"

#include <poll.h>

#include <algorithm>
#include <csignal>

#include "platform/FontListRules.h"
#include "platform/PolledArrivals.h"
#include "platform/posix/DeviceAccess.h"
#include "platform/posix/DevicePaths.h"
#include "platform/posix/FolderArrivals.h"
#include "platform/posix/FontconfigFaces.h"
#include "platform/posix/Interrupts.h"
#include "platform/posix/ListedFonts.h"
#include "platform/posix/OpenDevice.h"
#include "platform/posix/SysfsPrinters.h"
#include "platform/posix/UdevArrivals.h"

namespace vorn::posix {

using platform::IoError;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

PosixPlatform::PosixPlatform() : layout_(DeviceLayout::fromEnvironment()) {
  std::signal(SIGPIPE, SIG_IGN);
}

void PosixPlatform::catchInterrupts() {
  catchInterruptSignals();
}

int PosixPlatform::interruptFd() const {
  return interruptNotifyFd();
}

// Only a target named by its path (--to) is made when missing: a port's device, or the file its
// VORN_ variable names, must be there already.
platform::OpenedDevice PosixPlatform::open(const platform::PortId& port) {
  platform::OpenedDevice opened{nullptr, IoError::NotFound};
  const IfMissing ifMissing =
      port.kind() == platform::PortId::Kind::Path ? IfMissing::Create : IfMissing::Fail;
  if (auto path = devicePathFor(port, layout_))
    opened.device = openDevice(*path, opened.error, ifMissing);
  return opened;
}

std::string PosixPlatform::devicePath(const platform::PortId& port) {
  return devicePathFor(port, layout_).value_or(std::string());
}

platform::DeviceAccess PosixPlatform::deviceAccess(const platform::PortId& port) {
  const auto path = devicePathFor(port, layout_);
  return path ? accessOf(*path) : platform::DeviceAccess{};
}

platform::UsbPrinterList PosixPlatform::usbPrinters() {
  return makersPrinters(layout_);
}

// The real sysfs tells of nothing by itself; udev does. A tree of files (a test's) is watched
// itself. Where neither can be watched, the printers are listed again every second.
std::unique_ptr<platform::PrinterArrivals> PosixPlatform::watchUsbPrinters() {
  auto arrivals = layout_.sysfsRoot == DeviceLayout{}.sysfsRoot
                      ? watchUdevPrinters()
                      : watchPrinterFolder(layout_.sysfsRoot);
  if (arrivals) return arrivals;
  return std::make_unique<platform::PolledArrivals>(*this, std::chrono::seconds(1));
}

int PosixPlatform::interruptSignal() {
  return caughtInterruptSignal();
}

// The wake pipe of the interrupt signals is the only descriptor watched: it turns readable when
// the program is asked to stop (and is skipped while nobody catches the signals).
void PosixPlatform::sleep(milliseconds duration) {
  const auto until = Clock::now() + duration;
  while (caughtInterruptSignal() == 0) {
    const auto left = std::chrono::ceil<milliseconds>(until - Clock::now()).count();
    if (left <= 0) return;
    pollfd watch{interruptWakeFd(), POLLIN, 0};
    (void)::poll(&watch, 1, static_cast<int>(std::min<decltype(left)>(left, 1000000)));
  }
}

std::int64_t PosixPlatform::clockMs() {
  auto now = Clock::now().time_since_epoch();
  return std::chrono::duration_cast<milliseconds>(now).count();
}

platform::FontListing PosixPlatform::installedFonts() {
  platform::FontListing listing;
  for (ListedFont& font : listFonts(fontconfigFaces())) {
    if (!platform::listsAsTrueType(font.name, font.file)) continue;
    const std::int64_t size = platform::readableFileSize(font.path);
    listing.fonts.push_back(
        {std::move(font.name), std::move(font.file), std::move(font.path), size});
  }
  std::stable_sort(listing.fonts.begin(), listing.fonts.end(),
                   [](const platform::InstalledFont& a, const platform::InstalledFont& b) {
                     return platform::sortsBeforeIgnoringCase(a.name, b.name);
                   });
  return listing;
}

}  // namespace vorn::posix
