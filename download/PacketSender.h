#pragma once

#include <cstdint>
#include <functional>

#include "download/OperatorWindow.h"
#include "download/PortWrites.h"
#include "port/PrinterPort.h"

namespace vorn::download {

// When the window gets to handle its messages right after a write, besides after every count.
enum class PumpAfterWrite { Never, AfterPackets, AfterEveryWrite };

// How a file goes out: whole packets in one write each, the bytes that fill no packet one per
// write.
struct PacketPlan {
  int packetSize = 512;
  bool firstPacketByteByByte = false;
  PumpAfterWrite pumpAfterWrite = PumpAfterWrite::Never;
};

// Sees every piece of the file just before it is written (a checksum is fed here).
using PieceObserver = std::function<void(ByteSpan piece)>;

// Sends the file by `plan`; after every piece the gauge and the status bar count the bytes and the
// window handles its messages. Stops at the first piece that does not go out whole, with the bytes
// of the file that the port confirmed.
TransferOutcome sendPackets(const OperatorWindow& window, port::PrinterPort& port, ByteSpan file,
                            const PacketPlan& plan, const PieceObserver& beforeWrite = {});

// sendPackets that feeds every file byte to the firmware checksum, started at kCrc16Start;
// `crcRegister` holds the result.
TransferOutcome sendPacketsWithCrc(const OperatorWindow& window, port::PrinterPort& port,
                                   ByteSpan file, const PacketPlan& plan,
                                   std::uint16_t& crcRegister);

}  // namespace vorn::download
