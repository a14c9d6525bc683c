#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "download/OperatorWindow.h"
#include "download/PacketSender.h"
#include "download/PortWrites.h"
#include "port/PrinterPort.h"

namespace vorn::download {

// How a part of the stream goes out: a write per byte, or one write for the part.
enum class PartWrites { ByteByByte, AtOnce };

// A run of bytes before the image (carriage returns, the header).
struct LeadRun {
  std::vector<std::uint8_t> bytes{};
  PartWrites writes = PartWrites::ByteByByte;
  std::chrono::milliseconds pauseBefore{0};
  // The progress window opens, its gauge up to the image's size, once this run went out.
  bool opensProgress = false;
};

// Every firmware download sends the same stream: the lead runs, the image in packets by `plan`,
// its CRC-16 high byte first, and the 128-byte trailer. They differ only in how the parts are cut
// into writes and where they pause. `afterChecksum` sees the checksum once it went out.
struct FirmwareStream {
  std::vector<LeadRun> lead;
  PacketPlan plan;
  PartWrites tail = PartWrites::ByteByByte;
  std::function<void(std::uint16_t)> afterChecksum{};
};

// A stop in the lead counts nothing sent; a stop after the image tells how many of the bytes after
// it went.
TransferOutcome sendFirmwareStream(const OperatorWindow& window, port::PrinterPort& port,
                                   ByteSpan image, const FirmwareStream& stream);

}  // namespace vorn::download
