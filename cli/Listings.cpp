#include "cli/Listings.h"

#include <iomanip>
#include <ostream>

#include "cli/ExitCodes.h"
#include "cli/InstalledFonts.h"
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

// "present", "absent", or why this user cannot open it.
std::string accessText(const platform::DeviceAccess& access) {
  if (!access.present) return "absent";
  if (access.openable) return "present";
  if (access.groupToJoin.empty()) return "present, no access for this user";
  return "present, no access: join the group '" + access.groupToJoin + "'";
}

}  // namespace

int listPorts(platform::Platform& platform, std::ostream& out) {
  for (const std::string& item : port::portItems()) {
    const int code = port::portCodeOfItem(*port::portItemIndex(item));
    const std::string name = deviceNameOf(code, platform);
    const std::string path = name.empty() ? "" : platform.devicePath(name);
    const auto access = name.empty() ? platform::DeviceAccess{} : platform.deviceAccess(name);
    // A path longer than its column still keeps a space before the status.
    out << std::left << std::setw(13) << item << std::setw(27)
        << (path.empty() ? "(no USB printer found)" : path) << ' ' << accessText(access) << '\n';
  }
  return kAllSent;
}

int listFonts(platform::Platform& platform, std::ostream& out, std::ostream& err) {
  std::string whyNot;
  const auto fonts = installedFonts(platform, whyNot);
  if (!fonts) {
    err << "vorn: " << whyNot << '\n';
    return kFileProblem;
  }
  for (const platform::InstalledFont& font : *fonts)
    out << font.name << '\t' << font.file << '\t' << font.size << " Bytes\n";
  return kAllSent;
}

}  // namespace vorn::cli
