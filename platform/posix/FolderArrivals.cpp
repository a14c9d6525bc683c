/*
 * Watches the sysfs USB printer class folder with inotify for entries created, deleted or moved in
 * or out, and turns that into a wait for change; the watcher owns the inotify descriptor and
 * closes it when destroyed.
 */
#include "platform/posix/FolderArrivals.h"

#include <sys/inotify.h>
#include <unistd.h>

#include "platform/posix/EventWait.h"

namespace vorn::posix {
namespace {

class FolderArrivals : public platform::PrinterArrivals {
 public:
  explicit FolderArrivals(int fd) : fd_(fd) {}
  ~FolderArrivals() override { ::close(fd_); }
  FolderArrivals(const FolderArrivals&) = delete;
  FolderArrivals& operator=(const FolderArrivals&) = delete;

  void waitForChange(std::chrono::milliseconds limit) override {
    // Only a readable descriptor starts a settle; a timeout or a stop request returns without
    // reading.
    if (waitReadable(fd_, limit)) settle(fd_, [this] { drain(); });
  }

 private:
  // The events only say that something changed; which printers are there, a new listing tells.
  void drain() {
    alignas(inotify_event) char events[4096];
    // The descriptor is non-blocking, so the loop ends once the event queue is empty instead of
    // blocking.
    while (::read(fd_, events, sizeof events) > 0) {
    }
  }

  int fd_;
};

}  // namespace

std::unique_ptr<platform::PrinterArrivals> watchPrinterFolder(const std::string& sysfsRoot) {
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;
  const std::string folder = sysfsRoot + "/class/usbmisc";
  constexpr auto kEntryChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
  if (::inotify_add_watch(fd, folder.c_str(), kEntryChanges) < 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FolderArrivals>(fd);
}

}  // namespace vorn::posix
