/*
 * Builds PortId values and parses port names typed by the operator back into them. Only the USB,
 * LPT1 and COMn forms parse; Path and a found USB printer are made only through their factories.
 */
#include "platform/PortId.h"

#include <charconv>

#include "platform/TextCase.h"

namespace vorn::platform {
namespace {

// Only an exact, non-empty decimal passes: "12" gives 12, while "", "1x" or a value too large for
// int give nothing.
std::optional<int> decimal(std::string_view digits) {
  int number = 0;
  const char* last = digits.data() + digits.size();
  auto [end, error] = std::from_chars(digits.data(), last, number);
  if (digits.empty() || error != std::errc() || end != last) return std::nullopt;
  return number;
}

// "COM3 115200", the only speed the ports run at; "COM3" where the speed may be left out.
std::optional<PortId> parseSerial(std::string_view text, SpeedLabel speedLabel) {
  // Tracing "com3 115200": the case-blind prefix is removed to leave "3 115200", the speed suffix
  // is stripped to leave "3", and the result is COM3.
  if (!startsWithIgnoringCase(text, "COM")) return std::nullopt;
  text.remove_prefix(3);
  // " 115200": kSerialBaudRate as the list shows it (built this way, GCC 12 warns of an overlap
  // it imagines in " " + std::to_string()).
  std::string speed = std::to_string(kSerialBaudRate);
  speed.insert(speed.begin(), ' ');
  if (text.ends_with(speed)) {
    text.remove_suffix(speed.size());
  } else if (speedLabel == SpeedLabel::Required) {
    // "COM3" passes only under SpeedLabel::Optional, because the only speed accepted is
    // kSerialBaudRate.
    return std::nullopt;
  }
  // Leading zeros, a space ("COM 3") or a sign are rejected here, so "COM03" does not alias COM3.
  if (text.starts_with('0') || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const auto number = decimal(text);
  // Only COM1 to COM8 parse, so "COM9 115200" gives nothing.
  if (!number || *number < 1 || *number > kListedSerialPorts) return std::nullopt;
  return PortId::serial(*number);
}

}  // namespace

// The USB printer is given by its device, and two such ids compare equal only when the devices
// match.
PortId PortId::usbPrinter(std::string device) {
  PortId id(Kind::Usb);
  id.device_ = std::move(device);
  return id;
}

PortId PortId::serial(int number, std::uint32_t baudRate) {
  PortId id(Kind::Serial);
  id.serialNumber_ = number;
  id.baudRate_ = baudRate;
  return id;
}

PortId PortId::path(std::string path) {
  PortId id(Kind::Path);
  id.device_ = std::move(path);
  return id;
}

std::string PortId::name() const {
  switch (kind_) {
    case Kind::Usb:
      return "USB";
    case Kind::Parallel:
      return "LPT1";
    case Kind::Serial:
      return "COM" + std::to_string(serialNumber_);
    case Kind::Path:
      break;
  }
  // A Path id names itself by its path.
  return device_;
}

std::string PortId::choiceText() const {
  if (kind_ != Kind::Serial) return name();
  return name() + " " + std::to_string(baudRate_);
}

std::optional<PortId> parsePortName(std::string_view text, SpeedLabel speedLabel) {
  // A plain "USB" yields usb() with an empty device, leaving the choice of printer to discovery.
  if (equalsIgnoringCase(text, "USB")) return PortId::usb();
  if (equalsIgnoringCase(text, "LPT1")) return PortId::parallel();
  return parseSerial(text, speedLabel);
}

}  // namespace vorn::platform
