/*
 * Builds the bytes that frame a firmware image on the wire, plus the checksum's wire and text
 * forms.
 */
#include "download/FirmwareFormat.h"

#include <cstdio>

namespace vorn::download {

std::string firmwareHeader(std::int64_t imageSize) {
  return "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0," + std::to_string(imageSize) + "\r\n";
}

std::vector<std::uint8_t> firmwarePreamble(std::int64_t imageSize) {
  // The 20 carriage returns come first, ahead of the header.
  std::vector<std::uint8_t> bytes(kFirmwareLeadingCarriageReturns, '\r');
  const std::string header = firmwareHeader(imageSize);
  bytes.insert(bytes.end(), header.begin(), header.end());
  // These two CRs follow the header's own closing CR LF.
  bytes.push_back('\r');
  bytes.push_back('\r');
  return bytes;
}

std::array<std::uint8_t, 128> firmwareTrailer() {
  std::array<std::uint8_t, 128> trailer{};
  // Each byte equals its index, 0x00 to 0x7F.
  for (std::size_t i = 0; i < trailer.size(); ++i) trailer[i] = static_cast<std::uint8_t>(i);
  return trailer;
}

std::array<std::uint8_t, 2> crcWireBytes(std::uint16_t crcRegister) {
  // The high byte goes first: 0x1234 is sent as 0x12, 0x34.
  return {static_cast<std::uint8_t>(crcRegister >> 8), static_cast<std::uint8_t>(crcRegister)};
}

std::string crcHexText(std::uint16_t crcRegister) {
  char text[8];
  // %X gives no padding; a 16-bit value needs at most 4 of the 8 chars.
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(crcRegister));
  return text;
}

}  // namespace vorn::download
