#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TestFiles.h"

namespace vorn::test {

// A sysfs tree as the usblp driver leaves it: class/usbmisc/<node>/device points at the USB
// interface folder, whose parent is the USB device with its identity files.
class SysfsTree {
 public:
  explicit SysfsTree(const std::filesystem::path& root) : root_(root) {
    std::filesystem::create_directories(root_ / "class" / "usbmisc");
  }

  void addDevice(const std::string& node, const std::string& usbDevice, const std::string& vendor,
                 const std::string& product, const char* serial = nullptr) {
    std::filesystem::path device = root_ / "devices" / "pci0000:00" / "usb1" / usbDevice;
    std::filesystem::path interface = device / (usbDevice + ":1.0");
    std::filesystem::create_directories(interface);
    writeFile((device / "idVendor").string(), vendor + "\n");
    writeFile((device / "idProduct").string(), product + "\n");
    if (serial != nullptr) writeFile((device / "serial").string(), std::string(serial) + "\n");
    std::filesystem::path classEntry = root_ / "class" / "usbmisc" / node;
    std::filesystem::create_directories(classEntry);
    std::filesystem::create_directory_symlink(std::filesystem::relative(interface, classEntry),
                                              classEntry / "device");
  }

  // The printer unplugged: its node's class entry goes; the USB device folder may stay.
  void removeNode(const std::string& node) {
    std::filesystem::remove_all(root_ / "class" / "usbmisc" / node);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace vorn::test
