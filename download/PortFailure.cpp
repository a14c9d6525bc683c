#include "download/PortFailure.h"

#include "port/PortChoice.h"
#include "port/PortMapping.h"

namespace vorn::download {

namespace {

// How the port is known to the operator: "COM3" rather than the device name "\\.\COM3".
std::string portLabel(const port::PrinterPort& port) {
  if (port.kind() == port::PortKind::Usb) return "the USB printer";
  const std::string& name = port.triedName();
  return name.starts_with("\\\\.\\") ? name.substr(4) : name;
}

// No port was tried: nothing chosen, a text that names no port, or a port mapped to nothing.
std::string unopenedPortCause(const std::string& choice) {
  if (choice.empty()) return "no connection port is chosen";
  if (const auto item = port::portItemIndex(choice)) {
    if (auto problem = port::emptyMappingProblem(port::portCodeOfItem(*item))) return *problem;
  }
  return "\"" + choice + "\" is not one of the connection ports";
}

// A device refused for want of a group membership says which group and how to join it.
std::string accessAdvice(const OperatorWindow& window, const port::PrinterPort& port) {
  if (port.lastError() != platform::IoError::Refused) return {};
  const std::string group = window.platform.deviceAccess(port.triedName()).groupToJoin;
  if (group.empty()) return {};
  return ", which only members of the group '" + group + "' may use: add yourself to the group '" +
         group + "' (sudo adduser $USER " + group + ") and log in again";
}

}  // namespace

std::string openFailureCause(const OperatorWindow& window, const port::PrinterPort& port) {
  if (port.triedName().empty()) return unopenedPortCause(window.choices.portChoiceText());
  const std::string why(platform::describe(port.lastError()));
  if (port.triedName() == port::kNoUsbPrinterName)
    return why + ": no USB printer of the supported maker is attached";
  const std::string device = port.devicePath();
  // A target named by its path is told by it alone, not by the port that carries it.
  const std::string choice = window.choices.portChoiceText();
  const std::string named =
      choice == device && !port::portItemIndex(choice) ? device : portLabel(port) + " is " + device;
  return why + ": " + named + accessAdvice(window, port);
}

void reportOpenFailure(const OperatorWindow& window, std::string_view text,
                       const port::PrinterPort& port) {
  window.messages.showFailure(text, openFailureCause(window, port));
}

}  // namespace vorn::download
