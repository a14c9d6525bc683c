#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "port/PrinterPort.h"

namespace vorn::download {

using ByteSpan = std::span<const std::uint8_t>;

// How a file transfer ended: everything sent, or stopped after `fileBytesSent` bytes of the file.
struct TransferOutcome {
  bool complete = false;
  std::int64_t fileBytesSent = 0;
  // For a stop after the whole file: how many of the bytes that follow it went out.
  std::int64_t afterFileSent = 0;
  // The far end took at most `fileBytesSent`: it went away and could not tell what it left.
  bool atMost = false;
};

// Sends the bytes with one write each. Stops at the first byte that does not go out; `sent`
// receives how many went. True when all of them went.
bool sendEachByte(port::PrinterPort& port, ByteSpan bytes, std::int64_t& sent);
// Sends the bytes with one write; `sent` receives the part the port confirmed. True when all of
// them went.
bool sendAtOnce(port::PrinterPort& port, ByteSpan bytes, std::int64_t& sent);

}  // namespace vorn::download
