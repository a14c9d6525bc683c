#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vorn::download {

struct OperatorWindow;

// "<count> Bytes", the count in decimal without leading zeros.
std::string byteCountText(std::int64_t count);

// Before the first image byte: the progress window shown with a blue bar at 0 of `total`.
void showTransferStart(const OperatorWindow& window, std::int64_t total);

// After each step of a transfer: the progress view told the `sent` bytes, then the session's
// StatusText to the view's position as a byte count, shown in the status bar.
void showBytesSent(const OperatorWindow& window, std::int64_t sent);

// While the port waits on a write: the progress view told what the printer `confirmed` of it so
// far, and the status bar follows the view as after a step.
void showWaiting(const OperatorWindow& window, std::int64_t confirmed,
                 std::chrono::milliseconds waited);

}  // namespace vorn::download
