/*
 * Finds the USB printers listed under class/usbmisc of a sysfs tree and picks out the maker's.
 * listSysfsPrinters keeps each lpN entry that readPrinter can identify, in lpN order. hardwareId,
 * interfacePath and driverEntry then spell each printer the way Windows names it, and
 * makersPrinters passes those names to the shared isMakersPrinter rule.
 */
#include "platform/posix/SysfsPrinters.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/TextCase.h"
#include "platform/registry/UsbPrinterKeys.h"


namespace vorn::posix {

namespace fs = std::filesystem;

namespace {

// The driver entry is read into a 128-byte buffer on the other side: "USB\VID_xxxx&PID_xxxx\"
// takes 22 characters and the terminator one, so a longer instance would hide the printer.
constexpr std::size_t kMaxInstanceLength = 105;

// Only "lp" followed by decimal digits up to the end is accepted: "lp12" gives 12, while "lp",
// "lpx" and "lp1a" give nothing, as does a number too large for unsigned.
std::optional<unsigned> lpNumber(const std::string& name) {
  if (name.size() <= 2 || name.compare(0, 2, "lp") != 0) return std::nullopt;
  unsigned number = 0;
  const char* first = name.data() + 2;
  const char* last = name.data() + name.size();
  auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

// A missing or empty file gives nothing. A blank first line gives an empty string, since trailing
// blanks such as a '\r' are stripped.
std::optional<std::string> readFirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

// The whole line must be bare hex with no prefix, and at most 0xFFFF: "1a2b" gives 6699.
std::optional<std::uint16_t> readHexId(const fs::path& file) {
  auto text = readFirstLine(file);
  if (!text || text->empty()) return std::nullopt;
  unsigned value = 0;
  const char* last = text->data() + text->size();
  auto [end, error] = std::from_chars(text->data(), last, value, 16);
  if (error != std::errc() || end != last || value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// '#' and '\' separate the parts of interface names and driver entries; blanks, control and
// non-ASCII characters have no place in them either.
std::string instanceText(std::string raw) {
  // Each character is replaced one for one, so "AB 1#2" becomes "AB_1_2".
  for (char& c : raw) {
    auto u = static_cast<unsigned char>(c);
    if (c == '#' || c == '\\' || c == '/' || u <= 0x20 || u >= 0x7F) c = '_';
  }
  // Cutting at 105 keeps the longest driver entry at 22 + 105 + 1 = 128 bytes.
  if (raw.size() > kMaxInstanceLength) raw.resize(kMaxInstanceLength);
  return raw;
}

std::optional<SysfsPrinter> readPrinter(const fs::path& classEntry, const std::string& lpName) {
  std::error_code error;
  // The device link leads to the USB interface folder. Resolving it makes parent_path the USB
  // device folder that holds idVendor, idProduct and serial.
  fs::path interfaceFolder = fs::canonical(classEntry / "device", error);
  if (error) return std::nullopt;
  fs::path usbDevice = interfaceFolder.parent_path();
  auto vendor = readHexId(usbDevice / "idVendor");
  auto product = readHexId(usbDevice / "idProduct");
  if (!vendor || !product) return std::nullopt;
  auto serial = readFirstLine(usbDevice / "serial");
  // An empty serial counts as none.
  std::string instance = serial && !serial->empty() ? *serial : usbDevice.filename().string();
  return SysfsPrinter{lpName, *vendor, *product, instanceText(instance)};
}

}  // namespace

std::vector<SysfsPrinter> listSysfsPrinters(const std::string& root) {
  std::vector<std::pair<unsigned, SysfsPrinter>> found;
  std::error_code error;
  // A missing folder sets `error` and yields no entries, so the list comes back empty.
  for (const auto& entry : fs::directory_iterator(fs::path(root) / "class" / "usbmisc", error)) {
    std::string name = entry.path().filename().string();
    auto number = lpNumber(name);
    if (!number) continue;
    if (auto printer = readPrinter(entry.path(), name)) found.emplace_back(*number, *printer);
  }
  // The numbers sort as numbers, so lp10 follows lp2.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SysfsPrinter> printers;
  for (auto& [number, printer] : found) printers.push_back(std::move(printer));
  return printers;
}

// %04X pads to four uppercase digits: vendor 0x1A2B and product 0x1 give "VID_1A2B&PID_0001".
std::string hardwareId(const SysfsPrinter& printer) {
  char text[32];
  std::snprintf(text, sizeof text, "VID_%04X&PID_%04X", static_cast<unsigned>(printer.vendorId),
                static_cast<unsigned>(printer.productId));
  return text;
}

std::string interfacePath(const SysfsPrinter& printer) {
  return "\\\\?\\USB#" + hardwareId(printer) + "#" + printer.instance + "#" +
         platform::kUsbPrintInterfaceGuid;
}

std::string driverEntry(const SysfsPrinter& printer) {
  return "USB\\" + hardwareId(printer) + "\\" + printer.instance;
}

platform::UsbPrinterList makersPrinters(const DeviceLayout& layout) {
  platform::UsbPrinterList found;
  const auto printers = listSysfsPrinters(layout.sysfsRoot);
  // This counts every printer listed, including those that are not the maker's.
  found.interfaceCount = static_cast<std::int32_t>(printers.size());
  for (const auto& printer : printers) {
    if (!platform::isMakersPrinter(interfacePath(printer), driverEntry(printer))) continue;
    // With a usbDeviceDir of "/dev/usb", printer lp0 is opened as "/dev/usb/lp0".
    found.makers.push_back({layout.usbDeviceDir + "/" + printer.lpName, printer.instance});
  }
  return found;
}

}  // namespace vorn::posix
