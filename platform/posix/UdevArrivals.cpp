/*
 * Watches for printer nodes coming and going. watchUdevPrinters makes a udev context and a netlink
 * monitor filtered to usbmisc, and hands both to UdevArrivals. UdevArrivals owns one reference to
 * each and releases them when destroyed. waitForChange waits up to the limit on the monitor's
 * descriptor; when it becomes readable, the queued events go to settle through drain.
 */
#include "platform/posix/UdevArrivals.h"

#include <libudev.h>
#include <unistd.h>

#include "platform/posix/EventWait.h"

namespace vorn::posix {
namespace {

class UdevArrivals : public platform::PrinterArrivals {
 public:
  // Takes over one reference to each object. Copying is deleted so that each is released exactly
  // once.
  UdevArrivals(udev* context, udev_monitor* monitor) : context_(context), monitor_(monitor) {}
  ~UdevArrivals() override {
    udev_monitor_unref(monitor_);
    udev_unref(context_);
  }
  UdevArrivals(const UdevArrivals&) = delete;
  UdevArrivals& operator=(const UdevArrivals&) = delete;

  void waitForChange(std::chrono::milliseconds limit) override {
    const int fd = udev_monitor_get_fd(monitor_);
    if (waitReadable(fd, limit)) settle(fd, [this] { drain(); });
  }

 private:
  void drain() {
    while (udev_device* device = udev_monitor_receive_device(monitor_)) udev_device_unref(device);
  }

  udev* context_;
  udev_monitor* monitor_;
};

// udev tells of a node once its rules ran; its control socket shows that it runs at all.
const char* eventSource() {
  // The events come from "udev" when its control socket exists, and from "kernel" otherwise.
  return ::access("/run/udev/control", F_OK) == 0 ? "udev" : "kernel";
}

}  // namespace

std::unique_ptr<platform::PrinterArrivals> watchUdevPrinters() {
  udev* context = udev_new();
  if (context == nullptr) return nullptr;
  udev_monitor* monitor = udev_monitor_new_from_netlink(context, eventSource());
  if (monitor == nullptr ||
      udev_monitor_filter_add_match_subsystem_devtype(monitor, "usbmisc", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor) < 0) {
    // Any failing step releases whatever was already made and returns nothing.
    if (monitor != nullptr) udev_monitor_unref(monitor);
    udev_unref(context);
    return nullptr;
  }
  return std::make_unique<UdevArrivals>(context, monitor);
}

}  // namespace vorn::posix
