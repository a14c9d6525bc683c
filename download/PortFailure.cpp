#include "download/PortFailure.h"

namespace vorn::download {

namespace {

// How the port is known to the operator: "COM3" rather than the device name "\\.\COM3".
std::string portLabel(const port::PrinterPort& port) {
  if (port.kind() == port::PortKind::Usb) return "the USB printer";
  const std::string& name = port.triedName();
  return name.starts_with("\\\\.\\") ? name.substr(4) : name;
}

}  // namespace

std::string openFailureCause(OperatorWindow& window, const port::PrinterPort& port) {
  if (port.triedName().empty()) {
    const std::string typed = window.portChoiceText();
    return typed.empty() ? "no connection port is chosen"
                         : "\"" + typed + "\" is not one of the connection ports";
  }
  const std::string why(platform::describe(port.lastError()));
  if (port.triedName() == port::kNoUsbPrinterName)
    return why + ": no USB printer of the supported maker is attached";
  const std::string device = port.devicePath();
  // A target named by its path is told by it alone, not by the port that carries it.
  if (window.portChoiceText() == device) return why + ": " + device;
  return why + ": " + portLabel(port) + " is " + device;
}

void reportOpenFailure(OperatorWindow& window, std::string_view text,
                       const port::PrinterPort& port) {
  window.showFailure(text, openFailureCause(window, port));
}

}  // namespace vorn::download
