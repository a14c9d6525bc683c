/*
 * Reads the VORN_LPT1 and VORN_COM1 to VORN_COM8 variables once through the given lookup and
 * answers two things per port: which path it is redirected to, and whether it was set but left
 * empty. The two answers never overlap.
 */
#include "platform/PortOverrides.h"

namespace vorn::platform {
namespace {

// The name comes from PortId::name(), so COM3 reads VORN_COM3.
std::string variableOf(const PortId& port) {
  return "VORN_" + port.name();
}

}  // namespace

PortOverrides::PortOverrides(const Environment& environment) {
  for (int entry = 0; entry <= kListedSerialPorts; ++entry) {
    const PortId port = entry == 0 ? PortId::parallel() : PortId::serial(entry);
    // An unset variable leaves the slot empty, while one set to "" is kept as an empty string, so
    // the two stay apart for problemOf.
    if (const char* value = environment(variableOf(port).c_str())) values_[entry] = value;
  }
}

const std::optional<std::string>* PortOverrides::entryOf(const PortId& port) const {
  if (port.kind() == PortId::Kind::Parallel) return &values_[0];
  if (port.kind() != PortId::Kind::Serial) return nullptr;
  // USB, Path and serial numbers outside 1 to 8 have no override slot.
  if (port.serialNumber() < 1 || port.serialNumber() > kListedSerialPorts) return nullptr;
  return &values_[port.serialNumber()];
}

std::optional<std::string> PortOverrides::pathOf(const PortId& port) const {
  const auto* entry = entryOf(port);
  if (entry == nullptr || !*entry || (*entry)->empty()) return std::nullopt;
  return **entry;
}

std::optional<std::string> PortOverrides::problemOf(const PortId& port) const {
  const auto* entry = entryOf(port);
  if (entry == nullptr || !*entry || !(*entry)->empty()) return std::nullopt;
  return variableOf(port) + " is set but empty, so " + port.name() +
         " maps to no device: set it to a file or device, or unset it to use the port itself";
}

}  // namespace vorn::platform
