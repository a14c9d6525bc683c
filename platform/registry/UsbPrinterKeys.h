#pragma once

#include <array>
#include <string>
#include <string_view>

// Where USB printers show in the registry, which the discovery of Windows and the sim reads, and
// which of them are the maker's: the Linux backend applies the same rule to what sysfs shows.
namespace vorn::platform {

// Device interface class of USB printers; it ends every interface path and key name.
inline const std::string kUsbPrintInterfaceGuid = "{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";

// One subkey per printer interface, "##?#USB#VID_xxxx&PID_xxxx#<instance>#<guid>".
inline const std::string kUsbPrintInterfaceClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\" + kUsbPrintInterfaceGuid;

// The printer driver's device list: "Count", then entries "0", "1", ... of the form
// "USB\VID_xxxx&PID_xxxx\<instance>".
inline const std::string kUsbPrintDriverListKey =
    "SYSTEM\\CurrentControlSet\\services\\usbprint\\Enum";

// Which printers count as the vendor's. These are fragments, not whole IDs, matched
// case-sensitively anywhere in the text: "_195" is the vendor's VID_1958; the others are the
// further IDs that discovery has always let through. An interface path must carry a path marker; it
// is taken only if a driver entry for the same instance carries an entry marker, so "_067" on a
// path alone never suffices.
inline constexpr std::array<std::string_view, 2> kUsbPrinterPathMarkers = {"_195", "_067"};
inline constexpr std::array<std::string_view, 2> kUsbPrinterEntryMarkers = {"_195", "VID_03F0"};

constexpr bool containsAnyMarker(std::string_view text,
                                 const std::array<std::string_view, 2>& markers) {
  for (std::string_view marker : markers) {
    if (text.find(marker) != std::string_view::npos) return true;
  }
  return false;
}

// Whether a printer whose interface path and driver entry read so is the maker's.
constexpr bool isMakersPrinter(std::string_view interfacePath, std::string_view driverEntry) {
  return containsAnyMarker(interfacePath, kUsbPrinterPathMarkers) &&
         containsAnyMarker(driverEntry, kUsbPrinterEntryMarkers);
}

}  // namespace vorn::platform
