#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::posix {

// The Linux device behind a Windows device name, or nothing when the name means no device here:
//   "LPT1"                  $VORN_LPT1, else /dev/lp0
//   "\\.\COMn" (or "COMn")  $VORN_COMn for n 1..8, else /dev/ttyS<n-1>
//   "\\?\USB#VID_...#{...}" <$VORN_USB_DEV_DIR or /dev/usb>/lpN of the printer that sysfs lists
//                           under that interface path
std::optional<std::string> devicePathFor(std::string_view windowsName);

}  // namespace vorn::posix
