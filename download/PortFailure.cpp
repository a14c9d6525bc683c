#include "download/PortFailure.h"

namespace vorn::download {

namespace {

// How the port is known to the operator.
std::string portLabel(const platform::PortId& port) {
  return port.kind() == platform::PortId::Kind::Usb ? "the USB printer" : port.name();
}

// No port was tried: nothing chosen, a text that names no port, or a port mapped to nothing.
std::string unopenedPortCause(const std::string& choice, const port::PrinterPort& port) {
  if (!port.configurationProblem().empty()) return port.configurationProblem();
  if (choice.empty()) return "no connection port is chosen";
  return "\"" + choice + "\" is not one of the connection ports";
}

// A device refused for want of a group membership says which group and how to join it.
std::string accessAdvice(const OperatorWindow& window, const port::PrinterPort& port) {
  if (port.lastError() != platform::IoError::Refused) return {};
  const std::string group = window.platform.deviceAccess(*port.tried()).groupToJoin;
  if (group.empty()) return {};
  return ", which only members of the group '" + group + "' may use: add yourself to the group '" +
         group + "' (sudo adduser $USER " + group + ") and log in again";
}

}  // namespace

std::string openFailureCause(const OperatorWindow& window, const port::PrinterPort& port) {
  if (!port.tried()) return unopenedPortCause(window.choices.portChoiceText(), port);
  const platform::PortId& tried = *port.tried();
  const std::string why(platform::describe(port.lastError()));
  if (tried == platform::PortId::usb())
    return why + ": no USB printer of the supported maker is attached";
  const std::string device = port.devicePath();
  const bool byPath = tried.kind() == platform::PortId::Kind::Path;
  // The file tried is what lacks a reader; the port it stands for follows.
  if (port.lastError() == platform::IoError::NoReader)
    return "no reader on " + device + (byPath ? "" : ", which is " + portLabel(tried));
  // A target named by its path is told by it alone.
  const std::string named = byPath ? device : portLabel(tried) + " is " + device;
  return why + ": " + named + accessAdvice(window, port);
}

void reportOpenFailure(const OperatorWindow& window, std::string_view text,
                       const port::PrinterPort& port) {
  window.messages.showFailure(text, openFailureCause(window, port));
}

}  // namespace vorn::download
