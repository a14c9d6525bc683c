/*
 * Gives two ways to write bytes to the printer port. Each one reports in `sent` how many bytes the
 * port confirmed.
 */
#include "download/PortWrites.h"

namespace vorn::download {

bool sendEachByte(port::PrinterPort& port, ByteSpan bytes, std::int64_t& sent) {
  sent = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (port.Send(bytes.subspan(i, 1)) != 1) return false;
    ++sent;
  }
  return true;
}

bool sendAtOnce(port::PrinterPort& port, ByteSpan bytes, std::int64_t& sent) {
  sent = port.Send(bytes);
  return sent == static_cast<std::int64_t>(bytes.size());
}

}  // namespace vorn::download
