#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

inline constexpr std::uint32_t kSerialBaudRate = 115200;

// A printer connection as the program knows it: what the operator chose or named, parsed once
// and told the same way by the window, `vorn` and every backend.
class PortId {
 public:
  enum class Kind {
    Usb,       // the maker's printer that USB discovery finds first, or one it found (device())
    Parallel,  // LPT1
    Serial,    // COMn at a speed
    Path,      // a file or device named by its path: a terminal is driven as a serial line
  };

  static PortId usb() { return PortId(Kind::Usb); }
  // One printer that discovery listed, by what opens it (UsbPrinter::device).
  static PortId usbPrinter(std::string device);
  static PortId parallel() { return PortId(Kind::Parallel); }
  static PortId serial(int number, std::uint32_t baudRate = kSerialBaudRate);
  static PortId path(std::string path);

  Kind kind() const { return kind_; }
  int serialNumber() const { return serialNumber_; }
  std::uint32_t baudRate() const { return baudRate_; }
  // Usb: the printer found (empty until discovery chose one); Path: the path.
  const std::string& device() const { return device_; }

  // How messages name the port: "USB", "LPT1", "COM3", or the path.
  std::string name() const;
  // As the connection list shows it: "USB", "LPT1", "COM3 115200"; the path for a path.
  std::string choiceText() const;

  bool operator==(const PortId&) const = default;

 private:
  explicit PortId(Kind kind) : kind_(kind) {}

  Kind kind_;
  int serialNumber_ = 0;
  std::uint32_t baudRate_ = 0;
  std::string device_;
};

// The serial ports the connection list offers: COM1 .. COM8.
inline constexpr int kListedSerialPorts = 8;

// Whether a serial port may be named without its speed ("com3"), as on a command line, or only as
// the list shows it ("COM3 115200"), as typed into the window's list.
enum class SpeedLabel { Required, Optional };

// A connection named as the list shows it ("USB", "LPT1", "COM3 115200"), in any case; nothing for
// any other text.
std::optional<PortId> parsePortName(std::string_view text,
                                    SpeedLabel speedLabel = SpeedLabel::Required);

}  // namespace vorn::platform
