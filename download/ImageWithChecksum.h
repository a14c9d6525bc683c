#pragma once

#include <cstdint>
#include <functional>

#include "download/OperatorWindow.h"
#include "download/PacketSender.h"
#include "download/PortWrites.h"
#include "port/PrinterPort.h"

namespace vorn::download {

// How the checksum and the trailer go out: a write per byte, or one write each.
enum class TailWrites { ByteByByte, AtOnce };

// What follows the preamble of every firmware download: the image in packets by `plan`, its CRC-16
// high byte first, and the 128-byte trailer. `afterChecksum` sees the checksum once it went out.
// A stop after the image tells how many of the bytes after it went.
TransferOutcome sendImageWithChecksum(const OperatorWindow& window, port::PrinterPort& port,
                                      ByteSpan image, const PacketPlan& plan, TailWrites tail,
                                      const std::function<void(std::uint16_t)>& afterChecksum = {});

}  // namespace vorn::download
