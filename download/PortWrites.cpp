#include "download/PortWrites.h"

#include <algorithm>
#include <string_view>

#include "port/PortState.h"

namespace vorn::download {

std::int32_t confirmedBytes(std::int32_t writeResult, std::int32_t length) {
  // The port layer itself tells LPT1 apart by the name it opened last.
  const bool parallel = std::string_view(port::portState().CurrentPortName).starts_with("LPT1");
  if (parallel) return writeResult != 0 ? length : 0;
  return std::clamp(writeResult, 0, length);
}

bool sendEachByte(port::PrinterPort& port, ByteSpan bytes, std::int64_t& sent) {
  sent = 0;
  for (const std::uint8_t byte : bytes) {
    if (confirmedBytes(port.Write(&byte, 1), 1) != 1) return false;
    ++sent;
  }
  return true;
}

bool sendAtOnce(port::PrinterPort& port, ByteSpan bytes, std::int64_t& sent) {
  const auto length = static_cast<std::int32_t>(bytes.size());
  sent = confirmedBytes(port.Write(bytes.data(), length), length);
  return sent == length;
}

}  // namespace vorn::download
