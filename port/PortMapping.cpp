/*
 * Names the environment variable that redirects a port and reports a variable that is set but
 * empty.
 */
#include "port/PortMapping.h"

#include "port/PrinterPort.h"

namespace vorn::port {
namespace {

constexpr int kHighestMappedSerialPort = 8;

std::string portNameOf(int portCode) {
  // For example, code 3 gives "COM3".
  return portCode == kLptPortCode ? "LPT1" : "COM" + std::to_string(portCode);
}

}  // namespace

std::optional<std::string> mappingVariableOf(int portCode) {
  // Codes below kLptPortCode or above 8 have no variable.
  if (portCode < kLptPortCode || portCode > kHighestMappedSerialPort) return std::nullopt;
  return "VORN_" + portNameOf(portCode);
}

std::optional<std::string> emptyMappingProblem(
    int portCode, const std::function<const char*(const char*)>& environment) {
  const auto variable = mappingVariableOf(portCode);
  if (!variable) return std::nullopt;
  const char* value = environment(variable->c_str());
  // Unset (null) and non-empty values both pass. Only a set, empty value is a problem.
  if (value == nullptr || *value != '\0') return std::nullopt;
  return *variable + " is set but empty, so " + portNameOf(portCode) +
         " maps to no device: set it to a file or device, or unset it to use the port itself";
}

}  // namespace vorn::port
