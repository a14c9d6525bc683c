#include "cli/Listings.h"

#include <iomanip>
#include <ostream>

#include "cli/ExitCodes.h"
#include "download/FontList.h"
#include "port/FindUsbPrinter.h"
#include "port/PortChoice.h"
#include "port/PrinterPort.h"

namespace vorn::cli {
namespace {

// The Windows device name a port code opens.
std::string deviceNameOf(int portCode, platform::Platform& platform) {
  if (portCode == port::kLptPortCode) return "LPT1";
  if (portCode == port::kUsbPortCode)
    return port::FindUsbPrinter(platform.registry()).path.value_or("");
  return "\\\\.\\COM" + std::to_string(portCode);
}

}  // namespace

int listPorts(platform::Platform& platform, std::ostream& out) {
  for (const std::string& item : port::portItems()) {
    const int code = port::portCodeOfItem(*port::portItemIndex(item));
    const std::string name = deviceNameOf(code, platform);
    const std::string path = name.empty() ? "" : platform.devicePath(name);
    const bool present = !name.empty() && platform.devicePresent(name);
    out << std::left << std::setw(13) << item << std::setw(28)
        << (path.empty() ? "(no USB printer found)" : path) << (present ? "present" : "absent")
        << '\n';
  }
  return kAllSent;
}

int listFonts(platform::Platform& platform, std::ostream& out, std::ostream& err) {
  const auto rows = download::readFontList(platform);
  if (!rows) {
    err << "vorn: " << download::kCantOpenFont << '\n';
    return kFileProblem;
  }
  for (const download::FontRow& row : *rows)
    out << row.name << '\t' << row.file << '\t' << row.size << " Bytes\n";
  return kAllSent;
}

}  // namespace vorn::cli
