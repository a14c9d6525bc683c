/*
 * Refuses, before reading, a firmware file whose size on disk is over kMaxFirmwareImageSize.
 */
#include "download/FirmwareFile.h"

#include "download/FileBytes.h"
#include "download/FirmwareFormat.h"

namespace vorn::download {

std::string firmwareTooLargeText(const std::string& path) {
  return "The file " + path + " is too large: a firmware image must be smaller than 2 GiB.";
}

bool refuseOversizeFirmware(OperatorWindow& window, const std::string& path) {
  const auto size = fileSizeOf(path);
  // A size that cannot be told is not refused, and a size equal to the maximum is accepted.
  if (!size || *size <= static_cast<std::uintmax_t>(kMaxFirmwareImageSize)) return false;
  window.showMessage(firmwareTooLargeText(path));
  return true;
}

}  // namespace vorn::download
